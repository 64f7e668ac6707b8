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
#include <QFontMetrics>
#include <QImage>
#include <QPalette>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <ZirvRuler/Raster.h>

namespace zirv {

namespace qt {
class CanvasLayer;
}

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
  bool wantsWholePaint() const { return !m_lastKey.empty(); }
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
  /// One text as the font draws it: its advance and, once drawn, its glyphs' coverage, trimmed
  /// to the pixels that have any, placed relative to the top-left corner of the text cell.
  struct TextImage {
    int width = 0;  ///< logical pixels
    bool rendered = false;
    int left = 0;  ///< device pixels
    int top = 0;
    int columns = 0;
    int rows = 0;
    std::vector<std::uint8_t> coverage;
    /// The whole cell at a whole ratio, glyphs in Ink on Paper.
    bool stamped = false;
    QRgb stampPaper = 0;
    QRgb stampInk = 0;
    std::vector<QRgb> stamp;
  };
  struct PlacedDigits;
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  void FillStroke(zirv::Integer X0, zirv::Integer X1, zirv::Integer Y0, zirv::Integer Y1,
                  zirv::TColor Color, bool Across) override;
  void guardedStroke(zirv::Integer X0, zirv::Integer X1, zirv::Integer Y0, zirv::Integer Y1,
                     QRgb color);
  void fillCell(const zirv::TRect& cell);
  /// Device pixels left..right-1 of rows top..bottom-1, on the image.
  void fillDevice(std::int64_t left, std::int64_t right, std::int64_t top, std::int64_t bottom,
                  QRgb color);
  void syncFont();
  bool fontIsCurrent() const;
  static QFont fontFor(const std::string& name, zirv::Integer size);
  /// Numbers are put together from the ten digits' cells where that gives the very pixels of the
  /// whole text (tested once per font and ratio): then a number costs a copy of its cells, however
  /// many different numbers a scale shows, and nothing of it is cached.
  bool composesDigits();
  void checkDigits();
  // At a ratio that is not whole a glyph's pixels depend on where in its text it stands: each
  // digit is drawn once at each place of a number, and a number's coverage is composed of them as
  // the font's renderer composes it, where that gives the very coverage of the whole text
  // (tested once per font and ratio on every pair of digits at every place).
  void checkPlacedDigits();
  TextImage& composeNumber(std::string_view text);
  void drawText(TextImage& image, zirv::Integer X, zirv::Integer Y, std::string_view text);
  void loadFont();
  void forgetTexts();
  TextImage& textImage(std::string_view text);
  // Offset: logical pixels right of the cell's origin, where the text starts.
  void render(TextImage& image, std::string_view text, int offset = 0) const;
  bool stampable(const TextImage& image, const zirv::TRect& cell) const;
  const QRgb* prepareStamp(TextImage& image, QRgb paper, QRgb ink);
  void stamp(TextImage& image, const zirv::TRect& cell, QRgb paper, QRgb ink);
  bool stampDigits(zirv::Integer X, zirv::Integer Y, std::string_view text);
  void blend(const TextImage& image, std::int64_t left, std::int64_t top, QRgb color, QRgb paper);
  void inkCell(const TextImage& image, const zirv::TRect& cell, QRgb paper, QRgb ink);
  PlacedDigits& prepareInks(QRgb paper, QRgb ink);
  std::int64_t device(std::int64_t logical) const;
  /// Device pixels Left..Right-1 of row Y are about to be written: opaque, or blended over what
  /// they show (which must then show the background first).
  void cover(std::int64_t y, std::int64_t left, std::int64_t right, bool opaque);
  /// The same for rows Top..Bottom-1; rows whose run already spans the clip cost a bit test.
  void cover(std::int64_t top, std::int64_t bottom, std::int64_t left, std::int64_t right);
  bool sealed(std::int64_t top, std::int64_t bottom) const;
  void erase(std::int64_t y, std::int64_t left, std::int64_t right);
  /// Every row's run over the whole clip: after what was undrawn got the background (fill), or
  /// after a layer shown there wrote all of it.
  void coverClip(bool fill);
  void layerKey(std::span<const std::int64_t> key);

  QImage* m_image = nullptr;
  std::uint8_t* m_bits = nullptr;
  qsizetype m_stride = 0;
  int m_deviceWidth = 0;
  int m_deviceHeight = 0;
  qreal m_ratio = 1;
  bool m_unitRatio = true;
  /// While erasing under the paint: each device row's covered run, empty until its first write.
  struct CoveredRun {
    std::int64_t left = 0;
    std::int64_t right = 0;
  };
  bool m_erasing = false;
  QRgb m_background = 0;
  std::int64_t m_eraseLeft = 0;
  std::int64_t m_eraseRight = 0;
  std::vector<CoveredRun> m_covered;
  /// One bit per device row whose run spans the whole clip: nothing more to erase there.
  std::vector<std::uint64_t> m_sealed;
  bool m_clipCovered = false;  ///< every row's run spans the clip
  bool m_guardInk = false;  ///< ink keeps the extra device pixels of its lines (fractional ratios)
  std::array<QRgb, 32> m_system{};
  QRgb m_black = 0xFF000000;
  QRgb m_tickInk = 0;                 ///< of the ruler's default tab ticks
  std::optional<qint64> m_systemKey;  ///< of the palette m_system was taken from
  Colours m_colours = PlainColours;   ///< and how

  std::string m_fontName;
  zirv::Integer m_fontSize = 0;
  qreal m_fontRatio = 0;
  QFont m_font;
  std::optional<QFontMetrics> m_metrics;
  int m_ascent = 0;
  int m_cellHeight = 0;
  using TextMap = std::unordered_map<std::string, TextImage, TextHash, std::equal_to<>>;
  using TextEntry = TextMap::value_type;
  static constexpr std::size_t kRecentTexts = 64;
  static std::size_t recentSlot(std::string_view text);
  TextEntry& findText(std::string_view text);
  TextMap m_texts;
  std::array<TextImage, 10> m_digits;
  int m_digitAdvance = 0;  ///< logical pixels; 0 while numbers are drawn as whole texts
  bool m_digitsChecked = false;
  std::array<TextEntry*, kRecentTexts> m_recent{};  ///< entries of m_texts

  /// A device rectangle written in one colour, relative to a sprite's device corner.
  struct SpriteFill {
    std::int32_t left;
    std::int32_t right;
    std::int32_t top;
    std::int32_t bottom;
    QRgb color;
  };
  /// A row's run of a sprite's pixels, relative to its device corner.
  struct SpriteRun {
    std::int32_t y;
    std::int32_t left;
    std::int32_t right;
    std::uint32_t first;  ///< into pixels
  };
  struct Sprite {
    bool kept = false;
    std::vector<SpriteFill> fills;  ///< in the order written, while it is drawn
    std::vector<SpriteRun> runs;    ///< what they left, row by row
    std::vector<QRgb> pixels;
    zirv::TPen pen;
    zirv::TBrush brush;
    zirv::TPoint penOffset;  ///< from the bounds' corner
  };
  bool spriteShowable(const zirv::TRect& bounds, std::int64_t& left, std::int64_t& top) const;
  bool outsideClip(const zirv::TRect& bounds) const;
  void forgetSprites();
  static void keepPixels(Sprite& sprite, std::int64_t width, std::int64_t height);
  qreal m_spriteRatio = 1;  ///< of the sprites kept
  std::array<Sprite, 4> m_sprites;
  Sprite* m_drawing = nullptr;  ///< the sprite being kept while it is drawn
  zirv::TRect m_spriteBounds;
  std::int64_t m_spriteLeft = 0;  ///< its device corner
  std::int64_t m_spriteTop = 0;

  std::unique_ptr<zirv::qt::CanvasLayer> m_layer;
  std::unique_ptr<PlacedDigits> m_placed;  ///< at ratios that are not whole
  std::vector<std::int64_t> m_layerKey;    ///< of the layer being drawn
  std::vector<std::int64_t> m_lastKey;     ///< of the layer drawn last and not kept
  bool m_keepLayer = false;                ///< when it ends
};

}  // namespace zirv
