// SPDX-License-Identifier: MIT
// The keyboard's items of the core, as every adapter uses them: the names and value texts, the
// precision of a value, and what each key command does, each edit a gesture sent through the
// callback. Defaults as in the mouse tests: client width 500, left offset 4 twips, 15 twips per
// pixel, inches, indents 0.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <ZirvRuler/ZirvRulItems.h>
#include "MouseFixture.h"

namespace zirv {
namespace {

using ::testing::ElementsAre;

// The items of the fixture's ruler, sending their gestures to its host as a widget sends the
// mouse's, and recording them.
class Items : public TZirvRulerItems {
 public:
  Items(TZirvRuler& Ruler, THeadlessHost& Host)
      : TZirvRulerItems(Ruler, [this, &Host](Cardinal Msg, Integer X, Integer Y, bool Fine) {
          const char* name = Msg == WM_LBUTTONDOWN ? "down" : Msg == WM_MOUSEMOVE ? "move" : "up";
          sent.push_back(std::string(name) + (Fine ? " fine " : " ") + IntToStr(X) + "," +
                         IntToStr(Y));
          WPARAM keys = Msg == WM_LBUTTONUP ? 0 : MK_LBUTTON;
          if (Fine) keys |= MK_FINEMOVE;
          Host.Send(MouseMessage(Msg, X, Y, keys));
          return true;
        }) {}

  std::vector<std::string> sent;
  std::vector<int> changes;  // every current item CurrentChanged told of
  bool pointerBusy = false;

 private:
  bool PointerGestureUnderWay() const override { return pointerBusy; }
  void CurrentChanged(int Index) override { changes.push_back(Index); }
};

class ItemsTest : public MouseTest {
 protected:
  Items items{ruler, host};
};

TEST_F(ItemsTest, NamesAreTheMarkersThenTheStopsByTheStyleTheyAreDrawnWith) {
  ruler.SetEnableTabStyles(true);
  SetTabs({{720, tsLeft}, {1440, tsRight}, {2160, tsCenter}, {2880, tsDecimal}, {3600, 7}});
  const std::vector<std::string> expected{
      "",  // -1
      "First-line indent",
      "Left indent",
      "Right indent",
      "Left tab stop 1",
      "Right tab stop 2",
      "Centre tab stop 3",
      "Decimal tab stop 4",
      "Left tab stop 5",
      "",  // past the last
  };
  for (int i = -1; i <= 8; ++i)
    EXPECT_EQ(items.Name(i), expected[static_cast<std::size_t>(i + 1)]) << i;
  ruler.SetEnableTabStyles(false);  // every stop is then drawn, and acts, as a left one
  EXPECT_EQ(items.Name(4), "Left tab stop 2");
  EXPECT_EQ(items.TabStyle(4), tsLeft);
  EXPECT_EQ(TZirvRulerItems::Compose("%2 then %1, 100%", "a", "b"), "b then a, 100%");
}

struct TextCase {
  const char* Name;
  TRLUnit Units;
  Integer Tab;  // twips
  std::int64_t Hundredths;
  const char* ValueText;
  const char* SpokenValue;
};

class ItemTextsOf : public ItemsTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ItemTextsOf, ATabStop) {
  const TextCase& c = GetParam();
  ruler.SetUnit(c.Units);
  SetTabs({{c.Tab}});
  EXPECT_EQ(items.Hundredths(3), c.Hundredths);
  EXPECT_EQ(items.ValueText(3), c.ValueText);
  EXPECT_EQ(items.SpokenValue(3), c.SpokenValue);
}

INSTANTIATE_TEST_SUITE_P(
    Items, ItemTextsOf,
    ::testing::Values(
        TextCase{"one_inch", rlInch, 1440, 100, "1.00 inches", "1 inch"},
        TextCase{"half_an_inch", rlInch, 720, 50, "0.50 inches", "0.5 inch"},
        TextCase{"an_eighth_rounds_away_from_zero", rlInch, 180, 13, "0.13 inches", "0.13 inch"},
        TextCase{"one_and_three_eighths", rlInch, 1980, 138, "1.38 inches", "1.38 inches"},
        TextCase{"one_and_a_half", rlInch, 2160, 150, "1.50 inches", "1.5 inches"},
        // 252 twips are 0.175 inches exactly: the half goes up, whatever a double makes of it.
        TextCase{"an_exact_half_of_a_hundredth", rlInch, 252, 18, "0.18 inches", "0.18 inch"},
        TextCase{"just_over_one_inch", rlInch, 1447, 100, "1.00 inches", "1 inch"},
        TextCase{"just_under_two_hundredths_more", rlInch, 1454, 101, "1.01 inches", "1.01 inches"},
        TextCase{"one_centimetre", rlCm, 567, 100, "1.00 centimetres", "1 cm"},
        TextCase{"an_inch_in_centimetres", rlCm, 1440, 254, "2.54 centimetres", "2.54 cm"},
        TextCase{"three_and_a_quarter_centimetres", rlCm, 1843, 325, "3.25 centimetres", "3.25 cm"},
        TextCase{"ten_centimetres", rlCm, 5670, 1000, "10.00 centimetres", "10 cm"}),
    NameOf<TextCase>);

TEST_F(ItemsTest, MarkersHaveTheirValuesTooAndNothingElseHasAny) {
  SetStoredIndents({0, 0, -360});  // the first line a quarter inch left of the body
  EXPECT_EQ(items.ValueText(0), "-0.25 inches");
  EXPECT_EQ(items.SpokenValue(0), "-0.25 inch");
  EXPECT_EQ(items.ValueText(1), "0.00 inches");
  EXPECT_EQ(items.SpokenValue(1), "0 inches");
  EXPECT_EQ(items.ValueText(2), "5.21 inches");  // 500 x 15 - 4 = 7496 twips
  EXPECT_EQ(items.SpokenValue(2), "5.21 inches");
  EXPECT_EQ(items.ValueText(3), "");
  EXPECT_EQ(items.SpokenValue(-1), "");
}

struct DecimalCase {
  Integer Twips;
  Integer UnitLength;
  std::int64_t Hundredths;
  const char* Text;
  const char* Trimmed;
};

TEST(ItemDecimals, AreExactFromTheTwips) {
  const DecimalCase cases[] = {
      {0, 1440, 0, "0.00", "0"},
      {-36, 1440, -3, "-0.03", "-0.03"},  // -2.5 hundredths: away from zero
      {36, 1440, 3, "0.03", "0.03"},
      {-1440, 1440, -100, "-1.00", "-1"},
      {-2160, 1440, -150, "-1.50", "-1.5"},
      {2, 567, 0, "0.00", "0"},  // 0.35 hundredths
      {3, 567, 1, "0.01", "0.01"},
      {2147483647, 1440, 149130809, "1491308.09", "1491308.09"},
      {-2147483647 - 1, 567, -378744911, "-3787449.11", "-3787449.11"},
  };
  for (const DecimalCase& c : cases) {
    EXPECT_EQ(TZirvRulerItems::HundredthsOf(c.Twips, c.UnitLength), c.Hundredths) << c.Twips;
    EXPECT_EQ(TZirvRulerItems::DecimalText(c.Hundredths, false), c.Text) << c.Twips;
    EXPECT_EQ(TZirvRulerItems::DecimalText(c.Hundredths, true), c.Trimmed) << c.Twips;
  }
}

struct CommandCase {
  const char* Name;
  TItemCommand Command;
  bool Fine;
  int Current;  // before
  bool Handled;
  int CurrentAfter;
  TPositions Tabs;               // after
  std::vector<Integer> Markers;  // first, left, right after (twips)
};

class ItemCommand : public ItemsTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(ItemCommand, IsTheGestureOfItsKey) {
  const CommandCase& c = GetParam();
  SetTabs({{1440}, {2880}});
  items.SetCurrent(c.Current);
  EXPECT_EQ(items.Command(c.Command, c.Fine), c.Handled);
  EXPECT_EQ(items.Current(), c.CurrentAfter);
  EXPECT_EQ(Positions(), c.Tabs);
  EXPECT_EQ((std::vector<Integer>{ruler.PartPosition(dpFirst), ruler.PartPosition(dpLeft),
                                  ruler.PartPosition(dpRight)}),
            c.Markers);
  EXPECT_FALSE(items.InGesture());
}

const std::vector<Integer> kMarkers{0, 0, 7496};

INSTANTIATE_TEST_SUITE_P(
    Items, ItemCommand,
    ::testing::Values(
        CommandCase{"step_right", icStepRight, false, 3, true, 3, {1620, 2880}, kMarkers},
        CommandCase{"step_left", icStepLeft, false, 4, true, 4, {1440, 2700}, kMarkers},
        // A tab stop moves only once the pointer leaves the dead zone of its press: a pixel
        // step goes to the first column outside it, three pixels on.
        CommandCase{"fine_step_right", icStepRight, true, 3, true, 3, {1485, 2880}, kMarkers},
        // The body's marker carries the first line with it.
        CommandCase{
            "left_indent_right", icStepRight, false, 1, true, 1, {1440, 2880}, {180, 180, 7496}},
        CommandCase{
            "first_line_at_its_limit", icStepLeft, false, 0, true, 0, {1440, 2880}, kMarkers},
        CommandCase{"tab_to_start", icToStart, false, 3, true, 3, {180, 2880}, kMarkers},
        CommandCase{"tab_to_end", icToEnd, false, 4, true, 4, {1440, 7380}, kMarkers},
        // The right indent at its least, a grid step in: the stops it passed over go, as with the
        // mouse.
        CommandCase{"right_indent_to_start", icToStart, false, 2, true, 2, {}, {0, 0, 180}},
        CommandCase{"next", icNext, false, 1, true, 2, {1440, 2880}, kMarkers},
        CommandCase{"next_past_the_last", icNext, false, 4, true, 4, {1440, 2880}, kMarkers},
        CommandCase{
            "previous_before_the_first", icPrevious, false, 0, true, 0, {1440, 2880}, kMarkers},
        CommandCase{
            "insert_right_of_a_tab", icInsertTab, false, 3, true, 4, {1440, 1620, 2880}, kMarkers},
        CommandCase{
            "insert_at_the_start", icInsertTab, false, 0, true, 3, {180, 1440, 2880}, kMarkers},
        CommandCase{"remove_the_first_tab", icRemoveTab, false, 3, true, 3, {2880}, kMarkers},
        CommandCase{"remove_the_last_tab", icRemoveTab, false, 4, true, 3, {1440}, kMarkers},
        CommandCase{"remove_on_a_marker", icRemoveTab, false, 1, false, 1, {1440, 2880}, kMarkers},
        CommandCase{"cycle_on_a_tab", icCycleStyle, false, 4, true, 4, {1440, 2880}, kMarkers},
        CommandCase{"cycle_on_a_marker", icCycleStyle, false, 2, false, 2, {1440, 2880}, kMarkers}),
    NameOf<CommandCase>);

// In rich-edit mode the host reads points: a quarter centimetre is 7.09 of them, and the grid
// position after a stop at 99 points (1984.5 twips) is 99 points again, so the step goes on to
// the next one, which the host reads as 106.
TEST_F(ItemsTest, AStepGoesToTheNextPositionTheHostReadsAsAnotherValue) {
  ruler.SetUnit(rlCm);
  SetTabs({{1980}});
  items.SetCurrent(3);
  ASSERT_TRUE(items.Command(icStepRight));
  EXPECT_EQ(Positions(), (TPositions{2126}));
  EXPECT_EQ(ruler.GetTabPos(0), 106);
  ruler.SetUseRichEdit(false);  // in twips every grid position is another value
  ASSERT_TRUE(items.Command(icStepLeft));
  EXPECT_EQ(Positions(), (TPositions{1984}));
}

// The press on the glyph's middle column, the move to the first column past the dead zone of the
// press (94 to 99) that snaps to the next grid position, 1620.
TEST_F(ItemsTest, AStepIsOnePressMoveAndReleaseOnTheItem) {
  SetTabs({{1440}, {2880}});
  items.SetCurrent(3);
  ASSERT_TRUE(items.Command(icStepRight));
  EXPECT_THAT(items.sent, ElementsAre("down 96,11", "move 104,11", "up 104,11"));
  EXPECT_THAT(events, ElementsAre("Tabs"));
}

TEST_F(ItemsTest, TheMovedTabStaysCurrentWhereTheReleaseSortsIt) {
  SetTabs({{1440}, {2880}});
  items.SetCurrent(3);
  items.changes.clear();
  ASSERT_TRUE(items.SetValue(3, 2.5));
  EXPECT_EQ(Positions(), (TPositions{2880, 3600}));
  EXPECT_EQ(items.Current(), 4);
  EXPECT_THAT(items.changes, ElementsAre(4));
}

TEST_F(ItemsTest, ACycleOfTheStyleIsAClickWhenStylesAreOn) {
  ruler.SetEnableTabStyles(true);
  SetTabs({{1440, tsDecimal}});
  items.SetCurrent(3);
  ASSERT_TRUE(items.Command(icCycleStyle));
  EXPECT_EQ(Slot(0), TObjectSlot{tsLeft});
  EXPECT_EQ(items.Name(3), "Left tab stop 1");
  EXPECT_EQ(items.sent.size(), 2u);
}

TEST_F(ItemsTest, NothingIsTakenWhileThePointersOwnGestureIsUnderWay) {
  SetTabs({{1440}});
  items.SetCurrent(3);
  items.pointerBusy = true;
  for (const TItemCommand command : {icStepRight, icToEnd, icNext, icInsertTab, icRemoveTab})
    EXPECT_FALSE(items.Command(command)) << int{command};
  EXPECT_FALSE(items.SetValue(3, 2.0));
  EXPECT_TRUE(items.sent.empty());
  EXPECT_EQ(Positions(), (TPositions{1440}));
}

TEST_F(ItemsTest, APressMakesItsItemCurrentAndAReleaseFollowsTheTab) {
  SetTabs({{1440}, {2880}});
  items.Press(96, 13);  // on the first tab stop
  EXPECT_EQ(items.Current(), 3);
  host.MouseDown(96, 13);
  host.MouseMove(240, 13);  // past the second
  items.BeforeRelease();
  host.MouseUp(240, 13);
  items.AfterRelease();
  EXPECT_EQ(Positions(), (TPositions{2880, 3600}));
  EXPECT_EQ(items.Current(), 4);
}

}  // namespace
}  // namespace zirv
