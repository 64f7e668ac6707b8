// SPDX-License-Identifier: MIT
#include <ZirvRuler/StringList.h>

#include <algorithm>

namespace zirv {

namespace {

char Fold(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The first eight characters folded to upper case, as one number that orders like the text:
// texts whose numbers differ compare as their numbers do, and only equal numbers need the texts.
std::uint64_t SortKey(std::string_view S) {
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < 8; ++i)
    key = (key << 8) | (i < S.size() ? static_cast<unsigned char>(Fold(S[i])) : 0u);
  return key;
}

}  // namespace

// Sorts keys and positions instead of the entries themselves, then moves each entry once: a
// shuffled list of 100,000 entries in a few milliseconds. Ties go by the original position,
// which makes the sort stable.
void TStringList::StableSort() {
  struct TKey {
    std::uint64_t Key;
    std::size_t Index;
  };
  std::vector<TKey> keys;
  keys.reserve(FItems.size());
  for (std::size_t i = 0; i < FItems.size(); ++i)
    keys.push_back({SortKey(FItems[i].Text), i});
  std::sort(keys.begin(), keys.end(), [this](const TKey& a, const TKey& b) {
    if (a.Key != b.Key) return a.Key < b.Key;
    const int order = CompareText(FItems[a.Index].Text, FItems[b.Index].Text);
    return order != 0 ? order < 0 : a.Index < b.Index;
  });
  std::vector<TItem> sorted;
  sorted.reserve(FItems.size());
  for (const TKey& k : keys)
    sorted.push_back(std::move(FItems[k.Index]));
  FItems.swap(sorted);
}

int TStringList::CompareText(std::string_view A, std::string_view B) {
  const std::size_t n = std::min(A.size(), B.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto a = static_cast<unsigned char>(Fold(A[i]));
    const auto b = static_cast<unsigned char>(Fold(B[i]));
    if (a != b) return a < b ? -1 : 1;
  }
  if (A.size() == B.size()) return 0;
  return A.size() < B.size() ? -1 : 1;
}

void TStringList::IndexError(Integer Index) {
  throw EStringListError("List index out of bounds (" + IntToStr(Index) + ")");
}

TStringList& TStringList::operator=(const TStringList& Source) {
  if (&Source != this) {
    FItems = Source.FItems;
    FSorted = Source.FSorted;
    FOrder = Source.FOrder;
    FOut = Source.FOut;
  }
  ++FChangeCount;  // not Source's count: a reader of this list must see the change
  return *this;
}

bool TStringList::InOrderAt(std::size_t Index) const {
  const auto less = [this](std::size_t a, std::size_t b) {
    return CompareText(FItems[a].Text, FItems[b].Text) < 0;
  };
  return (Index == 0 || !less(Index, Index - 1)) &&
         (Index + 1 >= FItems.size() || !less(Index + 1, Index));
}

void TStringList::Changed(std::size_t Index) {
  switch (FOrder) {
    case TOrder::InOrder:
      if (!InOrderAt(Index)) {
        FOrder = TOrder::OneOut;
        FOut = Index;
      }
      break;
    case TOrder::OneOut:
      if (FOut != Index)
        FOrder = TOrder::Unknown;
      else if (InOrderAt(Index))
        FOrder = TOrder::InOrder;
      break;
    case TOrder::Unknown:
      break;
  }
}

void TStringList::Put(Integer Index, std::string_view S) {
  if (FSorted) throw EStringListError("Operation not allowed on sorted list");
  CheckIndex(Index);
  FItems[static_cast<std::size_t>(Index)].Text.assign(S);
  Changed(static_cast<std::size_t>(Index));
  ++FChangeCount;
}

void TStringList::PutObject(Integer Index, TObjectSlot Object) {
  CheckIndex(Index);
  FItems[static_cast<std::size_t>(Index)].Object = Object;
  ++FChangeCount;
}

bool TStringList::Find(std::string_view S, std::size_t& Index) const {
  const auto it = std::lower_bound(
      FItems.begin(), FItems.end(), S,
      [](const TItem& item, std::string_view s) { return CompareText(item.Text, s) < 0; });
  Index = static_cast<std::size_t>(it - FItems.begin());
  return it != FItems.end() && CompareText(it->Text, S) == 0;
}

Integer TStringList::AddObject(std::string_view S, TObjectSlot Object) {
  if (!FSorted) {
    FItems.push_back(TItem{std::string(S), Object});
    Changed(FItems.size() - 1);
    ++FChangeCount;
    return Count() - 1;
  }
  std::size_t index = 0;
  if (!Find(S, index)) {
    FItems.insert(FItems.begin() + static_cast<std::ptrdiff_t>(index),
                  TItem{std::string(S), Object});
    ++FChangeCount;
  }
  return static_cast<Integer>(index);
}

void TStringList::Delete(Integer Index) {
  CheckIndex(Index);
  FItems.erase(FItems.begin() + Index);
  const auto index = static_cast<std::size_t>(Index);
  if (FOrder == TOrder::OneOut && FOut == index) FOrder = TOrder::InOrder;
  if (FOrder == TOrder::OneOut && FOut > index) --FOut;
  ++FChangeCount;
}

void TStringList::Delete(std::span<const Integer> Indexes) {
  for (std::size_t k = 0; k < Indexes.size(); ++k) {
    CheckIndex(Indexes[k]);
    if (k > 0 && Indexes[k] <= Indexes[k - 1])
      throw EStringListError("List indexes not in ascending order");
  }
  if (Indexes.empty()) return;
  // The entries between two that go move down in one block, over all the gaps before them.
  const auto at = [this](std::size_t i) { return FItems.begin() + static_cast<std::ptrdiff_t>(i); };
  auto write = at(static_cast<std::size_t>(Indexes.front()));
  for (std::size_t k = 0; k < Indexes.size(); ++k) {
    const auto from = static_cast<std::size_t>(Indexes[k]) + 1;
    const std::size_t to =
        k + 1 < Indexes.size() ? static_cast<std::size_t>(Indexes[k + 1]) : FItems.size();
    write = std::move(at(from), at(to), write);
  }
  FItems.erase(write, FItems.end());
  if (FOrder == TOrder::OneOut) {
    const auto out = static_cast<Integer>(FOut);
    const auto below = std::lower_bound(Indexes.begin(), Indexes.end(), out);
    if (below != Indexes.end() && *below == out)
      FOrder = TOrder::InOrder;
    else
      FOut -= static_cast<std::size_t>(below - Indexes.begin());
  }
  ++FChangeCount;
}

void TStringList::DeleteRange(Integer Index, Integer Number) {
  if (Number < 0) throw EStringListError("Negative number of entries (" + IntToStr(Number) + ")");
  if (Number == 0) return;
  CheckIndex(Index);
  if (Number > Count() - Index) IndexError(Count());  // the first index past the list
  const auto first = static_cast<std::size_t>(Index);
  const auto count = static_cast<std::size_t>(Number);
  FItems.erase(FItems.begin() + Index, FItems.begin() + Index + Number);
  if (FOrder == TOrder::OneOut && FOut >= first) {
    if (FOut < first + count)
      FOrder = TOrder::InOrder;
    else
      FOut -= count;
  }
  ++FChangeCount;
}

void TStringList::Clear() {
  if (!FItems.empty()) ++FChangeCount;
  FItems.clear();
  FOrder = TOrder::InOrder;
}

// In sorted mode each entry is added as by AddObject: in text order, and an entry whose text
// equals an earlier one's (ignoring case) is left out. Sorting a copy stably and keeping the
// first of every run of equal texts gives the same list without an insertion per entry.
void TStringList::Assign(const TStringList& Source) {
  if (&Source == this) return;
  FItems = Source.FItems;
  FOrder = Source.FSorted ? TOrder::InOrder : Source.FOrder;
  FOut = Source.FOut;
  ++FChangeCount;
  if (!FSorted) return;
  const auto less = [](const TItem& a, const TItem& b) { return CompareText(a.Text, b.Text) < 0; };
  if (!Source.FSorted && !std::is_sorted(FItems.begin(), FItems.end(), less)) StableSort();
  // A sorted list may still hold equal texts that were there before its mode went on.
  const auto same = [](const TItem& a, const TItem& b) { return CompareText(a.Text, b.Text) == 0; };
  FItems.erase(std::unique(FItems.begin(), FItems.end(), same), FItems.end());
  FOrder = TOrder::InOrder;
}

// The one entry out of place goes where a stable insertion sort would take it: before its
// predecessors that it sorts below, after those equal to it; or, when it sorts above its
// successors, past every one that sorts below it.
void TStringList::PlaceOneOut(std::size_t Index) {
  const auto less = [](const TItem& a, const TItem& b) { return CompareText(a.Text, b.Text) < 0; };
  const auto it = FItems.begin() + static_cast<std::ptrdiff_t>(Index);
  if (Index > 0 && less(*it, *(it - 1))) {
    std::rotate(std::upper_bound(FItems.begin(), it, *it, less), it, it + 1);
  } else if (Index + 1 < FItems.size() && less(*(it + 1), *it)) {
    std::rotate(it, it + 1, std::lower_bound(it + 1, FItems.end(), *it, less));
  }
}

// A list the host filled in any order: an insertion sort while few entries are out of place (one
// pass, no allocation), and a stable merge sort once the entries it has moved add up to several
// times the list's length, which an insertion sort of a reversed or shuffled list would make
// quadratic. The part already sorted keeps equal texts in their order, so the merge sort of the
// whole gives what either alone would: equal texts keep their order.
void TStringList::SortAll() {
  const auto less = [](const TItem& a, const TItem& b) { return CompareText(a.Text, b.Text) < 0; };
  const std::size_t budget = 8 * FItems.size() + 64;
  std::size_t moved = 0;
  for (auto it = FItems.begin(); it != FItems.end(); ++it) {
    if (it == FItems.begin() || !less(*it, *(it - 1))) continue;
    const auto to = std::upper_bound(FItems.begin(), it, *it, less);
    moved += static_cast<std::size_t>(it - to);
    if (moved > budget) {
      StableSort();
      return;
    }
    std::rotate(to, it, it + 1);
  }
}

// The list is switched back on after every edit gesture, when at most one entry is out of place
// (the dragged tab) and entries may have gone: that entry is put in its place and nothing else
// moves. Equal texts keep their order.
void TStringList::SetSorted(bool Value) {
  if (Value == FSorted) return;
  const bool moves = Value && FOrder != TOrder::InOrder;
  if (Value) {
    if (FOrder == TOrder::OneOut) PlaceOneOut(FOut);
    if (FOrder == TOrder::Unknown) SortAll();
  }
  FSorted = Value;
  FOrder = TOrder::InOrder;
  if (moves) ++FChangeCount;
}

Integer TStringList::IndexOf(std::string_view S) const {
  if (FSorted) {
    std::size_t index = 0;
    return Find(S, index) ? static_cast<Integer>(index) : -1;
  }
  for (std::size_t i = 0; i < FItems.size(); ++i)
    if (CompareText(FItems[i].Text, S) == 0) return static_cast<Integer>(i);
  return -1;
}

}  // namespace zirv
