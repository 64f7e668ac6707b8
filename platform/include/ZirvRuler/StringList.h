// A list of texts, each with an object slot, optionally kept in case-insensitive order.
#pragma once

#include <ZirvRuler/CoreExport.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <ZirvRuler/SysUtils.h>

namespace zirv {

// An index outside the list, or an operation the list's mode does not allow.
class ZIRV_CORE_EXPORT EStringListError : public Exception {
 public:
  using Exception::Exception;
};

// The object slot holds a plain number (a tab stop keeps its style there), never a reference.
using TObjectSlot = std::uintptr_t;

class ZIRV_CORE_EXPORT TStringList {
 public:
  TStringList() = default;
  TStringList(const TStringList&) = default;
  TStringList& operator=(const TStringList&) = default;

  Integer Count() const { return static_cast<Integer>(FItems.size()); }

  // The readers are inline: painting and hit-testing read every entry on every paint and press.
  const std::string& Get(Integer Index) const {
    CheckIndex(Index);
    return FItems[static_cast<std::size_t>(Index)].Text;
  }
  const std::string& operator[](Integer Index) const { return Get(Index); }
  // Replaces the text in place: the entry keeps its slot and its index. Refused in sorted mode.
  void Put(Integer Index, std::string_view S);

  TObjectSlot GetObject(Integer Index) const {
    CheckIndex(Index);
    return FItems[static_cast<std::size_t>(Index)].Object;
  }
  void PutObject(Integer Index, TObjectSlot Object);

  // Sorted mode off: appends. On: inserts at the ordered place, or adds nothing when an entry with
  // the same text (ignoring case) is present. Returns the entry's index (the present one's if so).
  Integer AddObject(std::string_view S, TObjectSlot Object);
  Integer Add(std::string_view S) { return AddObject(S, 0); }

  void Delete(Integer Index);
  // Removes all entries; sorted mode keeps its state.
  void Clear() { FItems.clear(); }
  // Takes over Source's entries in its order, each added as by AddObject in this list's mode.
  void Assign(const TStringList& Source);

  bool Sorted() const { return FSorted; }
  // Switching on sorts the entries; switching off leaves them where they are.
  void SetSorted(bool Value);

  // Index of the entry whose text equals S ignoring case, or -1.
  Integer IndexOf(std::string_view S) const;

  // Case-insensitive three-way comparison: the list's order.
  static int CompareText(std::string_view A, std::string_view B);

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
  // Binary search in sorted mode: true when found, Index the match or the insertion point.
  bool Find(std::string_view S, std::size_t& Index) const;

  std::vector<TItem> FItems;
  bool FSorted = false;
};

}  // namespace zirv
