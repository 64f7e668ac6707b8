// SPDX-License-Identifier: MIT
// The colour roles the element's picture is drawn in, as a desktop palette names them, and the
// choices the ruler makes among them so that its ink, its default tab ticks and its marker face
// stay visible on any theme.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zirv::web {

// The order of the roles in a palette handed to the module. RoleNames() gives their CSS names.
enum TRole : std::uint8_t {
  rlWindow,
  rlWindowText,
  rlBase,
  rlText,
  rlPlaceholderText,
  rlButton,
  rlButtonText,
  rlLight,
  rlMidlight,
  rlMid,
  rlDark,
  rlShadow,
  rlHighlight,
  rlHighlightedText,
  rlToolTipBase,
  rlToolTipText,
  kRoleCount
};

// 0xAABBGGRR: the byte order of an ImageData pixel read as a little-endian word.
using TRgba = std::uint32_t;
using TPalette = std::array<TRgba, kRoleCount>;

// "window,window-text,base,...": the names of the roles in order, for the CSS custom properties
// --zirv-ruler-NAME.
const char* RoleNames();

// The colour Role shows where it is drawn on Ground (opaque): a translucent role blended over it.
TRgba RoleColour(const TPalette& Palette, TRole Role, TRgba Ground);
// The WCAG 2 contrast ratio of two opaque colours, 1 to 21.
double Contrast(TRgba A, TRgba B);

// Which roles the ruler's picture takes on Palette.
struct TRulerRoles {
  TRole Ink = rlText;              // the ruler's black: frame, ticks, numbers, glyphs, outlines
  TRole DefaultTabTicks = rlDark;  // the default tab ticks on the button face
  TRole MarkerFace = rlButton;     // the indent markers' face
  static TRulerRoles Of(const TPalette& Palette);
};

// The platform's system colour Index as the role that plays its part in a palette.
TRole RoleOfSystemColor(int Index);

}  // namespace zirv::web
