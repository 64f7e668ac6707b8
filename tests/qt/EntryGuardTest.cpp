// SPDX-License-Identifier: MIT
// No error leaves the Qt layer into Qt's event loop: each entry point Qt calls is made to fail (an
// entry of the tab list that reads as no position, or a handler throwing something that is no
// std::exception), and the test checks that the call returns, that exactly one warning of the
// category "zirv.ruler" says why, and that the widget is left as its header documents.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>
#include <string>
#include <utility>
#include <vector>

#include <ZirvRuler/QZirvRuler.h>
#include <ZirvRuler/QZirvRulerCore.h>
#include <ZirvRuler/QZirvTextEditBinding.h>
#include "InteractionFixture.h"
#include "ZirvWarnings.h"

namespace {

using Indents = QZirvRuler::Indents;
using TabStop = QZirvRuler::TabStop;

using Messages = std::vector<std::string>;

// The interaction tests' ruler: the left marker stands at column 20 (rows 14 to 25); a tab stop at
// 0 is hit at rows 11 to 15 of columns 18 to 23.
class EntryGuardTest : public InteractionTest {
 protected:
  void addEntry(const char* text) {
    zirv::rulerCore(*ruler).GetTabList().AddObject(text, zirv::tsLeft);
  }

  ZirvWarnings warnings;
};

TEST_F(EntryGuardTest, APaintThatFailsIsReportedOnceAndTheNextPaintDrawsAgain) {
  addEntry("zz");
  ruler->repaint();
  EXPECT_EQ(warnings.take(), (Messages{"QZirvRuler: paint: 'zz' is not a valid integer value"}));
  zirv::rulerCore(*ruler).GetTabList().Clear();
  ruler->repaint();
  EXPECT_EQ(warnings.take(), Messages{});
}

// The press stops at the tab list after the marker tests took the left marker; the gesture is
// cancelled, so the drag that follows moves nothing and the release sends nothing. The repaint
// of the cancelled gesture meets the entry too, and says so in a message of its own.
TEST_F(EntryGuardTest, APressThatFailsEndsTheGesture) {
  addEntry("zz");
  press(QPoint(20, 15));
  EXPECT_EQ(warnings.take(), (Messages{"QZirvRuler: mouse press: 'zz' is not a valid integer value",
                                       "QZirvRuler: paint: 'zz' is not a valid integer value"}));
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  move(QPoint(68, 22));
  release(QPoint(68, 22));
  EXPECT_EQ(ruler->indents(), (Indents{0, 0, 0}));
  EXPECT_EQ(indentsSpy.count(), 0);
  EXPECT_EQ(tabsSpy.count(), 0);
  EXPECT_EQ(warnings.take(), Messages{});

  zirv::rulerCore(*ruler).GetTabList().Clear();  // the next gesture starts afresh
  QTest::mouseClick(ruler, Qt::LeftButton, {}, QPoint(116, 10));
  EXPECT_EQ(ruler->tabStops(), (QList<TabStop>{{72, QZirvRuler::LeftTab}}));
  EXPECT_EQ(tabsSpy.count(), 1);
}

// The move took the left marker to half an inch before it met the entry: that stays, and the
// host hears of it at once, since no release will tell.
TEST_F(EntryGuardTest, AMoveThatFailsEndsTheGestureAndReportsTheMovedMarker) {
  ruler->setTabStops({{0, QZirvRuler::LeftTab}});
  press(QPoint(20, 14));  // the left marker and the tab stop at 0
  zirv::TStringList& list = zirv::rulerCore(*ruler).GetTabList();
  list.SetSorted(false);
  list.Put(0, "zero");
  move(QPoint(68, 14));
  EXPECT_EQ(warnings.take(),
            (Messages{"QZirvRuler: mouse move: 'zero' is not a valid integer value",
                      "QZirvRuler: paint: 'zero' is not a valid integer value"}));
  ASSERT_EQ(indentsSpy.count(), 1);
  EXPECT_EQ(indentsSpy.at(0).at(0).value<Indents>(), (Indents{0, 0, 36}));
  move(QPoint(100, 14));
  release(QPoint(100, 14));
  EXPECT_EQ(ruler->indents(), (Indents{0, 0, 36}));
  EXPECT_EQ(indentsSpy.count(), 1);
  EXPECT_EQ(tabsSpy.count(), 0);
  EXPECT_EQ(warnings.take(), Messages{});
}

TEST_F(EntryGuardTest, AReleaseThatFailsEndsTheGestureAndSendsNothing) {
  addEntry("zz");
  press(QPoint(20, 22));  // the left marker below the strip: the press reads no entry
  release(QPoint(20, 22));
  EXPECT_EQ(warnings.take(),
            (Messages{"QZirvRuler: mouse release: 'zz' is not a valid integer value",
                      "QZirvRuler: paint: 'zz' is not a valid integer value"}));
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_EQ(indentsSpy.count(), 0);
  EXPECT_EQ(tabsSpy.count(), 0);
  EXPECT_EQ(zirv::rulerCore(*ruler).GetTabList().Get(0), "zz");
}

// A slot of the host that throws something that is no std::exception, from inside the release.
TEST_F(EntryGuardTest, ASlotThrowingAnyTypeIsReportedAndTheGestureStaysEnded) {
  QObject::connect(ruler, &QZirvRuler::indentsChanged, ruler, [] { throw 42; });
  press(QPoint(20, 22));
  move(QPoint(68, 22));
  release(QPoint(68, 22));
  EXPECT_EQ(warnings.take(), (Messages{"QZirvRuler: mouse release: unknown error"}));
  EXPECT_EQ(ruler->indents(), (Indents{0, 0, 36}));
  EXPECT_EQ(indentsSpy.count(), 1);
  move(QPoint(100, 22));
  EXPECT_EQ(ruler->indents(), (Indents{0, 0, 36}));
}

// The base control's own handlers, which a host sets through ruler(), run for the right button.
TEST_F(EntryGuardTest, AHandlerOfTheCoreThrowingAnyTypeIsReported) {
  struct NotAnException {};
  zirv::rulerCore(*ruler).OnMouseDown = [](zirv::TObject&, zirv::TMouseButton, zirv::Integer,
                                           zirv::Integer) { throw NotAnException{}; };
  QTest::mousePress(ruler, Qt::RightButton, {}, QPoint(300, 24));
  QTest::mouseRelease(ruler, Qt::RightButton, {}, QPoint(300, 24));
  EXPECT_EQ(warnings.take(), (Messages{"QZirvRuler: mouse press: unknown error"}));
}

// The binding reads the ruler's tab stops for every paragraph it shows and for every edit.
class BindingGuardTest : public testing::Test {
 protected:
  BindingGuardTest() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(ruler);
    layout->addWidget(edit);
    edit->setPlainText("first\nsecond");
    QTextCursor cursor(edit->document()->findBlockByNumber(1));
    QTextBlockFormat format = cursor.blockFormat();
    format.setTabPositions({QTextOption::Tab(96.0, QTextOption::LeftTab)});  // one inch
    cursor.setBlockFormat(format);
    window.resize(600, 300);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  void addUnreadable() { zirv::rulerCore(*ruler).GetTabList().AddObject("zz", zirv::tsLeft); }
  void moveToParagraph(int number) {
    edit->setTextCursor(QTextCursor(edit->document()->findBlockByNumber(number)));
  }

  QWidget window;
  QZirvRuler* ruler = new QZirvRuler;  // both owned by the window
  QTextEdit* edit = new QTextEdit;
  QZirvTextEditBinding binding{ruler, edit};
  ZirvWarnings warnings;
};

TEST_F(BindingGuardTest, ACursorMoveOverAnUnreadableListShowsTheParagraphsStopsAgain) {
  addUnreadable();
  moveToParagraph(1);
  EXPECT_EQ(warnings.take(), (Messages{"QZirvRuler::tabStops: 'zz' is not a valid integer value"}));
  EXPECT_EQ(ruler->tabStops(), (QList<TabStop>{{72, QZirvRuler::LeftTab}}));
}

TEST_F(BindingGuardTest, AnEditThatCannotBeReadIsNotWritten) {
  moveToParagraph(1);
  addUnreadable();
  const int undoSteps = edit->document()->availableUndoSteps();
  emit ruler->tabsChanged(ruler->tabStops());
  EXPECT_EQ(warnings.take(), (Messages{"QZirvRuler::tabStops: 'zz' is not a valid integer value"}));
  const QList<QTextOption::Tab> tabs = edit->textCursor().blockFormat().tabPositions();
  ASSERT_EQ(tabs.size(), 1);
  EXPECT_EQ(tabs.at(0).position, 96.0);
  EXPECT_EQ(edit->document()->availableUndoSteps(), undoSteps);
}

}  // namespace
