// SPDX-License-Identifier: MIT
/// \file
/// \brief A desktop palette's colour roles, the system colour each one plays, how a translucent
/// colour shows on its ground, and how far two colours stand apart.
///
/// A toolkit hands its theme over as one colour per role (TRolePalette); a canvas reads the
/// platform's system colours from it (SystemColour()), and whatever has to stay visible measures
/// its colours with Contrast().
#pragma once

#include <ZirvRuler/PlatformExport.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include <ZirvRuler/Graphics.h>

namespace zirv {

/// A colour with its opacity: 0xAABBGGRR, red in the low byte as in TColor (and as an ImageData
/// pixel read as a little-endian word); alpha 0xFF is opaque.
using TRgba = std::uint32_t;

/// The colour roles of a desktop palette, in the order a TRolePalette holds them.
enum TPaletteRole : std::uint8_t {
  prWindow,           ///< the background of windows
  prWindowText,       ///< text on the window colour
  prBase,             ///< the background of text entry: the ruler's strip
  prText,             ///< text on the base colour
  prPlaceholderText,  ///< subdued text, often the text colour at half opacity
  prButton,           ///< a button's face
  prButtonText,       ///< text on the button face
  prLight,            ///< the lightest shade of the 3-D set
  prMidlight,         ///< between the button face and the light shade
  prMid,              ///< between the button face and the dark shade
  prDark,             ///< the 3-D shadow
  prShadow,           ///< the darkest shade, the 3-D dark shadow
  prHighlight,        ///< the background of selected items
  prHighlightedText,  ///< text on the highlight
  prToolTipBase,      ///< the background of tool tips
  prToolTipText,      ///< text on the tool tip background
};
/// How many roles a palette has.
inline constexpr std::size_t kPaletteRoleCount = 16;

/// One colour per role, at the index of its TPaletteRole.
using TRolePalette = std::array<TRgba, kPaletteRoleCount>;

/// \a Colour with full opacity.
constexpr TRgba Opaque(TRgba Colour) {
  return Colour | 0xFF000000u;
}

/// The colour written \#rrggbb as \a Rrggbb (0xRRGGBB, red in the high byte, as in CSS and
/// in a theme's files), with the opacity \a Alpha (0xFF opaque).
constexpr TRgba FromRgb(std::uint32_t Rrggbb, std::uint8_t Alpha = 0xFF) {
  return static_cast<TRgba>(Alpha) << 24 | (Rrggbb & 0xFFu) << 16 | (Rrggbb & 0xFF00u) |
         (Rrggbb >> 16 & 0xFFu);
}

/// The opaque colour \a Colour shows where it is drawn on the opaque \a Ground: each channel
/// blended by its opacity, rounded to the nearest; an opaque colour is itself.
ZIRV_PLATFORM_EXPORT TRgba ShownOn(TRgba Colour, TRgba Ground);

/// \a Over drawn with coverage \a A (0 to 255) on \a Under: each of the four bytes blended and
/// rounded as raster engines blend a glyph's edge, ((v + v / 256) / 256 for v = over * a + under *
/// (255 - a) + 128), so that every canvas gives a text's edges the same pixels. The byte order does
/// not matter; on opaque colours the result is opaque, on premultiplied ones it is premultiplied.
constexpr std::uint32_t BlendCoverage(std::uint32_t Over, std::uint32_t Under, std::uint32_t A) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t v =
        ((Over >> shift) & 0xFF) * A + ((Under >> shift) & 0xFF) * (255 - A) + 128;
    out |= ((v + (v >> 8)) >> 8) << shift;
  }
  return out;
}

/// The colour \a Role of \a Palette shows on \a Ground (ShownOn()).
ZIRV_PLATFORM_EXPORT TRgba RoleColour(const TRolePalette& Palette, TPaletteRole Role, TRgba Ground);

/// The contrast ratio of two opaque colours by the WCAG 2 formula, from 1 (the same luminance)
/// to 21 (black on white); the order of the two does not matter.
ZIRV_PLATFORM_EXPORT double Contrast(TRgba A, TRgba B);

/// The role that plays the part of the platform's system colour number \a Index (clBtnFace: 15,
/// the button face) in a palette; a number the platform does not know reads as the button face.
ZIRV_PLATFORM_EXPORT TPaletteRole RoleOfSystemColor(int Index);

/// What \a Color stands for on \a Palette: a system colour its role's colour, opaque; a plain
/// colour itself.
ZIRV_PLATFORM_EXPORT TRgba SystemColour(const TRolePalette& Palette, TColor Color);

}  // namespace zirv
