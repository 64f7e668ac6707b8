// SPDX-License-Identifier: MIT
// The pointer's feedback of the core, as both adapters show it: the tooltip's lines at a point,
// the cursor there, the readout's lines through a drag, and the lengths with their precision.
// Defaults as in the mouse tests (client width 500, zero point at column 0, 15 twips per pixel,
// inches); tab styles on, the body and the first line at 1.25 in (hit rectangles 116 to 123,
// first line rows 2 to 6, body rows 14 to 24), the right indent 0.25 in (472 to 479, rows 14 to
// 18), a tab stop of each style at 1, 2, 2.5 and 3.5 in and one whose slot names no style at
// 4.5 in (hit rectangles from 94, 186, 236, 330 and 430, six columns, rows 11 to 15).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <ZirvRuler/ZirvRulFeedback.h>
#include "MouseFixture.h"

namespace zirv {
namespace {

class FeedbackTest : public MouseTest {
 protected:
  FeedbackTest() {
    ruler.SetEnableTabStyles(true);
    SetTabs({{1440, tsLeft}, {2880, tsRight}, {3600, tsCenter}, {5040, tsDecimal}, {6480, 7}});
    SetStoredIndents({1800, 360, 0});
  }

  std::string Describe(Integer X, Integer Y, TObjectSlot NewTabStyle = tsLeft) const {
    return TZirvRulerFeedback::Text(feedback.Describe(X, Y, NewTabStyle));
  }
  std::string Readout(const THitInfo& Pressed) const {
    return TZirvRulerFeedback::Text(feedback.Readout(Pressed));
  }

  TZirvRulerFeedback feedback{ruler};
};

struct DescribeCase {
  const char* Name;
  Integer X, Y;
  TObjectSlot NewTabStyle;
  TFeedbackCursor Cursor;
  const char* Text;
};

class FeedbackAt : public FeedbackTest, public ::testing::WithParamInterface<DescribeCase> {};

TEST_P(FeedbackAt, NamesWhatAPressThereTakes) {
  const DescribeCase& c = GetParam();
  EXPECT_EQ(Describe(c.X, c.Y, c.NewTabStyle), c.Text);
  EXPECT_EQ(feedback.Cursor(c.X, c.Y), c.Cursor);
}

INSTANTIATE_TEST_SUITE_P(
    Feedback, FeedbackAt,
    ::testing::Values(
        DescribeCase{"first_line_marker", 120, 3, tsLeft, fcSizeWE, "First-line indent: 1.25 in"},
        // The marker reaches into the strip, where a release on it adds no tab.
        DescribeCase{"first_line_marker_in_the_strip", 120, 6, tsRight, fcSizeWE,
                     "First-line indent: 1.25 in"},
        DescribeCase{"left_marker", 120, 20, tsLeft, fcSizeWE, "Left indent: 1.25 in"},
        DescribeCase{"right_marker", 475, 16, tsLeft, fcSizeWE, "Right indent: 0.25 in"},
        DescribeCase{"left_tab", 97, 13, tsLeft, fcSizeWE, "Left tab: 1.00 in"},
        DescribeCase{"right_tab_last_column", 191, 15, tsLeft, fcSizeWE, "Right tab: 2.00 in"},
        DescribeCase{"centre_tab", 239, 13, tsLeft, fcSizeWE, "Centre tab: 2.50 in"},
        DescribeCase{"decimal_tab", 333, 13, tsLeft, fcSizeWE, "Decimal tab: 3.50 in"},
        DescribeCase{"a_slot_of_no_style_acts_left", 433, 13, tsLeft, fcSizeWE,
                     "Left tab: 4.50 in"},
        DescribeCase{"right_of_the_left_tab", 100, 13, tsLeft, fcDefault,
                     "Click to add a left tab"},
        DescribeCase{"under_the_decimal_tab", 333, 16, tsLeft, fcDefault,
                     "Click to add a left tab"},
        DescribeCase{"strip_right", 60, 8, tsRight, fcDefault, "Click to add a right tab"},
        DescribeCase{"strip_centre", 60, 8, tsCenter, fcDefault, "Click to add a centre tab"},
        DescribeCase{"strip_decimal", 60, 8, tsDecimal, fcDefault, "Click to add a decimal tab"},
        DescribeCase{"strip_of_no_style", 60, 8, 9, fcDefault, "Click to add a left tab"},
        DescribeCase{"below_the_strip", 60, 24, tsRight, fcDefault, ""},
        DescribeCase{"above_the_strip", 60, 1, tsLeft, fcDefault, ""}),
    NameOf<DescribeCase>);

// A tab stop under the body's marker: the tooltip names both, a press drags the marker alone.
TEST_F(FeedbackTest, ATabUnderAMarkerIsNamedButTheMarkerIsDragged) {
  SetTabs({{1800, tsCenter}});  // hit rectangle 116 to 121, rows 11 to 15
  Paint();
  EXPECT_EQ(Describe(119, 13), "Centre tab: 1.25 in");
  EXPECT_EQ(Describe(119, 15), "Left indent: 1.25 in\nCentre tab: 1.25 in");
  EXPECT_EQ(Describe(119, 16), "Left indent: 1.25 in");
  const THitInfo pressed = ruler.HitTest(119, 15);
  host.MouseDown(119, 15);
  host.MouseMove(137, 15);
  EXPECT_EQ(Readout(pressed), "Left indent: 1.38 in");
  host.MouseUp(137, 15);
}

// What the hover highlight covers: the hit rectangles of what a press takes, and no more.
TEST_F(FeedbackTest, TheHighlightCoversTheHitRectanglesOfWhatAPressTakes) {
  const auto rects = [this](Integer X, Integer Y) { return feedback.ItemRects(X, Y); };
  EXPECT_EQ(rects(120, 3), (std::vector<TRect>{Rect(116, 2, 124, 7)}));
  EXPECT_EQ(rects(475, 16), (std::vector<TRect>{Rect(472, 14, 480, 19)}));
  EXPECT_EQ(rects(333, 13), (std::vector<TRect>{Rect(330, 11, 336, 16)}));
  EXPECT_EQ(rects(60, 8), std::vector<TRect>{});
  EXPECT_EQ(rects(60, 24), std::vector<TRect>{});
  SetTabs({{1800, tsCenter}});
  Paint();
  EXPECT_EQ(rects(119, 15), (std::vector<TRect>{Rect(116, 14, 124, 25), Rect(116, 11, 122, 16)}));
}

// The lines an adapter translates: the formats and the parts that go into them.
TEST_F(FeedbackTest, LinesCarryTheirFormatsAndParts) {
  const TFeedbackLines tab = feedback.Describe(189, 13, tsLeft);
  ASSERT_EQ(tab.size(), 1u);
  EXPECT_STREQ(tab[0].Format, "%1: %2");
  EXPECT_STREQ(tab[0].Name, "Right tab");
  ASSERT_TRUE(tab[0].Length.has_value());
  EXPECT_EQ(tab[0].Length->Hundredths, 200);
  EXPECT_STREQ(tab[0].Length->Format, "%1 in");
  const TFeedbackLines marker = feedback.Describe(475, 16, tsLeft);
  ASSERT_EQ(marker.size(), 1u);
  EXPECT_STREQ(marker[0].Format, "Right indent: %1");
  EXPECT_EQ(marker[0].Name, nullptr);
  ASSERT_TRUE(marker[0].Length.has_value());
  EXPECT_EQ(marker[0].Length->Hundredths, 25);
  const TFeedbackLines strip = feedback.Describe(60, 8, tsCenter);
  ASSERT_EQ(strip.size(), 1u);
  EXPECT_STREQ(strip[0].Format, "Click to add a centre tab");
  EXPECT_EQ(strip[0].Name, nullptr);
  EXPECT_FALSE(strip[0].Length.has_value());
}

TEST_F(FeedbackTest, WithoutTabStylesEveryStopAndEveryNewTabIsALeftOne) {
  ruler.SetEnableTabStyles(false);
  EXPECT_EQ(Describe(193, 13), "Left tab: 2.00 in");  // the left glyph's rectangle, 190 to 195
  EXPECT_EQ(Describe(60, 8, tsDecimal), "Click to add a left tab");
}

TEST_F(FeedbackTest, CentimetresTakeTheRulersCentimetre) {
  ruler.SetUnit(rlCm);
  Paint();
  EXPECT_EQ(Describe(333, 13), "Decimal tab: 8.89 cm");  // 5040 twips of 567
  EXPECT_EQ(Describe(120, 20), "Left indent: 3.17 cm");
}

struct ReadoutCase {
  const char* Name;
  Integer PressX, PressY;
  std::vector<Integer> MovesX;  // at the press's row, or far below it for -1
  const char* Text;             // before the release
};

class FeedbackReadout : public FeedbackTest, public ::testing::WithParamInterface<ReadoutCase> {};

TEST_P(FeedbackReadout, FollowsTheDrag) {
  const ReadoutCase& c = GetParam();
  const THitInfo pressed = ruler.HitTest(c.PressX, c.PressY);
  host.MouseDown(c.PressX, c.PressY);
  for (const Integer x : c.MovesX)
    host.MouseMove(x < 0 ? c.PressX : x, x < 0 ? 200 : c.PressY);
  EXPECT_EQ(Readout(pressed), c.Text);
  host.MouseUp(c.PressX, c.PressY);
}

INSTANTIATE_TEST_SUITE_P(
    Feedback, FeedbackReadout,
    ::testing::Values(
        ReadoutCase{"first_line", 120, 3, {132}, "First-line indent: 1.38 in"},
        // The body carries the first line with it; only the body's line shows.
        ReadoutCase{"left_marker", 120, 20, {128}, "Left indent: 1.38 in"},
        ReadoutCase{"right_marker", 475, 16, {460}, "Right indent: 0.46 in"},
        ReadoutCase{"right_tab", 189, 13, {201}, "Right tab: 2.13 in"},
        ReadoutCase{"right_tab_off_the_ruler", 189, 13, {201, -1}, "Release to remove the tab"},
        ReadoutCase{"pressed_but_not_moved", 97, 13, {}, "Left tab: 1.00 in"},
        ReadoutCase{"a_click_on_the_strip_drags_nothing", 60, 8, {70}, ""}),
    NameOf<ReadoutCase>);

struct LengthCase {
  TRLUnit Units;
  Integer Twips;
  std::int64_t Hundredths;
  const char* Text;
};

// Exact hundredths of the unit, half a hundredth away from zero, whatever a double makes of it.
TEST_F(FeedbackTest, LengthsAreExactHundredthsOfTheUnit) {
  const LengthCase cases[] = {
      {rlInch, 1800, 125, "1.25 in"},
      {rlInch, 108, 8, "0.08 in"},  // 0.075 in
      {rlInch, 252, 18, "0.18 in"},
      {rlInch, 3060, 213, "2.13 in"},
      {rlInch, -1, 0, "0.00 in"},
      {rlInch, -360, -25, "-0.25 in"},
      {rlCm, 5040, 889, "8.89 cm"},
      {rlCm, 567, 100, "1.00 cm"},
      {rlCm, -2147483647 - 1, -378744911, "-3787449.11 cm"},
  };
  for (const LengthCase& c : cases) {
    ruler.SetUnit(c.Units);
    const TFeedbackLength length = feedback.Length(c.Twips);
    EXPECT_EQ(length.Hundredths, c.Hundredths) << c.Twips;
    EXPECT_EQ(TZirvRulerFeedback::Text(length), c.Text) << c.Twips;
  }
}

}  // namespace
}  // namespace zirv
