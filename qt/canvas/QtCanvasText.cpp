// SPDX-License-Identifier: MIT
// Text: each text drawn once as coverage, numbers composed from their digits where that gives the
// pixels of the whole text, cells stamped or inked.
#include <ZirvRuler/QtCanvas.h>

#include "PixelFill.h"
#include "QtCanvasPrivate.h"

#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace zirv {

namespace {

using zirv::Integer;
using zirv::qt::copyRow;

// Texts that differ only in what scrolls past (a scale thousands of units long) would otherwise
// pile up; a scale in view needs a few dozen.
constexpr std::size_t kMaxCachedTexts = 512;

}  // namespace

// The point size is taken at 96 dpi, the platform's logical resolution, so that the ruler's
// text has the same pixel size on every screen; an absurd size is held to what a cell can show.
// Asked before every text; the font seldom changes, so the test stays apart from the loading.
inline void QtCanvas::Impl::syncFont() {
  if (!fontIsCurrent()) loadFont();
}

bool QtCanvas::Impl::fontIsCurrent() const {
  return m_metrics && q.Font.Size == m_fontSize && q.Font.Name == m_fontName;
}

QFont QtCanvas::Impl::fontFor(const std::string& name, zirv::Integer size) {
  const std::int64_t points = std::abs(std::int64_t{size});
  const int pixels = static_cast<int>(std::clamp<std::int64_t>(points * 96 / 72, 1, 512));
  QFont font(QString::fromStdString(name));
  font.setPixelSize(pixels);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setStyleStrategy(QFont::NoSubpixelAntialias);
  font.setKerning(false);
  return font;
}

void QtCanvas::Impl::loadFont() {
  m_fontName = q.Font.Name;
  m_fontSize = q.Font.Size;
  m_font = fontFor(m_fontName, m_fontSize);
  m_metrics.emplace(m_font);
  m_ascent = m_metrics->ascent();
  m_cellHeight = m_metrics->ascent() + m_metrics->descent();
  forgetTexts();
  m_digitsChecked = false;
}

bool QtCanvas::Impl::composesDigits() {
  syncFont();
  if (!m_digitsChecked) checkDigits();
  return m_digitAdvance > 0;
}

// Each digit drawn alone must stay inside its own cell, all digits must share one advance, and the
// ten drawn as one text must be the ten cells side by side, coverage for coverage. Stamps, which
// this composes, exist at whole ratios only.
void QtCanvas::Impl::checkDigits() {
  m_digitsChecked = true;
  m_digitAdvance = 0;
  const int scale = static_cast<int>(m_ratio);
  if (scale != m_ratio) return checkPlacedDigits();
  static constexpr std::string_view kDigits = "0123456789";
  const int rows = m_cellHeight * scale;
  const auto inCell = [rows](const TextImage& image, int columns) {
    return image.left >= 0 && image.top >= 0 && image.left + image.columns <= columns &&
           image.top + image.rows <= rows;
  };
  for (std::size_t d = 0; d < m_digits.size(); ++d) {
    TextImage& digit = m_digits[d];
    digit = TextImage{};
    const std::string_view text = kDigits.substr(d, 1);
    digit.width = m_metrics->horizontalAdvance(QString::fromLatin1(text.data(), 1));
    if (digit.width <= 0 || digit.width != m_digits[0].width) return;
    render(digit, text);
    if (!inCell(digit, digit.width * scale)) return;
  }
  const int advance = m_digits[0].width;
  TextImage all;
  all.width = m_metrics->horizontalAdvance(QString::fromLatin1(kDigits.data(), 10));
  const int columns = 10 * advance * scale;
  if (all.width != 10 * advance) return;
  render(all, kDigits);
  if (!inCell(all, columns)) return;
  const auto place = [columns](std::vector<std::uint8_t>& cell, const TextImage& image, int x) {
    for (int r = 0; r < image.rows; ++r)
      for (int c = 0; c < image.columns; ++c)
        cell[static_cast<std::size_t>((image.top + r) * columns + x + image.left + c)] =
            image.coverage[static_cast<std::size_t>(r * image.columns + c)];
  };
  std::vector<std::uint8_t> whole(static_cast<std::size_t>(columns * rows));
  std::vector<std::uint8_t> composed(whole.size());
  place(whole, all, 0);
  for (std::size_t d = 0; d < m_digits.size(); ++d)
    place(composed, m_digits[d], static_cast<int>(d) * advance * scale);
  if (composed == whole) m_digitAdvance = advance;
}

namespace {

// The ways a glyph's coverage A may be laid over the coverage Under that the glyphs before it
// left, as Qt's raster engine blends an alpha mask in its pen colour: interpolated between the
// two (INTERPOLATE_PIXEL_255), or the pen's colour scaled by A and drawn over (BYTE_MUL, then
// source over). Which one the renderer uses is found by testing (checkPlacedDigits).
constexpr int kCompositions = 2;

std::uint32_t byteRound(std::uint32_t t) {
  return (t + (t >> 8) + 0x80) >> 8;
}

std::uint8_t laidOver(int composition, std::uint32_t a, std::uint32_t under) {
  if (a == 255) return 255;
  if (composition == 0) return static_cast<std::uint8_t>(byteRound(255 * a + under * (255 - a)));
  const std::uint32_t src = byteRound(255 * a);
  return static_cast<std::uint8_t>(src + byteRound(under * (255 - src)));
}

// Digits in which each of the hundred ordered pairs of digits follows once, read round the
// end: a de Bruijn sequence, so that its windows of sixteen show every pair at every place.
std::string everyPairOfDigits() {
  std::string sequence;
  std::array<int, 3> a{};
  // The standard construction for an alphabet of ten and words of two.
  const auto build = [&](auto& self, int t, int p) -> void {
    if (t > 2) {
      if (2 % p == 0)
        for (int j = 1; j <= p; ++j)
          sequence.push_back(static_cast<char>('0' + a[static_cast<std::size_t>(j)]));
      return;
    }
    a[static_cast<std::size_t>(t)] = a[static_cast<std::size_t>(t - p)];
    self(self, t + 1, p);
    for (int j = a[static_cast<std::size_t>(t - p)] + 1; j < 10; ++j) {
      a[static_cast<std::size_t>(t)] = j;
      self(self, t + 1, t);
    }
  };
  build(build, 1, 1);
  return sequence;
}

}  // namespace

// Each digit is drawn alone at each place, then every window of sixteen digits of the pairs'
// sequence is drawn whole and composed: where every one matches coverage for coverage, with one
// of the ways the renderer may lay glyphs over each other, numbers are composed that way.
void QtCanvas::Impl::checkPlacedDigits() {
  static constexpr std::string_view kDigits = "0123456789";
  const int advance = m_metrics->horizontalAdvance(QStringLiteral("0"));
  if (advance <= 0 ||
      m_metrics->horizontalAdvance(QString::fromLatin1(kDigits.data(), 10)) != 10 * advance)
    return;
  if (!m_placed) m_placed = std::make_unique<PlacedDigits>();
  for (std::size_t d = 0; d < 10; ++d) {
    if (m_metrics->horizontalAdvance(QString::fromLatin1(kDigits.data() + d, 1)) != advance) return;
    for (std::size_t place = 0; place < PlacedDigits::kPlaces; ++place) {
      TextImage& glyph = m_placed->glyphs[d][place];
      glyph = TextImage{};
      glyph.width = advance * static_cast<int>(place + 1);
      render(glyph, kDigits.substr(d, 1), advance * static_cast<int>(place));
    }
  }
  static const std::string kPairs = everyPairOfDigits();
  const std::string round = kPairs + kPairs.substr(0, PlacedDigits::kPlaces);
  const auto sameCoverage = [](const TextImage& a, const TextImage& b) {
    if (a.columns != b.columns || a.rows != b.rows) return false;
    if (a.columns == 0 || a.rows == 0) return true;
    return a.left == b.left && a.top == b.top && a.coverage == b.coverage;
  };
  m_digitAdvance = advance;  // composeNumber works with it
  TextImage whole;
  for (int composition = 0; composition < kCompositions; ++composition) {
    m_placed->over = composition;
    bool same = true;
    for (std::size_t start = 0; same && start < kPairs.size(); ++start) {
      const std::string_view window = std::string_view(round).substr(start, PlacedDigits::kPlaces);
      whole = TextImage{};
      whole.width = advance * static_cast<int>(window.size());
      render(whole, window);
      same = sameCoverage(whole, composeNumber(window));
    }
    if (same) return;
  }
  m_digitAdvance = 0;
}

// The glyphs of Text's digits at their places, laid over each other in the order the renderer
// draws them, trimmed to the pixels that have any coverage, as render() trims a whole text.
QtCanvas::Impl::TextImage& QtCanvas::Impl::composeNumber(std::string_view text) {
  TextImage& number = m_placed->number;
  number.width = static_cast<int>(text.size()) * m_digitAdvance;
  number.rendered = true;
  number.stamped = false;
  int left = std::numeric_limits<int>::max();
  int top = left;
  int right = std::numeric_limits<int>::min();
  int bottom = right;
  const auto glyphAt = [&](std::size_t place) -> const TextImage& {
    return m_placed->glyphs[static_cast<std::size_t>(text[place] - '0')][place];
  };
  for (std::size_t place = 0; place < text.size(); ++place) {
    const TextImage& glyph = glyphAt(place);
    if (glyph.columns == 0 || glyph.rows == 0) continue;
    left = std::min(left, glyph.left);
    top = std::min(top, glyph.top);
    right = std::max(right, glyph.left + glyph.columns);
    bottom = std::max(bottom, glyph.top + glyph.rows);
  }
  number.coverage.clear();
  if (left >= right) {
    number.columns = number.rows = 0;
    return number;
  }
  number.left = left;
  number.top = top;
  number.columns = right - left;
  number.rows = bottom - top;
  number.coverage.resize(static_cast<std::size_t>(number.columns) *
                         static_cast<std::size_t>(number.rows));
  for (std::size_t place = 0; place < text.size(); ++place) {
    const TextImage& glyph = glyphAt(place);
    for (int r = 0; r < glyph.rows; ++r) {
      const std::uint8_t* from =
          glyph.coverage.data() + static_cast<std::ptrdiff_t>(r) * glyph.columns;
      std::uint8_t* to = number.coverage.data() +
                         static_cast<std::ptrdiff_t>(glyph.top - top + r) * number.columns +
                         (glyph.left - left);
      // Glyphs overlap in a column or two: elsewhere the coverage is the glyph's own.
      for (int c = 0; c < glyph.columns; ++c)
        to[c] = to[c] == 0 ? from[c] : laidOver(m_placed->over, from[c], to[c]);
    }
  }
  return number;
}

void QtCanvas::Impl::forgetTexts() {
  m_texts.clear();
  m_recent.fill(nullptr);
}

// Both read the canvas font as it is set now without loading it into the canvas: the next text
// drawn does that.
QFont QtCanvas::textFont() const {
  return d->fontIsCurrent() ? d->m_font : d->fontFor(Font.Name, Font.Size);
}

int QtCanvas::textHeight() const {
  if (d->fontIsCurrent()) return d->m_cellHeight;
  const QFontMetrics metrics(textFont());
  return metrics.ascent() + metrics.descent();
}

// Where a text may stand in the table of recent ones: the numbers of a scale differ in their
// length and their last two digits.
std::size_t QtCanvas::Impl::recentSlot(std::string_view text) {
  std::size_t h = text.size();
  for (const char c : text.substr(text.size() - std::min<std::size_t>(text.size(), 2)))
    h = h * 31 + static_cast<unsigned char>(c);
  return h % kRecentTexts;
}

// A scale asks for the width of each number and then draws it, at every paint: the few texts in
// view are found in the table of recent ones without hashing the text.
QtCanvas::Impl::TextImage& QtCanvas::Impl::textImage(std::string_view text) {
  syncFont();
  TextEntry*& recent = m_recent[recentSlot(text)];
  if (!recent || recent->first != text) recent = &findText(text);
  return recent->second;
}

QtCanvas::Impl::TextEntry& QtCanvas::Impl::findText(std::string_view text) {
  if (const auto found = m_texts.find(text); found != m_texts.end()) return *found;
  if (m_texts.size() >= kMaxCachedTexts) forgetTexts();
  TextImage image;
  image.width = m_metrics->horizontalAdvance(
      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  // Elements of the map stay where they are until it is cleared, and the table of recent
  // texts is cleared with it.
  return *m_texts.emplace(std::string(text), std::move(image)).first;
}

// Drawn once in black on a transparent image of the cell's device size, with room around it for
// glyphs that reach past their advance; only the alpha channel is kept.
void QtCanvas::Impl::render(TextImage& image, std::string_view text, int offset) const {
  const int pad = static_cast<int>(std::ceil(2 * m_ratio));
  const int cellColumns = static_cast<int>(std::ceil(image.width * m_ratio));
  const int cellRows = static_cast<int>(std::ceil(m_cellHeight * m_ratio));
  QImage scratch(cellColumns + 2 * pad, cellRows + 2 * pad, QImage::Format_ARGB32_Premultiplied);
  scratch.fill(Qt::transparent);
  scratch.setDevicePixelRatio(m_ratio);
  {
    QPainter painter(&scratch);
    painter.setFont(m_font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(pad / m_ratio + offset, pad / m_ratio + m_ascent),
                     QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  }
  int x0 = scratch.width(), y0 = scratch.height(), x1 = 0, y1 = 0;
  for (int y = 0; y < scratch.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
    for (int x = 0; x < scratch.width(); ++x) {
      if (qAlpha(row[x]) == 0) continue;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x + 1);
      y1 = std::max(y1, y + 1);
    }
  }
  image.rendered = true;
  image.stamped = false;
  image.coverage.clear();
  image.columns = std::max(0, x1 - x0);
  image.rows = std::max(0, y1 - y0);
  image.left = x0 - pad;
  image.top = y0 - pad;
  image.coverage.reserve(static_cast<std::size_t>(image.columns) *
                         static_cast<std::size_t>(image.rows));
  for (int y = y0; y < y1; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
    for (int x = x0; x < x1; ++x)
      image.coverage.push_back(static_cast<std::uint8_t>(qAlpha(row[x])));
  }
}

namespace {

bool isNumber(std::string_view text) {
  return !text.empty() && text.size() <= 16 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

Integer QtCanvas::TextWidth(std::string_view Text) {
  if (isNumber(Text) && d->composesDigits())
    return static_cast<Integer>(Text.size()) * d->m_digitAdvance;
  return d->textImage(Text).width;
}

// The cell first, in the brush colour and by the same rules as FillRect; then the glyphs.
void QtCanvas::TextOut(Integer X, Integer Y, std::string_view Text) {
  if (isNumber(Text) && d->composesDigits()) {
    if (d->m_placed && d->m_ratio != std::floor(d->m_ratio))
      return d->drawText(d->composeNumber(Text), X, Y, Text);
    if (d->stampDigits(X, Y, Text)) return;
  }
  d->drawText(d->textImage(Text), X, Y, Text);
}

void QtCanvas::Impl::drawText(TextImage& image, Integer X, Integer Y, std::string_view Text) {
  const zirv::TRect cell =
      zirv::Rect(X, Y, zirv::SaturatingAdd(X, image.width), zirv::SaturatingAdd(Y, m_cellHeight));
  const zirv::TRect& clip = q.ClipRect();
  // Texts wholly outside the surface cost nothing, whatever their coordinates. The margin
  // covers glyphs that reach past their cell.
  constexpr std::int64_t margin = 4;
  if (X - margin >= clip.Right || Y - margin >= clip.Bottom ||
      std::int64_t{cell.Right} + margin <= clip.Left ||
      std::int64_t{cell.Bottom} + margin <= clip.Top) {
    q.FillRect(cell);
    return;
  }
  if (!image.rendered) render(image, Text);
  const QRgb paper = q.rgb(q.Brush.Color);
  const QRgb ink = q.rgb(q.Font.Color);
  if (stampable(image, cell)) {
    stamp(image, cell, paper, ink);
    return;
  }
  if (m_guardInk && m_placed) return inkCell(image, cell, paper, ink);
  fillCell(cell);
  blend(image, device(X), device(Y), ink, paper);
}

// At a whole ratio a cell has the same device size wherever it stands, so a cell that lies on
// the surface with its glyphs inside it can be copied as drawn once: the numbers of a scale are
// the same few texts on the same colours at every paint.
bool QtCanvas::Impl::stampable(const TextImage& image, const zirv::TRect& cell) const {
  const zirv::TRect& clip = q.ClipRect();
  const int scale = static_cast<int>(m_ratio);
  if (scale != m_ratio || cell.Left < clip.Left || cell.Top < clip.Top || cell.Right > clip.Right ||
      cell.Bottom > clip.Bottom)
    return false;
  return image.left >= 0 && image.top >= 0 && image.left + image.columns <= image.width * scale &&
         image.top + image.rows <= m_cellHeight * scale;
}

// A number whose cell lies in the clip, cell by cell; false for one that the clip cuts, which
// takes the way of any other text.
bool QtCanvas::Impl::stampDigits(Integer X, Integer Y, std::string_view text) {
  const auto count = static_cast<Integer>(text.size());
  const zirv::TRect cell = zirv::Rect(X, Y, zirv::SaturatingAdd(X, count * m_digitAdvance),
                                      zirv::SaturatingAdd(Y, m_cellHeight));
  const zirv::TRect& clip = q.ClipRect();
  if (std::int64_t{X} + std::int64_t{count} * m_digitAdvance != cell.Right) return false;
  // The digits' glyphs stay inside their cells: a cell off the clip draws nothing at all, which
  // a paint of a few columns asks for of nearly every number.
  if (cell.Right <= clip.Left || cell.Left >= clip.Right || cell.Bottom <= clip.Top ||
      cell.Top >= clip.Bottom)
    return true;
  if (cell.Left < clip.Left || cell.Top < clip.Top || cell.Right > clip.Right ||
      cell.Bottom > clip.Bottom)
    return false;
  const QRgb paper = q.rgb(q.Brush.Color);
  const QRgb ink = q.rgb(q.Font.Color);
  constexpr std::size_t kMaxDigits = 16;  // isNumber's limit
  std::array<const QRgb*, kMaxDigits> from{};
  for (std::size_t i = 0; i < text.size(); ++i)
    from[i] = prepareStamp(m_digits[static_cast<std::size_t>(text[i] - '0')], paper, ink);
  // Row by row across the digits: one pass over the cell's rows, as for a whole text.
  const int scale = static_cast<int>(m_ratio);
  const int columns = m_digitAdvance * scale;
  const int rows = m_cellHeight * scale;
  const std::int64_t top = device(cell.Top);
  const std::int64_t left = device(cell.Left);
  if (m_erasing) cover(top, top + rows, left, left + columns * count);
  std::uint8_t* to = m_bits + top * m_stride + left * std::int64_t{sizeof(QRgb)};
  for (int r = 0; r < rows; ++r, to += m_stride) {
    auto* row = reinterpret_cast<QRgb*>(to);
    for (std::size_t i = 0; i < text.size(); ++i, row += columns)
      copyRow(row, from[i] + static_cast<std::ptrdiff_t>(r) * columns, columns);
  }
  return true;
}

// The cell of Image drawn in Ink on Paper, made once for each pair of colours.
const QRgb* QtCanvas::Impl::prepareStamp(TextImage& image, QRgb paper, QRgb ink) {
  const int scale = static_cast<int>(m_ratio);
  const int columns = image.width * scale;
  const int rows = m_cellHeight * scale;
  if (!image.stamped || image.stampPaper != paper || image.stampInk != ink) {
    image.stamp.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), paper);
    for (int r = 0; r < image.rows; ++r)
      for (int c = 0; c < image.columns; ++c) {
        const std::uint32_t a = image.coverage[static_cast<std::size_t>(r * image.columns + c)];
        QRgb& pixel =
            image.stamp[static_cast<std::size_t>((image.top + r) * columns + image.left + c)];
        if (a != 0) pixel = zirv::BlendCoverage(ink, paper, a);
      }
    image.stamped = true;
    image.stampPaper = paper;
    image.stampInk = ink;
  }
  return image.stamp.data();
}

void QtCanvas::Impl::stamp(TextImage& image, const zirv::TRect& cell, QRgb paper, QRgb ink) {
  const int columns = image.width * static_cast<int>(m_ratio);
  const int rows = m_cellHeight * static_cast<int>(m_ratio);
  const QRgb* from = prepareStamp(image, paper, ink);
  const std::int64_t top = device(cell.Top);
  const std::int64_t left = device(cell.Left);
  if (m_erasing) cover(top, top + rows, left, left + columns);
  std::uint8_t* to = m_bits + top * m_stride + left * std::int64_t{sizeof(QRgb)};
  for (int r = 0; r < rows; ++r, to += m_stride, from += columns)
    copyRow(reinterpret_cast<QRgb*>(to), from, columns);
}

QtCanvas::Impl::PlacedDigits& QtCanvas::Impl::prepareInks(QRgb paper, QRgb ink) {
  PlacedDigits& placed = *m_placed;
  if (!placed.inked || placed.paper != paper || placed.ink != ink || placed.black != m_black) {
    for (std::uint32_t a = 0; a < 256; ++a) {
      placed.inks[a] = zirv::BlendCoverage(ink, paper, a);
      placed.inks[256 + a] = zirv::BlendCoverage(ink, m_black, a);
    }
    placed.paper = paper;
    placed.ink = ink;
    placed.black = m_black;
    placed.inked = true;
  }
  return placed;
}

// fillCell() and then blend(), in one pass over the cell: under each glyph pixel lies either the
// paper or the ink that the cell leaves standing, so a pixel is its coverage's entry in one of two
// tables. The glyphs' pixels that reach past the cell are blended as blend() does.
void QtCanvas::Impl::inkCell(const TextImage& image, const zirv::TRect& cell, QRgb paper,
                             QRgb ink) {
  const PlacedDigits& inks = prepareInks(paper, ink);
  const zirv::TRect& deviceClip = q.DeviceClip();
  const std::int64_t left = std::max<std::int64_t>(q.Device(cell.Left), deviceClip.Left);
  const std::int64_t right = std::min<std::int64_t>(q.Device(cell.Right), deviceClip.Right);
  const std::int64_t top = std::max<std::int64_t>(q.Device(cell.Top), deviceClip.Top);
  const std::int64_t bottom = std::min<std::int64_t>(q.Device(cell.Bottom), deviceClip.Bottom);
  const zirv::TRect& clip = q.ClipRect();
  const std::int64_t x0 = device(cell.Left) + image.left;
  const std::int64_t y0 = device(cell.Top) + image.top;
  const std::int64_t glyphLeft =
      std::max<std::int64_t>(x0, std::max<std::int64_t>(device(clip.Left), 0));
  const std::int64_t glyphRight = std::min<std::int64_t>(
      x0 + image.columns, std::min<std::int64_t>(device(clip.Right), m_deviceWidth));
  const std::int64_t glyphTop =
      std::max<std::int64_t>(y0, std::max<std::int64_t>(device(clip.Top), 0));
  const std::int64_t glyphBottom = std::min<std::int64_t>(
      y0 + image.rows, std::min<std::int64_t>(device(clip.Bottom), m_deviceHeight));
  const QRgb black = m_black;
  const auto under = [&](QRgb pixel) { return pixel == black ? black : paper; };
  for (std::int64_t y = top; y < bottom && left < right; ++y) {
    if (m_erasing) cover(y, left, right, false);
    auto* row = reinterpret_cast<QRgb*>(m_bits + y * m_stride);
    const bool glyphs = y >= glyphTop && y < glyphBottom;
    const std::int64_t from = glyphs ? std::clamp(glyphLeft, left, right) : right;
    const std::int64_t to = glyphs ? std::clamp(glyphRight, from, right) : right;
    for (std::int64_t x = left; x < from; ++x)
      row[x] = under(row[x]);
    if (from < to)
      zirv::qt::inkRow(row + from, image.coverage.data() + (y - y0) * image.columns + (from - x0),
                       to - from, black, inks.inks.data());
    for (std::int64_t x = to; x < right; ++x)
      row[x] = under(row[x]);
  }
  // Coverage: the image's row; its first column lies on device column x0.
  const auto blendColumns = [&](QRgb* row, const std::uint8_t* coverage, std::int64_t from,
                                std::int64_t to) {
    for (std::int64_t x = from; x < to; ++x) {
      const std::uint32_t a = coverage[x - x0];
      if (a == 255)
        row[x] = ink;
      else if (a != 0)
        row[x] = zirv::BlendCoverage(ink, row[x], a);
    }
  };
  for (std::int64_t y = glyphTop; y < glyphBottom && glyphLeft < glyphRight; ++y) {
    if (m_erasing) cover(y, glyphLeft, glyphRight, false);
    auto* row = reinterpret_cast<QRgb*>(m_bits + y * m_stride);
    const std::uint8_t* coverage = image.coverage.data() + (y - y0) * image.columns;
    if (y < top || y >= bottom || left >= right) {
      blendColumns(row, coverage, glyphLeft, glyphRight);
    } else {
      blendColumns(row, coverage, glyphLeft, std::min(glyphRight, left));
      blendColumns(row, coverage, std::max(glyphLeft, right), glyphRight);
    }
  }
}

void QtCanvas::Impl::blend(const TextImage& image, std::int64_t left, std::int64_t top, QRgb color,
                           QRgb paper) {
  // At ratios that are not whole every text is blended here, most pixels over the paper.
  const QRgb* overPaper = nullptr;
  if (m_placed) overPaper = prepareInks(paper, color).inks.data();
  const zirv::TRect& clip = q.ClipRect();
  const std::int64_t clipLeft = std::max<std::int64_t>(device(clip.Left), 0);
  const std::int64_t clipTop = std::max<std::int64_t>(device(clip.Top), 0);
  const std::int64_t clipRight = std::min<std::int64_t>(device(clip.Right), m_deviceWidth);
  const std::int64_t clipBottom = std::min<std::int64_t>(device(clip.Bottom), m_deviceHeight);
  const std::int64_t x0 = left + image.left;
  const std::int64_t y0 = top + image.top;
  const std::int64_t firstRow = std::max<std::int64_t>(0, clipTop - y0);
  const std::int64_t lastRow = std::min<std::int64_t>(image.rows, clipBottom - y0);
  const std::int64_t firstColumn = std::max<std::int64_t>(0, clipLeft - x0);
  const std::int64_t lastColumn = std::min<std::int64_t>(image.columns, clipRight - x0);
  for (std::int64_t r = firstRow; r < lastRow; ++r) {
    if (m_erasing && firstColumn < lastColumn)
      cover(y0 + r, x0 + firstColumn, x0 + lastColumn, false);
    auto* row = reinterpret_cast<QRgb*>(m_bits + (y0 + r) * m_stride) + x0;
    const std::uint8_t* coverage = image.coverage.data() + r * image.columns;
    for (std::int64_t c = firstColumn; c < lastColumn; ++c) {
      const std::uint32_t a = coverage[c];
      if (a == 255)
        row[c] = color;
      else if (a != 0)
        row[c] =
            overPaper && row[c] == paper ? overPaper[a] : zirv::BlendCoverage(color, row[c], a);
    }
  }
}

}  // namespace zirv
