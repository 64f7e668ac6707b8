#include <ZirvRuler/StringList.h>

#include <algorithm>

namespace zirv {

namespace {

char Fold(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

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

void TStringList::Put(Integer Index, std::string_view S) {
  if (FSorted) throw EStringListError("Operation not allowed on sorted list");
  CheckIndex(Index);
  FItems[static_cast<std::size_t>(Index)].Text.assign(S);
}

void TStringList::PutObject(Integer Index, TObjectSlot Object) {
  CheckIndex(Index);
  FItems[static_cast<std::size_t>(Index)].Object = Object;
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
    return Count() - 1;
  }
  std::size_t index = 0;
  if (!Find(S, index))
    FItems.insert(FItems.begin() + static_cast<std::ptrdiff_t>(index),
                  TItem{std::string(S), Object});
  return static_cast<Integer>(index);
}

void TStringList::Delete(Integer Index) {
  CheckIndex(Index);
  FItems.erase(FItems.begin() + Index);
}

void TStringList::Assign(const TStringList& Source) {
  if (&Source == this) return;
  FItems.clear();
  if (!FSorted) {
    FItems = Source.FItems;
    return;
  }
  for (const TItem& item : Source.FItems)
    AddObject(item.Text, item.Object);
}

// The list is switched back on after every edit gesture, when at most a few entries are out of
// place: an insertion sort puts each into the ordered part before it without allocating, in one
// pass when nothing moved. Equal texts keep their order.
void TStringList::SetSorted(bool Value) {
  if (Value && !FSorted) {
    const auto less = [](const TItem& a, const TItem& b) {
      return CompareText(a.Text, b.Text) < 0;
    };
    for (auto it = FItems.begin(); it != FItems.end(); ++it) {
      if (it == FItems.begin() || !less(*it, *(it - 1))) continue;
      std::rotate(std::upper_bound(FItems.begin(), it, *it, less), it, it + 1);
    }
  }
  FSorted = Value;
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
