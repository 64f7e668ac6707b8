// SPDX-License-Identifier: MIT
/// \file
/// \brief A list of texts, each with an object slot, optionally kept in case-insensitive order.
#pragma once

#include <ZirvRuler/PlatformExport.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <ZirvRuler/SysUtils.h>

namespace zirv {

/// An index outside the list, or an operation the list's mode does not allow.
class ZIRV_PLATFORM_EXPORT EStringListError : public Exception {
 public:
  using Exception::Exception;
};

/// The object slot holds a plain number (a tab stop keeps its style there), never a reference.
using TObjectSlot = std::uintptr_t;

/// A list of texts, each with an object slot; in sorted mode kept in case-insensitive order without
/// duplicates. Every change counts in ChangeCount(), so that a reader can tell whether what it read
/// is still current.
class ZIRV_PLATFORM_EXPORT TStringList {
 public:
  TStringList() = default;
  /// A copy of the entries, the mode and the change count.
  TStringList(const TStringList&) = default;
  /// Takes Source's entries and mode; this list's change count goes on from its own value.
  TStringList& operator=(const TStringList& Source);

  /// The number of entries.
  Integer Count() const { return static_cast<Integer>(FItems.size()); }

  /// The readers are inline: painting and hit-testing read every entry on every paint and press.
  const std::string& Get(Integer Index) const {
    CheckIndex(Index);
    return FItems[static_cast<std::size_t>(Index)].Text;
  }
  const std::string& operator[](Integer Index) const { return Get(Index); }  ///< Get(Index).
  /// Replaces the text in place: the entry keeps its slot and its index. Refused in sorted mode.
  void Put(Integer Index, std::string_view S);

  /// The slot of entry \a Index; an index out of range raises EStringListError.
  TObjectSlot GetObject(Integer Index) const {
    CheckIndex(Index);
    return FItems[static_cast<std::size_t>(Index)].Object;
  }
  /// Sets the slot of entry \a Index; an index out of range raises EStringListError.
  void PutObject(Integer Index, TObjectSlot Object);

  /// Sorted mode off: appends. On: inserts at the ordered place, or adds nothing when an entry with
  /// the same text (ignoring case) is present. Returns the entry's index (the present one's if so).
  Integer AddObject(std::string_view S, TObjectSlot Object);
  Integer Add(std::string_view S) { return AddObject(S, 0); }  ///< AddObject(S, 0).

  /// Removes entry \a Index; an index out of range raises EStringListError.
  void Delete(Integer Index);
  /// Removes the entries at Indexes, given in ascending order, in one pass over the list: what
  /// Delete does for each of them from the last one down. An index out of range or out of order
  /// is refused before anything changes.
  void Delete(std::span<const Integer> Indexes);
  /// Removes Number entries from Index on, as Delete(Index) Number times does; a range that does
  /// not lie inside the list is refused before anything changes.
  void DeleteRange(Integer Index, Integer Number);
  /// Removes all entries; sorted mode keeps its state.
  void Clear();
  /// Takes over Source's entries in its order, each added as by AddObject in this list's mode.
  void Assign(const TStringList& Source);

  bool Sorted() const { return FSorted; }  ///< Whether the list keeps its entries in order.
  /// Switching on sorts the entries; switching off leaves them where they are.
  void SetSorted(bool Value);

  /// Index of the entry whose text equals S ignoring case, or -1.
  Integer IndexOf(std::string_view S) const;

  /// Case-insensitive three-way comparison: the list's order.
  static int CompareText(std::string_view A, std::string_view B);

  /// Goes up by at least one with every call that changes an entry or may have moved one, and
  /// never goes down: a reader that keeps something worked out from the entries compares it to
  /// know whether that still holds. Switching the sorted mode when no entry moves (off, or on
  /// over entries in order, as after a gesture that dragged no tab within the list) counts
  /// nothing: what the entries say is the same.
  std::uint64_t ChangeCount() const { return FChangeCount; }

 private:
  struct TItem {
    std::string Text;
    TObjectSlot Object = 0;
  };

  void CheckIndex(Integer Index) const {
    if (Index < 0 || Index >= Count()) [[unlikely]]
      IndexError(Index);
  }
  [[noreturn]] static void IndexError(Integer Index);
  /// Binary search in sorted mode: true when found, Index the match or the insertion point.
  bool Find(std::string_view S, std::size_t& Index) const;

  /// What is known of the order while sorted mode is off, so that switching it on again after an
  /// edit gesture (one entry moved, some deleted) places the one entry out of order and nothing
  /// else. In sorted mode the entries are always in order.
  enum class TOrder : std::uint8_t { InOrder, OneOut, Unknown };
  bool InOrderAt(std::size_t Index) const;
  void Changed(std::size_t Index);  ///< the text of Index is new
  void SortAll();
  void StableSort();
  void PlaceOneOut(std::size_t Index);

  std::vector<TItem> FItems;
  bool FSorted = false;
  TOrder FOrder = TOrder::InOrder;
  std::size_t FOut = 0;  ///< the entry out of order when FOrder is OneOut
  std::uint64_t FChangeCount = 0;
};

}  // namespace zirv
