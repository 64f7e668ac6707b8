// SPDX-License-Identifier: MIT
// What the canvas's parts share: its state behind the installed class, the rows' pixel helpers,
// and the bookkeeping of the rows covered while the canvas erases under the paint, inline wherever
// a write is made.
#pragma once

#include <ZirvRuler/QtCanvas.h>

#include <ZirvRuler/KeptSprite.h>
#include <ZirvRuler/Palette.h>

#include "PixelFill.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zirv {

namespace qt {

class CanvasLayer;

// A row of a text cell: a few dozen pixels, copied four at a time, the last four ending where the
// row ends (overlapping the ones before), which spares a call to memcpy per row.
inline void copyRow(QRgb* to, const QRgb* from, int count) {
  constexpr int kChunk = 4;
  if (count < kChunk) {
    std::copy_n(from, count, to);
    return;
  }
  for (int done = 0; done < count - kChunk; done += kChunk)
    std::memcpy(to + done, from + done, kChunk * sizeof(QRgb));
  std::memcpy(to + count - kChunk, from + count - kChunk, kChunk * sizeof(QRgb));
}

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

// The ten digits each drawn alone at each place of a number (Glyphs[digit][place], relative to the
// number's cell), how the renderer lays one glyph's coverage over another's, and the number
// composed last.
struct PlacedDigits {
  static constexpr std::size_t kPlaces = 16;  // isNumber's limit
  std::array<std::array<TextImage, kPlaces>, 10> glyphs;
  int over = 0;  // a Composition
  TextImage number;
  // Ink at each coverage over Paper: a text is blended over the cell just filled with paper.
  QRgb paper = 0;
  QRgb ink = 0;
  QRgb black = 0;
  bool inked = false;
  // Over the paper, then over the ink of a frame line that the cell leaves standing.
  std::array<QRgb, 512> inks{};
};

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

/// While erasing under the paint: a device row's covered run, empty until its first write.
struct CoveredRun {
  std::int64_t left = 0;
  std::int64_t right = 0;
};

}  // namespace qt

/// Everything the canvas holds between calls. The canvas's overrides reach it through one pointer;
/// its helpers reach the raster canvas's clip, scale, pen, brush and font through Q.
struct QtCanvas::Impl {
  using TextImage = qt::TextImage;
  using PlacedDigits = qt::PlacedDigits;
  using CoveredRun = qt::CoveredRun;
  using Sprite = zirv::TKeptSprite;

  explicit Impl(QtCanvas& canvas);
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // Fills.
  void guardedStroke(zirv::Integer X0, zirv::Integer X1, zirv::Integer Y0, zirv::Integer Y1,
                     QRgb color);
  void fillCell(const zirv::TRect& cell);
  /// Device pixels left..right-1 of rows top..bottom-1, on the image.
  void fillDevice(std::int64_t left, std::int64_t right, std::int64_t top, std::int64_t bottom,
                  QRgb color);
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

  // Layers and sprites.
  void layerKey(std::span<const std::int64_t> key);
  bool spriteShowable(const zirv::TRect& bounds, std::int64_t& left, std::int64_t& top) const;
  bool outsideClip(const zirv::TRect& bounds) const;
  void forgetSprites();

  // Text.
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

  QtCanvas& q;

  QImage* m_image = nullptr;
  std::uint8_t* m_bits = nullptr;
  qsizetype m_stride = 0;
  int m_deviceWidth = 0;
  int m_deviceHeight = 0;
  qreal m_ratio = 1;
  bool m_unitRatio = true;
  bool m_erasing = false;
  QRgb m_background = 0;
  std::int64_t m_eraseLeft = 0;
  std::int64_t m_eraseRight = 0;
  /// While erasing under the paint: each device row's covered run.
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
  using TextMap = std::unordered_map<std::string, TextImage, qt::TextHash, std::equal_to<>>;
  using TextEntry = TextMap::value_type;
  static constexpr std::size_t kRecentTexts = 64;
  static std::size_t recentSlot(std::string_view text);
  TextEntry& findText(std::string_view text);
  TextMap m_texts;
  std::array<TextImage, 10> m_digits;
  int m_digitAdvance = 0;  ///< logical pixels; 0 while numbers are drawn as whole texts
  bool m_digitsChecked = false;
  std::array<TextEntry*, kRecentTexts> m_recent{};  ///< entries of m_texts

  qreal m_spriteRatio = 1;  ///< of the sprites kept
  std::array<Sprite, 4> m_sprites;
  Sprite* m_drawing = nullptr;  ///< the sprite being kept while it is drawn
  zirv::TRect m_spriteBounds;
  std::int64_t m_spriteLeft = 0;  ///< its device corner
  std::int64_t m_spriteTop = 0;

  std::unique_ptr<qt::CanvasLayer> m_layer;
  std::unique_ptr<PlacedDigits> m_placed;  ///< at ratios that are not whole
  std::vector<std::int64_t> m_layerKey;    ///< of the layer being drawn
  std::vector<std::int64_t> m_lastKey;     ///< of the layer drawn last and not kept
  bool m_keepLayer = false;                ///< when it ends
};

inline std::int64_t QtCanvas::Impl::device(std::int64_t logical) const {
  return q.Device(logical);
}

inline void QtCanvas::Impl::erase(std::int64_t y, std::int64_t left, std::int64_t right) {
  if (left >= right) return;
  auto* row = reinterpret_cast<QRgb*>(m_bits + y * m_stride);
  zirv::qt::fillWide(reinterpret_cast<std::uint8_t*>(row + left), m_stride, right - left, 1,
                     m_background);
}

// The run grows to take in the write; whatever it takes in that the write leaves out (the gap
// between them, or for a blend the written pixels themselves) gets the background first.
inline void QtCanvas::Impl::cover(std::int64_t y, std::int64_t left, std::int64_t right,
                                  bool opaque) {
  CoveredRun& run = m_covered[static_cast<std::size_t>(y)];
  if (run.left == run.right) {
    if (!opaque) erase(y, left, right);
    run = CoveredRun{left, right};
    return;
  }
  if (left < run.left) {
    erase(y, opaque ? std::min(right, run.left) : left, run.left);
    run.left = left;
  }
  if (right > run.right) {
    erase(y, run.right, opaque ? std::max(left, run.right) : right);
    run.right = right;
  }
  if (run.left <= m_eraseLeft && run.right >= m_eraseRight)
    m_sealed[static_cast<std::size_t>(y / 64)] |= std::uint64_t{1} << (y % 64);
}

// Most writes land on rows that the strip or a line across the ruler has covered already.
inline bool QtCanvas::Impl::sealed(std::int64_t top, std::int64_t bottom) const {
  for (std::int64_t y = top; y < bottom;) {
    const auto word = static_cast<std::size_t>(y / 64);
    const std::int64_t first = y % 64;
    const std::int64_t last = std::min<std::int64_t>(64, first + (bottom - y));
    const std::uint64_t mask =
        (last - first == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << (last - first)) - 1))
        << first;
    if ((m_sealed[word] & mask) != mask) return false;
    y += last - first;
  }
  return true;
}

inline void QtCanvas::Impl::cover(std::int64_t top, std::int64_t bottom, std::int64_t left,
                                  std::int64_t right) {
  if (sealed(top, bottom)) return;
  for (std::int64_t y = top; y < bottom; ++y)
    cover(y, left, right, true);
}

}  // namespace zirv
