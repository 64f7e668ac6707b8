// SPDX-License-Identifier: MIT
// A QPalette as the toolkit-neutral role palette the platform and the ruler choose colours from,
// and the colours and roles they choose, back in Qt's terms. Private to the library and to the
// tools that build its contrast measure in.
#pragma once

#include <QPalette>
#include <QRgb>
#include <array>

#include <ZirvRuler/Palette.h>

namespace zirv::qt {

// QRgb is 0xAARRGGBB, TRgba 0xAABBGGRR: red and blue change places, both ways.
constexpr zirv::TRgba toRgba(QRgb rgb) {
  return (rgb & 0xFF00FF00u) | ((rgb >> 16) & 0xFFu) | ((rgb & 0xFFu) << 16);
}
constexpr QRgb toQRgb(zirv::TRgba rgba) {
  return toRgba(rgba);
}

// The Qt role of each neutral one, in the order of zirv::TPaletteRole.
inline constexpr std::array<QPalette::ColorRole, zirv::kPaletteRoleCount> kQtRoles = {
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

constexpr QPalette::ColorRole qtRole(zirv::TPaletteRole role) {
  return kQtRoles[role];
}

// The colours of Palette's active group, one per neutral role, with their opacity.
zirv::TRolePalette rolePalette(const QPalette& palette);

}  // namespace zirv::qt
