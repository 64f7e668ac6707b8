// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RulerFixture.h"

namespace zirv {
namespace {

// Checks how the ruler keeps its tab stops in a string list, each as the hexadecimal text of its
// position in twips with the style in the object slot. The list is either in insertion order or
// sorted by text, and the tests follow how assigning, adding and rewriting entries move it between
// the two and what that means for duplicates and styles. Texts shows the raw entries and Positions
// the same entries through the interface, which in rich-edit mode converts to points; tests that
// want plain twips switch that mode off first.
class TabList : public RulerTest {
 protected:
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (Integer i = 0; i < ruler.GetTabCount(); ++i)
      texts.push_back(ruler.GetTabList().Get(i));
    return texts;
  }
  // Reads through GetTabPos, so the values depend on the mode and an entry that is no number
  // raises EConvertError.
  std::vector<Integer> Positions() const {
    std::vector<Integer> positions;
    for (Integer i = 0; i < ruler.GetTabCount(); ++i)
      positions.push_back(ruler.GetTabPos(i));
    return positions;
  }
  // The list built here is unsorted, so it keeps duplicates and the order given.
  static TStringList List(std::initializer_list<std::pair<const char*, TObjectSlot>> entries) {
    TStringList list;
    for (const auto& [text, slot] : entries)
      list.AddObject(text, slot);
    return list;
  }
};

using Positions_ = std::vector<Integer>;

TEST_F(TabList, ANewListKeepsInsertionOrderUntilAssignedOrReleased) {
  ruler.SetUseRichEdit(false);
  // An index equal to the count adds an entry. 1440 is stored as 000005A0 and 720 as 000002D0, in
  // the order they were written.
  ruler.SetTabPos(0, 1440);
  ruler.SetTabPos(1, 720);
  EXPECT_EQ(Positions(), (Positions_{1440, 720}));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"000005A0", "000002D0"}));
  EXPECT_EQ(ruler.GetTabPos(2), 0);  // at or past the end reads 0
  EXPECT_EQ(ruler.GetTabPos(99), 0);
}

TEST_F(TabList, WritingPastTheEndOfASortedListAddsInOrderOrNothing) {
  ruler.SetUseRichEdit(false);
  ruler.SetTabList(List({{"000005A0", 0}, {"000002D0", 0}}));
  // Any index past the end only means "add": the sorted list puts 1000 between 720 and 1440, not
  // at 7.
  ruler.SetTabPos(7, 1000);
  EXPECT_EQ(Positions(), (Positions_{720, 1000, 1440}));
  // 720 is already in the list, and a sorted list drops an equal text without an error.
  ruler.SetTabPos(3, 720);
  EXPECT_EQ(ruler.GetTabCount(), 3);
}

TEST_F(TabList, PositionsAreTwipsInTheListAndPointsAtTheInterfaceInRichEditMode) {
  // 36 points times 20 are 720 twips, or 2D0 in hexadecimal.
  ruler.SetTabPos(0, 36);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"000002D0"}));
  EXPECT_EQ(ruler.GetTabPos(0), 36);
  ruler.GetTabList().AddObject(IntToHex(142, 8), 0);  // a centimetre position made by the mouse
  ruler.GetTabList().AddObject(IntToHex(-30, 8), 0);
  // 142 twips divided by 20 are 7.1 points, which read as 7.
  EXPECT_EQ(ruler.GetTabPos(1), 7);
  EXPECT_EQ(ruler.GetTabPos(2), -1);                 // truncated toward zero
  ruler.SetTabPos(5, INT32_MAX);                     // points times 20 wraps
  EXPECT_EQ(ruler.GetTabList().Get(3), "FFFFFFEC");  // (2^31 - 1) x 20 = 10 x 2^32 - 20
}

// The order is that of the texts, not of the numbers. A negative position is written in two's
// complement and starts with a digit from 8 to F: 2000000000 is 77359400, -2000000000 is 88CA6C00
// and -100 is FFFFFF9C.
TEST_F(TabList, NegativePositionsSortAfterEveryNonNegativeOne) {
  ruler.SetUseRichEdit(false);
  ruler.SetTabPos(0, -100);
  EXPECT_EQ(ruler.GetTabList().Get(0), "FFFFFF9C");
  EXPECT_EQ(ruler.GetTabPos(0), -100);
  TStringList copy = ruler.GetTabList();
  copy.AddObject(IntToHex(2000000000, 8), 0);
  copy.AddObject(IntToHex(0, 8), 0);
  copy.AddObject(IntToHex(-2000000000, 8), 0);
  ruler.SetTabList(copy);
  EXPECT_EQ(Positions(), (Positions_{0, 2000000000, -2000000000, -100}));
}

// With styles off, the assignment replaces each slot by tsLeft. With styles on, slots are copied
// as they are, even the 7, and move with their texts when the list is sorted.
TEST_F(TabList, AssignmentKeepsStylesOnlyWhenTabStylesAreEnabled) {
  const TStringList styled =
      List({{"000002D0", tsRight}, {"000005A0", tsDecimal}, {"00000168", 7}});
  ruler.SetTabList(styled);
  EXPECT_TRUE(ruler.GetTabList().Sorted());
  for (Integer i = 0; i < ruler.GetTabCount(); ++i)
    EXPECT_EQ(ruler.GetTabList().GetObject(i), TObjectSlot{tsLeft});

  ruler.SetEnableTabStyles(true);
  ruler.SetTabList(styled);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"00000168", "000002D0", "000005A0"}));
  EXPECT_EQ(ruler.GetTabList().GetObject(0), 7u);
  EXPECT_EQ(ruler.GetTabList().GetObject(1), TObjectSlot{tsRight});
  EXPECT_EQ(ruler.GetTabList().GetObject(2), TObjectSlot{tsDecimal});
}

TEST_F(TabList, TheGivenListIsCopiedAndTheOwnListSurvivesSelfAssignment) {
  TStringList given = List({{"000002D0", 0}});
  ruler.SetTabList(given);
  given.Add("000005A0");
  EXPECT_EQ(ruler.GetTabCount(), 1);

  // Source and target are the same list here; emptying the target before copying would lose the
  // entries.
  ruler.SetTabList(ruler.GetTabList());
  EXPECT_EQ(Texts(), (std::vector<std::string>{"000002D0"}));
  // One repaint for each of the two assignments; adding to the caller's list causes none.
  EXPECT_EQ(host.InvalidateCount(), 2);
}

TEST_F(TabList, AssignmentCopiesInTheModeTheListIsIn) {
  // The lower-case text counts as a duplicate too, because sorted lists compare without regard to
  // case.
  const TStringList duplicates = List({{"000002D0", 0}, {"000002d0", 0}, {"000002D0", 0}});
  ruler.SetTabList(duplicates);  // a new list is unsorted: everything is copied, then sorted
  EXPECT_EQ(ruler.GetTabCount(), 3);
  ruler.SetTabList(duplicates);  // from then on it is sorted and refuses duplicates
  EXPECT_EQ(ruler.GetTabCount(), 1);
}

TEST_F(TabList, RewritingAnExistingIndexKeepsStyleAndPlaceAndTurnsSortingOff) {
  ruler.SetUseRichEdit(false);
  ruler.SetEnableTabStyles(true);
  ruler.SetTabList(List({{"000002D0", tsCenter}, {"000005A0", tsRight}}));
  // Writing 2000 in place puts it before 1440, which a sorted list could not hold, so sorting has
  // to go off.
  ruler.SetTabPos(0, 2000);
  EXPECT_FALSE(ruler.GetTabList().Sorted());
  EXPECT_EQ(Positions(), (Positions_{2000, 1440}));
  EXPECT_EQ(ruler.GetTabList().GetObject(0), TObjectSlot{tsCenter});
  ruler.SetTabPos(5, 100);  // the next addition goes to the end
  EXPECT_EQ(Positions(), (Positions_{2000, 1440, 100}));
}

TEST_F(TabList, ClearingASortedListKeepsItSorted) {
  ruler.SetUseRichEdit(false);
  ruler.SetTabList(List({{"000002D0", 0}}));
  ruler.ClearTabs();
  // Each position is written at the current count, so it is the sorted mode that survived
  // ClearTabs which puts them in order.
  for (const Integer pos : {900, 300, 600})
    ruler.SetTabPos(ruler.GetTabCount(), pos);
  EXPECT_EQ(Positions(), (Positions_{300, 600, 900}));
}

TEST_F(TabList, ANegativeIndexIsRefusedAndChangesNothing) {
  ruler.SetTabPos(0, 36);
  EXPECT_THROW(ruler.GetTabPos(-1), EStringListError);
  // The index is checked before anything is written: neither the entry nor the sorting mode
  // changes.
  EXPECT_THROW(ruler.SetTabPos(-1, 72), EStringListError);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"000002D0"}));
  EXPECT_FALSE(ruler.GetTabList().Sorted());
}

// Entries are read only when asked for, so the bad text does no harm to its neighbours and stays
// in the list after the error.
TEST_F(TabList, AnEntryThatIsNotHexadecimalFailsItsReaderOnly) {
  ruler.GetTabList().Add("000002D0");
  ruler.GetTabList().Add("12.5");
  EXPECT_EQ(ruler.GetTabPos(0), 36);
  try {
    ruler.GetTabPos(1);
    FAIL() << "read a position from '12.5'";
  } catch (const EConvertError& e) {
    // The message has to quote the offending text.
    EXPECT_NE(std::string(e.what()).find("12.5"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Texts(), (std::vector<std::string>{"000002D0", "12.5"}));
  ruler.GetTabList().Add("00000b40");  // lower case reads like upper case
  // B40 is 2880 twips, or 144 points.
  EXPECT_EQ(ruler.GetTabPos(2), 144);
}

}  // namespace
}  // namespace zirv
