// SPDX-License-Identifier: MIT
// The binding keeps the ruler on the paragraph where the cursor is, whatever moved the cursor or
// changed the paragraph: a drag cancelled after the paragraph changed under it, undo and redo of
// format and text edits, edits of a script.
#include <gtest/gtest.h>

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <functional>
#include <ostream>

#include <ZirvRuler/QZirvRuler.h>
#include <ZirvRuler/QZirvTextEditBinding.h>

using Indents = QZirvRuler::Indents;
using TabStop = QZirvRuler::TabStop;
using Tab = QTextOption::Tab;

void PrintTo(const Indents& i, std::ostream* os) {
  *os << "{left " << i.leftIndent << ", right " << i.rightIndent << ", first " << i.firstIndent
      << "}";
}
void PrintTo(const TabStop& t, std::ostream* os) {
  *os << "{" << t.position << " pt, style " << t.style << "}";
}

namespace {

// Three paragraphs, in document pixels (96 per inch) and as the ruler shows them (points).
struct Shown {
  Indents indents;
  QList<TabStop> stops;
};
const Shown kShown[] = {
    {{0, 0, 0}, {{72}}},    // left 0, a tab at 96 px
    {{0, 0, 36}, {{144}}},  // left 48 px, a tab 144 px from the first line
    {{-18, 0, 90}, {}},     // left 96 px, first line 24 px further in
    {{0, 0, 72}, {{144}}},  // the first paragraph moved to 96 px, and its tab with it
};

// The test's steps, public for the table's rows.
class BindingTest : public testing::Test {
 public:
  BindingTest() : ruler(new QZirvRuler(&window)), edit(new QTextEdit(&window)) {
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ruler);
    layout->addWidget(edit);
    window.resize(700, 300);
    binding = new QZirvTextEditBinding(ruler, edit, &window);
    QTextCursor cursor(edit->document());
    const auto paragraph = [&](const QString& text, qreal left, qreal firstLine, QList<Tab> tabs) {
      QTextBlockFormat format;
      format.setLeftMargin(left);
      format.setTextIndent(firstLine);
      if (!tabs.isEmpty()) format.setTabPositions(tabs);
      cursor.setBlockFormat(format);
      cursor.insertText(text);
    };
    paragraph("first paragraph", 0, 0, {Tab(96, QTextOption::LeftTab)});
    cursor.insertBlock();
    paragraph("second paragraph", 48, 0, {Tab(144, QTextOption::LeftTab)});
    cursor.insertBlock();
    paragraph("third paragraph", 96, 24, {});
    edit->document()->clearUndoRedoStacks();
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    place(0, 3);
    ruler->repaint();
  }

  void place(int paragraph, int offset) {
    QTextCursor cursor(edit->document()->findBlockByNumber(paragraph));
    cursor.setPosition(cursor.position() + offset);
    edit->setTextCursor(cursor);
  }
  void select(int paragraph, int offset, int toParagraph, int toOffset) {
    place(paragraph, offset);
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(edit->document()->findBlockByNumber(toParagraph).position() + toOffset,
                       QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
  }
  // A script's edit of the first paragraph's left margin, one undo step.
  void setFirstMargin(qreal left) {
    QTextCursor cursor(edit->document()->firstBlock());
    QTextBlockFormat format = cursor.blockFormat();
    format.setLeftMargin(left);
    cursor.setBlockFormat(format);
  }
  // A fourth paragraph without text, in the first one's format.
  void appendEmptyParagraph() {
    QTextCursor cursor(edit->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock(edit->document()->firstBlock().blockFormat());
  }
  // Pressed on the left indent's marker and moved Columns to the right.
  void dragLeftMarker(int columns) {
    const QRect r = ruler->itemRect(1);  // right and bottom edges inclusive
    const QPoint at((r.left() + r.right() + 1) / 2, (r.top() + r.bottom() + 1) / 2);
    QTest::mousePress(ruler, Qt::LeftButton, {}, at);
    QTest::mouseMove(ruler, at + QPoint(columns / 2, 0));
    QTest::mouseMove(ruler, at + QPoint(columns, 0));
  }
  void escape() { QTest::keyClick(window.windowHandle(), Qt::Key_Escape); }
  void releaseMouse() { QTest::mouseRelease(ruler, Qt::LeftButton, {}, QPoint(200, 20)); }

  QWidget window;
  QZirvRuler* ruler;  // owned by the window
  QTextEdit* edit;
  QZirvTextEditBinding* binding = nullptr;
};

struct Case {
  const char* name;
  std::function<void(BindingTest&)> act;
  int cursorIn;  // the paragraph the cursor (the start of the selection) ends in
  int shown;     // what the ruler shows then: an entry of kShown
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class RulerFollows : public BindingTest, public testing::WithParamInterface<Case> {};

TEST_P(RulerFollows, TheParagraphWhereTheCursorIs) {
  const Case& c = GetParam();
  c.act(*this);
  EXPECT_EQ(edit->textCursor().block().blockNumber(), c.cursorIn);
  EXPECT_EQ(edit->document()->findBlock(edit->textCursor().selectionStart()).blockNumber(),
            c.cursorIn);
  EXPECT_EQ(ruler->indents(), kShown[c.shown].indents);
  EXPECT_EQ(ruler->tabStops(), kShown[c.shown].stops);
  // And once the events are done.
  QCoreApplication::processEvents();
  EXPECT_EQ(ruler->indents(), kShown[c.shown].indents);
  EXPECT_EQ(ruler->tabStops(), kShown[c.shown].stops);
}

INSTANTIATE_TEST_SUITE_P(
    Binding, RulerFollows,
    testing::Values(Case{"a drag cancelled after an undo under it",
                         [](BindingTest& t) {
                           t.setFirstMargin(96);
                           t.dragLeftMarker(24);
                           t.edit->undo();
                           t.escape();
                           t.releaseMouse();
                         },
                         1, 1},
                    Case{"a drag cancelled after a script's edit under it",
                         [](BindingTest& t) {
                           t.dragLeftMarker(24);
                           t.setFirstMargin(96);
                           t.escape();
                           t.releaseMouse();
                         },
                         0, 3},
                    Case{"undo of tab stops given to two paragraphs",
                         [](BindingTest& t) {
                           t.select(0, 3, 1, 4);
                           t.binding->applyTabStops({{150}});
                           t.edit->undo();
                         },
                         1, 1},
                    Case{"redo of tab stops given to two paragraphs",
                         [](BindingTest& t) {
                           t.select(0, 3, 1, 4);
                           t.binding->applyTabStops({{150}});
                           t.edit->undo();
                           t.select(0, 2, 0, 4);
                           t.edit->redo();
                         },
                         2, 2},
                    Case{"undo of a removal across paragraphs",
                         [](BindingTest& t) {
                           t.select(0, 5, 2, 5);
                           t.edit->textCursor().removeSelectedText();
                           t.edit->undo();
                         },
                         2, 2},
                    Case{"undo of a removal of a paragraph's end",
                         [](BindingTest& t) {
                           t.place(1, 0);
                           QTest::keyClick(t.edit, Qt::Key_Backspace);
                           t.edit->undo();
                         },
                         1, 1},
                    Case{"redo of a removal across paragraphs",
                         [](BindingTest& t) {
                           t.select(1, 5, 2, 5);
                           t.edit->textCursor().removeSelectedText();
                           t.edit->undo();
                           t.place(0, 1);
                           t.edit->redo();
                         },
                         1, 1},
                    Case{"a double click on an empty line",
                         [](BindingTest& t) {
                           t.appendEmptyParagraph();
                           // The press falls into the selection, where it may start a drag and
                           // moves nothing.
                           t.select(1, 2, 3, 0);
                           const QTextBlock empty = t.edit->document()->lastBlock();
                           QTest::mouseDClick(t.edit->viewport(), Qt::LeftButton, {},
                                              t.edit->cursorRect(QTextCursor(empty)).center());
                           // The click's events are done.
                           QCoreApplication::processEvents();
                         },
                         3, 0}));

}  // namespace
