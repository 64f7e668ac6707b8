// SPDX-License-Identifier: MIT
// The read-only queries that keyboard and accessibility front ends build on: where each part
// stands, the rectangle a press tests for it, and where a drag would put it. Defaults as in the
// mouse tests: client width 500, left offset 4 twips, 15 twips per pixel, inches, indents 0.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "MouseFixture.h"

namespace zirv {
namespace {

using ::testing::IsEmpty;

TEST_F(MouseTest, PartPositionsAreTwipsFromTheZeroPointInEveryUnitMode) {
  SetStoredIndents({720, 1556, -360});
  SetTabs({{1440}, {2880}});
  for (const bool richEdit : {true, false}) {
    ruler.SetUseRichEdit(richEdit);
    EXPECT_EQ(ruler.PartPosition(dpFirst), 360);
    EXPECT_EQ(ruler.PartPosition(dpLeft), 720);
    EXPECT_EQ(ruler.PartPosition(dpRight), 5940);  // 500 x 15 - 4 - 1556
    EXPECT_EQ(ruler.PartPosition(dpTab, 1), 2880);
    EXPECT_EQ(ruler.PartPosition(dpNewTab), 0);
  }
}

TEST_F(MouseTest, PartRectsAreTheRectanglesThePressTests) {
  SetStoredIndents({720, 0, 0});
  ruler.SetEnableTabStyles(true);
  SetTabs({{1440, tsLeft}, {2880, tsRight}, {4320, tsCenter}});
  EXPECT_EQ(ruler.PartRect(dpFirst), State().FirstRect());
  EXPECT_EQ(ruler.PartRect(dpLeft), State().LeftRect());
  EXPECT_EQ(ruler.PartRect(dpRight), State().RightRect());
  EXPECT_EQ(ruler.PartRect(dpLeft), Rect(44, 14, 52, 25));
  EXPECT_EQ(ruler.PartRect(dpTab, 0), Rect(94, 11, 100, 16));
  EXPECT_EQ(ruler.PartRect(dpTab, 1), Rect(186, 11, 192, 16));
  EXPECT_EQ(ruler.PartRect(dpTab, 2), Rect(284, 11, 290, 16));
  EXPECT_EQ(ruler.PartRect(dpNewTab), Rect(0, 5, 500, 17));
  ruler.SetEnableTabStyles(false);  // every tab is then tested as a left one
  EXPECT_EQ(ruler.PartRect(dpTab, 1), Rect(190, 11, 196, 16));
}

struct DragCase {
  const char* Name;
  TRLUnit Units;
  TIndents Stored;
  TDragPart Part;
  Integer X;
  Integer Expected;
  bool Fine = false;
};

class DragPositionOf : public MouseTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragPositionOf, IsWhereTheDragPutsThePart) {
  const DragCase& c = GetParam();
  ruler.SetUnit(c.Units);
  SetStoredIndents(c.Stored);
  EXPECT_EQ(ruler.DragPosition(c.Part, c.X, c.Fine), c.Expected);
  EXPECT_EQ(host.InvalidateCount(), 0);
  EXPECT_THAT(events, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Queries, DragPositionOf,
    ::testing::Values(
        DragCase{"LeftAt50", rlInch, {}, dpLeft, 50, 720},
        DragCase{"LeftHalfGoesEven", rlInch, {}, dpLeft, 31, 360},
        DragCase{"LeftHeldOneStepInsideTheRightEnd", rlInch, {}, dpLeft, 499, 7380},
        DragCase{"LeftNeverBeforeZero", rlInch, {}, dpLeft, -300, 0},
        DragCase{"LeftWithHangingFirstLine", rlInch, {720, 0, -360}, dpLeft, 0, 360},
        DragCase{"LeftInCentimetres", rlCm, {}, dpLeft, 10, 142},
        DragCase{"FirstFromTheZeroPoint", rlInch, {720, 0, 0}, dpFirst, 50, 720},
        DragCase{"RightAt400", rlInch, {}, dpRight, 400, 5940},
        DragCase{"RightHeldAtTheTextWidth", rlInch, {}, dpRight, 499, 7496},
        DragCase{"RightStopsAfterTheBody", rlInch, {720, 0, 360}, dpRight, 0, 1260},
        DragCase{"TabSnapsThePixelCut", rlInch, {}, dpTab, 108, 1620},
        DragCase{"TabLimitSnapsBeforeTheIndent", rlInch, {50, 0, 0}, dpTab, -50, 180},
        DragCase{"TabHeldInsideTheRightIndent", rlInch, {}, dpTab, 900, 7380},
        DragCase{"NewTabAtTheReleaseColumn", rlInch, {}, dpNewTab, 102, 1440},
        DragCase{"NewTabHalfGoesEven", rlInch, {}, dpNewTab, 114, 1620},
        DragCase{"NewTabInCentimetres", rlCm, {}, dpNewTab, 19, 284},
        DragCase{"LeftFineIsThePixelCut", rlInch, {}, dpLeft, 50, 735, true},
        DragCase{"RightFineIsThePixelCut", rlInch, {}, dpRight, 400, 5985, true},
        DragCase{"TabFineStaysInsideTheIndent", rlInch, {50, 0, 0}, dpTab, -50, 225, true}),
    NameOf<DragCase>);

// Inches, offset 0: the release's bounds are tested on the pixel-cut position, before the snap.
TEST_F(MouseTest, AddsTabIsTheReleasesTestAgainstTheIndents) {
  ruler.SetUseRichEdit(false);
  ruler.SetLeftOffset(0);
  EXPECT_FALSE(ruler.AddsTab(11));  // 165 twips, before one step
  EXPECT_TRUE(ruler.AddsTab(12));   // 180
  SetStoredIndents({50, 0, 0});
  EXPECT_TRUE(ruler.AddsTab(16));  // 240 passes the bound 230 and snaps to 180
  EXPECT_FALSE(ruler.AddsTab(15));
  EXPECT_TRUE(ruler.AddsTab(487));   // 7305: the limit 7500 - 180 = 7320
  EXPECT_FALSE(ruler.AddsTab(489));  // 7335
  for (const Integer x : {11, 12, 487, 489}) {
    const Integer before = ruler.GetTabCount();
    Click(x, 10);
    EXPECT_EQ(ruler.GetTabCount() - before, ruler.AddsTab(x) ? 1 : 0) << x;
  }
}

// The query and the drag agree at every column, inside and far outside the ruler, for every part
// and for a hanging and an indented first line.
TEST_F(MouseTest, DragPositionAgreesWithTheDragAtEveryColumn) {
  for (const TRLUnit units : {rlInch, rlCm}) {
    ruler.SetUnit(units);
    for (const TIndents stored : {TIndents{1440, 720, -720}, TIndents{360, 2000, 900}}) {
      for (const TDragPart part : {dpFirst, dpLeft, dpRight, dpTab}) {
        for (Integer x = -40; x < 560; ++x) {
          const bool fine = x % 2 != 0;  // every other column a fine move
          SetStoredIndents(stored);
          SetTabs({{3600}});
          const Integer expected = ruler.DragPosition(part, x, fine);
          const TRect r = ruler.PartRect(part, 0);
          const Integer y = part == dpLeft ? 22 : part == dpTab ? 12 : r.Top + 1;
          host.MouseDown(r.Left + 1, y);
          host.MouseMove(r.Left - 100, y);  // out of a tab's dead zone first
          host.Send(MouseMessage(WM_MOUSEMOVE, x, y, MK_LBUTTON | (fine ? MK_FINEMOVE : 0)));
          const Integer atX = ruler.PartPosition(part, 0);
          host.MouseUp(x, y);
          // A move inside the tab's dead zone keeps the place of the move before.
          if (part != dpTab || !PtInRect(r, Point(x, 15))) {
            ASSERT_EQ(atX, expected) << "part " << int(part) << " x " << x;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace zirv
