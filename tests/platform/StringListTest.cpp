// SPDX-License-Identifier: MIT
#include <ZirvRuler/StringList.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace zirv {
namespace {

// Drives TStringList through its public calls in both of its modes, insertion order and sorted
// order. Entries and their slots go in with Add or AddObject, an edit or a mode switch follows,
// and Texts reads the whole list back to compare it with a literal or with a stable sort. That
// stable sort uses the list's own CompareText, so it checks the order of entries but takes the
// comparison as given. Each test builds its own lists, and the random ones start from a fixed
// seed, so a reported trial number can be run again.
std::vector<std::string> Texts(const TStringList& list) {
  std::vector<std::string> texts;
  for (Integer i = 0; i < list.Count(); ++i)
    texts.push_back(list.Get(i));
  return texts;
}

using Texts_ = std::vector<std::string>;

TEST(StringList, UnsortedKeepsInsertionOrderAndDuplicates) {
  TStringList list;
  list.AddObject("b", 1);
  list.AddObject("A", 2);
  list.AddObject("b", 3);
  EXPECT_EQ(Texts(list), (Texts_{"b", "A", "b"}));
  EXPECT_EQ(list.GetObject(2), 3u);
}

TEST(StringList, SortedModeOrdersIgnoringCaseAndRefusesDuplicates) {
  TStringList list;
  list.SetSorted(true);
  // Five adds leave four entries: "ffffff9c" equals "FFFFFF9C" when case is ignored, so it is
  // refused and the first spelling stays.
  for (const char* s : {"000002D0", "FFFFFF9C", "000005A0", "ffffff9c", "00000000"})
    list.AddObject(s, 7);
  // Hexadecimal patterns in text order are unsigned order: -100 (FFFFFF9C) after every positive.
  EXPECT_EQ(Texts(list), (Texts_{"00000000", "000002D0", "000005A0", "FFFFFF9C"}));
  EXPECT_EQ(list.AddObject("000002d0", 1), 1);  // the present entry's index, nothing added
  EXPECT_EQ(list.Count(), 4);
  // The slot is still 7, so the refused add did not overwrite it with its own 1.
  EXPECT_EQ(list.GetObject(1), 7u);
}

TEST(StringList, SwitchingSortedOnSortsAndOffLeavesEntriesInPlace) {
  TStringList list;
  for (const char* s : {"c", "a", "B", "a"})
    list.Add(s);
  list.SetSorted(true);
  EXPECT_EQ(Texts(list), (Texts_{"a", "a", "B", "c"}));  // existing duplicates stay
  list.SetSorted(false);
  // "0" sorts before "a", so finding it last shows that adding appends again once sorted mode is
  // off.
  list.Add("0");
  EXPECT_EQ(Texts(list), (Texts_{"a", "a", "B", "c", "0"}));
}

TEST(StringList, SortingOrdersAnyPermutationAndKeepsEqualTextsInTheirOrder) {
  // One entry out of place (a dragged tab), reversed, and shuffled: each ends in text order.
  std::vector<std::string> texts;
  // 7919 shares no factor with 1000, so the 200 numbers are distinct and lie between -300 and 699.
  // For i = 0 the number is -300, text FFFFFED4; for i = 1 it is 619, text 0000026B. Negative
  // numbers therefore sort after the positive ones.
  for (int i = 0; i < 200; ++i)
    texts.push_back(IntToHex(i * 7919 % 1000 - 300, 8));
  std::vector<std::string> expected = texts;
  std::stable_sort(expected.begin(), expected.end(),
                   [](const std::string& a, const std::string& b) {
                     return TStringList::CompareText(a, b) < 0;
                   });
  // The first two inputs start as sorted copies and are disturbed below; the third keeps the
  // generated order.
  std::vector<std::vector<std::string>> inputs = {expected, expected, texts};
  // Moves the entry at 150 to position 3 and shifts entries 3 to 149 one place right, so exactly
  // one entry is out of place.
  std::rotate(inputs[0].begin() + 3, inputs[0].begin() + 150, inputs[0].begin() + 151);
  std::reverse(inputs[1].begin(), inputs[1].end());
  for (const auto& input : inputs) {
    TStringList list;
    for (const std::string& t : input)
      list.Add(t);
    list.SetSorted(true);
    EXPECT_EQ(Texts(list), expected);
  }

  TStringList equal;
  // The three texts are identical, so only their slots can show whether the sort kept their order.
  for (const TObjectSlot slot : {1, 2, 3})
    equal.AddObject("a", slot);
  equal.AddObject("0", 4);
  equal.SetSorted(true);
  EXPECT_EQ(Texts(equal), (Texts_{"0", "a", "a", "a"}));
  EXPECT_EQ(equal.GetObject(1), 1u);
  EXPECT_EQ(equal.GetObject(3), 3u);

  // An equal text that has to move past another entry goes after its equals, not before.
  TStringList moved;
  for (const char* text : {"a", "b", "A"})
    moved.Add(text);
  // "A" has to pass "b" to reach its equal "a". Stopping in front of "a" would also be sorted, but
  // not stable.
  moved.SetSorted(true);
  EXPECT_EQ(Texts(moved), (Texts_{"a", "A", "b"}));
}

TEST(StringList, PutKeepsSlotAndIndexAndIsRefusedWhileSorted) {
  TStringList list;
  list.AddObject("x", 2);
  list.AddObject("y", 3);
  list.Put(0, "z");
  EXPECT_EQ(Texts(list), (Texts_{"z", "y"}));
  EXPECT_EQ(list.GetObject(0), 2u);
  list.SetSorted(true);
  // Taken after the switch, when the entries are already "y", "z", so the comparison below sees
  // only what the refused Put did.
  const auto before = Texts(list);
  EXPECT_THROW(list.Put(0, "a"), EStringListError);
  EXPECT_EQ(Texts(list), before);
}

TEST(StringList, AssignCopiesInTheTargetsMode) {
  TStringList source;
  for (const char* s : {"b", "a", "b"})
    source.AddObject(s, 9);
  TStringList unsorted;
  unsorted.Add("old");
  unsorted.Assign(source);
  // "old" is gone, so Assign replaces the entries instead of appending to them.
  EXPECT_EQ(Texts(unsorted), (Texts_{"b", "a", "b"}));
  TStringList sorted;
  sorted.SetSorted(true);
  sorted.Assign(source);
  // The target's mode decides: the second "b" is refused as a duplicate, as it would be by an add.
  EXPECT_EQ(Texts(sorted), (Texts_{"a", "b"}));
  EXPECT_EQ(sorted.GetObject(1), 9u);
  // An Assign that emptied its target before reading the source would lose everything here.
  sorted.Assign(sorted);  // its own entries survive
  EXPECT_EQ(Texts(sorted), (Texts_{"a", "b"}));
}

TEST(StringList, ClearKeepsSortedModeAndDeleteKeepsOrder) {
  TStringList list;
  for (const char* s : {"a", "b", "c"})
    list.Add(s);
  list.Delete(1);
  EXPECT_EQ(Texts(list), (Texts_{"a", "c"}));
  list.SetSorted(true);
  list.Clear();
  EXPECT_TRUE(list.Sorted());
  EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, AnIndexOutsideTheListIsRefusedNamingTheIndex) {
  TStringList list;
  list.AddObject("a", 1);
  // Below the first entry, equal to Count, and far past the end.
  for (const Integer index : {-1, 1, 100}) {
    // The parentheses keep 1 from being found inside "(100)" or "(-1)".
    const std::string name = "(" + std::to_string(index) + ")";
    try {
      list.Get(index);
      // Reached only when Get returns. The try block is used instead of EXPECT_THROW because the
      // message has to be read as well.
      ADD_FAILURE() << index;
    } catch (const EStringListError& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
    EXPECT_THROW(list.PutObject(index, 5), EStringListError);
    EXPECT_THROW(list.Delete(index), EStringListError);
    EXPECT_THROW(list.Put(index, "b"), EStringListError);
  }
  EXPECT_EQ(Texts(list), (Texts_{"a"}));
  EXPECT_EQ(list.GetObject(0), 1u);
}

// Takes its argument by value, so the caller's vector stays as it was. Inside the body the
// parameter hides the function Texts.
std::vector<std::string> StablySorted(std::vector<std::string> Texts) {
  std::stable_sort(Texts.begin(), Texts.end(), [](const std::string& a, const std::string& b) {
    return TStringList::CompareText(a, b) < 0;
  });
  return Texts;
}

// An edit gesture leaves at most one entry out of place, some deleted: switching sorted mode on
// must give what sorting the whole list stably gives, equal texts (in either case) in their order.
TEST(StringList, SortingAfterOneEntryWasPutOrEntriesDeletedIsAStableSort) {
  std::mt19937 random(15);
  const char* const kTexts[] = {"a", "A", "b", "c", "C", "d", "e"};
  for (int trial = 0; trial < 2000; ++trial) {
    TStringList list;
    list.SetSorted(true);
    const int count = static_cast<int>(random() % 9);
    // There are 21 spellings but only 15 different texts when case is ignored, so some adds are
    // refused and the list may end up shorter than count.
    for (int i = 0; i < count; ++i)
      list.AddObject(kTexts[random() % 7] + std::to_string(random() % 3), i);
    list.SetSorted(false);
    // Makes up to three edits. The check of Count ends the loop when deletions have emptied the
    // list, since the remainder by zero below would be undefined.
    for (int edit = static_cast<int>(random() % 4); edit > 0 && list.Count() > 0; --edit) {
      const auto index = static_cast<Integer>(random() % static_cast<unsigned>(list.Count()));
      if (random() % 3 == 0)
        list.Delete(index);
      else
        list.Put(index, kTexts[random() % 7] + std::to_string(random() % 3));
    }
    // Must be read before the switch, while the list still has the order the edits left. Pairs
    // such as "a0" and "A0" show whether equal texts kept their order.
    const std::vector<std::string> expected = StablySorted(Texts(list));
    list.SetSorted(true);
    EXPECT_EQ(Texts(list), expected) << "trial " << trial;
  }
}

TEST(StringList, DeletingManyEntriesAtOnceKeepsTheOthersInOrder) {
  TStringList list;
  // The slot is the character's code, so a slot that came apart from its text shows up.
  for (const char* s : {"a", "b", "c", "d", "e", "f"})
    list.AddObject(s, static_cast<TObjectSlot>(*s));
  const Integer doomed[] = {0, 2, 3, 5};
  list.Delete(std::span<const Integer>(doomed));
  EXPECT_EQ(Texts(list), (Texts_{"b", "e"}));
  EXPECT_EQ(list.GetObject(1), static_cast<TObjectSlot>('e'));
  // Both indices exist; the descending order alone is refused.
  const Integer outOfOrder[] = {1, 0};
  // 2 equals Count. The valid 0 before it must not be deleted either, which the last check
  // confirms.
  const Integer outside[] = {0, 2};
  EXPECT_THROW(list.Delete(std::span<const Integer>(outOfOrder)), EStringListError);
  EXPECT_THROW(list.Delete(std::span<const Integer>(outside)), EStringListError);
  EXPECT_EQ(Texts(list), (Texts_{"b", "e"}));
}

TEST(StringList, DeletingARangeRemovesThoseEntriesOnly) {
  struct Case {
    Integer index;
    Integer number;
    Texts_ expected;
  };
  // The front, the middle, the tail, the whole list, and an empty range that removes nothing.
  const Case cases[] = {
      {0, 2, {"c", "d", "e"}},           {1, 3, {"a", "e"}}, {3, 2, {"a", "b", "c"}}, {0, 5, {}},
      {2, 0, {"a", "b", "c", "d", "e"}},
  };
  for (const Case& c : cases) {
    TStringList list;
    for (const char* s : {"a", "b", "c", "d", "e"})
      list.AddObject(s, static_cast<TObjectSlot>(*s));
    const std::uint64_t before = list.ChangeCount();
    list.DeleteRange(c.index, c.number);
    EXPECT_EQ(Texts(list), c.expected) << c.index << " " << c.number;
    if (c.number > 0) {
      EXPECT_GT(list.ChangeCount(), before);
    }
    // With nothing left there is no first entry to ask for, and front() on an empty vector is
    // undefined.
    if (!c.expected.empty()) {
      EXPECT_EQ(list.GetObject(0), static_cast<TObjectSlot>(c.expected.front()[0]));
    }
  }
  TStringList list;
  for (const char* s : {"a", "b", "c"})
    list.Add(s);
  // In turn: an index below zero, an index equal to Count, a range ending at 4 in a list of three,
  // and a negative number.
  for (const auto& [index, number] : {std::pair{-1, 1}, {3, 1}, {1, 3}, {0, -1}})
    EXPECT_THROW(list.DeleteRange(index, number), EStringListError) << index << " " << number;
  EXPECT_EQ(Texts(list), (Texts_{"a", "b", "c"}));
}

// Readers of the entries keep what they read when only the mode changed.
TEST(StringList, SwitchingTheModeOverEntriesInOrderLeavesTheChangeCount) {
  TStringList list;
  list.SetSorted(true);
  for (const char* s : {"c", "a", "b"})
    list.Add(s);
  const std::uint64_t before = list.ChangeCount();
  list.SetSorted(false);
  list.SetSorted(true);
  EXPECT_EQ(list.ChangeCount(), before);
  list.SetSorted(false);
  list.Delete(0);
  const std::uint64_t deleted = list.ChangeCount();
  EXPECT_GT(deleted, before);
  // Deleting leaves the others in order, so switching on has nothing to move and the count stays.
  list.SetSorted(true);
  EXPECT_EQ(list.ChangeCount(), deleted);
  EXPECT_EQ(Texts(list), (Texts_{"b", "c"}));
  list.SetSorted(false);
  list.Put(0, "d");  // out of order now: switching on moves it
  list.SetSorted(true);
  EXPECT_GT(list.ChangeCount(), deleted);
  EXPECT_EQ(Texts(list), (Texts_{"c", "d"}));
}

// A gesture that deletes a run of entries and moved one: sorting again gives the stable sort.
TEST(StringList, SortingAfterARangeWasDeletedIsAStableSort) {
  std::mt19937 random(22);
  const char* const kTexts[] = {"a", "A", "b", "c", "C", "d", "e"};
  for (int trial = 0; trial < 2000; ++trial) {
    TStringList list;
    list.SetSorted(true);
    // At least one add, and the first cannot be a duplicate, so the list is never empty and the
    // remainders by Count below are defined.
    const int count = static_cast<int>(random() % 9) + 1;
    for (int i = 0; i < count; ++i)
      list.AddObject(kTexts[random() % 7] + std::to_string(random() % 3), i);
    list.SetSorted(false);
    if (random() % 2 == 0)
      list.Put(static_cast<Integer>(random() % static_cast<unsigned>(list.Count())),
               kTexts[random() % 7] + std::to_string(random() % 3));
    const auto index = static_cast<Integer>(random() % static_cast<unsigned>(list.Count()));
    // The number stays below Count - index, so the range stops short of the last entry. With five
    // entries and index 2 it is 0 to 2, removing at most entries 2 and 3.
    list.DeleteRange(index,
                     static_cast<Integer>(random() % static_cast<unsigned>(list.Count() - index)));
    const std::vector<std::string> expected = StablySorted(Texts(list));
    list.SetSorted(true);
    EXPECT_EQ(Texts(list), expected) << "trial " << trial;
  }
}

// Readers that keep what they worked out from the entries (the ruler's index of positions) must
// see every change, also one made by assigning a list whose own count happens to be the same.
TEST(StringList, EveryChangeRaisesTheChangeCount) {
  TStringList other;
  other.Add("q");
  // Each change runs on a fresh list. The two that copy other matter most: a count merely copied
  // along need not exceed the one the target had.
  const std::function<void(TStringList&)> changes[] = {
      [](TStringList& l) { l.Put(0, "z"); },
      [](TStringList& l) { l.PutObject(0, 3); },
      [](TStringList& l) { l.AddObject("m", 0); },
      [](TStringList& l) { l.Delete(0); },
      [](TStringList& l) { l.Delete(std::span<const Integer>(std::vector<Integer>{0})); },
      [](TStringList& l) { l.Clear(); },
      [&](TStringList& l) { l.Assign(other); },
      [&](TStringList& l) { l = other; },
      [](TStringList& l) { l.SetSorted(true); },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    TStringList list;
    // Added out of order on purpose, so that switching sorted mode on has entries to move.
    list.Add("b");
    list.Add("a");
    const std::uint64_t before = list.ChangeCount();
    changes[i](list);
    EXPECT_GT(list.ChangeCount(), before) << "change " << i;
  }
  // What changes nothing need not count: an entry already present in sorted mode.
  TStringList sorted;
  sorted.SetSorted(true);
  sorted.Add("a");
  const std::uint64_t before = sorted.ChangeCount();
  // Equal to "a" when case is ignored, so it is refused; the switch after it finds the mode
  // already on.
  sorted.Add("A");
  sorted.SetSorted(true);
  EXPECT_EQ(sorted.ChangeCount(), before);
}

}  // namespace
}  // namespace zirv
