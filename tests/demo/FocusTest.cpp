// SPDX-License-Identifier: MIT
// Where the keyboard's focus goes in the demo: the text has it when the window comes up, the
// menu's Ctrl+Shift+R takes it to the ruler, and the same keys or Escape take it back to the
// text, whose cursor stays where it was.
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include "EditorFixture.h"

namespace {

TEST_F(EditorTest, TheTextHasTheFocusAtStart) {
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_TRUE(edit().hasFocus());
  EXPECT_FALSE(ruler().hasFocus());
}

enum class Back { Shortcut, Escape };

TEST_F(EditorTest, CtrlShiftRGoesToTheRulerAndEscapeOrCtrlShiftRBack) {
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  for (const Back back : {Back::Shortcut, Back::Escape}) {
    SCOPED_TRACE(int(back));
    edit().setFocus(Qt::OtherFocusReason);
    QTextCursor cursor = edit().textCursor();
    cursor.setPosition(7);
    edit().setTextCursor(cursor);
    QTest::keyClick(&edit(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(ruler().hasFocus());
    if (back == Back::Shortcut)
      QTest::keyClick(&ruler(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    else
      QTest::keyClick(&ruler(), Qt::Key_Escape);
    EXPECT_TRUE(edit().hasFocus());
    EXPECT_EQ(edit().textCursor().position(), 7);
  }
}

// A quarter centimetre is 7.09 points, which the paragraph keeps as 7: every Right goes to the
// next grid position that the paragraph keeps as another, so that no press is lost.
TEST_F(EditorTest, EveryRightPressInCentimetresMovesTheParagraph) {
  write({{"one"}});
  selectParagraphs(0, 0);
  window.setUnits(QZirvRuler::Centimetres);
  ruler().setFocus(Qt::ShortcutFocusReason);
  ruler().setCurrentItem(0);  // the first line
  const int points[] = {7, 14, 21, 28, 35};
  for (const int expected : points) {
    QTest::keyClick(&ruler(), Qt::Key_Right);
    EXPECT_EQ(ruler().indents().firstIndent, expected);
    EXPECT_DOUBLE_EQ(format(0).textIndent(), expected * 96.0 / 72);
  }
}

}  // namespace
