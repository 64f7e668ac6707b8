// SPDX-License-Identifier: MIT
// zirv-demo: the ruler above a rich-text editor.
//
//   zirv-demo [FILE]                        the editor, opening FILE (HTML or text)
//   zirv-demo --script --screenshots DIR    a scripted session without a display, which writes
//                                           its screenshots to DIR and prints where they are
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMessageBox>

#include "EditorWindow.h"
#include "ScriptedSession.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("zirv-demo"));

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("A rich-text editor with the ZirvRuler above its text."));
  parser.addHelpOption();
  const QCommandLineOption script(QStringLiteral("script"),
                                  QStringLiteral("Play the scripted session and exit."));
  const QCommandLineOption screenshots(
      QStringLiteral("screenshots"),
      QStringLiteral("Folder for the scripted session's screenshots (default: the current one)."),
      QStringLiteral("DIR"), QDir::currentPath());
  parser.addOption(script);
  parser.addOption(screenshots);
  parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A document to open."),
                               QStringLiteral("[FILE]"));
  parser.process(app);

  EditorWindow window;
  if (parser.isSet(script)) return ScriptedSession(window, parser.value(screenshots)).run();

  window.show();
  if (!parser.positionalArguments().isEmpty())
    if (const std::optional<QString> error = window.openFile(parser.positionalArguments().front()))
      QMessageBox::warning(&window, QStringLiteral("Open"), *error);
  return app.exec();
}
