// SPDX-License-Identifier: MIT
/// \file
/// \brief Which roles of a desktop palette the ruler's picture is drawn in, and the colours that
/// gives it.
///
/// The ruler names its colours as the platform does: plain black for the ink (frame, ticks,
/// numbers, tab glyphs, marker outlines), the button face, shadow and highlight for the 3-D parts,
/// the window colour for the strip. On the light theme the classic picture was made for, black ink
/// is what the palette's text colour is there; on any other theme plain black may vanish. So the
/// ruler's ink is the palette's text colour (the colour drawn on the base, the strip's colour), and
/// two roles that carry meaning are held to the strength they have on the default light palette:
/// the default tab ticks and the marker face. The bevels are decoration and stay as the theme
/// gives.
#pragma once

#include <ZirvRuler/CoreExport.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include <ZirvRuler/Graphics.h>
#include <ZirvRuler/Palette.h>

namespace zirv {

/// The palette roles the ruler's ink, default tab ticks and marker face are drawn in: the usual
/// roles, or stronger ones of the same palette where a theme makes them too faint.
struct ZIRV_CORE_EXPORT TRulerRoles {
  /// The colour of the ruler's black: frame lines, scale ticks, numbers, tab glyphs, outlines.
  TPaletteRole Ink = prText;
  /// The default tab ticks under the strip, on the button face.
  TPaletteRole DefaultTabTicks = prDark;
  /// The face of the indent markers.
  TPaletteRole MarkerFace = prButton;

  /// The roles for \a Palette: the usual ones unless a safeguard steps in.
  static TRulerRoles Of(const TRolePalette& Palette);

  /// What the default light palette gives, that the safeguards hold the others to: the default
  /// tab ticks (button shadow 9f9f9f on button face efefef) stand about 2.3:1 from their ground.
  static double DefaultTickContrast();
  /// The marker face (button face efefef) on the strip (base white), about 1.15:1.
  static double DefaultFaceContrast();
};

/// The colours the ruler's picture takes on a palette: every colour it paints in, resolved.
struct ZIRV_CORE_EXPORT TRulerColours {
  /// Each of the platform's system colours as its role on the palette, opaque.
  std::array<TRgba, 32> System{};
  TRgba Ink = 0xFF000000u;  ///< the ruler's black
  TRgba MarkerFace = 0;     ///< the only button face the ruler paints: its markers'
  /// The default tab ticks as they show on the button face, where they stand.
  TRgba DefaultTabTicks = 0;

  /// The colours for \a Palette, from the roles TRulerRoles::Of() chooses.
  static TRulerColours Of(const TRolePalette& Palette);

  /// The colour the ruler means by \a Color: plain black is the ink, the button face the marker
  /// face (the background is System[15]), any other system colour its role, a plain colour itself.
  /// A system colour past the platform's 32 reads as the background's button face, System[15].
  TRgba Rgba(TColor Color) const {
    if (Color == clBlack) return Ink;
    if (Color == clBtnFace) return MarkerFace;
    if (!IsSystemColor(Color)) return Opaque(Color);
    const auto index = static_cast<std::size_t>(SystemColorIndex(Color));
    return index < System.size() ? System[index] : System[15];
  }

  /// Whether the ink keeps its pixels at \a Ratio against the decoration drawn after it: at a
  /// ratio that is not whole (1.5), two logical pixels share three device ones, and a line
  /// round(ratio) device pixels thick reaches into its neighbour's row; when that neighbour is ink
  /// (the bottom line under the edge's shadow, a marker's outline beside its bevel), the line gives
  /// up the pixels it would take from it. At whole ratios every line fills exactly its logical
  /// pixels' device ones.
  static bool GuardsInk(double Ratio);
};

/// The ruler draws its default tab ticks, and nothing else, as lines of the button shadow from
/// row 18 down to, not including, row 21: the first row.
inline constexpr Integer kDefaultTabTickTop = 18;
/// The row below the default tab ticks.
inline constexpr Integer kDefaultTabTickBottom = 21;

/// Whether a fill of \a Color over rows \a Top to \a Bottom (bottom exclusive) is a default tab
/// tick, when the ticks' rows are \a TickTop to \a TickBottom: kDefaultTabTickTop and
/// kDefaultTabTickBottom in logical pixels, their device rows at other ratios.
constexpr bool IsDefaultTabTick(TColor Color, std::int64_t Top, std::int64_t Bottom,
                                std::int64_t TickTop = kDefaultTabTickTop,
                                std::int64_t TickBottom = kDefaultTabTickBottom) {
  return Color == clBtnShadow && Top == TickTop && Bottom == TickBottom;
}

}  // namespace zirv
