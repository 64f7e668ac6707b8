// SPDX-License-Identifier: MIT
#include <ZirvRuler/QtCanvas.h>

#include <ZirvRuler/Palette.h>
#include <ZirvRuler/ZirvRulColours.h>

#include "CanvasLayer.h"
#include "PixelFill.h"
#include "QtPalette.h"

#include <QFontInfo>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

namespace zirv {

namespace {

using zirv::Integer;
using zirv::TColor;
using zirv::qt::fillPixels;
using zirv::qt::fillWide;

// Texts that differ only in what scrolls past (a scale thousands of units long) would otherwise
// pile up; a scale in view needs a few dozen.
constexpr std::size_t kMaxCachedTexts = 512;

QRgb opaque(QRgb rgb) {
  return rgb | 0xFF000000u;
}

QRgb plainRgb(TColor color) {
  return qRgb(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
              static_cast<int>((color >> 16) & 0xFF));
}

// One channel of Over on Under at coverage A of 255, rounded.
std::uint32_t mix(std::uint32_t over, std::uint32_t under, std::uint32_t a) {
  const std::uint32_t v = over * a + under * (255 - a) + 128;
  return (v + (v >> 8)) >> 8;
}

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

QRgb blendPixel(QRgb over, QRgb under, std::uint32_t a) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8)
    out |= mix((over >> shift) & 0xFF, (under >> shift) & 0xFF, a) << shift;
  return out;
}

}  // namespace

qreal QtCanvas::usableRatio(qreal ratio) {
  return zirv::UsableRatio(ratio);
}

// The ten digits each drawn alone at each place of a number (Glyphs[digit][place], relative to the
// number's cell), how the renderer lays one glyph's coverage over another's, and the number
// composed last.
struct QtCanvas::PlacedDigits {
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

QtCanvas::QtCanvas() : TRasterCanvas(zirv::Rect(0, 0, 0, 0)) {}

QtCanvas::QtCanvas(QImage& image, const QPalette& palette) : QtCanvas() {
  begin(image, palette);
}

QtCanvas::~QtCanvas() = default;

void QtCanvas::begin(QImage& image, const QPalette& palette, Colours colours) {
  if (image.format() != QImage::Format_RGB32 &&
      image.format() != QImage::Format_ARGB32_Premultiplied)
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
  m_erasing = false;
  m_image = &image;
  m_bits = image.bits();  // detaches now, so that nothing shares the pixels we write
  m_stride = image.bytesPerLine();
  m_deviceWidth = image.width();
  m_deviceHeight = image.height();
  m_ratio = usableRatio(image.devicePixelRatio());
  m_unitRatio = m_ratio == 1;
  // A palette that is changed gets a new key, so the same key means the same colours.
  if (!m_systemKey || *m_systemKey != palette.cacheKey() || m_colours != colours) {
    const zirv::TRolePalette roles = zirv::qt::rolePalette(palette);
    if (colours == RulerColours) {
      const zirv::TRulerColours ruler = zirv::TRulerColours::Of(roles);
      for (std::size_t i = 0; i < m_system.size(); ++i)
        m_system[i] = zirv::qt::toQRgb(ruler.Rgba(static_cast<TColor>(0x80000000u | i)));
      m_black = zirv::qt::toQRgb(ruler.Ink);
      // Blended over the face this canvas reads the button face as: the marker face, which
      // differs from the background only where the marker safeguard steps in.
      const zirv::TPaletteRole ticks = zirv::TRulerRoles::Of(roles).DefaultTabTicks;
      m_tickInk = zirv::qt::toQRgb(zirv::RoleColour(roles, ticks, ruler.MarkerFace));
    } else {
      for (std::size_t i = 0; i < m_system.size(); ++i)
        m_system[i] = zirv::qt::toQRgb(zirv::SystemColour(roles, 0x80000000u | i));
      m_black = plainRgb(zirv::clBlack);
      m_tickInk = m_system[16];
    }
    m_systemKey = palette.cacheKey();
    m_colours = colours;
    forgetSprites();
  }
  SetClipRect(zirv::Rect(0, 0, static_cast<Integer>(std::ceil(m_deviceWidth / m_ratio)),
                         static_cast<Integer>(std::ceil(m_deviceHeight / m_ratio))));
  SetDeviceScale(m_ratio, zirv::Rect(0, 0, m_deviceWidth, m_deviceHeight));
  m_guardInk = colours == RulerColours && zirv::TRulerColours::GuardsInk(m_ratio);
  if (m_spriteRatio != m_ratio) {
    forgetSprites();
    m_spriteRatio = m_ratio;
  }
  m_drawing = nullptr;
  if (m_fontRatio != m_ratio) {
    for (auto& entry : m_texts)
      entry.second.rendered = false;
    m_fontRatio = m_ratio;
    m_digitsChecked = false;
  }
}

void QtCanvas::clipColumns(int left, int right) {
  const zirv::TRect& clip = ClipRect();
  SetClipRect(
      zirv::Rect(std::max(left, clip.Left), clip.Top, std::min(right, clip.Right), clip.Bottom));
}

void QtCanvas::eraseUnder(QRgb background) {
  const zirv::TRect& clip = ClipRect();
  m_background = background;
  m_eraseLeft = std::max<std::int64_t>(device(clip.Left), 0);
  m_eraseRight = std::min<std::int64_t>(device(clip.Right), m_deviceWidth);
  m_covered.assign(static_cast<std::size_t>(m_deviceHeight), CoveredRun{});
  m_sealed.assign(static_cast<std::size_t>(m_deviceHeight / 64 + 1), 0);
  m_erasing = m_eraseLeft < m_eraseRight;
  m_clipCovered = false;
}

void QtCanvas::finish() {
  if (!m_erasing) return;
  m_erasing = false;
  for (std::int64_t y = 0; y < m_deviceHeight; ++y) {
    const CoveredRun run = m_covered[static_cast<std::size_t>(y)];
    if (run.left == run.right) {
      erase(y, m_eraseLeft, m_eraseRight);
    } else {
      erase(y, m_eraseLeft, run.left);
      erase(y, run.right, m_eraseRight);
    }
  }
}

void QtCanvas::coverClip(bool fill) {
  for (std::int64_t y = 0; y < m_deviceHeight; ++y) {
    CoveredRun& run = m_covered[static_cast<std::size_t>(y)];
    if (fill) {
      if (run.left == run.right) {
        erase(y, m_eraseLeft, m_eraseRight);
      } else {
        erase(y, m_eraseLeft, run.left);
        erase(y, run.right, m_eraseRight);
      }
    }
    run = CoveredRun{m_eraseLeft, m_eraseRight};
  }
  std::fill(m_sealed.begin(), m_sealed.end(), ~std::uint64_t{0});
  m_clipCovered = true;
}

// The canvas's own part of a layer's key: what its pixels come from besides the drawing.
void QtCanvas::layerKey(std::span<const std::int64_t> key) {
  m_layerKey.assign(key.begin(), key.end());
  std::int64_t ratioBits = 0;
  static_assert(sizeof ratioBits == sizeof m_ratio);
  std::memcpy(&ratioBits, &m_ratio, sizeof ratioBits);
  m_layerKey.insert(
      m_layerKey.end(),
      {m_deviceWidth, m_deviceHeight, ratioBits, m_systemKey.value_or(-1),
       static_cast<std::int64_t>(m_colours), static_cast<std::int64_t>(m_background)});
}

bool QtCanvas::BeginLayer(std::span<const std::int64_t> key) {
  m_keepLayer = false;
  if (!m_erasing) return false;  // what lies under the paint is not the canvas's to keep
  layerKey(key);
  if (m_layer && m_layer->holds(m_layerKey)) {
    m_layer->show(m_bits, m_stride, m_eraseLeft, m_eraseRight);
    coverClip(false);
    Pen = m_layer->pen;
    Brush = m_layer->brush;
    Font = m_layer->font;
    MoveTo(m_layer->penPos.X, m_layer->penPos.Y);
    return true;
  }
  // Kept from the second paint on, so that a layer that changes on every paint (a scroll) is
  // never copied for nothing.
  m_keepLayer = m_eraseLeft == 0 && m_eraseRight == m_deviceWidth && m_layerKey == m_lastKey;
  m_lastKey = m_layerKey;
  return false;
}

void QtCanvas::EndLayer() {
  if (!m_keepLayer || !m_erasing) return;
  m_keepLayer = false;
  coverClip(true);
  if (!m_layer) m_layer = std::make_unique<zirv::qt::CanvasLayer>();
  m_layer->keep(m_layerKey, m_bits, m_stride, m_deviceWidth, m_deviceHeight);
  m_layer->pen = Pen;
  m_layer->brush = Brush;
  m_layer->font = Font;
  m_layer->penPos = PenPos();
  m_lastKey.clear();
}

// A sprite's pixels are its own only where nothing under them still waits for the background,
// and they move as a whole only at a whole ratio.
bool QtCanvas::spriteShowable(const zirv::TRect& bounds, std::int64_t& left,
                              std::int64_t& top) const {
  if (!m_erasing || !m_clipCovered || m_ratio != std::floor(m_ratio) || m_guardInk) return false;
  left = Device(bounds.Left);
  top = Device(bounds.Top);
  return true;
}

// All of a sprite lies inside its bounds, but for the lines a device pixel or two thick at ratios
// that are not whole, which reach as far past them.
bool QtCanvas::outsideClip(const zirv::TRect& bounds) const {
  const zirv::TRect& clip = DeviceClip();
  const std::int64_t reach = StrokeWidth();
  return Device(bounds.Right) + reach <= clip.Left || Device(bounds.Left) >= clip.Right ||
         Device(bounds.Bottom) + reach <= clip.Top || Device(bounds.Top) >= clip.Bottom;
}

void QtCanvas::forgetSprites() {
  for (Sprite& sprite : m_sprites)
    sprite.kept = false;
}

// The fills drawn one over the other, resolved into the pixels they left: a row of a marker is
// one run, copied at once.
void QtCanvas::keepPixels(Sprite& sprite, std::int64_t width, std::int64_t height) {
  std::vector<QRgb> box(static_cast<std::size_t>(width * height));
  std::vector<bool> written(box.size());
  for (const SpriteFill& f : sprite.fills)
    for (std::int64_t y = f.top; y < f.bottom; ++y)
      for (std::int64_t x = f.left; x < f.right; ++x) {
        box[static_cast<std::size_t>(y * width + x)] = f.color;
        written[static_cast<std::size_t>(y * width + x)] = true;
      }
  sprite.runs.clear();
  sprite.pixels.clear();
  for (std::int64_t y = 0; y < height; ++y)
    for (std::int64_t x = 0; x < width;) {
      if (!written[static_cast<std::size_t>(y * width + x)]) {
        ++x;
        continue;
      }
      std::int64_t end = x;
      while (end < width && written[static_cast<std::size_t>(y * width + end)])
        ++end;
      sprite.runs.push_back(SpriteRun{static_cast<std::int32_t>(y), static_cast<std::int32_t>(x),
                                      static_cast<std::int32_t>(end),
                                      static_cast<std::uint32_t>(sprite.pixels.size())});
      sprite.pixels.insert(sprite.pixels.end(), box.begin() + y * width + x,
                           box.begin() + y * width + end);
      x = end;
    }
  sprite.fills.clear();
}

bool QtCanvas::BeginSprite(Integer id, const zirv::TRect& bounds) {
  m_drawing = nullptr;
  if (outsideClip(bounds)) return true;
  std::int64_t left = 0;
  std::int64_t top = 0;
  if (id < 0 || static_cast<std::size_t>(id) >= m_sprites.size() ||
      !spriteShowable(bounds, left, top))
    return false;
  Sprite& sprite = m_sprites[static_cast<std::size_t>(id)];
  if (sprite.kept) {
    const zirv::TRect& clip = DeviceClip();
    for (const SpriteRun& run : sprite.runs) {
      const std::int64_t y = top + run.y;
      if (y < clip.Top || y >= clip.Bottom) continue;
      const std::int64_t l = std::max<std::int64_t>(left + run.left, clip.Left);
      const std::int64_t r = std::min<std::int64_t>(left + run.right, clip.Right);
      if (l >= r) continue;
      auto* row = reinterpret_cast<QRgb*>(m_bits + y * m_stride);
      copyRow(row + l, sprite.pixels.data() + run.first + (l - left - run.left),
              static_cast<int>(r - l));
    }
    Pen = sprite.pen;
    Brush = sprite.brush;
    MoveTo(zirv::SaturatingAdd(bounds.Left, sprite.penOffset.X),
           zirv::SaturatingAdd(bounds.Top, sprite.penOffset.Y));
    return true;
  }
  // Kept only when all of it can be seen now.
  const zirv::TRect& clip = DeviceClip();
  if (left < clip.Left || Device(bounds.Right) > clip.Right || top < clip.Top ||
      Device(bounds.Bottom) > clip.Bottom)
    return false;
  m_drawing = &sprite;
  m_drawing->fills.clear();
  m_spriteBounds = bounds;
  m_spriteLeft = left;
  m_spriteTop = top;
  return false;
}

void QtCanvas::EndSprite() {
  Sprite* sprite = std::exchange(m_drawing, nullptr);
  if (!sprite) return;
  const std::int64_t width = Device(m_spriteBounds.Right) - m_spriteLeft;
  const std::int64_t height = Device(m_spriteBounds.Bottom) - m_spriteTop;
  sprite->kept = std::all_of(sprite->fills.begin(), sprite->fills.end(), [&](const SpriteFill& f) {
    return f.left >= 0 && f.right <= width && f.top >= 0 && f.bottom <= height;
  });
  if (sprite->kept) keepPixels(*sprite, width, height);
  sprite->pen = Pen;
  sprite->brush = Brush;
  sprite->penOffset = zirv::Point(zirv::WrapSub(PenPos().X, m_spriteBounds.Left),
                                  zirv::WrapSub(PenPos().Y, m_spriteBounds.Top));
}

inline void QtCanvas::erase(std::int64_t y, std::int64_t left, std::int64_t right) {
  if (left >= right) return;
  auto* row = reinterpret_cast<QRgb*>(m_bits + y * m_stride);
  fillWide(reinterpret_cast<std::uint8_t*>(row + left), m_stride, right - left, 1, m_background);
}

// The run grows to take in the write; whatever it takes in that the write leaves out (the gap
// between them, or for a blend the written pixels themselves) gets the background first.
inline void QtCanvas::cover(std::int64_t y, std::int64_t left, std::int64_t right, bool opaque) {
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
inline bool QtCanvas::sealed(std::int64_t top, std::int64_t bottom) const {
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

inline void QtCanvas::cover(std::int64_t top, std::int64_t bottom, std::int64_t left,
                            std::int64_t right) {
  if (sealed(top, bottom)) return;
  for (std::int64_t y = top; y < bottom; ++y)
    cover(y, left, right, true);
}

QRgb QtCanvas::rgb(TColor color) const {
  if (!zirv::IsSystemColor(color)) return color == zirv::clBlack ? m_black : plainRgb(color);
  const auto index = static_cast<std::size_t>(zirv::SystemColorIndex(color));
  return index < m_system.size() ? m_system[index] : m_system[15];
}

// The ruler's colours are the core's (TRulerColours); the background erase asks for the plain
// button face.
QRgb QtCanvas::rgb(TColor color, const QPalette& palette, Colours colours) {
  if (colours == RulerColours)
    return zirv::qt::toQRgb(zirv::TRulerColours::Of(zirv::qt::rolePalette(palette)).Rgba(color));
  if (!zirv::IsSystemColor(color)) return plainRgb(color);
  const zirv::TPaletteRole role = zirv::RoleOfSystemColor(zirv::SystemColorIndex(color));
  return opaque(palette.color(QPalette::Active, zirv::qt::qtRole(role)).rgb());
}

std::int64_t QtCanvas::device(std::int64_t logical) const {
  return Device(logical);
}

// A paint hands over a few hundred spans and blocks, most of them a pixel or two of a tick: at
// ratio 1 each is a row pointer and a few stores.
void QtCanvas::FillSpan(Integer Y, Integer X0, Integer X1, TColor Color) {
  FillBlock(X0, X1, Y, Y + 1, Color);
}

inline void QtCanvas::fillDevice(std::int64_t left, std::int64_t right, std::int64_t top,
                                 std::int64_t bottom, QRgb color) {
  if (m_erasing && !m_clipCovered) cover(top, bottom, left, right);
  if (m_drawing)
    m_drawing->fills.push_back(SpriteFill{static_cast<std::int32_t>(left - m_spriteLeft),
                                          static_cast<std::int32_t>(right - m_spriteLeft),
                                          static_cast<std::int32_t>(top - m_spriteTop),
                                          static_cast<std::int32_t>(bottom - m_spriteTop), color});
  std::uint8_t* first = m_bits + top * m_stride + left * std::int64_t{sizeof(QRgb)};
  fillPixels(first, m_stride, right - left, bottom - top, color);
}

// The tabs' glyphs: a rectangle's clipping and colour are worked out here, without the round of
// calls that each FillRect makes. The button shadow keeps its way through FillBlock, where the
// default tab ticks take their own colour.
void QtCanvas::FillRects(std::span<const zirv::TRect> rects) {
  if (!m_unitRatio || Brush.Color == zirv::clBtnShadow) return TRasterCanvas::FillRects(rects);
  const QRgb color = rgb(Brush.Color);
  const zirv::TRect& clip = DeviceClip();
  // Straight into the scanlines where nothing is to be erased or kept (the usual case: a shown
  // scale under the tabs): a call per rectangle would cost more than its pixels.
  const bool plain = !m_drawing && (!m_erasing || m_clipCovered);
  for (const zirv::TRect& r : rects) {
    if (r.Left > r.Right || r.Top > r.Bottom) {  // normalised by the platform's rule
      FillRect(r);
      continue;
    }
    const std::int64_t l = std::max<std::int64_t>(r.Left, clip.Left);
    const std::int64_t rt = std::min<std::int64_t>(r.Right, clip.Right);
    const std::int64_t t = std::max<std::int64_t>(r.Top, clip.Top);
    const std::int64_t b = std::min<std::int64_t>(r.Bottom, clip.Bottom);
    if (l >= rt || t >= b) continue;
    if (plain)
      fillPixels(m_bits + t * m_stride + l * std::int64_t{sizeof(QRgb)}, m_stride, rt - l, b - t,
                 color);
    else
      fillDevice(l, rt, t, b, color);
  }
}

// The ruler draws its default tab ticks, and nothing else, as lines of the button shadow from
// row 18 down to row 21; they take their own colour (QtRulerRoles), the bevels keep the shadow's.
// At ratio 1 such a line arrives here as one block.
void QtCanvas::FillBlock(Integer X0, Integer X1, Integer Y0, Integer Y1, TColor Color) {
  const QRgb color = Color == zirv::clBtnShadow && Y0 == 18 && Y1 == 21 ? m_tickInk : rgb(Color);
  fillDevice(X0, X1, Y0, Y1, color);
}

// Lines at ratios other than 1, in device pixels. Where two logical pixels share three device
// ones (1.5) or so, a line round(ratio) device pixels thick reaches into its neighbour's row; when
// that neighbour is ink (the bottom line under the edge's shadow, a marker's outline beside its
// bevel) drawn before the decoration line, the ink keeps its pixels and the decoration gives up
// the ones it would take from it (guardedStroke). Only in RulerColours mode and only at ratios
// that are not whole: at 2 and 3 every line fills exactly its logical pixels' device ones.
void QtCanvas::FillStroke(Integer X0, Integer X1, Integer Y0, Integer Y1, TColor Color,
                          bool Across) {
  const bool tick = Color == zirv::clBtnShadow && Across && Y0 == Device(18) && Y1 == Device(21);
  const QRgb color = tick ? m_tickInk : rgb(Color);
  if (!m_guardInk || color == m_black)
    fillDevice(X0, X1, Y0, Y1, color);
  else
    guardedStroke(X0, X1, Y0, Y1, color);
}

// The line's pixels that are not ink. Pixels are read here, so what the line takes in is erased
// first while the canvas erases under the paint. The choice is made pixel by pixel, so a paint of
// some columns only makes the same choices there as a paint of all.
void QtCanvas::guardedStroke(Integer X0, Integer X1, Integer Y0, Integer Y1, QRgb color) {
  for (std::int64_t y = Y0; y < Y1; ++y) {
    if (m_erasing) cover(y, X0, X1, false);
    auto* row = reinterpret_cast<QRgb*>(m_bits + y * m_stride);
    for (std::int64_t x = X0; x < X1; ++x)
      if (row[x] != m_black) row[x] = color;
  }
}

// A text cell that reaches into the extra device pixels of a frame line above it (the strip's top
// border over the numbers) leaves them to the line, as guardedStroke does.
void QtCanvas::fillCell(const zirv::TRect& cell) {
  if (!m_guardInk) return FillRect(cell);
  const zirv::TRect& clip = DeviceClip();
  const std::int64_t left = std::max<std::int64_t>(Device(cell.Left), clip.Left);
  const std::int64_t right = std::min<std::int64_t>(Device(cell.Right), clip.Right);
  const std::int64_t top = std::max<std::int64_t>(Device(cell.Top), clip.Top);
  const std::int64_t bottom = std::min<std::int64_t>(Device(cell.Bottom), clip.Bottom);
  const QRgb paper = rgb(Brush.Color);
  for (std::int64_t y = top; y < bottom && left < right; ++y) {
    if (m_erasing) cover(y, left, right, false);
    auto* row = reinterpret_cast<QRgb*>(m_bits + y * m_stride);
    for (std::int64_t x = left; x < right; ++x)
      if (row[x] != m_black) row[x] = paper;
  }
}

// The point size is taken at 96 dpi, the platform's logical resolution, so that the ruler's
// text has the same pixel size on every screen; an absurd size is held to what a cell can show.
// Asked before every text; the font seldom changes, so the test stays apart from the loading.
inline void QtCanvas::syncFont() {
  if (!fontIsCurrent()) loadFont();
}

bool QtCanvas::fontIsCurrent() const {
  return m_metrics && Font.Size == m_fontSize && Font.Name == m_fontName;
}

QFont QtCanvas::fontFor(const std::string& name, zirv::Integer size) {
  const std::int64_t points = std::abs(std::int64_t{size});
  const int pixels = static_cast<int>(std::clamp<std::int64_t>(points * 96 / 72, 1, 512));
  QFont font(QString::fromStdString(name));
  font.setPixelSize(pixels);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setStyleStrategy(QFont::NoSubpixelAntialias);
  font.setKerning(false);
  return font;
}

void QtCanvas::loadFont() {
  m_fontName = Font.Name;
  m_fontSize = Font.Size;
  m_font = fontFor(m_fontName, m_fontSize);
  m_metrics.emplace(m_font);
  m_ascent = m_metrics->ascent();
  m_cellHeight = m_metrics->ascent() + m_metrics->descent();
  forgetTexts();
  m_digitsChecked = false;
}

bool QtCanvas::composesDigits() {
  syncFont();
  if (!m_digitsChecked) checkDigits();
  return m_digitAdvance > 0;
}

// Each digit drawn alone must stay inside its own cell, all digits must share one advance, and the
// ten drawn as one text must be the ten cells side by side, coverage for coverage. Stamps, which
// this composes, exist at whole ratios only.
void QtCanvas::checkDigits() {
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
void QtCanvas::checkPlacedDigits() {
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
QtCanvas::TextImage& QtCanvas::composeNumber(std::string_view text) {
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

void QtCanvas::forgetTexts() {
  m_texts.clear();
  m_recent.fill(nullptr);
}

// Both read the canvas font as it is set now without loading it into the canvas: the next text
// drawn does that.
QFont QtCanvas::textFont() const {
  return fontIsCurrent() ? m_font : fontFor(Font.Name, Font.Size);
}

int QtCanvas::textHeight() const {
  if (fontIsCurrent()) return m_cellHeight;
  const QFontMetrics metrics(textFont());
  return metrics.ascent() + metrics.descent();
}

// Where a text may stand in the table of recent ones: the numbers of a scale differ in their
// length and their last two digits.
std::size_t QtCanvas::recentSlot(std::string_view text) {
  std::size_t h = text.size();
  for (const char c : text.substr(text.size() - std::min<std::size_t>(text.size(), 2)))
    h = h * 31 + static_cast<unsigned char>(c);
  return h % kRecentTexts;
}

// A scale asks for the width of each number and then draws it, at every paint: the few texts in
// view are found in the table of recent ones without hashing the text.
QtCanvas::TextImage& QtCanvas::textImage(std::string_view text) {
  syncFont();
  TextEntry*& recent = m_recent[recentSlot(text)];
  if (!recent || recent->first != text) recent = &findText(text);
  return recent->second;
}

QtCanvas::TextEntry& QtCanvas::findText(std::string_view text) {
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
void QtCanvas::render(TextImage& image, std::string_view text, int offset) const {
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
  if (isNumber(Text) && composesDigits()) return static_cast<Integer>(Text.size()) * m_digitAdvance;
  return textImage(Text).width;
}

// The cell first, in the brush colour and by the same rules as FillRect; then the glyphs.
void QtCanvas::TextOut(Integer X, Integer Y, std::string_view Text) {
  if (isNumber(Text) && composesDigits()) {
    if (m_placed && m_ratio != std::floor(m_ratio))
      return drawText(composeNumber(Text), X, Y, Text);
    if (stampDigits(X, Y, Text)) return;
  }
  drawText(textImage(Text), X, Y, Text);
}

void QtCanvas::drawText(TextImage& image, Integer X, Integer Y, std::string_view Text) {
  const zirv::TRect cell =
      zirv::Rect(X, Y, zirv::SaturatingAdd(X, image.width), zirv::SaturatingAdd(Y, m_cellHeight));
  const zirv::TRect& clip = ClipRect();
  // Texts wholly outside the surface cost nothing, whatever their coordinates. The margin
  // covers glyphs that reach past their cell.
  constexpr std::int64_t margin = 4;
  if (X - margin >= clip.Right || Y - margin >= clip.Bottom ||
      std::int64_t{cell.Right} + margin <= clip.Left ||
      std::int64_t{cell.Bottom} + margin <= clip.Top) {
    FillRect(cell);
    return;
  }
  if (!image.rendered) render(image, Text);
  const QRgb paper = rgb(Brush.Color);
  const QRgb ink = rgb(Font.Color);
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
bool QtCanvas::stampable(const TextImage& image, const zirv::TRect& cell) const {
  const zirv::TRect& clip = ClipRect();
  const int scale = static_cast<int>(m_ratio);
  if (scale != m_ratio || cell.Left < clip.Left || cell.Top < clip.Top || cell.Right > clip.Right ||
      cell.Bottom > clip.Bottom)
    return false;
  return image.left >= 0 && image.top >= 0 && image.left + image.columns <= image.width * scale &&
         image.top + image.rows <= m_cellHeight * scale;
}

// A number whose cell lies in the clip, cell by cell; false for one that the clip cuts, which
// takes the way of any other text.
bool QtCanvas::stampDigits(Integer X, Integer Y, std::string_view text) {
  const auto count = static_cast<Integer>(text.size());
  const zirv::TRect cell = zirv::Rect(X, Y, zirv::SaturatingAdd(X, count * m_digitAdvance),
                                      zirv::SaturatingAdd(Y, m_cellHeight));
  const zirv::TRect& clip = ClipRect();
  if (std::int64_t{X} + std::int64_t{count} * m_digitAdvance != cell.Right) return false;
  // The digits' glyphs stay inside their cells: a cell off the clip draws nothing at all, which
  // a paint of a few columns asks for of nearly every number.
  if (cell.Right <= clip.Left || cell.Left >= clip.Right || cell.Bottom <= clip.Top ||
      cell.Top >= clip.Bottom)
    return true;
  if (cell.Left < clip.Left || cell.Top < clip.Top || cell.Right > clip.Right ||
      cell.Bottom > clip.Bottom)
    return false;
  const QRgb paper = rgb(Brush.Color);
  const QRgb ink = rgb(Font.Color);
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
const QRgb* QtCanvas::prepareStamp(TextImage& image, QRgb paper, QRgb ink) {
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
        if (a != 0) pixel = blendPixel(ink, paper, a);
      }
    image.stamped = true;
    image.stampPaper = paper;
    image.stampInk = ink;
  }
  return image.stamp.data();
}

void QtCanvas::stamp(TextImage& image, const zirv::TRect& cell, QRgb paper, QRgb ink) {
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

QtCanvas::PlacedDigits& QtCanvas::prepareInks(QRgb paper, QRgb ink) {
  PlacedDigits& placed = *m_placed;
  if (!placed.inked || placed.paper != paper || placed.ink != ink || placed.black != m_black) {
    for (std::uint32_t a = 0; a < 256; ++a) {
      placed.inks[a] = blendPixel(ink, paper, a);
      placed.inks[256 + a] = blendPixel(ink, m_black, a);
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
void QtCanvas::inkCell(const TextImage& image, const zirv::TRect& cell, QRgb paper, QRgb ink) {
  const PlacedDigits& inks = prepareInks(paper, ink);
  const zirv::TRect& deviceClip = DeviceClip();
  const std::int64_t left = std::max<std::int64_t>(Device(cell.Left), deviceClip.Left);
  const std::int64_t right = std::min<std::int64_t>(Device(cell.Right), deviceClip.Right);
  const std::int64_t top = std::max<std::int64_t>(Device(cell.Top), deviceClip.Top);
  const std::int64_t bottom = std::min<std::int64_t>(Device(cell.Bottom), deviceClip.Bottom);
  const zirv::TRect& clip = ClipRect();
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
        row[x] = blendPixel(ink, row[x], a);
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

void QtCanvas::blend(const TextImage& image, std::int64_t left, std::int64_t top, QRgb color,
                     QRgb paper) {
  // At ratios that are not whole every text is blended here, most pixels over the paper.
  const QRgb* overPaper = nullptr;
  if (m_placed) overPaper = prepareInks(paper, color).inks.data();
  const zirv::TRect& clip = ClipRect();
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
        row[c] = overPaper && row[c] == paper ? overPaper[a] : blendPixel(color, row[c], a);
    }
  }
}

}  // namespace zirv
