// SPDX-License-Identifier: MIT
#include "WebRoles.h"

#include <array>
#include <cstddef>

#include <ZirvRuler/NamedPalettes.h>

namespace zirv::web {

namespace {

// The comma that ends the first piece keeps "dark" and "shadow" apart once the two literals are
// joined.
constexpr char kRoleNames[] =
    "window,window-text,base,text,placeholder-text,button,button-text,light,midlight,mid,dark,"
    "shadow,highlight,highlighted-text,tooltip-base,tooltip-text";

constexpr std::size_t NameCount(const char* Names) {
  std::size_t count = 1;
  for (; *Names; ++Names)
    count += *Names == ',';
  return count;
}
// Checks only the count: a role added without a name stops the build, a wrong order does not.
static_assert(NameCount(kRoleNames) == zirv::kPaletteRoleCount);

// The names of the named palettes, a comma between two and a null at the end.
constexpr std::size_t kPaletteNamesSize = [] {
  // One extra char per name covers the commas and the null: "light,dark" takes 6 + 5 = 11.
  std::size_t size = 0;
  for (const zirv::TNamedPalette& p : zirv::kNamedPalettes)
    size += p.Name.size() + 1;
  return size;
}();
constexpr std::array<char, kPaletteNamesSize> kPaletteNames = [] {
  // Zero-filled, so the last char, which the loop leaves unwritten, ends the string.
  std::array<char, kPaletteNamesSize> names{};
  std::size_t at = 0;
  for (const zirv::TNamedPalette& p : zirv::kNamedPalettes) {
    if (at > 0) names[at++] = ',';
    for (const char c : p.Name)
      names[at++] = c;
  }
  return names;
}();
// Fails too if a palette's name itself holds a comma.
static_assert(NameCount(kPaletteNames.data()) == zirv::kNamedPalettes.size());

}  // namespace

const char* RoleNames() {
  return kRoleNames;
}

const char* PaletteNames() {
  return kPaletteNames.data();
}

// Points into the static table, so the caller must not free it.
const TPalette* NamedPalette(int Index) {
  if (Index < 0 || static_cast<std::size_t>(Index) >= zirv::kNamedPalettes.size()) return nullptr;
  return &zirv::kNamedPalettes[static_cast<std::size_t>(Index)].Colours;
}

}  // namespace zirv::web
