// SPDX-License-Identifier: MIT
#include "WebRoles.h"

#include <cstddef>

namespace zirv::web {

namespace {

constexpr char kRoleNames[] =
    "window,window-text,base,text,placeholder-text,button,button-text,light,midlight,mid,dark,"
    "shadow,highlight,highlighted-text,tooltip-base,tooltip-text";

constexpr std::size_t NameCount(const char* Names) {
  std::size_t count = 1;
  for (; *Names; ++Names)
    count += *Names == ',';
  return count;
}
static_assert(NameCount(kRoleNames) == zirv::kPaletteRoleCount);

}  // namespace

const char* RoleNames() {
  return kRoleNames;
}

}  // namespace zirv::web
