// SPDX-License-Identifier: MIT
// The library's own translations. The .qm files are resources of the library (built from
// qt/translations/*.ts), so an installed or moved library always finds them; a translator for the
// application's locale is installed when the application object is created, unless
// ZIRV_NO_TRANSLATIONS is set, and the program can replace or remove it later.
#include <ZirvRuler/QZirvRuler.h>

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QThread>
#include <QTranslator>
#include <memory>

#include "QtEntryGuard.h"

namespace {

// Owned by the application object, which deletes it with itself.
QPointer<QTranslator>& installed() {
  static QPointer<QTranslator> translator;
  return translator;
}

bool loadFor(const QLocale& locale) {
  QCoreApplication* const app = QCoreApplication::instance();
  if (!app) return false;
  QZirvRuler::unloadTranslations();
#ifdef ZIRV_WITH_TRANSLATIONS
  auto translator = std::make_unique<QTranslator>(app);
  if (!translator->load(locale, QStringLiteral("zirvruler"), QStringLiteral("_"),
                        QStringLiteral(":/zirvruler/translations")))
    return false;
  if (!QCoreApplication::installTranslator(translator.get())) return false;
  installed() = translator.release();
  return true;
#else
  Q_UNUSED(locale);
  return false;
#endif
}

bool switchedOff() {
  const QByteArray value = qgetenv("ZIRV_NO_TRANSLATIONS");
  return !value.isEmpty() && value != "0";
}

// Runs as the application object is created, or at once when the library is loaded later (a
// plugin); a translator belongs to the application's thread.
void loadForApplicationLocale() {
  if (switchedOff()) return;
  QCoreApplication* const app = QCoreApplication::instance();
  const auto load = [] {
    zirv::qt::guarded("QZirvRuler: translations", [] { loadFor(QLocale()); });
  };
  if (app->thread() == QThread::currentThread())
    load();
  else
    QMetaObject::invokeMethod(app, load, Qt::QueuedConnection);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(loadForApplicationLocale)

bool QZirvRuler::loadTranslations(const QLocale& locale) {
  return loadFor(locale);
}

void QZirvRuler::unloadTranslations() {
  QPointer<QTranslator>& translator = installed();
  if (!translator) return;
  QCoreApplication::removeTranslator(translator);
  delete translator;
}
