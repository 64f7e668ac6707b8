// SPDX-License-Identifier: MIT
#include "QtPalette.h"

#include <QColor>
#include <array>
#include <cstddef>

namespace zirv::qt {

namespace {

// In the order of zirv::TPaletteRole.
constexpr std::array<QPalette::ColorRole, zirv::kPaletteRoleCount> kQtRoles = {
    QPalette::Window,
    QPalette::WindowText,
    QPalette::Base,
    QPalette::Text,
    QPalette::PlaceholderText,
    QPalette::Button,
    QPalette::ButtonText,
    QPalette::Light,
    QPalette::Midlight,
    QPalette::Mid,
    QPalette::Dark,
    QPalette::Shadow,
    QPalette::Highlight,
    QPalette::HighlightedText,
    QPalette::ToolTipBase,
    QPalette::ToolTipText,
};
static_assert(kQtRoles[zirv::prToolTipText] == QPalette::ToolTipText);

}  // namespace

QPalette::ColorRole qtRole(zirv::TPaletteRole role) {
  return kQtRoles[role];
}

zirv::TRolePalette rolePalette(const QPalette& palette) {
  zirv::TRolePalette roles{};
  for (std::size_t i = 0; i < roles.size(); ++i)
    roles[i] = toRgba(palette.color(QPalette::Active, kQtRoles[i]).rgba());
  return roles;
}

}  // namespace zirv::qt
