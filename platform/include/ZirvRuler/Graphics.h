// SPDX-License-Identifier: MIT
/// \file
/// \brief Colours and the drawing surface a control paints on.
#pragma once

#include <ZirvRuler/PlatformExport.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <ZirvRuler/Types.h>

namespace zirv {

/// 0x00BBGGRR for a plain colour; with the top bit set, the low byte names a system colour, which
/// the canvas resolves (on Qt, from the widget's palette) so that the control follows the theme.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x00000000;       ///< plain black: the ruler's ink
inline constexpr TColor clWhite = 0x00FFFFFF;       ///< plain white
inline constexpr TColor clWindowText = 0x80000008;  ///< the system colour of text in windows
/// The system colour of a window's background: the strip.
inline constexpr TColor clWindow = 0x80000005;
inline constexpr TColor clBtnFace = 0x8000000F;       ///< the system colour of a button's face
inline constexpr TColor clBtnShadow = 0x80000010;     ///< the system colour of a 3-D shadow
inline constexpr TColor clBtnHighlight = 0x80000014;  ///< the system colour of a 3-D highlight

/// Whether \a Color names a system colour rather than a plain one.
constexpr bool IsSystemColor(TColor Color) {
  return (Color & 0x80000000u) != 0;
}
/// The system colour's number (clBtnFace: 15), for a colour IsSystemColor() holds for.
constexpr int SystemColorIndex(TColor Color) {
  return static_cast<int>(Color & 0xFFu);
}

/// Whether the pen draws (psSolid) or not (psClear, a polygon then is only filled).
enum TPenStyle : std::uint8_t { psSolid, psClear };

/// How lines and outlines are drawn.
struct TPen {
  TPenStyle Style = psSolid;  ///< drawn or not
  TColor Color = clBlack;     ///< the lines' colour
};

/// How rectangles, polygons and text cells are filled.
struct TBrush {
  TColor Color = clWhite;  ///< the fill colour
};

/// The font text is drawn in.
struct TFont {
  std::string Name = "Arial";   ///< the family
  Integer Size = 8;             ///< points
  TColor Color = clWindowText;  ///< the glyphs' colour
};

/// The canvas a control paints on. Lines are one pixel wide and exclude their end point; a polygon
/// is filled with the brush, then outlined with the pen; text stands on a cell of the brush colour.
class ZIRV_PLATFORM_EXPORT TCanvas {
 public:
  TCanvas() = default;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;
  virtual ~TCanvas() = default;

  TPen Pen;      ///< for MoveTo, LineTo and polygon outlines
  TBrush Brush;  ///< for FillRect, FillRects, polygon fills and text cells
  TFont Font;    ///< for TextOut and TextWidth

  /// Columns Left..Right-1, rows Top..Bottom-1, in the brush colour.
  virtual void FillRect(const TRect& R) = 0;
  /// Moves the pen to (\a X, \a Y) without drawing.
  virtual void MoveTo(Integer X, Integer Y) = 0;
  /// From the pen position up to, not including, (X, Y); the pen then stands on (X, Y).
  virtual void LineTo(Integer X, Integer Y) = 0;
  /// Fills the polygon of \a Points with the brush, then outlines it with the pen.
  virtual void Polygon(std::span<const TPoint> Points) = 0;
  /// The top-left corner of the text cell at (X, Y).
  virtual void TextOut(Integer X, Integer Y, std::string_view Text) = 0;
  /// The advance of \a Text in the font, pixels.
  virtual Integer TextWidth(std::string_view Text) = 0;

  /// Each of Rects in the brush colour, first to last: the pixels of FillRect on each, and here
  /// those very calls. A backend that only keeps pixels may fill them faster together.
  virtual void FillRects(std::span<const TRect> Rects);
  /// Whether only the pixels matter here, not the calls that made them: then a caller may hand
  /// over the union of many same-coloured rectangles as fewer, larger ones. A canvas that
  /// records calls keeps the default.
  virtual bool TakesMergedFills() const { return false; }

  /// A layer is a part of the picture that a control draws the same way for as long as Key
  /// stays the same (Key holds everything its drawing reads; the canvas adds its own surface,
  /// colours and font). A canvas that keeps layers shows the one it kept for an equal key and
  /// returns true: the control then draws nothing of it. Otherwise the control draws the layer
  /// and calls EndLayer, which lets the canvas keep it. The plain canvas keeps none.
  virtual bool BeginLayer(std::span<const std::int64_t> Key);
  /// Ends the layer that BeginLayer() let the control draw.
  virtual void EndLayer() {}

  /// A sprite is a small part of the picture that a control draws the same way wherever it
  /// stands, all of it inside Bounds: drawn elsewhere it is the same pixels moved. Id tells one
  /// sprite from another. A canvas that keeps sprites shows the one it kept for Id moved to Bounds
  /// and returns true: the control then draws nothing of it, and sets the pen and brush afresh
  /// for what it draws next. A canvas may also return true for a sprite of which it would show no
  /// pixel. Otherwise the control draws it and calls EndSprite. The plain canvas keeps none.
  virtual bool BeginSprite(Integer Id, const TRect& Bounds);
  /// Ends the sprite that BeginSprite() let the control draw.
  virtual void EndSprite() {}
};

}  // namespace zirv
