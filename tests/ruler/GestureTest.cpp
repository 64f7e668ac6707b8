// SPDX-License-Identifier: MIT
// The release and whole gestures: tab creation, removal and restyling, and the two events.
// Unless a case says otherwise: client width 500, left offset 4 twips, 15 twips per pixel,
// inches, indents 0, rich-edit mode.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "MouseFixture.h"

namespace zirv {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// ---- New tabs -----------------------------------------------------------------------------------

struct NewTabCase {
  const char* Name;
  TRLUnit Units;
  TIndents Stored;
  TPoint Release;
  TPositions Tabs;
};
// gtest names each case in its listing by this, instead of the raw bytes.
void PrintTo(const NewTabCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class NewTab : public MouseTest, public ::testing::WithParamInterface<NewTabCase> {};

// Pressed on the empty strip, made where the button comes up. The zero point is at column 0.
TEST_P(NewTab, IsCutToPixelsSnappedAndBoundedBeforeSnapping) {
  const NewTabCase& c = GetParam();
  ruler.SetUnit(c.Units);
  ruler.SetLeftOffset(0);
  SetStoredIndents(c.Stored);
  host.MouseDown(300, 8);
  host.MouseUp(c.Release.X, c.Release.Y);

  EXPECT_EQ(Positions(), c.Tabs);
  EXPECT_EQ(host.InvalidateCount(), c.Tabs.empty() ? 0 : 1);
  EXPECT_THAT(events, ElementsAre("Tabs"));  // also when no tab is made
  EXPECT_FALSE(host.Captured());
  EXPECT_TRUE(Sorted());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Inches, NewTab, ::testing::Values(
    NewTabCase{"EightAndAHalfStepsRoundToEight", rlInch, {}, {102, 10}, {1440}},    // t = 1530
    NewTabCase{"NineAndAHalfStepsRoundToTen", rlInch, {}, {114, 10}, {1800}},       // t = 1710
    NewTabCase{"TooCloseToTheLeftIndent", rlInch, {}, {11, 10}, {}},                // t = 165
    NewTabCase{"OneStepInsideTheLeftIndent", rlInch, {}, {12, 10}, {180}},
    NewTabCase{"ReleasedBelowTheControl", rlInch, {}, {102, 60}, {1440}},
    NewTabCase{"ReleasedAboveTheControl", rlInch, {}, {102, -30}, {1440}},
    // t = 240 passes the bound 230 and snaps to 180, left of it.
    NewTabCase{"BoundTestedBeforeSnapping", rlInch, {50, 0, 0}, {16, 10}, {180}},
    NewTabCase{"BelowTheBoundOfAHostIndent", rlInch, {50, 0, 0}, {15, 10}, {}},   // t = 225
    // Text width 7500: the right bound is 7320, t = 7320 stays and snaps beyond it.
    NewTabCase{"AtTheRightBound", rlInch, {}, {488, 10}, {7380}},
    NewTabCase{"PastTheRightBound", rlInch, {}, {489, 10}, {}},
    NewTabCase{"PastARightIndent", rlInch, {0, 1440, 0}, {393, 10}, {}}), NameOf<NewTabCase>);

INSTANTIATE_TEST_SUITE_P(Centimetres, NewTab, ::testing::Values(
    NewTabCase{"TwoStepsAreHalfATwipOff", rlCm, {}, {19, 10}, {284}},    // t = 285, 283.5 -> 284
    NewTabCase{"SixStepsAreHalfATwipOff", rlCm, {}, {57, 10}, {850}},    // t = 855, 850.5 -> 850
    NewTabCase{"OneCentimetre", rlCm, {}, {38, 10}, {567}},
    NewTabCase{"TheWholeStepIs142", rlCm, {}, {9, 10}, {}},              // t = 135
    NewTabCase{"OneStepInside", rlCm, {}, {10, 10}, {142}}), NameOf<NewTabCase>);
// clang-format on

TEST_F(MouseTest, ANewTabAtAPositionPresentAddsNoEntryButStillTells) {
  Click(102, 10);
  Click(102, 10);
  EXPECT_EQ(Positions(), (TPositions{1440}));
  EXPECT_EQ(host.InvalidateCount(), 2);
  EXPECT_THAT(events, ElementsAre("Tabs", "Tabs"));
}

// With the zero point at 4 twips, x = 34 is 506 twips (3.57 centimetre steps), cut to 495 (3.49).
TEST_F(MouseTest, ANewTabIsCutToWholePixelsBeforeSnapping) {
  ruler.SetUnit(rlCm);
  Click(34, 10);
  EXPECT_EQ(Positions(), (TPositions{425}));
}

TEST_F(MouseTest, ANewTabTakesItsOrderedPlace) {
  Click(200, 10);
  Click(102, 10);
  Click(150, 10);
  EXPECT_EQ(Positions(), (TPositions{1440, 2160, 3060}));
  EXPECT_EQ(Slot(0), TObjectSlot{tsLeft});
}

// ---- Clicks on a tab ----------------------------------------------------------------------------

struct CycleCase {
  const char* Name;
  TObjectSlot Before;
  TObjectSlot After;
};
void PrintTo(const CycleCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class StyleCycle : public MouseTest, public ::testing::WithParamInterface<CycleCase> {};

// Column 95 lies in the tab's hit rectangle in every style.
TEST_P(StyleCycle, AClickAdvancesTheStyle) {
  const CycleCase& c = GetParam();
  ruler.SetEnableTabStyles(true);
  SetTabs({{720}, {1440, c.Before}});
  Click(95, 12);
  EXPECT_EQ(Slot(1), c.After);
  EXPECT_EQ(Slot(0), TObjectSlot{tsLeft});
  EXPECT_EQ(Positions(), (TPositions{720, 1440}));
  EXPECT_EQ(host.InvalidateCount(), 1);
  EXPECT_THAT(events, ElementsAre("Tabs"));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Slots, StyleCycle, ::testing::Values(
    CycleCase{"LeftToRight", tsLeft, tsRight},
    CycleCase{"RightToCentre", tsRight, tsCenter},
    CycleCase{"CentreToDecimal", tsCenter, tsDecimal},
    CycleCase{"DecimalToLeft", tsDecimal, tsLeft},
    CycleCase{"UnknownToLeft", 7, tsLeft},
    CycleCase{"LowByteCentreToDecimal", 0x102, tsDecimal},
    CycleCase{"LowByteUnknownToLeft", 0x1FF, tsLeft}), NameOf<CycleCase>);
// clang-format on

TEST_F(MouseTest, FourClicksBringBackTheStyle) {
  ruler.SetEnableTabStyles(true);
  SetTabs({{1440, tsCenter}});
  for (int i = 0; i < 4; ++i)
    Click(95, 12);
  EXPECT_EQ(Slot(0), TObjectSlot{tsCenter});
  EXPECT_THAT(events, ElementsAre("Tabs", "Tabs", "Tabs", "Tabs"));
}

TEST_F(MouseTest, AClickWithoutStylesChangesAndTellsNothing) {
  ruler.SetEnableTabStyles(true);
  SetTabs({{1440, tsCenter}});
  ruler.SetEnableTabStyles(false);
  Click(95, 12);
  EXPECT_EQ(Slot(0), TObjectSlot{tsCenter});
  EXPECT_EQ(host.InvalidateCount(), 0);
  EXPECT_THAT(events, IsEmpty());
  EXPECT_FALSE(host.Captured());
  EXPECT_EQ(State().DragTab(), -1);
}

// ---- Drags of a tab -----------------------------------------------------------------------------

TEST_F(MouseTest, ATabDraggedOntoAnotherReplacesIt) {
  ruler.SetEnableTabStyles(true);
  SetTabs({{1440, tsCenter}, {1620}, {2880}});
  host.MouseDown(95, 12);
  host.MouseMove(108, 12);  // 1620
  host.MouseUp(108, 12);
  EXPECT_EQ(Positions(), (TPositions{1620, 2880}));
  EXPECT_EQ(Slot(0), TObjectSlot{tsCenter});  // the dragged tab stays, with its style
  EXPECT_EQ(host.InvalidateCount(), 2);
  EXPECT_THAT(events, ElementsAre("Tabs"));
}

TEST_F(MouseTest, ADraggedTabReplacesOneEntryOfItsPositionAtMost) {
  AddEntries({"000005A0", "00000654", "00000654"});
  host.MouseDown(95, 12);
  host.MouseMove(108, 12);
  host.MouseUp(108, 12);
  EXPECT_EQ(Positions(), (TPositions{1620, 1620}));
}

// The host wrote 720 in lower case: the same position, but not the same text.
TEST_F(MouseTest, ADraggedTabReplacesOnlyTheSameText) {
  AddEntries({"00000438", "000002d0"});
  host.MouseDown(72, 12);  // 1080
  host.MouseMove(49, 12);  // 720
  host.MouseUp(49, 12);
  EXPECT_EQ(Positions(), (TPositions{720, 720}));
  EXPECT_TRUE(Sorted());
}

TEST_F(MouseTest, ADragReleasedInsideTheTabsPressRectangleIsAClick) {
  ruler.SetEnableTabStyles(true);
  SetTabs({{1440}});
  host.MouseDown(95, 12);
  host.MouseMove(108, 12);
  host.MouseUp(97, 12);
  EXPECT_EQ(Positions(), (TPositions{1620}));
  EXPECT_EQ(Slot(0), TObjectSlot{tsRight});
  EXPECT_EQ(host.InvalidateCount(), 2);
}

TEST_F(MouseTest, ATabDraggedOffTheRulerIsGoneAtTheRelease) {
  SetTabs({{1440}, {2880}});
  host.MouseDown(95, 12);
  host.MouseMove(95, 30);
  host.MouseMove(150, 12);
  host.MouseUp(150, 12);
  EXPECT_EQ(Positions(), (TPositions{2880}));
  EXPECT_TRUE(State().TabRemoved());
  EXPECT_TRUE(Sorted());
  EXPECT_EQ(host.InvalidateCount(), 1);  // the removal; the release itself has nothing to draw
  EXPECT_THAT(events, ElementsAre("Tabs"));
}

// ---- Releases of a marker -----------------------------------------------------------------------

enum TMarker { mkFirst, mkLeft, mkRight };

struct BoundCase {
  const char* Name;
  TRLUnit Units;
  TMarker Marker;
  TIndents Stored;
  TPositions Before;
  TPositions After;
};
void PrintTo(const BoundCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class MarkerRelease : public MouseTest, public ::testing::WithParamInterface<BoundCase> {};

// Pressed and released where the marker stands, without a move.
TEST_P(MarkerRelease, DeletesTheTabsOutsideTheIndent) {
  const BoundCase& c = GetParam();
  ruler.SetUnit(c.Units);
  ruler.SetUseRichEdit(false);
  SetStoredIndents(c.Stored);
  for (const Integer pos : c.Before)
    ruler.SetTabPos(ruler.GetTabCount(), pos);
  const TPoint at = c.Marker == mkFirst  ? Point(48, 3)
                    : c.Marker == mkLeft ? Point(48, 20)
                                         : Point(499, 18);
  host.MouseDown(at.X, at.Y);
  host.MouseUp(at.X, at.Y);

  const bool deleted = c.After.size() != c.Before.size();
  EXPECT_EQ(Positions(), c.After);
  EXPECT_EQ(host.InvalidateCount(), deleted ? 1 : 0);
  const std::string indents = "Indents(" + IntToStr(c.Stored.LeftIndent) + "," +
                              IntToStr(c.Stored.RightIndent) + "," +
                              IntToStr(c.Stored.FirstIndent) + ")";
  if (deleted) {
    EXPECT_THAT(events, ElementsAre(indents, "Tabs"));
  } else {
    EXPECT_THAT(events, ElementsAre(indents));
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Bounds, MarkerRelease, ::testing::Values(
    // Left indent 720 (marker at column 48): the bound is 720 + 180, or 720 + 142 in centimetres.
    BoundCase{"LeftInches", rlInch, mkLeft, {720, 0, 0}, {3000, 900, 899, -100}, {900, 3000}},
    BoundCase{"LeftCentimetres", rlCm, mkLeft, {720, 0, 0}, {861, 862}, {862}},
    BoundCase{"LeftNothingToDelete", rlInch, mkLeft, {720, 0, 0}, {900}, {900}},
    // Text width 7496: the bound is 7496 - 180, or 7496 - 142.
    BoundCase{"RightInches", rlInch, mkRight, {}, {7317, 7316, 1440}, {1440, 7316}},
    BoundCase{"RightCentimetres", rlCm, mkRight, {}, {7355, 7354}, {7354}},
    BoundCase{"FirstLineHasNoBound", rlInch, mkFirst, {720, 0, 0}, {10, 7490}, {10, 7490}}), NameOf<BoundCase>);
// clang-format on

TEST_F(MouseTest, AMarkerPressedInTheStripRowsMakesNoTabButTellsOfTabs) {
  host.MouseDown(1, 16);
  host.MouseUp(1, 16);
  EXPECT_THAT(Positions(), IsEmpty());
  EXPECT_THAT(events, ElementsAre("Indents(0,0,0)", "Tabs"));
}

// Left indent 1440: the left marker (92, 14, 100, 25) overlaps the tab at 1500 (98, 11, 104, 16).
// After a marker gesture the release acts on the first entry, not on the pressed tab.
TEST_F(MouseTest, AMarkerAndTabGestureEndsOnTheFirstEntry) {
  ruler.SetEnableTabStyles(true);
  SetStoredIndents({1440, 0, 0});
  AddEntries({"00000BB8", "000005DC"});  // 3000, then 1500
  host.MouseDown(98, 14);
  ASSERT_TRUE(State().DragLeft());
  ASSERT_EQ(State().DragTab(), 1);
  host.MouseMove(50, 14);  // both follow: the left indent to 720, the tab to its bound 900
  EXPECT_EQ(Positions(), (TPositions{3000, 900}));
  host.MouseUp(99, 14);  // inside the pressed tab's rectangle: a click, on entry 0
  EXPECT_EQ(Positions(), (TPositions{900, 3000}));
  EXPECT_EQ(Slot(0), TObjectSlot{tsLeft});
  EXPECT_EQ(Slot(1), TObjectSlot{tsRight});
  EXPECT_THAT(events, ElementsAre("Indents(0,0,36)", "Tabs"));
}

// The release deletes the pressed tab (1500 is less than 1440 + 180) and then clicks on an empty
// list. With or without styles, the host hears of the deleted tab.
TEST_F(MouseTest, AClickOnAMarkerAndATabThatTheReleaseDeletesTellsOfTheTabs) {
  for (const bool styles : {true, false}) {
    SCOPED_TRACE(styles ? "styles" : "no styles");
    SetStoredIndents({1440, 0, 0});
    ruler.SetEnableTabStyles(styles);
    SetTabs({{1500}});
    events.clear();
    Click(98, 14);
    EXPECT_THAT(Positions(), IsEmpty());
    EXPECT_EQ(host.InvalidateCount(), 1);
    EXPECT_THAT(events, ElementsAre("Indents(0,0,72)", "Tabs"));
  }
}

TEST_F(MouseTest, AMarkerAndTabGestureTellsOfATabDraggedOffTheRuler) {
  for (const bool styles : {true, false}) {
    SCOPED_TRACE(styles ? "styles" : "no styles");
    SetStoredIndents({1440, 0, 0});
    ruler.SetEnableTabStyles(styles);
    SetTabs({{1500}, {3000}});
    events.clear();
    host.MouseDown(98, 14);
    host.MouseMove(98, 0);  // the tab goes; the left marker stays at 1440
    host.MouseUp(98, 14);   // back in the tab's rectangle: a click, on entry 0
    EXPECT_EQ(Positions(), (TPositions{3000}));
    EXPECT_EQ(Slot(0), TObjectSlot{styles ? tsRight : tsLeft});
    EXPECT_THAT(events, ElementsAre("Indents(0,0,72)", "Tabs"));
  }
}

// ---- Events -------------------------------------------------------------------------------------

struct EventCase {
  const char* Name;
  bool RichEdit;
  TRLUnit Units;
  const char* Indents;
};
void PrintTo(const EventCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class Events : public MouseTest, public ::testing::WithParamInterface<EventCase> {};

// A left-marker drag pressed in the strip rows tells of both, indents first, in the interface's
// units: the stored (720, 0, 0) is (0, 0, 36) in points; 142 twips are 7 points.
TEST_P(Events, TellOfIndentsThenTabsInTheUnitsOfTheMode) {
  const EventCase& c = GetParam();
  ruler.SetUseRichEdit(c.RichEdit);
  ruler.SetUnit(c.Units);
  host.MouseDown(1, 16);
  host.MouseMove(c.Units == rlInch ? 50 : 10, 16);
  host.MouseUp(50, 16);
  EXPECT_THAT(events, ElementsAre(c.Indents, "Tabs"));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Modes, Events, ::testing::Values(
    EventCase{"RichEdit", true, rlInch, "Indents(0,0,36)"},
    EventCase{"Twips", false, rlInch, "Indents(720,0,0)"},
    EventCase{"RichEditCentimetres", true, rlCm, "Indents(0,0,7)"},
    EventCase{"TwipsCentimetres", false, rlCm, "Indents(142,0,0)"}), NameOf<EventCase>);
// clang-format on

TEST_F(MouseTest, EventsComeWithTheGestureEnded) {
  SetTabs({{1440}});
  std::vector<bool> atRest;
  const auto check = [&] {
    const TZirvRulerInspector s = State();
    atRest.push_back(!host.Captured() && s.DragTab() == -1 && !s.DragLeft() && Sorted());
  };
  ruler.SetOnIndentsChange([&](TObject&, TIndents) { check(); });
  ruler.SetOnTabsChange([&](TObject&) {
    check();
    ruler.ClearTabs();  // handlers may change the ruler
  });
  host.MouseDown(1, 16);
  host.MouseUp(1, 16);
  EXPECT_THAT(atRest, ElementsAre(true, true));
  EXPECT_EQ(ruler.GetTabCount(), 0);
}

TEST_F(MouseTest, EventsWithoutHandlersAreNotCalled) {
  ruler.SetOnIndentsChange(nullptr);
  ruler.SetOnTabsChange(nullptr);
  host.MouseDown(1, 16);
  EXPECT_NO_THROW(host.MouseUp(1, 16));
  EXPECT_FALSE(host.Captured());
}

// ---- Whole gestures -----------------------------------------------------------------------------

TEST_F(MouseTest, ALeftMarkerDraggedAcrossTheGrid) {
  struct Step {
    Integer X;
    Integer LeftIndent;
    int Repaints;  // so far
  };
  host.MouseDown(0, 20);
  EXPECT_TRUE(host.Captured());
  for (const Step& step : {Step{7, 0, 0}, Step{19, 360, 1}, Step{31, 360, 1}, Step{32, 540, 2},
                           Step{50, 720, 3}, Step{50, 720, 3}}) {
    host.MouseMove(step.X, 20);
    EXPECT_EQ(State().Indents().LeftIndent, step.LeftIndent) << "x = " << step.X;
    EXPECT_EQ(host.InvalidateCount(), step.Repaints) << "x = " << step.X;
    EXPECT_TRUE(host.Captured());
  }
  EXPECT_THAT(events, IsEmpty());  // the host hears of it at the release only
  host.MouseUp(60, 20);            // the release moves nothing
  EXPECT_EQ(State().Indents(), (TIndents{720, 0, 0}));
  EXPECT_EQ(host.InvalidateCount(), 3);
  EXPECT_FALSE(host.Captured());
  EXPECT_FALSE(State().DragLeft());
  EXPECT_THAT(events, ElementsAre("Indents(0,0,36)"));
}

TEST_F(MouseTest, ATabDraggedPastAnotherIsSortedAtTheRelease) {
  SetTabs({{1440}, {2880}});
  host.MouseDown(95, 12);
  for (const Integer x : {97, 100, 108, 130, 200})
    host.MouseMove(x, 12);
  EXPECT_EQ(Positions(), (TPositions{3060, 2880}));
  EXPECT_FALSE(Sorted());
  host.MouseUp(200, 12);
  EXPECT_EQ(Positions(), (TPositions{2880, 3060}));
  EXPECT_TRUE(Sorted());
  EXPECT_EQ(host.InvalidateCount(), 3);
  EXPECT_EQ(State().DragTab(), -1);
  EXPECT_FALSE(host.Captured());
  EXPECT_THAT(events, ElementsAre("Tabs"));
}

TEST_F(MouseTest, ARightMarkerDraggedAndReleasedDeletesTheTabsBeyondIt) {
  SetTabs({{1440}, {5760}, {6000}});
  host.MouseDown(499, 18);
  host.MouseMove(450, 18);
  host.MouseMove(400, 18);  // right indent 1556: the bound is 7496 - 1556 - 180 = 5760
  host.MouseUp(400, 18);
  EXPECT_EQ(Positions(), (TPositions{1440, 5760}));
  EXPECT_THAT(events, ElementsAre("Indents(0,77,0)", "Tabs"));
}

TEST_F(MouseTest, AReleaseOnANewRulerChangesNothingButSortsTheList) {
  AddEntries({"000005A0", "000002D0"});
  host.MouseUp(250, 10);
  EXPECT_EQ(Positions(), (TPositions{720, 1440}));
  EXPECT_TRUE(Sorted());
  EXPECT_EQ(host.InvalidateCount(), 0);
  EXPECT_THAT(events, IsEmpty());
}

// A release without a press works with what the last press left: here a press on the strip.
TEST_F(MouseTest, AReleaseWithoutAPressRepeatsTheLastClickOnTheStrip) {
  Click(102, 10);  // 1515 twips from the zero point: 1440
  host.MouseUp(120, 10);
  EXPECT_EQ(Positions(), (TPositions{1440, 1800}));
  EXPECT_THAT(events, ElementsAre("Tabs", "Tabs"));
}

TEST_F(MouseTest, ATabMadeBeforeAHostIndentGoesWithTheNextLeftMarkerRelease) {
  ruler.SetLeftOffset(0);
  SetStoredIndents({50, 0, 0});  // the left marker at column 3
  Click(16, 10);                 // t = 240 passes the bound 230 and snaps to 180
  ASSERT_EQ(Positions(), (TPositions{180}));
  Click(3, 20);
  EXPECT_THAT(Positions(), IsEmpty());
}

// ---- A host changes the list during a gesture ---------------------------------------------------

// The pressed tab no longer exists: the release works as if the press had hit no tab, and does
// not touch the entry that took its index.
TEST_F(MouseTest, AReleaseEndsAGestureWhoseTabTheHostTookAway) {
  for (const bool styles : {true, false}) {
    SCOPED_TRACE(styles ? "styles" : "no styles");
    ruler.SetEnableTabStyles(true);
    SetTabs({{720}, {1440}});
    ruler.SetEnableTabStyles(styles);
    events.clear();
    host.MouseDown(95, 12);
    ruler.GetTabList().Delete(0);
    host.MouseMove(200, 12);
    EXPECT_NO_THROW(host.MouseUp(95, 12));  // in the pressed tab's rectangle
    EXPECT_EQ(Positions(), (TPositions{1440}));
    EXPECT_EQ(Slot(0), TObjectSlot{tsLeft});
    EXPECT_EQ(State().DragTab(), -1);
    EXPECT_FALSE(host.Captured());
    EXPECT_EQ(host.InvalidateCount(), 0);
    EXPECT_THAT(events, ElementsAre("Tabs"));
  }
}

TEST_F(MouseTest, AReleaseEndsTheGestureBeforeReportingAnEntryThatIsNoPosition) {
  AddEntries({"00000000"});
  host.MouseDown(1, 14);  // the left marker and the tab at 0
  ruler.GetTabList().Put(0, "zero");
  EXPECT_THROW(host.MouseMove(50, 14), EConvertError);
  EXPECT_THROW(host.MouseUp(50, 14), EConvertError);
  const TZirvRulerInspector s = State();
  EXPECT_FALSE(s.DragFirst() || s.DragLeft() || s.DragRight());
  EXPECT_EQ(s.DragTab(), -1);
  EXPECT_TRUE(Sorted());
  EXPECT_FALSE(host.Captured());
  EXPECT_EQ(host.InvalidateCount(), 1);  // the release, not the move
  EXPECT_THAT(events, IsEmpty());

  host.MouseMove(200, 14);  // the gesture is over: nothing follows the pointer
  EXPECT_EQ(s.Indents(), (TIndents{720, 0, 0}));
}

// Deletions made before the error stand, and are drawn.
TEST_F(MouseTest, AReleaseStoppedByAnEntryThatIsNoPositionRepaintsWhatItDeleted) {
  AddEntries({"zero", "00000000"});
  host.MouseDown(0, 20);  // the left marker, below the strip: the press reads no entry
  EXPECT_THROW(host.MouseUp(0, 20), EConvertError);
  EXPECT_EQ(ruler.GetTabCount(), 1);
  EXPECT_EQ(ruler.GetTabList().Get(0), "zero");
  EXPECT_TRUE(Sorted());
  EXPECT_FALSE(host.Captured());
  EXPECT_FALSE(State().DragLeft());
  EXPECT_EQ(host.InvalidateCount(), 1);
  EXPECT_THAT(events, IsEmpty());
}

}  // namespace
}  // namespace zirv
