// SPDX-License-Identifier: MIT
// The demo without a display: a short session played on the editor with real mouse events on
// the ruler. It sets a paragraph's indents by dragging the markers, gives the table its tab stops
// in each style (a click makes one, further clicks cycle its style), drags one off the ruler,
// moves one with the keyboard, and writes screenshots in inches, in centimetres and with the
// ruler focused. It also shows the pointer's feedback: the tooltip over a marker, a tab stop
// dragged with the guide line and the readout (and Escape), and the Tabs dialog. Every step is
// checked against the paragraphs.
#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

class EditorWindow;

class ScriptedSession {
 public:
  ScriptedSession(EditorWindow& window, QString screenshotFolder);

  // 0 when every step had its effect on the text and the screenshots were written, else 1.
  int run();

 private:
  void setIndentsByDragging();
  void setTableTabs();
  void editWithKeys();
  void showInteraction();
  void screenshot(const QString& name);
  void saveShot(const QPixmap& shot, const QString& name);
  void placeCursorIn(int paragraph);
  void selectParagraphs(int first, int last);
  void check(bool ok, const QString& what);

  EditorWindow& window_;
  QString folder_;
  QStringList failures_;
  QStringList written_;
};
