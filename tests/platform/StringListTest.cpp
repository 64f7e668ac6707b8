#include <ZirvRuler/StringList.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zirv {
namespace {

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
  for (const char* s : {"000002D0", "FFFFFF9C", "000005A0", "ffffff9c", "00000000"})
    list.AddObject(s, 7);
  // Hexadecimal patterns in text order are unsigned order: -100 (FFFFFF9C) after every positive.
  EXPECT_EQ(Texts(list), (Texts_{"00000000", "000002D0", "000005A0", "FFFFFF9C"}));
  EXPECT_EQ(list.AddObject("000002d0", 1), 1);  // the present entry's index, nothing added
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list.GetObject(1), 7u);
}

TEST(StringList, SwitchingSortedOnSortsAndOffLeavesEntriesInPlace) {
  TStringList list;
  for (const char* s : {"c", "a", "B", "a"})
    list.Add(s);
  list.SetSorted(true);
  EXPECT_EQ(Texts(list), (Texts_{"a", "a", "B", "c"}));  // existing duplicates stay
  list.SetSorted(false);
  list.Add("0");
  EXPECT_EQ(Texts(list), (Texts_{"a", "a", "B", "c", "0"}));
}

TEST(StringList, SortingOrdersAnyPermutationAndKeepsEqualTextsInTheirOrder) {
  // One entry out of place (a dragged tab), reversed, and shuffled: each ends in text order.
  std::vector<std::string> texts;
  for (int i = 0; i < 200; ++i)
    texts.push_back(IntToHex(i * 7919 % 1000 - 300, 8));
  std::vector<std::string> expected = texts;
  std::stable_sort(expected.begin(), expected.end(),
                   [](const std::string& a, const std::string& b) {
                     return TStringList::CompareText(a, b) < 0;
                   });
  std::vector<std::vector<std::string>> inputs = {expected, expected, texts};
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
  EXPECT_EQ(Texts(unsorted), (Texts_{"b", "a", "b"}));
  TStringList sorted;
  sorted.SetSorted(true);
  sorted.Assign(source);
  EXPECT_EQ(Texts(sorted), (Texts_{"a", "b"}));
  EXPECT_EQ(sorted.GetObject(1), 9u);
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
  for (const Integer index : {-1, 1, 100}) {
    const std::string name = "(" + std::to_string(index) + ")";
    try {
      list.Get(index);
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

}  // namespace
}  // namespace zirv
