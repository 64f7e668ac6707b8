// SPDX-License-Identifier: MIT
// The demo's main window: a small rich-text editor with the paragraph ruler above its text.
//
// The window is the host that joins the two: a QZirvTextEditBinding carries the paragraph's
// indents and tab stops to the ruler and the ruler's mouse edits back to the selected paragraphs.
// Files are HTML (opened and saved, tab stops included) and ODF (exported only: Qt cannot read
// it back).
#pragma once

#include <QMainWindow>
#include <QString>
#include <optional>

#include <ZirvRuler/QZirvRuler.h>
#include "DocumentFile.h"

class QAction;
class QActionGroup;
class QLabel;
class QTextEdit;
class QZirvTextEditBinding;
class TabSelector;
class TabsDialog;

class EditorWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit EditorWindow(QWidget* parent = nullptr);
  ~EditorWindow() override;

  QTextEdit* editor() const { return editor_; }
  QZirvRuler* ruler() const { return ruler_; }
  QZirvTextEditBinding* binding() const { return binding_; }
  TabSelector* tabSelector() const { return tabSelector_; }

  // Opens the Tabs dialog on the paragraph under the cursor, with the stop at selected chosen
  // (none: -1); accepting it writes the stops as one undo step and sets the default spacing.
  TabsDialog* openTabsDialog(int selected = -1);

  // The file operations behind the menu. Each gives the message that the menu shows when it
  // fails, and then leaves the document and the current file as they were.
  std::optional<QString> openFile(const QString& path);
  // Saves as HTML and makes path the current file.
  std::optional<QString> saveFile(const QString& path);
  // Writes an ODF copy for other programs; the current file stays what it was.
  std::optional<QString> exportOdf(const QString& path);
  QString currentFile() const { return currentFile_; }

  void newDocument();
  void setUnits(QZirvRuler::Units units);
  void setTabStylesEnabled(bool enabled);
  // Fixed: the text is laid out 6.5 inches wide, like a page, and scrolls when the window is
  // narrower. Otherwise it wraps at the window's edge.
  void setPageWidth(bool fixed);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void createActions();
  void open();
  bool save();
  bool saveAs();
  void exportAsOdf();
  bool maybeSave();
  void updateTitle();
  // Ctrl+Shift+R: from the text to the ruler, or back.
  void toggleRulerFocus();
  // After a file action: the window now stands for path (adoptFile), and the status bar says
  // what was done, message's %1 being the file's name.
  void adoptFile(const QString& path, const QString& message);
  std::optional<QString> writeFile(const QString& path, DocumentFile::Format format);
  void reportFileAction(const QString& path, const QString& message);
  void updateFormatActions();
  void updateRulerStatus();

  QZirvRuler* ruler_ = nullptr;
  QTextEdit* editor_ = nullptr;
  QZirvTextEditBinding* binding_ = nullptr;
  TabSelector* tabSelector_ = nullptr;
  QString currentFile_;

  QAction* inches_ = nullptr;
  QAction* centimetres_ = nullptr;
  QAction* tabStyles_ = nullptr;
  QAction* pageWidth_ = nullptr;
  QAction* bold_ = nullptr;
  QAction* italic_ = nullptr;
  QAction* underline_ = nullptr;
  QActionGroup* alignment_ = nullptr;
  QLabel* rulerStatus_ = nullptr;
};
