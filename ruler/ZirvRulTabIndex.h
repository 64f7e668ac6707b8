// SPDX-License-Identifier: MIT
// The tab list's positions read once into numbers, sorted by position: what the press, the
// releases and the paint search instead of reading every entry's text again.
//
// The list belongs to the host as much as to the ruler (TabList hands it out), so the index
// compares the list's change count before every use and reads the list again when it moved.
// Edits of the ruler's own that it can describe (a style written, one tab dragged) keep the index
// in step without a new reading.
//
// Reading stops at the first entry that is not a hexadecimal number: the index holds the entries
// before it, in which a walk in list order would have found what it looked for before it failed.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <ZirvRuler/StringList.h>

namespace zirv {

struct TTabIndexEntry {
  Integer Position;  // twips
  Integer Index;     // in the list
  friend constexpr bool operator<(const TTabIndexEntry& A, const TTabIndexEntry& B) {
    return A.Position != B.Position ? A.Position < B.Position : A.Index < B.Index;
  }
};

class TTabIndex {
 public:
  using TEntry = TTabIndexEntry;
  using TEntries = std::span<const TEntry>;

  // Brings the index in step with List: read again when the list changed since it was last read
  // or followed.
  void Update(const TStringList& List);
  bool Current(const TStringList& List) const {
    return FValid && FChangeCount == List.ChangeCount();
  }
  // After an edit of the ruler's own, made while the index was current, that moved no position and
  // no entry (a style written).
  void Follow(const TStringList& List);
  // After an edit of the ruler's own, made while the index was current, that gave the entry Index
  // the position To instead of From and moved no entry (a dragged tab). The index puts it in its
  // new place when it is next used, so that a drag step costs nothing here.
  void Moved(const TStringList& List, Integer Index, Integer From, Integer To);

  // After the ruler deleted the entries at Indexes (ascending) while the index was current and
  // every entry read: the others keep their positions and move down in the list.
  void Deleted(const TStringList& List, std::span<const Integer> Indexes);
  // The same for a run of entries that lie side by side in the list, First and on, and in the
  // index, Entries (a part of what Below, Above or Between gave): the index closes the gap and
  // renumbers the others in one pass, without working out where each entry goes.
  void DeletedRun(const TStringList& List, Integer First, TEntries Entries);
  // The same for the one entry Index at Position (a tab dragged off the ruler), also while that
  // entry's move is still to be placed.
  void DeletedOne(const TStringList& List, Integer Index, Integer Position);

  // The first entry that does not read as a position, or the list's count when all do.
  Integer FirstUnreadable() const { return FFirstUnreadable; }
  bool Complete(const TStringList& List) const { return FFirstUnreadable == List.Count(); }

  // The entries before FirstUnreadable with their positions, by position and then list index.
  TEntries All() const { return FEntries; }
  TEntries Below(Integer Bound) const;  // position < Bound
  TEntries Above(Integer Bound) const;  // position > Bound
  TEntries Between(Integer Low, Integer High) const;
  // The entries whose column, (position + Start) div Tpp in the list's wrapping arithmetic, lies
  // in From..To: wrapping makes them up to two runs of the index.
  std::array<TEntries, 2> AtColumns(std::int64_t From, std::int64_t To, Integer Start,
                                    Integer Tpp) const;

  // Room for the list indexes or entries a caller collects from the runs above, kept between uses
  // so that neither a paint nor a release allocates once it has grown.
  std::vector<Integer>& Indexes() { return FIndexes; }
  std::vector<TEntry>& Visible() { return FVisible; }

 private:
  void Read(const TStringList& List);
  void PlaceMoved();
  // Whether the index held every entry of List before Deleted entries went.
  bool HeldAllBefore(const TStringList& List, std::size_t Deleted) const;
  void EraseRun(std::size_t At, Integer First, std::size_t Count);

  std::vector<TEntry> FEntries;
  std::vector<TEntry> FMerge;
  std::vector<Integer> FIndexes;
  std::vector<TEntry> FVisible;
  std::vector<Integer> FRenumber;
  std::uint64_t FChangeCount = 0;
  bool FValid = false;
  Integer FFirstUnreadable = 0;
  // A dragged tab whose entry still stands at its old position.
  bool FMoved = false;
  TEntry FMovedFrom{};
  Integer FMovedTo = 0;
};

}  // namespace zirv
