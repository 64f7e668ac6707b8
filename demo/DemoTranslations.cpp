// SPDX-License-Identifier: MIT
#include "DemoTranslations.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// The demo's own texts and Qt's (the standard dialogs and buttons) in the language of the locale,
// which follows LANG (and LC_ALL, LC_MESSAGES, LANGUAGE).
void loadDemoTranslations(QApplication& app) {
  const QLocale locale;
  auto* const qt = new QTranslator(&app);
  if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(qt);
  auto* const demo = new QTranslator(&app);
  if (demo->load(locale, QStringLiteral("zirv-demo"), QStringLiteral("_"),
                 QStringLiteral(":/zirv-demo/translations")))
    QApplication::installTranslator(demo);
}
