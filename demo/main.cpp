// SPDX-License-Identifier: MIT
// zirv-demo: the ruler above a rich-text editor.
//
//   zirv-demo [FILE]    the editor, opening FILE (HTML or text)
//
// The scripted session that ./dev.sh demo plays without a display is tests/demo/session.
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QMessageBox>

#include "DemoTranslations.h"
#include "EditorWindow.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("zirv-demo"));
  loadDemoTranslations(app);

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QCoreApplication::translate("main", "A rich-text editor with the ZirvRuler above its text."));
  parser.addHelpOption();
  parser.addPositionalArgument(QStringLiteral("file"),
                               QCoreApplication::translate("main", "A document to open."),
                               QStringLiteral("[FILE]"));
  parser.process(app);

  EditorWindow window;

  window.show();
  if (!parser.positionalArguments().isEmpty())
    if (const std::optional<QString> error = window.openFile(parser.positionalArguments().front()))
      QMessageBox::warning(&window, EditorWindow::tr("Open"), *error);
  return app.exec();
}
