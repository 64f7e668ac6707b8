// SPDX-License-Identifier: MIT
/// \file
/// \brief Which roles of a Qt palette the ruler's picture is drawn in.
///
/// The core names its colours as the platform does: plain black for the ink (frame, ticks, numbers,
/// tab glyphs, marker outlines), the button face, shadow and highlight for the 3-D parts, the
/// window colour for the strip. On the light system theme the classic picture was made for, black
/// ink is what Qt's text colour is there; on any other theme plain black may vanish. So the ruler's
/// ink is the palette's text colour (QPalette::Text, the colour Qt draws on Base, the strip's
/// colour), and two roles that carry meaning are held to the strength they have on the default
/// light palette: the default tab ticks and the marker face. The bevels are decoration and stay as
/// the theme gives.
#pragma once

#include <ZirvRuler/WidgetsExport.h>

#include <QPalette>
#include <QRgb>

namespace zirv {

/// The palette roles the ruler's ink, default tab ticks and marker face are drawn in, for a
/// palette: the usual roles, or stronger ones of the same palette where a theme makes them too
/// faint.
struct ZIRV_WIDGETS_EXPORT QtRulerRoles {
  /// The colour of the ruler's black: frame lines, scale ticks, numbers, tab glyphs, outlines.
  QPalette::ColorRole ink = QPalette::Text;
  /// The default tab ticks under the strip, on the button face.
  QPalette::ColorRole defaultTabTicks = QPalette::Dark;
  /// The face of the indent markers.
  QPalette::ColorRole markerFace = QPalette::Button;

  /// The roles for Palette (its active group): the usual ones unless a safeguard steps in.
  static QtRulerRoles of(const QPalette& palette);

  /// What the default light palette gives, that the safeguards hold the others to: the default
  /// tab ticks (button shadow on button face) stand about 2.3:1 from their ground, the marker face
  /// about 1.15:1 from the strip.
  static double defaultTickContrast();  ///< The default tab ticks on the button face, about 2.3:1.
  static double defaultFaceContrast();  ///< The marker face on the strip, about 1.15:1.
};

}  // namespace zirv
