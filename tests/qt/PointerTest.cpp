// SPDX-License-Identifier: MIT
// What the pointer tells before a press: the cursor, the tooltip and the hover highlight, each
// with real events on the offscreen platform.
#include <QApplication>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QToolTip>
#include <vector>

#include <ZirvRuler/QZirvRulerCore.h>
#include <ZirvRuler/QZirvRulerRender.h>
#include "InteractionFixture.h"

namespace {

using TabStop = QZirvRuler::TabStop;

// Tab styles on; the left indent and the first line at 1.25 in (column 140), the right indent
// 0.25 in (column 376); a tab stop of each style at 1, 2, 2.5 and 3.5 in. Hit rectangles: first
// line (136, 2, 144, 7), left (136, 14, 144, 25), right (372, 14, 380, 19); the tabs (114, 11,
// 120, 16), (206, 11, 212, 16), (256, 11, 262, 16) and (350, 11, 356, 16).
class PointerTest : public InteractionTest {
 protected:
  PointerTest() {
    ruler->setLocale(QLocale::c());
    ruler->setEnableTabStyles(true);
    ruler->setIndents({0, 18, 90});
    ruler->setTabStops({{72, QZirvRuler::LeftTab},
                        {144, QZirvRuler::RightTab},
                        {180, QZirvRuler::CenterTab},
                        {252, QZirvRuler::DecimalTab}});
    ruler->repaint();
  }

  QString toolTipAt(QPoint p) {
    QHelpEvent help(QEvent::ToolTip, p, ruler->mapToGlobal(p));
    QApplication::sendEvent(ruler, &help);
    // Over nothing the event is left to the parent, as QWidget does without a tooltip.
    return help.isAccepted() ? QToolTip::text() : QString();
  }
};

struct PointCase {
  const char* name;
  QPoint at;
  Qt::CursorShape cursor;
  const char* toolTip;
};

TEST_F(PointerTest, TheCursorAndTheTooltipNameWhatAPressTakes) {
  const std::vector<PointCase> cases = {
      {"first-line marker", {140, 3}, Qt::SizeHorCursor, "First-line indent: 1.25 in"},
      {"first-line marker in the strip", {143, 6}, Qt::SizeHorCursor, "First-line indent: 1.25 in"},
      {"left marker", {136, 24}, Qt::SizeHorCursor, "Left indent: 1.25 in"},
      {"right marker", {379, 18}, Qt::SizeHorCursor, "Right indent: 0.25 in"},
      {"left tab, first column", {114, 11}, Qt::SizeHorCursor, "Left tab: 1.00 in"},
      {"left tab, last column", {119, 15}, Qt::SizeHorCursor, "Left tab: 1.00 in"},
      {"right of the left tab", {120, 13}, Qt::ArrowCursor, "Click to add a left tab"},
      {"left of the left tab", {113, 13}, Qt::ArrowCursor, "Click to add a left tab"},
      {"right tab, first column", {206, 11}, Qt::SizeHorCursor, "Right tab: 2.00 in"},
      {"right tab, last column", {211, 15}, Qt::SizeHorCursor, "Right tab: 2.00 in"},
      {"right of the right tab", {212, 13}, Qt::ArrowCursor, "Click to add a left tab"},
      {"centre tab, first column", {256, 11}, Qt::SizeHorCursor, "Centre tab: 2.50 in"},
      {"centre tab, last column", {261, 15}, Qt::SizeHorCursor, "Centre tab: 2.50 in"},
      {"decimal tab, first column", {350, 11}, Qt::SizeHorCursor, "Decimal tab: 3.50 in"},
      {"decimal tab, last column", {355, 15}, Qt::SizeHorCursor, "Decimal tab: 3.50 in"},
      {"under the decimal tab's rows", {352, 16}, Qt::ArrowCursor, "Click to add a left tab"},
      {"empty strip", {60, 8}, Qt::ArrowCursor, "Click to add a left tab"},
      {"below the strip", {60, 20}, Qt::ArrowCursor, ""},
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.name);
    move(c.at);
    EXPECT_EQ(ruler->cursor().shape(), c.cursor);
    EXPECT_EQ(toolTipAt(c.at), QString::fromUtf8(c.toolTip));
  }
}

TEST_F(PointerTest, TheTooltipSpeaksTheUnitsAndTheNewTabStyle) {
  ruler->setUnits(QZirvRuler::Centimetres);
  ruler->repaint();
  EXPECT_EQ(toolTipAt({352, 13}), "Decimal tab: 8.89 cm");  // 5040 twips of 567
  ruler->setNewTabStyle(QZirvRuler::DecimalTab);
  EXPECT_EQ(toolTipAt({60, 8}), "Click to add a decimal tab");
  ruler->setEnableTabStyles(false);  // every stop is a left one, and so is every new one
  ruler->repaint();
  EXPECT_EQ(toolTipAt({60, 8}), "Click to add a left tab");
  EXPECT_EQ(toolTipAt({116, 13}), "Left tab: 2.54 cm");
}

// A length shows the same hundredths in the tooltip as in the item's value, half a hundredth
// away from zero: 108 twips are 0.075 in, which a double holds a little below the half.
TEST_F(PointerTest, TheTooltipRoundsAsTheItemsValueDoes) {
  ruler->setUseRichEdit(false);  // positions in twips
  ruler->setTabStops({{108, QZirvRuler::LeftTab}, {252, QZirvRuler::RightTab}});
  ruler->repaint();
  EXPECT_EQ(toolTipAt({28, 13}), "Left tab: 0.08 in");
  EXPECT_EQ(ruler->itemValueText(3), "0.08 inches");
  EXPECT_EQ(toolTipAt({34, 13}), "Right tab: 0.18 in");  // 0.175 in
  EXPECT_EQ(ruler->itemValueText(4), "0.18 inches");
}

// Records the region of every paint, to see that a hover change repaints what it touches.
class PaintRegions : public QObject {
 public:
  QRegion painted;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};

TEST_F(PointerTest, TheHighlightFollowsThePointerAndLeavesTheClassicPicture) {
  PaintRegions paints;
  ruler->installEventFilter(&paints);
  const QRect leftTab(114, 11, 6, 5);

  move({116, 13});
  QApplication::processEvents();
  EXPECT_TRUE(paints.painted.contains(leftTab));
  const QImage rendered = renderZirvRuler(*ruler, ruler->devicePixelRatioF());
  const QImage hovered = ruler->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(hovered.size(), rendered.size());
  EXPECT_NE(hovered, rendered);
  // Only the tab's hit rectangle differs.
  const qreal ratio = ruler->devicePixelRatioF();
  for (int y = 0; y < rendered.height(); ++y)
    for (int x = 0; x < rendered.width(); ++x)
      if (!leftTab.contains(QPoint(int(x / ratio), int(y / ratio)))) {
        ASSERT_EQ(hovered.pixel(x, y), rendered.pixel(x, y)) << x << "," << y;
      }

  paints.painted = QRegion();
  move({60, 20});  // nothing under the pointer
  QApplication::processEvents();
  EXPECT_TRUE(paints.painted.contains(leftTab));
  move({136, 24});  // the left marker
  EXPECT_NE(ruler->grab().toImage().convertToFormat(QImage::Format_RGB32), rendered);

  // The pointer leaves the ruler for the window around it.
  QTest::mouseMove(&window, QPoint(300, 100));
  QApplication::processEvents();
  EXPECT_EQ(ruler->grab().toImage().convertToFormat(QImage::Format_RGB32),
            renderZirvRuler(*ruler, ruler->devicePixelRatioF()));
}

TEST_F(PointerTest, ThereIsNoHighlightWhileTheButtonIsDown) {
  move({116, 13});
  press({116, 13});
  EXPECT_EQ(ruler->grab().toImage().convertToFormat(QImage::Format_RGB32),
            renderZirvRuler(*ruler, ruler->devicePixelRatioF()));
  release({116, 13});
}

}  // namespace
