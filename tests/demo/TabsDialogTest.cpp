// SPDX-License-Identifier: MIT
// The demo's Tabs dialog and tab-type selector, driven as a user drives them.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QPushButton>

#include "EditorFixture.h"
#include "TabSelector.h"
#include "TabsDialog.h"

namespace {

using Tab = QTextOption::Tab;
using Stop = QZirvRuler::TabStop;

// Clicks the real OK button, so the dialog's own accept path runs. The dialog must hold a
// QDialogButtonBox with an Ok button, since neither lookup is checked for null. Tests call
// settle() afterwards, before they read the document.
void accept(TabsDialog& dialog) {
  QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                    Qt::LeftButton);
}

// Picks an entry by its visible text. findText gives -1 for a text that is not in the box, which
// clears the choice instead of failing here.
void choose(QComboBox& box, const QString& text) {
  box.setCurrentIndex(box.findText(text));
}

TEST_F(EditorTest, TheTabsDialogAddsADecimalTabAsOneUndoStep) {
  write({Paragraph("Price\t12.50", 0, 0, 0, {Tab(96, QTextOption::LeftTab)})});
  TabsDialog* dialog = window.openTabsDialog();
  ASSERT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->list()->count(), 1);
  EXPECT_EQ(dialog->list()->item(0)->text(), "1.00 in \u2014 Left tab");

  dialog->positionBox()->setValue(2.5);
  choose(*dialog->alignmentBox(), "Decimal tab");
  QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
  // The dialog's stops are in points, at 72 per inch: 96 px is 1 inch or 72 points, and 2.5 inches
  // are 180.
  EXPECT_EQ(dialog->stops(),
            (QList<Stop>{{72, QZirvRuler::LeftTab}, {180, QZirvRuler::DecimalTab}}));
  accept(*dialog);
  settle();

  const QList<Tab> tabs = format(0).tabPositions();
  ASSERT_EQ(tabs.size(), 2);
  EXPECT_EQ(tabs.at(0), Tab(96, QTextOption::LeftTab));
  EXPECT_EQ(tabs.at(1), Tab(240, QTextOption::DelimiterTab, u'.'));  // 2.5 in at 96 dpi
  EXPECT_EQ(ruler().tabCount(), 2);

  // A single undo must bring back the one original stop, which shows that OK wrote the whole new
  // list as one step.
  edit().undo();
  settle();
  EXPECT_EQ(format(0).tabPositions(), (QList<Tab>{Tab(96, QTextOption::LeftTab)}));
  EXPECT_EQ(ruler().tabCount(), 1);
}

// With tab styles off the ruler shows every stop as a left one; the dialog shows and keeps the
// paragraph's own.
TEST_F(EditorTest, TheTabsDialogChangesRemovesAndClearsTheParagraphsOwnStops) {
  write({Paragraph("a\tb\tc", 0, 0, 0,
                   {Tab(96, QTextOption::RightTab), Tab(192, QTextOption::CenterTab)})});
  // The argument is the index of the stop to select: 1 is the centre tab at 192 px, 2 inches.
  TabsDialog* dialog = window.openTabsDialog(1);
  EXPECT_EQ(dialog->list()->currentRow(), 1);
  EXPECT_EQ(dialog->alignmentBox()->currentText(), "Centre tab");
  dialog->positionBox()->setValue(2.25);
  QTest::mouseClick(dialog->changeButton(), Qt::LeftButton);
  // The change replaces the selected stop rather than adding one: 2.25 inches * 72 = 162 points.
  EXPECT_EQ(dialog->stops(),
            (QList<Stop>{{72, QZirvRuler::RightTab}, {162, QZirvRuler::CenterTab}}));
  // Removing acts on the current row, so the right tab has to be selected first.
  dialog->list()->setCurrentRow(0);
  QTest::mouseClick(dialog->removeButton(), Qt::LeftButton);
  EXPECT_EQ(dialog->stops(), (QList<Stop>{{162, QZirvRuler::CenterTab}}));
  accept(*dialog);
  settle();
  // Back in pixels: 162 points * 96 / 72 = 216.
  EXPECT_EQ(format(0).tabPositions(), (QList<Tab>{Tab(216, QTextOption::CenterTab)}));

  dialog = window.openTabsDialog();
  QTest::mouseClick(dialog->clearButton(), Qt::LeftButton);
  EXPECT_TRUE(dialog->stops().isEmpty());
  accept(*dialog);
  settle();
  EXPECT_TRUE(format(0).tabPositions().isEmpty());
}

TEST_F(EditorTest, TheTabsDialogSetsTheDefaultSpacing) {
  TabsDialog* dialog = window.openTabsDialog();
  EXPECT_EQ(dialog->spacingBox()->value(), 0.5);
  dialog->spacingBox()->setValue(0.25);
  accept(*dialog);
  settle();
  // The ruler counts the spacing in 1440ths of an inch (0.25 * 1440 = 360), the editor in pixels
  // (0.25 * 96 = 24).
  EXPECT_EQ(ruler().defTabPos(), 360);
  EXPECT_TRUE(ruler().useRichEdit());
  EXPECT_EQ(edit().tabStopDistance(), 24);
}

TEST_F(EditorTest, ADoubleClickOnATabStopOpensTheDialogOnIt) {
  write({Paragraph("a\tb\tc", 0, 0, 0,
                   {Tab(96, QTextOption::LeftTab), Tab(192, QTextOption::LeftTab)})});
  QTest::mouseDClick(&ruler(), Qt::LeftButton, {}, RulerGestures::tabPoint(ruler(), 1));
  // The double click hands back no pointer, so the dialog is looked up among the window's
  // children.
  auto* dialog = window.findChild<TabsDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->list()->currentRow(), 1);
  dialog->reject();
}

TEST_F(EditorTest, TheSelectorChoosesTheStyleOfTheNextNewTab) {
  TabSelector& selector = *window.tabSelector();
  EXPECT_FALSE(selector.isEnabled());  // tab styles are off
  window.setTabStylesEnabled(true);
  ASSERT_TRUE(selector.isEnabled());
  EXPECT_LT(selector.geometry().right(), ruler().geometry().left());  // at the ruler's left end
  // Starting from the left style, each click goes one style on. The loop ends on the decimal one,
  // which the stop made below relies on.
  for (const QZirvRuler::TabStyle style :
       {QZirvRuler::RightTab, QZirvRuler::CenterTab, QZirvRuler::DecimalTab}) {
    QTest::mouseClick(&selector, Qt::LeftButton);
    EXPECT_EQ(ruler().newTabStyle(), style);
  }
  write({Paragraph("a\tb")});
  RulerGestures::click(ruler(), RulerGestures::stripPoint(ruler(), 144));
  settle();
  // 144 points are 192 px, and a decimal tab becomes a delimiter tab at the full stop.
  EXPECT_EQ(format(0).tabPositions(), (QList<Tab>{Tab(192, QTextOption::DelimiterTab, u'.')}));
  // One more click wraps round from decimal to left.
  QTest::mouseClick(&selector, Qt::LeftButton);
  EXPECT_EQ(ruler().newTabStyle(), QZirvRuler::LeftTab);
}

}  // namespace
