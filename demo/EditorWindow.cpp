// SPDX-License-Identifier: MIT
#include "EditorWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QShortcut>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>

#include <ZirvRuler/QZirvTextEditBinding.h>
#include "DocumentFile.h"
#include "SampleDocument.h"
#include "TabSelector.h"
#include "TabsDialog.h"

namespace {

// Builds the main window of a rich text editor in which a ruler edits the indents and tab stops of
// the selected paragraphs. The binding joins the ruler to the text edit, and the menu actions call
// either the text edit directly or a slot of the window. File commands come in two layers: the
// slots ask for a path and show errors, while openFile(), saveFile() and exportOdf() take a path
// and return the error text, or nothing on success. Two pieces of state run through all of it:
// currentFile_, empty while the document is untitled, and the document's modified flag, which
// decides whether maybeSave() has to ask.
constexpr qreal kPageTextInches = 6.5;

// Used by the open and the save dialog. open() appends more filters after ";;", the separator on
// which Qt's file dialogs split the list.
const QString kHtmlFilter = QStringLiteral("HTML (*.html *.htm)");

}  // namespace

EditorWindow::EditorWindow(QWidget* parent) : QMainWindow(parent) {
  auto* central = new QWidget(this);
  // The tab-type selector stands at the ruler's left end, over a margin of its width beside the
  // text, so that the ruler's zero point stays on the ruler.
  auto* layout = new QGridLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  ruler_ = new QZirvRuler(central);
  editor_ = new QTextEdit(central);
  editor_->setAcceptRichText(true);
  tabSelector_ = new TabSelector(ruler_, central);
  layout->addWidget(tabSelector_, 0, 0);
  layout->addWidget(ruler_, 0, 1);
  layout->addWidget(editor_, 1, 1);
  layout->setColumnMinimumWidth(0, tabSelector_->width());
  setCentralWidget(central);

  Sample::write(*editor_->document());
  binding_ = new QZirvTextEditBinding(ruler_, editor_, this);
  connect(binding_, &QZirvTextEditBinding::paragraphsEdited, this, [this] {
    statusBar()->showMessage(tr("Ruler edit applied to the selected paragraphs"), 4000);
  });

  // A double click on a tab stop opens the dialog on it, as in word processors.
  connect(ruler_, &QZirvRuler::tabDoubleClicked, this,
          [this](int index) { openTabsDialog(index); });

  // Needs ruler_ and editor_, which its actions refer to, and has to run before setPageWidth() and
  // updateFormatActions(), which set the check marks of the actions made here.
  createActions();
  setPageWidth(true);
  // Changes of the flag before this connection do not reach the window through the signal;
  // updateTitle() below reads the flag itself and so sets the right starting state.
  connect(editor_->document(), &QTextDocument::modificationChanged, this,
          &EditorWindow::setWindowModified);
  connect(editor_, &QTextEdit::currentCharFormatChanged, this, &EditorWindow::updateFormatActions);
  // The character format signal alone is not enough: moving to a paragraph with the same font but
  // another alignment leaves the character format unchanged, and the alignment marks would go
  // stale.
  connect(editor_, &QTextEdit::cursorPositionChanged, this, &EditorWindow::updateFormatActions);
  updateTitle();
  updateFormatActions();
  // The ruler's current item and its value, as the keys and assistive technology see them.
  rulerStatus_ = new QLabel(this);
  // A permanent widget stays visible while showMessage() displays its temporary texts. The label
  // has to exist before the connections below, because updateRulerStatus() writes to it
  // unconditionally.
  statusBar()->addPermanentWidget(rulerStatus_);
  connect(ruler_, &QZirvRuler::currentItemChanged, this, &EditorWindow::updateRulerStatus);
  connect(ruler_, &QZirvRuler::indentsChanged, this, &EditorWindow::updateRulerStatus);
  connect(ruler_, &QZirvRuler::tabsChanged, this, &EditorWindow::updateRulerStatus);
  connect(editor_, &QTextEdit::cursorPositionChanged, this, &EditorWindow::updateRulerStatus);
  updateRulerStatus();
  statusBar()->showMessage(tr("Ready"));
  resize(780, 560);
  editor_->setFocus();  // the document has the focus when the window comes up
}

EditorWindow::~EditorWindow() = default;

// Creates the menus, the shortcuts and the toolbar. Actions whose check marks follow the text or
// the ruler are kept in members. The slots hang on triggered(), which setChecked() does not emit,
// so updating a mark from code never edits the document.
void EditorWindow::createActions() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->addAction(tr("&New"), QKeySequence::New, this, [this] {
    if (maybeSave()) newDocument();
  });
  QAction* open = file->addAction(tr("&Open\u2026"), QKeySequence::Open, this, &EditorWindow::open);
  QAction* save = file->addAction(tr("&Save"), QKeySequence::Save, this, &EditorWindow::save);
  file->addAction(tr("Save &As\u2026"), QKeySequence::SaveAs, this, &EditorWindow::saveAs);
  file->addAction(tr("&Export as ODF\u2026"), this, &EditorWindow::exportAsOdf);
  file->addSeparator();
  file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);

  QMenu* edit = menuBar()->addMenu(tr("&Edit"));
  edit->addAction(tr("&Undo"), QKeySequence::Undo, editor_, &QTextEdit::undo);
  edit->addAction(tr("&Redo"), QKeySequence::Redo, editor_, &QTextEdit::redo);
  edit->addSeparator();
  edit->addAction(tr("Cu&t"), QKeySequence::Cut, editor_, &QTextEdit::cut);
  edit->addAction(tr("&Copy"), QKeySequence::Copy, editor_, &QTextEdit::copy);
  edit->addAction(tr("&Paste"), QKeySequence::Paste, editor_, &QTextEdit::paste);

  QMenu* format = menuBar()->addMenu(tr("F&ormat"));
  // Turns a setter for one property into a slot that takes the action's new checked state. The
  // format starts empty and gets only that property, so the merge leaves everything else alone:
  // switching bold off in bold italic text sets the weight to Normal and keeps the italics.
  const auto charFormat = [this](auto apply) {
    return [this, apply](bool on) {
      QTextCharFormat f;
      apply(f, on);
      editor_->mergeCurrentCharFormat(f);
    };
  };
  bold_ = format->addAction(tr("&Bold"), QKeySequence::Bold, this,
                            charFormat([](QTextCharFormat& f, bool on) {
                              f.setFontWeight(on ? QFont::Bold : QFont::Normal);
                            }));
  italic_ = format->addAction(tr("&Italic"), QKeySequence::Italic, this,
                              charFormat([](QTextCharFormat& f, bool on) { f.setFontItalic(on); }));
  underline_ =
      format->addAction(tr("&Underline"), QKeySequence::Underline, this,
                        charFormat([](QTextCharFormat& f, bool on) { f.setFontUnderline(on); }));
  for (QAction* a : {bold_, italic_, underline_})
    a->setCheckable(true);
  format->addSeparator();
  // An action group is exclusive by default, so checking one alignment unchecks the others.
  alignment_ = new QActionGroup(this);
  const std::pair<QString, Qt::Alignment> alignments[] = {{tr("Align &Left"), Qt::AlignLeft},
                                                          {tr("&Centre"), Qt::AlignHCenter},
                                                          {tr("Align &Right"), Qt::AlignRight},
                                                          {tr("&Justify"), Qt::AlignJustify}};
  for (const auto& [name, align] : alignments) {
    QAction* a =
        format->addAction(name, this, [this, align = align] { editor_->setAlignment(align); });
    a->setCheckable(true);
    // updateFormatActions() reads this value back to find the action that matches the paragraph.
    a->setData(static_cast<int>(align));
    alignment_->addAction(a);
  }
  format->addSeparator();
  format->addAction(tr("&Tabs\u2026"), this, [this] { openTabsDialog(); });

  QMenu* rulerMenu = menuBar()->addMenu(tr("&Ruler"));
  auto* units = new QActionGroup(this);
  inches_ = rulerMenu->addAction(tr("&Inches"), this, [this] { setUnits(QZirvRuler::Inches); });
  centimetres_ =
      rulerMenu->addAction(tr("&Centimetres"), this, [this] { setUnits(QZirvRuler::Centimetres); });
  for (QAction* a : {inches_, centimetres_}) {
    a->setCheckable(true);
    units->addAction(a);
  }
  // The starting marks come from the ruler itself, so they agree with whatever units it begins
  // with.
  inches_->setChecked(ruler_->units() == QZirvRuler::Inches);
  centimetres_->setChecked(ruler_->units() == QZirvRuler::Centimetres);
  rulerMenu->addSeparator();
  tabStyles_ = rulerMenu->addAction(tr("&Tab styles"), this, &EditorWindow::setTabStylesEnabled);
  tabStyles_->setCheckable(true);
  tabStyles_->setToolTip(
      tr("Click a tab stop on the ruler to make it left, right, centred or "
         "decimal"));
  rulerMenu->addSeparator();
  // Ctrl+Shift+R: R for the ruler, with Shift so that the editor's own Ctrl shortcuts stay. The
  // same keys, or Escape, go back to the text, whose cursor stays where it was.
  QAction* focusRuler =
      rulerMenu->addAction(tr("&Edit on the ruler"), this, &EditorWindow::toggleRulerFocus);
  focusRuler->setShortcut(QKeySequence(tr("Ctrl+Shift+R")));
  focusRuler->setStatusTip(
      tr("Arrows move the current marker or tab stop, Tab goes to the next, Enter adds a tab "
         "stop, Delete removes it, Escape goes back to the text"));
  // With the widget context, Escape is caught only while the ruler itself has the focus; in the
  // text it keeps its usual meaning.
  auto* backToText =
      new QShortcut(QKeySequence(Qt::Key_Escape), ruler_, nullptr, nullptr, Qt::WidgetShortcut);
  connect(backToText, &QShortcut::activated, this,
          [this] { editor_->setFocus(Qt::ShortcutFocusReason); });

  QMenu* view = menuBar()->addMenu(tr("&View"));
  pageWidth_ = view->addAction(tr("&Page width (6.5 in)"), this, &EditorWindow::setPageWidth);
  pageWidth_->setCheckable(true);

  QToolBar* bar = addToolBar(tr("Main"));
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // The toolbar shows the same action objects as the menus, so check marks agree in both without
  // extra code.
  bar->addAction(open);
  bar->addAction(save);
  bar->addSeparator();
  bar->addActions({bold_, italic_, underline_});
  bar->addSeparator();
  bar->addActions({inches_, centimetres_, tabStyles_});
}

// Drops the current text without asking; the New action calls maybeSave() first. With currentFile_
// empty, the next save() goes through saveAs() instead of writing over the previous file.
void EditorWindow::newDocument() {
  editor_->clear();
  editor_->document()->clearUndoRedoStacks();
  editor_->document()->setModified(false);
  currentFile_.clear();
  updateTitle();
}

// On failure the document is untouched, so returning early keeps the path and title that belong to
// it. Unsaved changes are not asked about here; open() does that beforehand.
std::optional<QString> EditorWindow::openFile(const QString& path) {
  if (std::optional<QString> error = DocumentFile::read(path, *editor_->document())) return error;
  editor_->moveCursor(QTextCursor::Start);
  adoptFile(path, tr("Opened %1"));
  return std::nullopt;
}

// Only a save in the editor's own format makes the file the window's document.
std::optional<QString> EditorWindow::saveFile(const QString& path) {
  return writeFile(path, DocumentFile::Format::Html);
}

std::optional<QString> EditorWindow::exportOdf(const QString& path) {
  return writeFile(path, DocumentFile::Format::Odf);
}

// After an export the modified flag and currentFile_ stay as they were: the ODF file cannot be
// opened again here, so closing the window still asks about unsaved changes. For HTML the flag is
// cleared before adoptFile(), whose title update reads it.
std::optional<QString> EditorWindow::writeFile(const QString& path, DocumentFile::Format format) {
  if (std::optional<QString> error = DocumentFile::write(*editor_->document(), path, format))
    return error;
  if (format == DocumentFile::Format::Html) {
    editor_->document()->setModified(false);
    adoptFile(path, tr("Saved %1"));
  } else {
    reportFileAction(path, tr("Exported %1"));
  }
  return std::nullopt;
}

void EditorWindow::adoptFile(const QString& path, const QString& message) {
  // Stored as an absolute path, so that a later save reaches the same file even if the working
  // directory changes.
  currentFile_ = QFileInfo(path).absoluteFilePath();
  updateTitle();
  reportFileAction(path, message);
}

void EditorWindow::reportFileAction(const QString& path, const QString& message) {
  statusBar()->showMessage(message.arg(QFileInfo(path).fileName()), 4000);
}

// Both marks are set here too, so that they are right even when the call does not come from the
// menu.
void EditorWindow::setUnits(QZirvRuler::Units units) {
  ruler_->setUnits(units);
  inches_->setChecked(units == QZirvRuler::Inches);
  centimetres_->setChecked(units == QZirvRuler::Centimetres);
}

// With styles off the ruler shows every stop as a left one; it reads the paragraph again so that
// the glyphs show the styles the paragraph has.
void EditorWindow::setTabStylesEnabled(bool enabled) {
  ruler_->setEnableTabStyles(enabled);
  tabStyles_->setChecked(enabled);
  tabSelector_->updateState();
  binding_->refresh();
}

// Returns at once, with the dialog still open; the changes are made in the accepted handler. The
// dialog deletes itself after closing, so the returned pointer must not be kept beyond that. Qt
// defers this deletion to the event loop, which lets the handler still read the dialog's values.
TabsDialog* EditorWindow::openTabsDialog(int selected) {
  auto* dialog = new TabsDialog(binding_->paragraphTabStops(), ruler_->defTabPos(), ruler_->units(),
                                ruler_->twipsPerUnit(), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->select(selected);
  connect(dialog, &QDialog::accepted, this, [this, dialog] {
    binding_->applyTabStops(dialog->stops());
    // The ruler takes a default spacing in twips mode only.
    if (dialog->defaultSpacing() != ruler_->defTabPos()) {
      // The mode is left just for this one setter and must be on again before refresh() brings the
      // ruler back in line with the paragraph.
      ruler_->setUseRichEdit(false);
      ruler_->setDefTabPos(dialog->defaultSpacing());
      ruler_->setUseRichEdit(true);
      binding_->refresh();
    }
    statusBar()->showMessage(tr("Tab stops applied to the selected paragraphs"), 4000);
  });
  dialog->open();
  return dialog;
}

void EditorWindow::setPageWidth(bool fixed) {
  if (fixed) {
    const qreal margins = 2 * editor_->document()->documentMargin();
    editor_->setLineWrapMode(QTextEdit::FixedPixelWidth);
    // The wrap width includes the document's margin on both sides, so both are added to keep the
    // text itself 6.5 inches wide. At 96 dpi with a margin of 4 pixels that is 624 + 8 = 632
    // pixels.
    editor_->setLineWrapColumnOrWidth(qRound(kPageTextInches * editor_->logicalDpiX() + margins));
  } else {
    editor_->setLineWrapMode(QTextEdit::WidgetWidth);
  }
  pageWidth_->setChecked(fixed);
}

// Quit calls close() and so passes through here as well. Ignoring the event keeps the window open.
void EditorWindow::closeEvent(QCloseEvent* event) {
  if (maybeSave())
    event->accept();
  else
    event->ignore();
}

void EditorWindow::open() {
  // Asked before the file dialog appears. Choosing Discard changes nothing yet: if the file dialog
  // is then cancelled, the document remains with its changes and its modified flag.
  if (!maybeSave()) return;
  const QString path = QFileDialog::getOpenFileName(
      this, tr("Open"), QFileInfo(currentFile_).absolutePath(),
      kHtmlFilter + QStringLiteral(";;") + tr("Text (*.txt);;All files (*)"));
  if (path.isEmpty()) return;
  if (const std::optional<QString> error = openFile(path))
    QMessageBox::warning(this, tr("Open"), *error);
}

// True only if the file was written. A cancelled dialog and a failed write both give false, which
// maybeSave() passes on so that the document is not closed or replaced.
bool EditorWindow::save() {
  if (currentFile_.isEmpty()) return saveAs();
  if (const std::optional<QString> error = saveFile(currentFile_)) {
    QMessageBox::warning(this, tr("Save"), *error);
    return false;
  }
  return true;
}

bool EditorWindow::saveAs() {
  QString path = QFileDialog::getSaveFileName(this, tr("Save as HTML"), currentFile_, kHtmlFilter);
  if (path.isEmpty()) return false;
  // A bare "notes" becomes "notes.html"; a name that already has a suffix is kept as typed.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".html");
  if (const std::optional<QString> error = saveFile(path)) {
    QMessageBox::warning(this, tr("Save"), *error);
    return false;
  }
  return true;
}

void EditorWindow::exportAsOdf() {
  const QFileInfo current(currentFile_);
  // Only the last suffix is replaced: "report.v2.html" suggests "report.v2.odt" in the same
  // folder. An untitled document has no name to build on and gets no suggestion.
  const QString suggestion = currentFile_.isEmpty() ? QString()
                                                    : current.absolutePath() + u'/' +
                                                          current.completeBaseName() + u".odt"_qs;
  QString path = QFileDialog::getSaveFileName(this, tr("Export as ODF"), suggestion,
                                              tr("OpenDocument text (*.odt)"));
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".odt");
  if (const std::optional<QString> error = exportOdf(path))
    QMessageBox::warning(this, tr("Export"), *error);
}

// True means that the caller may discard or replace the document: it is unmodified, was saved
// successfully, or the user chose Discard. Cancel gives false, as does a save that fails or is
// itself cancelled.
bool EditorWindow::maybeSave() {
  if (!editor_->document()->isModified()) return true;
  const QMessageBox::StandardButton answer = QMessageBox::warning(
      this, tr("Unsaved changes"), tr("The document has changes that are not saved. Save them?"),
      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
  if (answer == QMessageBox::Save) return save();
  return answer == QMessageBox::Discard;
}

void EditorWindow::updateTitle() {
  const QString name = currentFile_.isEmpty() ? tr("untitled") : QFileInfo(currentFile_).fileName();
  // Qt replaces the "[*]" with its mark for unsaved changes while the window is flagged as
  // modified, and with nothing otherwise.
  setWindowTitle(tr("%1[*] \u2014 ZirvRuler demo").arg(name));
  setWindowModified(editor_->document()->isModified());
}

void EditorWindow::toggleRulerFocus() {
  if (ruler_->hasFocus()) {
    editor_->setFocus(Qt::ShortcutFocusReason);
    return;
  }
  ruler_->setFocus(Qt::ShortcutFocusReason);
  updateRulerStatus();
}

void EditorWindow::updateRulerStatus() {
  const int item = ruler_->currentItem();
  rulerStatus_->setText(tr("%1: %2").arg(ruler_->itemName(item), ruler_->itemValueText(item)));
}

void EditorWindow::updateFormatActions() {
  const QTextCharFormat f = editor_->currentCharFormat();
  // Weights heavier than Bold count as bold too, while a semi-bold font leaves the action
  // unchecked.
  bold_->setChecked(f.fontWeight() >= QFont::Bold);
  italic_->setChecked(f.fontItalic());
  underline_->setChecked(f.fontUnderline());
  // Only the horizontal part is compared, on both sides, so that a vertical flag in the
  // paragraph's alignment cannot prevent a match.
  const Qt::Alignment align = editor_->alignment() & Qt::AlignHorizontal_Mask;
  for (QAction* a : alignment_->actions())
    a->setChecked((static_cast<Qt::Alignment>(a->data().toInt()) & Qt::AlignHorizontal_Mask) ==
                  align);
}
