// SPDX-License-Identifier: MIT
// The press and the moves of a gesture, through the window messages. Unless a case says
// otherwise: client width 500, left offset 4 twips, 15 twips per pixel, inches, indents 0; the
// painted strip is (0, 5, 500, 17), the markers (-4, 2, 4, 7), (-4, 14, 4, 25) and
// (496, 14, 504, 19).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "MouseFixture.h"

namespace zirv {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// ---- Press --------------------------------------------------------------------------------------

struct PressCase {
  const char* Name;
  std::vector<TTab> Tabs;
  bool StylesAtPress;
  TPoint P;
  bool First, Left, Right;
  Integer DragTab;
  TRect TabRect;
  bool NewTab;
  TIndents Stored{};
};
// gtest names each case in its listing by this, instead of the raw bytes.
void PrintTo(const PressCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class Press : public MouseTest, public ::testing::WithParamInterface<PressCase> {
 protected:
  // The case's indents and tab stops, with its slots as given and its tab styles switch.
  void Arrange(const PressCase& c) {
    SetStoredIndents(c.Stored);
    ruler.SetEnableTabStyles(true);  // the slots as given
    TStringList list;
    for (const TTab& tab : c.Tabs)
      list.AddObject(IntToHex(tab.Pos, 8), tab.Slot);
    ruler.SetTabList(list);
    ruler.SetEnableTabStyles(c.StylesAtPress);
    host.ResetInvalidateCount();
  }
};

TEST_P(Press, TakesWhatLiesUnderThePointerAndCaptures) {
  const PressCase& c = GetParam();
  Arrange(c);

  host.MouseDown(c.P.X, c.P.Y);

  const TZirvRulerInspector s = State();
  EXPECT_EQ(s.DragFirst(), c.First);
  EXPECT_EQ(s.DragLeft(), c.Left);
  EXPECT_EQ(s.DragRight(), c.Right);
  EXPECT_EQ(s.DragTab(), c.DragTab);
  EXPECT_EQ(s.TabRect(), c.TabRect);
  EXPECT_EQ(s.NewTab(), c.NewTab);
  EXPECT_FALSE(s.TabRemoved());
  EXPECT_TRUE(host.Captured());
  EXPECT_EQ(host.InvalidateCount(), 0);
  EXPECT_THAT(events, IsEmpty());
}

// The read-only query answers what the press would take, and takes nothing itself.
TEST_P(Press, HitTestAnswersWhatThePressWouldTake) {
  const PressCase& c = GetParam();
  Arrange(c);

  const THitInfo hit = ruler.HitTest(c.P.X, c.P.Y);

  EXPECT_EQ(hit.First, c.First);
  EXPECT_EQ(hit.Left, c.Left);
  EXPECT_EQ(hit.Right, c.Right);
  EXPECT_EQ(hit.Tab, c.DragTab);
  EXPECT_EQ(hit.NewTab, c.NewTab);
  const TZirvRulerInspector s = State();
  EXPECT_FALSE(s.DragFirst() || s.DragLeft() || s.DragRight());
  EXPECT_EQ(s.DragTab(), -1);
  EXPECT_FALSE(host.Captured());
  EXPECT_EQ(host.InvalidateCount(), 0);
}

TEST_F(MouseTest, HitTestOutsideEverythingIsEmpty) {
  EXPECT_TRUE(ruler.HitTest(250, 0).Empty());
  EXPECT_TRUE(ruler.HitTest(250, 25).Empty());
  EXPECT_FALSE(ruler.HitTest(250, 10).Empty());  // the strip: a new tab
}

TEST_F(MouseTest, HitTestRaisesForAnUnreadableEntryAsThePressDoes) {
  AddEntries({"12G"});
  EXPECT_THROW(ruler.HitTest(250, 12), EConvertError);
}

constexpr TRect kNone{};

// clang-format off
INSTANTIATE_TEST_SUITE_P(HitRectangles, Press, ::testing::Values(
    // A tsLeft tab at 1440: stem 1444 div 15 = 96, columns 94 to 99, rows 11 to 15.
    PressCase{"LeftTab", {{1440}}, true, {95, 12}, false, false, false, 0, {94, 11, 100, 16}, false},
    PressCase{"LeftTabTopLeftCorner", {{1440}}, true, {94, 11}, false, false, false, 0, {94, 11, 100, 16}, false},
    PressCase{"LeftTabRightColumnIsOutside", {{1440}}, true, {100, 12}, false, false, false, -1, kNone, true},
    PressCase{"LeftTabRow16IsOutside", {{1440}}, true, {99, 16}, false, false, false, -1, kNone, true},
    PressCase{"LeftTabRow10IsOutside", {{1440}}, true, {95, 10}, false, false, false, -1, kNone, true},
    // Stem 2884 div 15 = 192.
    PressCase{"RightTab", {{2880, tsRight}}, true, {186, 15}, false, false, false, 0, {186, 11, 192, 16}, false},
    PressCase{"RightTabStemColumnIsOutside", {{2880, tsRight}}, true, {192, 12}, false, false, false, -1, kNone, true},
    PressCase{"DecimalTab", {{2880, tsDecimal}}, true, {186, 12}, false, false, false, 0, {186, 11, 192, 16}, false},
    PressCase{"CentreTab", {{2880, tsCenter}}, true, {193, 12}, false, false, false, 0, {188, 11, 194, 16}, false},
    PressCase{"StylesOffTestsEveryTabAsLeft", {{2880, tsRight}}, false, {195, 12}, false, false, false, 0, {190, 11, 196, 16}, false},
    PressCase{"UnknownStyleTestsAsLeft", {{2880, 7}}, true, {190, 12}, false, false, false, 0, {190, 11, 196, 16}, false},
    PressCase{"OnlyTheSlotsLowByteCounts", {{2880, 0x102}}, true, {188, 12}, false, false, false, 0, {188, 11, 194, 16}, false},
    // 1500 has the stem 100 and the rectangle (98, 11, 104, 16): the lower index wins.
    PressCase{"OverlappingTabsLowerIndexWins", {{1440}, {1500}}, true, {99, 12}, false, false, false, 0, {94, 11, 100, 16}, false},
    PressCase{"SecondTab", {{1440}, {1500}}, true, {101, 12}, false, false, false, 1, {98, 11, 104, 16}, false},
    PressCase{"TabAtPositionZero", {{0}}, true, {0, 12}, false, false, false, 0, {-2, 11, 4, 16}, false}), NameOf<PressCase>);

INSTANTIATE_TEST_SUITE_P(Markers, Press, ::testing::Values(
    PressCase{"FirstMarkerAboveTheStrip", {}, true, {1, 3}, true, false, false, -1, kNone, false},
    PressCase{"FirstMarkerInTheStripRows", {}, true, {1, 5}, true, false, false, -1, kNone, true},
    PressCase{"LeftMarkerBelowTheStrip", {}, true, {1, 20}, false, true, false, -1, kNone, false},
    PressCase{"LeftMarkerInTheStripRows", {}, true, {1, 16}, false, true, false, -1, kNone, true},
    PressCase{"LeftMarkerOnATab", {{0}}, true, {1, 14}, false, true, false, 0, {-2, 11, 4, 16}, false},
    PressCase{"RightMarker", {}, true, {499, 18}, false, false, true, -1, kNone, false},
    PressCase{"RightMarkerInTheStripRows", {}, true, {499, 15}, false, false, true, -1, kNone, true},
    // Right indent 7440: the right marker at column 4, overlapping the left one.
    PressCase{"LeftAndRightMarkersOverlapping", {}, true, {2, 18}, false, true, true, -1, kNone, false, {0, 7440, 0}},
    PressCase{"LeftAndRightMarkersInTheStripRows", {}, true, {2, 16}, false, true, true, -1, kNone, true, {0, 7440, 0}}), NameOf<PressCase>);

INSTANTIATE_TEST_SUITE_P(Strip, Press, ::testing::Values(
    PressCase{"EmptyStrip", {}, true, {250, 10}, false, false, false, -1, kNone, true},
    PressCase{"StripWithTabsElsewhere", {{1440}, {2880}}, true, {250, 10}, false, false, false, -1, kNone, true},
    PressCase{"AboveTheStrip", {}, true, {250, 4}, false, false, false, -1, kNone, false},
    PressCase{"BelowTheStrip", {}, true, {250, 17}, false, false, false, -1, kNone, false},
    PressCase{"RightOfTheStrip", {}, true, {500, 10}, false, false, false, -1, kNone, false},
    PressCase{"OutsideTheControl", {}, true, {-30, -5}, false, false, false, -1, kNone, false}), NameOf<PressCase>);
// clang-format on

TEST(PressBeforePaint, FindsNoStrip) {
  TZirvRuler ruler(nullptr);
  THeadlessHost host(ruler);
  host.SetClientWidth(500);
  host.MouseDown(250, 10);
  EXPECT_FALSE(TZirvRulerInspector{ruler}.NewTab());
  EXPECT_TRUE(host.Captured());
}

TEST_F(MouseTest, APressResetsTheTabStateButNeverClearsAMarkerFlag) {
  SetTabs({{0}});
  const TZirvRulerInspector s = State();
  // No release reaches the ruler between these presses.
  host.MouseDown(1, 12);  // the tab at 0, above the left marker
  ASSERT_EQ(s.DragTab(), 0);
  host.MouseDown(1, 16);  // the left marker in the strip rows, under the tab
  EXPECT_EQ(s.DragTab(), -1);
  EXPECT_EQ(s.TabRect(), kNone);
  EXPECT_TRUE(s.DragLeft() && s.NewTab());
  host.MouseDown(250, 20);  // nothing
  EXPECT_TRUE(s.DragLeft());
  EXPECT_FALSE(s.NewTab());
}

// ---- Marker drags -------------------------------------------------------------------------------

struct DragCase {
  const char* Name;
  TRLUnit Units;
  TIndents Before;  // stored
  TPoint Press;
  Integer X;
  TIndents After;
  TRect First, Left, Right;
  int Repaints;
};
void PrintTo(const DragCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class MarkerDrag : public MouseTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(MarkerDrag, SnapsLimitsAndPlacesTheMarkers) {
  const DragCase& c = GetParam();
  ruler.SetUnit(c.Units);
  SetStoredIndents(c.Before);
  host.MouseDown(c.Press.X, c.Press.Y);
  host.MouseMove(c.X, c.Press.Y);

  const TZirvRulerInspector s = State();
  EXPECT_EQ(s.Indents(), c.After);
  EXPECT_EQ(s.FirstRect(), c.First);
  EXPECT_EQ(s.LeftRect(), c.Left);
  EXPECT_EQ(s.RightRect(), c.Right);
  EXPECT_EQ(host.InvalidateCount(), c.Repaints);
  EXPECT_THAT(events, IsEmpty());
}

constexpr TRect kFirst0{-4, 2, 4, 7};
constexpr TRect kLeft0{-4, 14, 4, 25};
constexpr TRect kRight0{496, 14, 504, 19};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Left, MarkerDrag, ::testing::Values(
    // 90 / 180 = 0.5 and 450 / 180 = 2.5 go to the even neighbour, 270 / 180 = 1.5 up.
    DragCase{"HalfStepDown", rlInch, {}, {0, 20}, 7, {0, 0, 0}, kFirst0, kLeft0, kRight0, 0},
    DragCase{"HalfStepUp", rlInch, {}, {0, 20}, 19, {360, 0, 0}, {20, 2, 28, 7}, {20, 14, 28, 25}, kRight0, 1},
    DragCase{"HalfStepDownAgain", rlInch, {}, {0, 20}, 31, {360, 0, 0}, {20, 2, 28, 7}, {20, 14, 28, 25}, kRight0, 1},
    DragCase{"PastTheHalf", rlInch, {}, {0, 20}, 32, {540, 0, 0}, {32, 2, 40, 7}, {32, 14, 40, 25}, kRight0, 1},
    DragCase{"HalfAnInch", rlInch, {}, {0, 20}, 50, {720, 0, 0}, {44, 2, 52, 7}, {44, 14, 52, 25}, kRight0, 1},
    // Limited to 7316, snapped past the limit to 7380.
    DragCase{"AgainstTheRightIndent", rlInch, {}, {0, 20}, 499, {7380, 0, 0}, {488, 2, 496, 7}, {488, 14, 496, 25}, kRight0, 1},
    DragCase{"LeftOfTheControl", rlInch, {}, {0, 20}, -20, {0, 0, 0}, kFirst0, kLeft0, kRight0, 0},
    DragCase{"HangingFirstLineStaysRightOfZero", rlInch, {720, 0, -360}, {48, 20}, 0, {360, 0, -360}, kFirst0, {20, 14, 28, 25}, kRight0, 1},
    DragCase{"FirstLineRightOfTheBodyLimitsIt", rlInch, {0, 0, 720}, {0, 20}, 499, {6660, 0, 720}, {488, 2, 496, 7}, {440, 14, 448, 25}, kRight0, 1},
    // 146 twips: the left marker on the nearest column 10, the first line on the truncated 9.
    DragCase{"CentimetreGrid", rlCm, {}, {0, 20}, 10, {142, 0, 0}, {5, 2, 13, 7}, {6, 14, 14, 25}, kRight0, 1},
    // 506 twips are cut to 495 (3.49 steps) before snapping: 425, not 567.
    DragCase{"CutToPixelsBeforeSnapping", rlCm, {}, {0, 20}, 34, {425, 0, 0}, {24, 2, 32, 7}, {25, 14, 33, 25}, kRight0, 1},
    // Both markers taken: the right branch limits against the left indent just moved to 720.
    DragCase{"LeftAndRightTogether", rlInch, {1440, 6000, 0}, {97, 17}, 50, {720, 6596, 0}, {44, 2, 52, 7}, {44, 14, 52, 25}, {56, 14, 64, 19}, 1}), NameOf<DragCase>);

INSTANTIATE_TEST_SUITE_P(First, MarkerDrag, ::testing::Values(
    DragCase{"HalfAnInch", rlInch, {}, {0, 3}, 50, {0, 0, 720}, {44, 2, 52, 7}, kLeft0, kRight0, 1},
    DragCase{"LeftOfTheBody", rlInch, {720, 0, 0}, {48, 3}, 2, {720, 0, -720}, kFirst0, {44, 14, 52, 25}, kRight0, 1},
    DragCase{"AgainstTheRightIndent", rlInch, {}, {0, 3}, 499, {0, 0, 7380}, {488, 2, 496, 7}, kLeft0, kRight0, 1},
    DragCase{"CentimetreGridTruncatesTheColumn", rlCm, {}, {0, 3}, 10, {0, 0, 142}, {5, 2, 13, 7}, kLeft0, kRight0, 1},
    DragCase{"CutToPixelsBeforeSnapping", rlCm, {}, {0, 3}, 34, {0, 0, 425}, {24, 2, 32, 7}, kLeft0, kRight0, 1}), NameOf<DragCase>);

INSTANTIATE_TEST_SUITE_P(Right, MarkerDrag, ::testing::Values(
    // The grid counts from the zero point, the right indent from the text width 7496.
    DragCase{"OffTheGridIndent", rlInch, {}, {499, 18}, 400, {0, 1556, 0}, kFirst0, kLeft0, {392, 14, 400, 19}, 1},
    DragCase{"LimitedToTheTextWidth", rlInch, {}, {499, 18}, 499, {0, 0, 0}, kFirst0, kLeft0, kRight0, 0},
    DragCase{"OntoTheLeftMarker", rlInch, {}, {499, 18}, 0, {0, 7316, 0}, kFirst0, kLeft0, {8, 14, 16, 19}, 1},
    DragCase{"OntoAFirstLineRightOfTheBody", rlInch, {720, 0, 360}, {499, 18}, 0, {720, 6236, 360}, {68, 2, 76, 7}, {44, 14, 52, 25}, {80, 14, 88, 19}, 1},
    // 5996 / 141.75 = 42.3: 42 steps are 5953.5 twips, taken to the even 5954.
    DragCase{"CentimetreGrid", rlCm, {}, {499, 18}, 400, {0, 1542, 0}, kFirst0, kLeft0, {393, 14, 401, 19}, 1},
    // The uncut 506 twips snap to 567 (3.57 steps).
    DragCase{"SnapsTheUncutPointer", rlCm, {}, {499, 18}, 34, {0, 6929, 0}, kFirst0, kLeft0, {34, 14, 42, 19}, 1}), NameOf<DragCase>);
// clang-format on

TEST_F(MouseTest, AMoveOutsideAGestureChangesNothing) {
  SetTabs({{1440}});
  host.MouseMove(50, 20);
  host.MouseMove(108, 12);
  EXPECT_EQ(State().Indents(), (TIndents{}));
  EXPECT_EQ(Positions(), (TPositions{1440}));
  EXPECT_EQ(host.InvalidateCount(), 0);
}

// ---- Tab drags ----------------------------------------------------------------------------------

TEST_F(MouseTest, ATabStaysInTheDeadZoneOfItsPressAndSnapsBeyondIt) {
  SetTabs({{1440}});
  host.MouseDown(95, 12);
  for (Integer x = 94; x <= 99; ++x)
    host.MouseMove(x, 12);
  host.MouseMove(100, 12);  // 1485 twips snap back onto 1440: nothing to write
  EXPECT_EQ(Positions(), (TPositions{1440}));
  EXPECT_TRUE(Sorted());
  EXPECT_EQ(host.InvalidateCount(), 0);

  host.MouseMove(108, 12);  // 1605 twips snap to 1620
  EXPECT_EQ(Positions(), (TPositions{1620}));
  EXPECT_EQ(ruler.GetTabList().Get(0), "00000654");
  EXPECT_FALSE(Sorted());
  EXPECT_EQ(host.InvalidateCount(), 1);

  host.MouseMove(97, 12);  // the dead zone stays where the tab was pressed
  EXPECT_EQ(Positions(), (TPositions{1620}));
  EXPECT_EQ(host.InvalidateCount(), 1);
}

TEST_F(MouseTest, ADraggedTabKeepsItsIndexAndStyleUntilTheRelease) {
  ruler.SetEnableTabStyles(true);
  SetTabs({{1440, tsCenter}, {2880}});
  host.MouseDown(95, 12);
  host.MouseMove(250, 12);
  EXPECT_EQ(Positions(), (TPositions{3780, 2880}));
  EXPECT_EQ(Slot(0), TObjectSlot{tsCenter});
}

struct LimitCase {
  const char* Name;
  TRLUnit Units;
  TIndents Stored;
  Integer X;
  Integer Pos;
};
void PrintTo(const LimitCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class TabLimit : public MouseTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(TabLimit, HoldsTheTabInsideTheIndents) {
  const LimitCase& c = GetParam();
  ruler.SetUnit(c.Units);
  SetStoredIndents(c.Stored);
  SetTabs({{1440}});
  host.MouseDown(95, 12);
  host.MouseMove(c.X, 12);
  EXPECT_EQ(Positions(), (TPositions{c.Pos}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Tab, TabLimit, ::testing::Values(
    // The lower limit 230 is cut to 225 and snapped to 180, 130 twips right of the indent.
    LimitCase{"LeftIndentSetByTheHost", rlInch, {50, 0, 0}, 0, 180},
    LimitCase{"AgainstTheRightIndent", rlInch, {}, 499, 7380},
    // Upper limit -84 below the lower limit 180: the lower one wins.
    LimitCase{"NoRoomLowerLimitWins", rlInch, {0, 7400, 0}, 300, 180},
    LimitCase{"FirstIndentPlaysNoPart", rlInch, {0, 0, 2000}, 0, 180},
    // 1605 / 141.75 = 11.32: 11 steps are 1559.25 twips.
    LimitCase{"CentimetreGrid", rlCm, {}, 108, 1559},
    LimitCase{"CutToPixelsBeforeSnapping", rlCm, {}, 34, 425}), NameOf<LimitCase>);
// clang-format on

class TabRemoval : public MouseTest, public ::testing::WithParamInterface<Integer> {};

// Rows 1 to 24 are on the ruler; anywhere else the tab goes, whatever the column.
TEST_P(TabRemoval, DeletesATabDraggedOffTheRuler) {
  const Integer y = GetParam();
  const bool off = y <= 0 || y >= 25;
  SetTabs({{1440}, {2880}});
  host.MouseDown(95, 12);
  host.MouseMove(95, y);  // in the dead zone

  const TZirvRulerInspector s = State();
  EXPECT_EQ(Positions(), (off ? TPositions{2880} : TPositions{1440, 2880}));
  EXPECT_EQ(s.DragTab(), off ? -1 : 0);
  EXPECT_EQ(s.TabRemoved(), off);
  EXPECT_EQ(Sorted(), !off);
  EXPECT_EQ(host.InvalidateCount(), off ? 1 : 0);

  host.MouseMove(200, 12);  // a removed tab does not come back; the other one is not taken
  EXPECT_EQ(Positions(), (off ? TPositions{2880} : TPositions{3060, 2880}));
}

INSTANTIATE_TEST_SUITE_P(Rows, TabRemoval, ::testing::Values(-300, -1, 0, 1, 24, 25, 26, 400));

// ---- A host changes the list during a gesture ---------------------------------------------------

TEST_F(MouseTest, AMoveLeavesATabAloneThatTheHostTookAway) {
  SetTabs({{720}, {1440}});
  host.MouseDown(95, 12);  // the second entry
  ruler.GetTabList().Delete(0);
  host.MouseMove(200, 12);
  host.MouseMove(200, 0);  // off the ruler: still nothing to delete
  const TZirvRulerInspector s = State();
  EXPECT_EQ(Positions(), (TPositions{1440}));
  EXPECT_FALSE(s.TabRemoved());
  EXPECT_EQ(s.DragTab(), 1);
  EXPECT_EQ(host.InvalidateCount(), 0);
}

TEST_F(MouseTest, AnEntryThatIsNoPositionStopsThePressAfterTheMarkerTests) {
  AddEntries({"000005A0", "2D0 twips"});
  EXPECT_THROW(host.MouseDown(1, 16), EConvertError);  // the left marker, in the strip rows
  const TZirvRulerInspector s = State();
  EXPECT_TRUE(s.DragLeft());
  EXPECT_EQ(s.DragTab(), -1);
  EXPECT_FALSE(s.NewTab());
  EXPECT_FALSE(host.Captured());
}

TEST_F(MouseTest, AnEntryThatIsNoPositionStopsTheMoveAfterTheMarkerBranches) {
  AddEntries({"00000000"});
  host.MouseDown(1, 14);  // the left marker and the tab at 0
  ruler.GetTabList().Put(0, "zero");
  EXPECT_THROW(host.MouseMove(50, 14), EConvertError);
  EXPECT_EQ(State().Indents(), (TIndents{720, 0, 0}));
  EXPECT_EQ(State().LeftRect(), Rect(44, 14, 52, 25));
  EXPECT_EQ(host.InvalidateCount(), 0);
}

// A host cancels a gesture its input could not finish: the gesture ends where it stands, the
// release that follows edits nothing, and the host hears of what the moves changed.
TEST_F(MouseTest, ACancelledPressEndsTheGestureAndTheReleaseEditsNothing) {
  AddEntries({"000005A0", "2D0 twips"});
  EXPECT_THROW(host.MouseDown(1, 16), EConvertError);
  host.Send(TMessage{WM_CANCELMODE});
  EXPECT_FALSE(State().DragLeft());
  EXPECT_EQ(host.InvalidateCount(), 1);
  EXPECT_THAT(events, IsEmpty());  // nothing moved
  host.MouseMove(50, 16);
  host.MouseUp(50, 16);
  EXPECT_EQ(State().Indents(), (TIndents{0, 0, 0}));
  EXPECT_THAT(events, IsEmpty());
}

TEST_F(MouseTest, ACancelledMarkerDragReportsTheMovedIndents) {
  AddEntries({"00000000"});
  host.MouseDown(1, 14);  // the left marker and the tab at 0
  ruler.GetTabList().Put(0, "zero");
  EXPECT_THROW(host.MouseMove(50, 14), EConvertError);
  host.Send(TMessage{WM_CANCELMODE});
  const TZirvRulerInspector s = State();
  EXPECT_FALSE(s.DragFirst() || s.DragLeft() || s.DragRight());
  EXPECT_EQ(s.DragTab(), -1);
  EXPECT_FALSE(host.Captured());
  EXPECT_EQ(s.Indents(), (TIndents{720, 0, 0}));
  EXPECT_THAT(events, ElementsAre("Indents(0,0,36)"));
  host.MouseUp(50, 14);
  EXPECT_EQ(ruler.GetTabList().Get(0), "zero");
  EXPECT_THAT(events, ElementsAre("Indents(0,0,36)"));
}

TEST_F(MouseTest, ACancelledTabDragReportsTheMovedTab) {
  SetTabs({{1440}});
  host.MouseDown(95, 12);
  host.MouseMove(120, 12);  // 1796 twips, cut to 1785, snap to 1800
  host.Send(TMessage{WM_CANCELMODE});
  EXPECT_EQ(Positions(), (TPositions{1800}));
  EXPECT_THAT(events, ElementsAre("Tabs"));
  EXPECT_FALSE(host.Captured());
  host.Send(TMessage{WM_CANCELMODE});  // no gesture: nothing to tell
  EXPECT_THAT(events, ElementsAre("Tabs"));
}

// The demo and the pointer feedback place the pointer with these; they must be the press's own.
TEST_F(MouseTest, TheHitRectanglesAreThoseThePressUses) {
  ruler.SetEnableTabStyles(true);
  SetTabs({{1440, tsLeft}, {2880, tsCenter}, {4320, tsRight}, {5760, tsDecimal}});
  EXPECT_EQ(ruler.TwipsColumn(1440), 96);  // (1440 + 4) / 15
  EXPECT_EQ(ruler.TabHitRectOf(0), Rect(94, 11, 100, 16));
  EXPECT_EQ(ruler.TabHitRectOf(1), Rect(188, 11, 194, 16));
  EXPECT_EQ(ruler.TabHitRectOf(2), Rect(282, 11, 288, 16));
  EXPECT_EQ(ruler.TabHitRectOf(3), Rect(378, 11, 384, 16));
  EXPECT_EQ(ruler.LeftRect(), State().LeftRect());
  EXPECT_EQ(ruler.FirstRect(), State().FirstRect());
  EXPECT_EQ(ruler.RightRect(), State().RightRect());
  ruler.GetTabList().SetSorted(false);
  ruler.GetTabList().Put(0, "zero");
  EXPECT_THROW((void)ruler.TabHitRectOf(0), EConvertError);
}

}  // namespace
}  // namespace zirv
