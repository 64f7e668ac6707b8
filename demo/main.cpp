// SPDX-License-Identifier: MIT
// zirv-demo: the ruler above a rich-text editor.
//
//   zirv-demo [FILE]                        the editor, opening FILE (HTML or text)
//   zirv-demo --script --screenshots DIR    a scripted session without a display, which writes
//                                           its screenshots to DIR and prints where they are
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include "EditorWindow.h"
#include "ScriptedSession.h"

namespace {

// The demo's own texts and Qt's (the standard dialogs and buttons) in the language of the locale,
// which follows LANG (and LC_ALL, LC_MESSAGES, LANGUAGE); the ruler loads its own.
void loadTranslations(QApplication& app) {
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

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("zirv-demo"));
  loadTranslations(app);

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QCoreApplication::translate("main", "A rich-text editor with the ZirvRuler above its text."));
  parser.addHelpOption();
  const QCommandLineOption script(
      QStringLiteral("script"),
      QCoreApplication::translate("main", "Play the scripted session and exit."));
  const QCommandLineOption screenshots(
      QStringLiteral("screenshots"),
      QCoreApplication::translate(
          "main", "Folder for the scripted session's screenshots (default: the current one)."),
      QStringLiteral("DIR"), QDir::currentPath());
  parser.addOption(script);
  parser.addOption(screenshots);
  parser.addPositionalArgument(QStringLiteral("file"),
                               QCoreApplication::translate("main", "A document to open."),
                               QStringLiteral("[FILE]"));
  parser.process(app);

  EditorWindow window;
  if (parser.isSet(script)) return ScriptedSession(window, parser.value(screenshots)).run();

  window.show();
  if (!parser.positionalArguments().isEmpty())
    if (const std::optional<QString> error = window.openFile(parser.positionalArguments().front()))
      QMessageBox::warning(&window, EditorWindow::tr("Open"), *error);
  return app.exec();
}
