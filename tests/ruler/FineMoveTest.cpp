// SPDX-License-Identifier: MIT
// The option of the move path that a host turns on, fine positioning (whole pixels instead of
// the grid), and what a host reads for its pointer feedback: the rectangles the press tests and
// the dragged tab.
// Client width 500, left offset 4 twips, 15 twips per pixel, inches, indents 0: the ruler start is
// 4 twips, the text width 7496.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "MouseFixture.h"

namespace zirv {
namespace {

using ::testing::IsEmpty;

void FineMove(THeadlessHost& Host, Integer X, Integer Y) {
  Host.Send(MouseMessage(WM_MOUSEMOVE, X, Y, MK_LBUTTON | MK_FINEMOVE));
}

struct FineCase {
  const char* Name;
  TPoint Press;
  std::vector<std::pair<Integer, bool>> Moves;  // x, fine
  TIndents Stored;                              // after the moves, twips
  TPositions Tabs;
};

class FineMoves : public MouseTest, public ::testing::WithParamInterface<FineCase> {};

TEST_P(FineMoves, GoByWholePixelsWithinTheLimits) {
  const FineCase& c = GetParam();
  SetTabs({{1440}});
  host.MouseDown(c.Press.X, c.Press.Y);
  for (const auto& [x, fine] : c.Moves) {
    if (fine)
      FineMove(host, x, 20);
    else
      host.MouseMove(x, 20);
  }
  EXPECT_EQ(State().Indents(), c.Stored);
  EXPECT_EQ(Positions(), c.Tabs);
  EXPECT_THAT(events, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Mouse, FineMoves,
    ::testing::Values(
        // x 50: 746 twips, cut to 49 pixels = 735; the grid would give 720.
        FineCase{"LeftMarker", {0, 20}, {{50, true}}, {735, 0, 0}, {1440}},
        // Held at 7496 - 180 = 7316 and cut to 7305; the grid would carry it to 7380.
        FineCase{"LeftMarkerAtTheUpperLimit", {0, 20}, {{499, true}}, {7305, 0, 0}, {1440}},
        FineCase{"LeftMarkerAtZero", {0, 20}, {{-20, true}}, {0, 0, 0}, {1440}},
        // Without the flag the next move of the same gesture snaps again.
        FineCase{
            "LeftMarkerBackOnTheGrid", {0, 20}, {{50, true}, {50, false}}, {720, 0, 0}, {1440}},
        FineCase{"FirstLineMarker", {0, 4}, {{50, true}}, {0, 0, 735}, {1440}},
        // x 400: 5996 twips cut to 5985, right indent 7496 - 5985; the grid would give 1556.
        FineCase{"RightMarker", {499, 16}, {{400, true}}, {0, 1511, 0}, {1440}},
        // The lower limit, one whole step right of the left indent, still holds.
        FineCase{"RightMarkerAtTheLowerLimit", {499, 16}, {{5, true}}, {0, 7316, 0}, {1440}},
        // The tab at 1440 has the hit rectangle (94, 11, 100, 16); x 108 is 1605 (grid: 1620).
        FineCase{"Tab", {95, 12}, {{108, true}}, {0, 0, 0}, {1605}},
        FineCase{"TabInItsDeadZone", {95, 12}, {{97, true}}, {0, 0, 0}, {1440}},
        FineCase{"TabAtTheUpperLimit", {95, 12}, {{499, true}}, {0, 0, 0}, {7305}},
        FineCase{"TabAtTheLowerLimit", {95, 12}, {{2, true}}, {0, 0, 0}, {180}}),
    NameOf<FineCase>);

TEST_F(MouseTest, ATabsHitRectangleIsThePressesOwn) {
  SetTabs({{1440, tsLeft}, {2880, tsRight}});
  EXPECT_EQ(ruler.TabHitRectOf(0), Rect(94, 11, 100, 16));
  EXPECT_EQ(ruler.TabHitRectOf(1), Rect(190, 11, 196, 16));  // styles off: a left tab's
  ruler.SetEnableTabStyles(true);
  ruler.GetTabList().PutObject(1, tsRight);
  EXPECT_EQ(ruler.TabHitRectOf(1), Rect(186, 11, 192, 16));
  EXPECT_EQ(ruler.TabHitRectOf(2), TRect{});
  EXPECT_EQ(ruler.TabHitRectOf(-1), TRect{});
  EXPECT_EQ(ruler.LeftRect(), Rect(-4, 14, 4, 25));
  EXPECT_EQ(ruler.FirstRect(), Rect(-4, 2, 4, 7));
  EXPECT_EQ(ruler.RightRect(), Rect(496, 14, 504, 19));
}

TEST_F(MouseTest, TheDraggedTabIsNamedUntilItLeavesTheRuler) {
  SetTabs({{1440}, {2880}});
  EXPECT_EQ(ruler.DraggedTab(), -1);
  host.MouseDown(190, 12);
  EXPECT_EQ(ruler.DraggedTab(), 1);
  host.MouseMove(190, 30);
  EXPECT_EQ(ruler.DraggedTab(), -1);
  host.MouseUp(190, 30);
  EXPECT_EQ(ruler.DraggedTab(), -1);
}

}  // namespace
}  // namespace zirv
