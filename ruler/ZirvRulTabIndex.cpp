// SPDX-License-Identifier: MIT
#include "ZirvRulTabIndex.h"

#include <algorithm>
#include <limits>

#include <ZirvRuler/SysUtils.h>

namespace zirv {

namespace {

using Int64 = std::int64_t;

constexpr Int64 kMin = std::numeric_limits<Integer>::min();
constexpr Int64 kMax = std::numeric_limits<Integer>::max();

}  // namespace

void TTabIndex::Update(const TStringList& List) {
  if (Current(List)) {
    if (FMoved) PlaceMoved();
    if (FValid) return;
  }
  Read(List);
}

void TTabIndex::Follow(const TStringList& List) {
  FChangeCount = List.ChangeCount();
}

void TTabIndex::Moved(const TStringList& List, Integer Index, Integer From, Integer To) {
  if (Index == FFirstUnreadable) {
    FValid = false;  // the entry that stopped the reading reads now: the index must go further
    return;
  }
  FChangeCount = List.ChangeCount();
  if (Index > FFirstUnreadable) return;  // beyond the index
  if (FMoved && FMovedFrom.Index != Index) PlaceMoved();
  if (!FMoved) {
    FMoved = true;
    FMovedFrom = {From, Index};
  }
  FMovedTo = To;
}

// Every entry's new index, -1 for those deleted, in one pass over the list's old indexes; then
// the index drops the deleted entries and renumbers the others, keeping its order.
void TTabIndex::Deleted(const TStringList& List, std::span<const Integer> Indexes) {
  if (FMoved) PlaceMoved();
  const auto count = static_cast<std::size_t>(FFirstUnreadable);
  if (!FValid || count != FEntries.size() || Indexes.empty() ||
      count != static_cast<std::size_t>(List.Count()) + Indexes.size()) {
    FValid = false;
    return;
  }
  FRenumber.resize(count);
  std::size_t gone = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const bool deleted = gone < Indexes.size() && static_cast<std::size_t>(Indexes[gone]) == i;
    FRenumber[i] = deleted ? -1 : static_cast<Integer>(i - gone);
    if (deleted) ++gone;
  }
  std::size_t kept = 0;
  for (const TEntry& entry : FEntries) {
    const Integer index = FRenumber[static_cast<std::size_t>(entry.Index)];
    if (index >= 0) FEntries[kept++] = {entry.Position, index};
  }
  FEntries.resize(kept);
  FFirstUnreadable = static_cast<Integer>(kept);
  FChangeCount = List.ChangeCount();
}

bool TTabIndex::HeldAllBefore(const TStringList& List, std::size_t Deleted) const {
  const auto count = static_cast<std::size_t>(FFirstUnreadable);
  return FValid && count == FEntries.size() && Deleted > 0 &&
         count == static_cast<std::size_t>(List.Count()) + Deleted;
}

void TTabIndex::DeletedRun(const TStringList& List, Integer First, TEntries Entries) {
  const auto at = static_cast<std::size_t>(Entries.data() - FEntries.data());
  // A move still to be placed would reorder the index under Entries.
  if (FMoved || !HeldAllBefore(List, Entries.size()) || at + Entries.size() > FEntries.size()) {
    FMoved = false;
    FValid = false;
    return;
  }
  EraseRun(at, First, Entries.size());
  FChangeCount = List.ChangeCount();
}

void TTabIndex::DeletedOne(const TStringList& List, Integer Index, Integer Position) {
  if (FMoved) PlaceMoved();
  const TEntry gone{Position, Index};
  const auto it = std::lower_bound(FEntries.begin(), FEntries.end(), gone);
  if (!HeldAllBefore(List, 1) || it == FEntries.end() || it->Position != Position ||
      it->Index != Index) {
    FValid = false;
    return;
  }
  EraseRun(static_cast<std::size_t>(it - FEntries.begin()), Index, 1);
  FChangeCount = List.ChangeCount();
}

// The entries At.. At + Count - 1 of the index were the list's First.. First + Count - 1: every
// entry after the run in the list takes an index Count lower, and those after the run in the
// index move down over it in the same pass.
void TTabIndex::EraseRun(std::size_t At, Integer First, std::size_t Count) {
  const Integer end = First + static_cast<Integer>(Count);
  const auto by = static_cast<Integer>(Count);
  const auto renumber = [end, by](TEntry e) {
    e.Index -= e.Index >= end ? by : 0;
    return e;
  };
  const auto run = FEntries.begin() + static_cast<std::ptrdiff_t>(At);
  std::transform(FEntries.begin(), run, FEntries.begin(), renumber);
  const auto last =
      std::transform(run + static_cast<std::ptrdiff_t>(Count), FEntries.end(), run, renumber);
  FEntries.erase(last, FEntries.end());
  FFirstUnreadable = static_cast<Integer>(FEntries.size());
}

// Reads every entry until the first that is no position. A list in sorted mode gives the
// non-negative positions in ascending order and then the negative ones (text order is the order
// of the unsigned patterns): two ascending runs, merged in one pass. Anything else is sorted.
void TTabIndex::Read(const TStringList& List) {
  FEntries.clear();
  FMoved = false;
  const Integer count = List.Count();
  FFirstUnreadable = count;
  for (Integer i = 0; i < count; ++i) {
    Integer position = 0;
    if (!TryHexToInt(List.Get(i), position)) {
      FFirstUnreadable = i;
      break;
    }
    FEntries.push_back({position, i});
  }
  const auto descent = std::is_sorted_until(FEntries.begin(), FEntries.end());
  if (descent != FEntries.end()) {
    if (std::is_sorted(descent, FEntries.end())) {
      FMerge.clear();
      std::merge(FEntries.begin(), descent, descent, FEntries.end(), std::back_inserter(FMerge));
      FEntries.swap(FMerge);
    } else {
      std::sort(FEntries.begin(), FEntries.end());
    }
  }
  FChangeCount = List.ChangeCount();
  FValid = true;
}

// The dragged entry leaves its old place for its new one; the entries between move by one.
void TTabIndex::PlaceMoved() {
  FMoved = false;
  const auto it = std::lower_bound(FEntries.begin(), FEntries.end(), FMovedFrom);
  if (it == FEntries.end() || it->Position != FMovedFrom.Position ||
      it->Index != FMovedFrom.Index) {
    FValid = false;  // not where the ruler said it was: read the list again
    return;
  }
  const TEntry moved{FMovedTo, FMovedFrom.Index};
  if (moved < *it) {
    const auto to = std::lower_bound(FEntries.begin(), it, moved);
    std::rotate(to, it, it + 1);
    *to = moved;
  } else {
    const auto to = std::lower_bound(it + 1, FEntries.end(), moved);
    std::rotate(it, it + 1, to);
    *(to - 1) = moved;
  }
}

TTabIndex::TEntries TTabIndex::Below(Integer Bound) const {
  const auto end = std::partition_point(FEntries.begin(), FEntries.end(),
                                        [Bound](const TEntry& e) { return e.Position < Bound; });
  return {FEntries.data(), static_cast<std::size_t>(end - FEntries.begin())};
}

TTabIndex::TEntries TTabIndex::Above(Integer Bound) const {
  const auto begin = std::partition_point(FEntries.begin(), FEntries.end(),
                                          [Bound](const TEntry& e) { return e.Position <= Bound; });
  return {FEntries.data() + (begin - FEntries.begin()),
          static_cast<std::size_t>(FEntries.end() - begin)};
}

TTabIndex::TEntries TTabIndex::Between(Integer Low, Integer High) const {
  if (Low > High) return {};
  const auto begin = std::partition_point(FEntries.begin(), FEntries.end(),
                                          [Low](const TEntry& e) { return e.Position < Low; });
  const auto end = std::partition_point(begin, FEntries.end(),
                                        [High](const TEntry& e) { return e.Position <= High; });
  return {FEntries.data() + (begin - FEntries.begin()), static_cast<std::size_t>(end - begin)};
}

// Column c, truncating toward zero, holds the sums c * Tpp to c * Tpp + Tpp - 1 for c > 0, the
// sums -(Tpp - 1) to Tpp - 1 for c = 0 and c * Tpp - (Tpp - 1) to c * Tpp for c < 0. The sums of
// From..To go back to positions less Start; where they pass the end of the 32-bit range the
// positions continue at its other end.
std::array<TTabIndex::TEntries, 2> TTabIndex::AtColumns(Int64 From, Int64 To, Integer Start,
                                                        Integer Tpp) const {
  const Int64 t = Tpp;
  const Int64 low = std::max(kMin, From > 0 ? From * t : From * t - (t - 1));
  const Int64 high = std::min(kMax, To >= 0 ? To * t + (t - 1) : To * t);
  if (low > high) return {};
  if (high - low >= kMax - kMin) return {TEntries{FEntries}, TEntries{}};  // every sum
  const Integer first = WrapSub(static_cast<Integer>(low), Start);
  const Integer last = WrapSub(static_cast<Integer>(high), Start);
  if (first <= last) return {Between(first, last), TEntries{}};
  return {Between(first, static_cast<Integer>(kMax)), Between(static_cast<Integer>(kMin), last)};
}

}  // namespace zirv
