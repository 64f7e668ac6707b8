// SPDX-License-Identifier: MIT
/// \class zirv::QtCanvas ZirvRuler/QtCanvas.h <ZirvRuler/QtCanvas.h>
/// \brief The platform canvas on a QImage.
///
/// Lines, rectangles and polygons follow the platform's rasterising rules (TRasterCanvas); this
/// backend only fills runs and blocks of pixels, straight into the image's scanlines, and draws
/// text. Every coordinate is a logical pixel; at a device pixel ratio other than 1 the geometry is
/// drawn at device resolution (TRasterCanvas::SetDeviceScale): a rectangle covers the device
/// pixels from floor(x * ratio) up to floor((x + 1) * ratio), a one-pixel line is round(ratio)
/// device pixels thick wherever it falls, and the markers' slanted edges step one device pixel at
/// a time instead of in blocks.
///
/// System colours come from a QPalette, resolved when a paint begins with a palette other than the
/// last one, so that the ruler follows the light or dark theme of the widget it is painted for.
/// Painting a ruler, the canvas also takes the ruler's black from the palette, and holds the
/// default tab ticks and the marker face to a visible strength (RulerColours, QtRulerRoles).
/// Text is drawn in the font the canvas asks for by name at its point size taken at 96 dpi
/// (7 points: 9 pixels), fully hinted, whatever the screen; each distinct text is rendered once as
/// a coverage mask and then blended. Numbers are put together from their digits, drawn once per
/// font and ratio (where that gives the very pixels Qt draws for the whole text), so that a scale
/// with a different number in every column costs what its pixels cost at every ratio.
#pragma once

#include <ZirvRuler/WidgetsExport.h>

#include <QFont>
#include <QImage>
#include <QPalette>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include <ZirvRuler/Raster.h>

namespace zirv {

class ZIRV_WIDGETS_EXPORT QtCanvas final : public zirv::TRasterCanvas {
 public:
  /// How the canvas reads the colours it is given. PlainColours: a plain colour is itself, a
  /// system colour its palette role. RulerColours: as the ruler's picture is shown on the palette
  /// (QtRulerRoles): plain black is the palette's text colour, the button face of a polygon is
  /// the marker face, and the ruler's default tab ticks take their own role.
  enum Colours { PlainColours, RulerColours };

  /// A canvas without a surface: begin() gives it one.
  QtCanvas();
  /// A canvas that paints on \a image with \a palette's colours at once, as begin() with
  /// PlainColours.
  QtCanvas(QImage& image, const QPalette& palette);
  ~QtCanvas() override;

  /// Paints on Image from now on, at the image's device pixel ratio, with the system colours of
  /// Palette as they are now, read as Colours says. An image in another format than Format_RGB32 or
  /// Format_ARGB32_Premultiplied is converted to the latter. The canvas writes through the image's
  /// pixel pointer: Image must outlive the paint and must not be copied or resized during it.
  /// Cached text stays valid as long as the font and the ratio stay the same.
  void begin(QImage& image, const QPalette& palette, Colours colours = PlainColours);
  /// Paints only columns Left..Right-1 (logical pixels) of the surface until the next begin().
  void clipColumns(int left, int right);
  /// From now until finish(), the clip's pixels show Background wherever the paint leaves them
  /// undrawn, as if they had been filled with it first; but each pixel that the paint covers is
  /// written by the paint alone. Every write on the surface tells the rows' covered runs, and a
  /// run that opens apart from what a row has is joined to it by filling the gap.
  void eraseUnder(QRgb background);
  /// Fills what the paint left undrawn since eraseUnder().
  void finish();

  /// The pixel value that Color names here: a plain colour (0x00BBGGRR) as it is, a system colour
  /// from the palette given to begin(), both as Colours says.
  QRgb rgb(zirv::TColor color) const;
  /// The same from Palette directly, for a caller without a canvas (the background erase, tests).
  static QRgb rgb(zirv::TColor color, const QPalette& palette, Colours colours = PlainColours);

  /// Ratio as the canvas paints at it: 1 for a ratio that is not a positive number, else held
  /// within 1/16 to 16.
  static qreal usableRatio(qreal ratio);

  /// The Qt font that stands for the canvas font as it is set now.
  QFont textFont() const;
  /// The height of a text cell: the font's ascent and descent, logical pixels.
  int textHeight() const;

  /// Draws \a Text with its text cell's top-left corner at (\a X, \a Y), in the canvas font and the
  /// font's colour.
  void TextOut(zirv::Integer X, zirv::Integer Y, std::string_view Text) override;
  /// The advance of \a Text in the canvas font, logical pixels.
  zirv::Integer TextWidth(std::string_view Text) override;
  /// Fills the rectangles with the brush, as FillRect() each, in one pass over the rows.
  void FillRects(std::span<const zirv::TRect> Rects) override;
  bool TakesMergedFills() const override {
    return true;
  }  ///< Always: FillRects() takes rectangles that touch.
  /// While the canvas erases under the paint, a layer drawn on two paints in a row with the same
  /// key, the canvas's own included (surface, ratio, palette, colours, background), is kept after
  /// the second and shown again for as long as the key stays; a paint of some columns shows those.
  /// A layer is kept only from a paint of the whole surface.
  bool BeginLayer(std::span<const std::int64_t> Key) override;
  /// Ends the layer BeginLayer() opened, keeping it when BeginLayer() said so.
  void EndLayer() override;
  /// Whether the last paint drew a layer that the canvas did not keep: the next paint of the whole
  /// surface with the same layer keeps it, where a paint of some columns cannot.
  bool wantsWholePaint() const;
  /// At whole ratios, once everything under it is drawn (a layer shown or kept first), a sprite
  /// drawn wholly inside the clip is kept as the device pixels it wrote, and shown moved for as
  /// long as the palette, the colours and the ratio stay. A sprite wholly outside the clip is
  /// passed over at any ratio.
  bool BeginSprite(zirv::Integer Id, const zirv::TRect& Bounds) override;
  /// Ends the sprite BeginSprite() opened, keeping its device pixels when they can be.
  void EndSprite() override;

 protected:
  void FillSpan(zirv::Integer Y, zirv::Integer X0, zirv::Integer X1, zirv::TColor Color) override;
  void FillBlock(zirv::Integer X0, zirv::Integer X1, zirv::Integer Y0, zirv::Integer Y1,
                 zirv::TColor Color) override;

 private:
  void FillStroke(zirv::Integer X0, zirv::Integer X1, zirv::Integer Y0, zirv::Integer Y1,
                  zirv::TColor Color, bool Across) override;

  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace zirv
