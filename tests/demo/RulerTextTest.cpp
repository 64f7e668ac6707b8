// SPDX-License-Identifier: MIT
// The ruler and the text, joined by the binding: the ruler follows the paragraph under the
// cursor and the layout, and mouse edits on the ruler (real events through the window system)
// reach the selected paragraphs.
#include <QScrollBar>

#include <ZirvRuler/QZirvRulerCore.h>
#include "EditorFixture.h"
#include "ZirvRulState.h"

namespace {

using Indents = QZirvRuler::Indents;
using Marker = RulerGestures::Marker;
using Stop = QZirvRuler::TabStop;
using Tab = QTextOption::Tab;

// Pixels at 96 per inch: 4 pixels are 3 points, an eighth of an inch is 12 pixels, 9 points.
constexpr qreal kEighth = 12;

TEST_F(EditorTest, RulerShowsTheParagraphUnderTheCursor) {
  window.setTabStylesEnabled(true);
  struct Row {
    Paragraph paragraph;
    Indents indents;  // points: body relative to the first line, right, first line
    QList<Stop> stops;
  };
  // Tab stops count from the start of the first line in Qt, from the text's edge on the ruler.
  const Row rows[] = {
      {{"plain"}, {0, 0, 0}, {}},
      {{"hanging", 96, -48, 24, {Tab(48, QTextOption::LeftTab)}},
       {36, 18, 36},
       {{72, QZirvRuler::LeftTab}}},
      {{"styled",
        24,
        24,
        0,
        {Tab(96, QTextOption::RightTab), Tab(144, QTextOption::CenterTab),
         Tab(192, QTextOption::DelimiterTab, u'.')}},
       {-18, 0, 36},
       {{108, QZirvRuler::RightTab}, {144, QZirvRuler::CenterTab}, {180, QZirvRuler::DecimalTab}}},
  };
  QList<Paragraph> paragraphs;
  for (const Row& row : rows)
    paragraphs.append(row.paragraph);
  write(paragraphs);

  // Down and back up with the keyboard, as a user moves between the paragraphs.
  for (int i = 0; i < std::ssize(rows); ++i) {
    if (i > 0) QTest::keyClick(&edit(), Qt::Key_Down);
    ASSERT_EQ(edit().textCursor().blockNumber(), i);
    EXPECT_EQ(ruler().indents(), rows[i].indents) << rows[i].paragraph.text.toStdString();
    EXPECT_EQ(ruler().tabStops(), rows[i].stops) << rows[i].paragraph.text.toStdString();
  }
  QTest::keyClick(&edit(), Qt::Key_Up);
  EXPECT_EQ(ruler().indents(), rows[1].indents);
  EXPECT_EQ(ruler().tabStops(), rows[1].stops);
}

// Starting from indents on the grid (page width: a text width of 6.5 inches), each drag moves
// its marker and the matching format by the dragged amount.
TEST_F(EditorTest, DragChangesTheIndentsByTheDraggedAmount) {
  struct Row {
    const char* what;
    Marker marker;
    qreal dx;                      // pixels
    qreal left, firstLine, right;  // change of the format, pixels
  };
  const Row rows[] = {
      {"left marker right", Marker::Left, 2 * kEighth, 2 * kEighth, 0, 0},
      {"left marker left", Marker::Left, -3 * kEighth, -3 * kEighth, 0, 0},
      {"first-line marker right", Marker::FirstLine, 4 * kEighth, 0, 4 * kEighth, 0},
      {"first-line marker left", Marker::FirstLine, -5 * kEighth, 0, -5 * kEighth, 0},
      {"right marker left", Marker::Right, -3 * kEighth, 0, 0, 3 * kEighth},
      {"right marker right", Marker::Right, 4 * kEighth, 0, 0, -4 * kEighth},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    write({{"A paragraph.", 4 * kEighth, 2 * kEighth, 4 * kEighth}});
    const QTextBlockFormat before = format(0);
    const Indents shown = ruler().indents();

    const QPoint at = RulerGestures::markerPoint(ruler(), row.marker);
    RulerGestures::drag(ruler(), at, at + QPoint(qRound(row.dx), 0));

    const QTextBlockFormat after = format(0);
    EXPECT_EQ(after.leftMargin() - before.leftMargin(), row.left);
    EXPECT_EQ(after.textIndent() - before.textIndent(), row.firstLine);
    EXPECT_EQ(after.rightMargin() - before.rightMargin(), row.right);
    // The same in the ruler's points: the first line and the body from the zero point.
    const Indents now = ruler().indents();
    EXPECT_EQ(now.firstIndent - shown.firstIndent, (row.left + row.firstLine) * 3 / 4);
    EXPECT_EQ(now.firstIndent + now.leftIndent - shown.firstIndent - shown.leftIndent,
              row.left * 3 / 4);
    EXPECT_EQ(now.rightIndent - shown.rightIndent, row.right * 3 / 4);
  }
}

TEST_F(EditorTest, DragAppliesToEverySelectedParagraphAndKeepsTheirOwnFirstLines) {
  write({{"one", 48, 0}, {"two", 48, 24}, {"three", 48, -24}, {"not selected", 48, 12}});
  selectParagraphs(0, 2);
  const QPoint at = RulerGestures::markerPoint(ruler(), Marker::Left);
  RulerGestures::drag(ruler(), at, at + QPoint(2 * kEighth, 0));

  const qreal firstLines[] = {0, 24, -24};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(format(i).leftMargin(), 72) << i;
    EXPECT_EQ(format(i).textIndent(), firstLines[i]) << i;
  }
  EXPECT_EQ(format(3).leftMargin(), 48);
  EXPECT_EQ(format(3).textIndent(), 12);
}

TEST_F(EditorTest, UndoTakesBackARulerEditAtOnce) {
  write({{"one", 48}, {"two", 48}});
  selectParagraphs(0, 1);
  const QPoint at = RulerGestures::markerPoint(ruler(), Marker::Left);
  RulerGestures::drag(ruler(), at, at + QPoint(2 * kEighth, 0));
  ASSERT_EQ(format(1).leftMargin(), 72);
  edit().undo();
  EXPECT_EQ(format(0).leftMargin(), 48);
  EXPECT_EQ(format(1).leftMargin(), 48);
  EXPECT_EQ(ruler().indents().firstIndent, 36) << "the ruler follows the undo";
}

// Keys are gestures too: each one edit of the selected paragraphs and one undo step, also when a
// moved indent takes tab stops with it.
TEST_F(EditorTest, AKeyboardEditIsOneUndoStep) {
  write({{"one\tx", 48, 0, 0, {QTextOption::Tab(96, QTextOption::LeftTab)}}, {"two", 48}});
  selectParagraphs(0, 1);
  ruler().setFocus(Qt::TabFocusReason);
  ruler().setCurrentItem(1);  // the left indent
  QTest::keyClick(&ruler(), Qt::Key_Right);
  EXPECT_EQ(format(0).leftMargin(), 60);  // an eighth of an inch at 96 pixels per inch
  EXPECT_EQ(format(1).leftMargin(), 60);

  QTest::keyClick(&ruler(), Qt::Key_End);  // past the tab stop, which goes
  EXPECT_GT(format(0).leftMargin(), 144);
  EXPECT_TRUE(format(0).tabPositions().isEmpty());
  edit().undo();
  EXPECT_EQ(format(0).leftMargin(), 60);
  EXPECT_EQ(format(0).tabPositions().size(), 1);
  EXPECT_EQ(format(1).leftMargin(), 60);
  edit().undo();
  EXPECT_EQ(format(0).leftMargin(), 48);
  EXPECT_EQ(format(1).leftMargin(), 48);
}

// A click makes a stop; further clicks with styles enabled cycle it. The text then stands at the
// stop the way its style says, also when the first line is indented.
TEST_F(EditorTest, ClickedTabStopIsTheOneTheTextUses) {
  window.setTabStylesEnabled(true);
  struct Row {
    const char* what;
    int cycles;
    QTextOption::TabType type;
    QString text;
  };
  const Row rows[] = {{"left", 0, QTextOption::LeftTab, "x\tValue"},
                      {"right", 1, QTextOption::RightTab, "x\tValue"},
                      {"centre", 2, QTextOption::CenterTab, "x\tValue"},
                      {"decimal", 3, QTextOption::DelimiterTab, "x\t12.5"}};
  constexpr int kStop = 144;  // two inches, in points
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    write({{row.text, 24, 12}});  // the first line starts at 36 pixels
    RulerGestures::click(ruler(), RulerGestures::stripPoint(ruler(), kStop));
    for (int i = 0; i < row.cycles; ++i)
      RulerGestures::click(ruler(), RulerGestures::tabPoint(ruler(), 0));

    const QList<Tab> tabs = format(0).tabPositions();
    ASSERT_EQ(tabs.size(), 1);
    EXPECT_EQ(tabs[0].type, row.type);
    EXPECT_EQ(tabs[0].position, 192 - 36) << "from the start of the first line";
    if (row.type == QTextOption::DelimiterTab) {
      EXPECT_EQ(tabs[0].delimiter, u'.');
    }

    settle();
    const int stop = RulerGestures::column(ruler(), kStop);
    const int begin = textColumn(0, 2);
    const int end = textColumn(0, static_cast<int>(row.text.size()));
    switch (row.type) {
      case QTextOption::LeftTab:
        EXPECT_EQ(begin, stop);
        break;
      case QTextOption::RightTab:
        EXPECT_EQ(end, stop);
        break;
      case QTextOption::CenterTab:
        EXPECT_NEAR((begin + end) / 2.0, stop, 1.0);
        break;
      case QTextOption::DelimiterTab:
        EXPECT_EQ(textColumn(0, static_cast<int>(row.text.indexOf(u'.'))), stop);
        break;
    }
  }
}

// Without stops of its own, text goes to the default tab positions, the ticks under the strip
// (half an inch apart).
TEST_F(EditorTest, DefaultTabPositionsAreTheRulersTicks) {
  write({{"a\tb\tc"}});
  settle();
  EXPECT_EQ(textColumn(0, 2), RulerGestures::column(ruler(), 36));
  EXPECT_EQ(textColumn(0, 4), RulerGestures::column(ruler(), 72));
}

// Qt looks for the first stop beyond the pen, so the paragraph's list must stay in position
// order; the ruler keeps a stop left of the first line's start (its text is negative) after the
// others.
TEST_F(EditorTest, WrittenTabStopsAreInPositionOrder) {
  write({{"a\tb\tc", 0, 0, 0, {Tab(-32, QTextOption::LeftTab), Tab(96, QTextOption::LeftTab)}}});
  RulerGestures::click(ruler(), RulerGestures::stripPoint(ruler(), 144));  // two inches
  const QList<Tab> tabs = format(0).tabPositions();
  ASSERT_EQ(tabs.size(), 3);
  EXPECT_EQ(tabs[0].position, -32);
  EXPECT_EQ(tabs[1].position, 96);
  EXPECT_EQ(tabs[2].position, 192);
}

TEST_F(EditorTest, TabStopDraggedOffTheRulerLeavesTheParagraph) {
  write({{"a\tb\tc", 0, 0, 0, {Tab(96, QTextOption::LeftTab), Tab(192, QTextOption::LeftTab)}}});
  const QPoint on = RulerGestures::tabPoint(ruler(), 0);
  RulerGestures::drag(ruler(), on, QPoint(on.x(), ruler().height() + 30));
  const QList<Tab> tabs = format(0).tabPositions();
  ASSERT_EQ(tabs.size(), 1);
  EXPECT_EQ(tabs[0].position, 192);
}

// The ruler works in whole points; Qt in pixels. Values that fall between points (10 pixels is
// 7.5 points) stay exactly as they were unless the edit moved them.
TEST_F(EditorTest, ValuesTheRulerDidNotMoveStayExact) {
  window.setTabStylesEnabled(true);
  write({{"a\tb\tc",
          10,
          5,
          7,
          {Tab(50, QTextOption::LeftTab), Tab(70, QTextOption::DelimiterTab, u',')}}});

  RulerGestures::click(ruler(), RulerGestures::stripPoint(ruler(), 216));  // three inches
  QTextBlockFormat f = format(0);
  EXPECT_EQ(f.leftMargin(), 10);
  EXPECT_EQ(f.textIndent(), 5);
  EXPECT_EQ(f.rightMargin(), 7);
  ASSERT_EQ(f.tabPositions().size(), 3);
  EXPECT_EQ(f.tabPositions()[0].position, 50);
  EXPECT_EQ(f.tabPositions()[1].position, 70);
  EXPECT_EQ(f.tabPositions()[1].delimiter, u',');
  EXPECT_EQ(f.tabPositions()[2].position, 288 - 15);

  // The left marker carries the first line along: the indent stays, and the stops stay where
  // they stand on the ruler while the line moves under them (not so far that the ruler drops
  // the stops it passes).
  const QPoint left = RulerGestures::markerPoint(ruler(), Marker::Left);
  RulerGestures::drag(ruler(), left, left + QPoint(kEighth, 0));
  f = format(0);
  const qreal moved = f.leftMargin() - 10;
  EXPECT_EQ(moved, 14);  // the body snaps to 18 points (24 pixels) from 7.5
  EXPECT_EQ(f.textIndent(), 5);
  EXPECT_EQ(f.rightMargin(), 7);
  ASSERT_EQ(f.tabPositions().size(), 3);
  EXPECT_EQ(f.tabPositions()[0].position, 50 - moved);
  EXPECT_EQ(f.tabPositions()[1].position, 70 - moved);
}

TEST_F(EditorTest, ZeroPointAndWidthFollowTheTextWhenTheWindowResizes) {
  window.setPageWidth(false);  // the text wraps at the window's edge
  write({{"text", 0, 0, 0}});
  for (const int width : {780, 560}) {
    SCOPED_TRACE(width);
    window.resize(width, 500);
    settle();
    const QWidget& viewport = *edit().viewport();
    const int textLeft = onRuler(QPoint(0, 0)).x() + 4;  // the document margin
    const int textRight = onRuler(QPoint(viewport.width(), 0)).x() - 4;
    EXPECT_EQ(ruler().leftOffset(), textLeft);
    EXPECT_EQ(ruler().rulerWidth(), textRight - textLeft);
    EXPECT_EQ(textColumn(0, 0), textLeft) << "a paragraph without indents starts at the zero point";
    const zirv::TZirvRulerInspector state{zirv::rulerCore(ruler())};
    EXPECT_EQ(state.RightRect().Left + 4, textRight) << "the right marker at the text's right edge";
  }
}

TEST_F(EditorTest, HorizontalScrollingMovesTheScale) {
  window.setPageWidth(true);
  window.resize(420, 400);
  write({{"text", 48, 24, 0}});
  settle();
  QScrollBar& bar = *edit().horizontalScrollBar();
  ASSERT_GT(bar.maximum(), 100) << "a page wider than the window scrolls";
  const int firstLine = RulerGestures::markerPoint(ruler(), Marker::FirstLine).x();
  ASSERT_EQ(firstLine, textColumn(0, 0));

  bar.setValue(100);
  settle();
  EXPECT_EQ(ruler().scroll(), 100);
  EXPECT_EQ(RulerGestures::markerPoint(ruler(), Marker::FirstLine).x(), firstLine - 100);
  EXPECT_EQ(textColumn(0, 0), firstLine - 100);
}

}  // namespace
