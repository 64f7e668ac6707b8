// SPDX-License-Identifier: MIT
// zirv-demo-session: the demo editor played by a script on Qt's offscreen platform, which writes
// its screenshots and prints where they are. ./dev.sh demo runs it when there is no display.
//
//   zirv-demo-session [--screenshots DIR]
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include "DemoTranslations.h"
#include "EditorWindow.h"
#include "ScriptedSession.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("zirv-demo-session"));
  loadDemoTranslations(app);

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("The demo editor's scripted session."));
  parser.addHelpOption();
  const QCommandLineOption screenshots(
      QStringLiteral("screenshots"),
      QStringLiteral("Folder for the screenshots (default: the current one)."),
      QStringLiteral("DIR"), QDir::currentPath());
  parser.addOption(screenshots);
  parser.process(app);

  EditorWindow window;
  return ScriptedSession(window, parser.value(screenshots)).run();
}
