// SPDX-License-Identifier: MIT
// The canvas's fills: device rectangles, strokes and text cells, the clip, and the background
// erased under the paint.
#include <ZirvRuler/QtCanvas.h>

#include <ZirvRuler/ZirvRulColours.h>

#include "PixelFill.h"
#include "QtCanvasPrivate.h"

#include <algorithm>
#include <cstdint>

namespace zirv {

namespace {

using zirv::Integer;
using zirv::TColor;
using zirv::qt::fillPixels;

}  // namespace

void QtCanvas::clipColumns(int left, int right) {
  const zirv::TRect& clip = ClipRect();
  SetClipRect(
      zirv::Rect(std::max(left, clip.Left), clip.Top, std::min(right, clip.Right), clip.Bottom));
}

void QtCanvas::eraseUnder(QRgb background) {
  const zirv::TRect& clip = ClipRect();
  d->m_background = background;
  d->m_eraseLeft = std::max<std::int64_t>(d->device(clip.Left), 0);
  d->m_eraseRight = std::min<std::int64_t>(d->device(clip.Right), d->m_deviceWidth);
  d->m_covered.assign(static_cast<std::size_t>(d->m_deviceHeight), Impl::CoveredRun{});
  d->m_sealed.assign(static_cast<std::size_t>(d->m_deviceHeight / 64 + 1), 0);
  d->m_erasing = d->m_eraseLeft < d->m_eraseRight;
  d->m_clipCovered = false;
}

void QtCanvas::finish() {
  if (!d->m_erasing) return;
  d->m_erasing = false;
  for (std::int64_t y = 0; y < d->m_deviceHeight; ++y) {
    const Impl::CoveredRun run = d->m_covered[static_cast<std::size_t>(y)];
    if (run.left == run.right) {
      d->erase(y, d->m_eraseLeft, d->m_eraseRight);
    } else {
      d->erase(y, d->m_eraseLeft, run.left);
      d->erase(y, run.right, d->m_eraseRight);
    }
  }
}

void QtCanvas::Impl::coverClip(bool fill) {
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

// A paint hands over a few hundred spans and blocks, most of them a pixel or two of a tick: at
// ratio 1 each is a row pointer and a few stores.
void QtCanvas::FillSpan(Integer Y, Integer X0, Integer X1, TColor Color) {
  FillBlock(X0, X1, Y, Y + 1, Color);
}

inline void QtCanvas::Impl::fillDevice(std::int64_t left, std::int64_t right, std::int64_t top,
                                       std::int64_t bottom, QRgb color) {
  if (m_erasing && !m_clipCovered) cover(top, bottom, left, right);
  if (m_drawing)
    m_drawing->Fill(left - m_spriteLeft, right - m_spriteLeft, top - m_spriteTop,
                    bottom - m_spriteTop, color);
  std::uint8_t* first = m_bits + top * m_stride + left * std::int64_t{sizeof(QRgb)};
  fillPixels(first, m_stride, right - left, bottom - top, color);
}

// The tabs' glyphs: a rectangle's clipping and colour are worked out here, without the round of
// calls that each FillRect makes. The button shadow keeps its way through FillBlock, where the
// default tab ticks take their own colour.
void QtCanvas::FillRects(std::span<const zirv::TRect> rects) {
  if (!d->m_unitRatio || Brush.Color == zirv::clBtnShadow) return TRasterCanvas::FillRects(rects);
  const QRgb color = rgb(Brush.Color);
  const zirv::TRect& clip = DeviceClip();
  // Straight into the scanlines where nothing is to be erased or kept (the usual case: a shown
  // scale under the tabs): a call per rectangle would cost more than its pixels.
  const bool plain = !d->m_drawing && (!d->m_erasing || d->m_clipCovered);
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
      fillPixels(d->m_bits + t * d->m_stride + l * std::int64_t{sizeof(QRgb)}, d->m_stride, rt - l,
                 b - t, color);
    else
      d->fillDevice(l, rt, t, b, color);
  }
}

// The default tab ticks take their own colour (QtRulerRoles), the bevels keep the shadow's. At
// ratio 1 such a line arrives here as one block.
void QtCanvas::FillBlock(Integer X0, Integer X1, Integer Y0, Integer Y1, TColor Color) {
  const QRgb color = zirv::IsDefaultTabTick(Color, Y0, Y1) ? d->m_tickInk : rgb(Color);
  d->fillDevice(X0, X1, Y0, Y1, color);
}

// Lines at ratios other than 1, in device pixels. Where two logical pixels share three device
// ones (1.5) or so, a line round(ratio) device pixels thick reaches into its neighbour's row; when
// that neighbour is ink (the bottom line under the edge's shadow, a marker's outline beside its
// bevel) drawn before the decoration line, the ink keeps its pixels and the decoration gives up
// the ones it would take from it (guardedStroke). Only in RulerColours mode and only at ratios
// that are not whole: at 2 and 3 every line fills exactly its logical pixels' device ones.
void QtCanvas::FillStroke(Integer X0, Integer X1, Integer Y0, Integer Y1, TColor Color,
                          bool Across) {
  const bool tick =
      Across && zirv::IsDefaultTabTick(Color, Y0, Y1, Device(zirv::kDefaultTabTickTop),
                                       Device(zirv::kDefaultTabTickBottom));
  const QRgb color = tick ? d->m_tickInk : rgb(Color);
  if (!d->m_guardInk || color == d->m_black)
    d->fillDevice(X0, X1, Y0, Y1, color);
  else
    d->guardedStroke(X0, X1, Y0, Y1, color);
}

// The line's pixels that are not ink. Pixels are read here, so what the line takes in is erased
// first while the canvas erases under the paint. The choice is made pixel by pixel, so a paint of
// some columns only makes the same choices there as a paint of all.
void QtCanvas::Impl::guardedStroke(Integer X0, Integer X1, Integer Y0, Integer Y1, QRgb color) {
  for (std::int64_t y = Y0; y < Y1; ++y) {
    if (m_erasing) cover(y, X0, X1, false);
    auto* row = reinterpret_cast<QRgb*>(m_bits + y * m_stride);
    for (std::int64_t x = X0; x < X1; ++x)
      if (row[x] != m_black) row[x] = color;
  }
}

// A text cell that reaches into the extra device pixels of a frame line above it (the strip's top
// border over the numbers) leaves them to the line, as guardedStroke does.
void QtCanvas::Impl::fillCell(const zirv::TRect& cell) {
  if (!m_guardInk) return q.FillRect(cell);
  const zirv::TRect& clip = q.DeviceClip();
  const std::int64_t left = std::max<std::int64_t>(q.Device(cell.Left), clip.Left);
  const std::int64_t right = std::min<std::int64_t>(q.Device(cell.Right), clip.Right);
  const std::int64_t top = std::max<std::int64_t>(q.Device(cell.Top), clip.Top);
  const std::int64_t bottom = std::min<std::int64_t>(q.Device(cell.Bottom), clip.Bottom);
  const QRgb paper = q.rgb(q.Brush.Color);
  for (std::int64_t y = top; y < bottom && left < right; ++y) {
    if (m_erasing) cover(y, left, right, false);
    auto* row = reinterpret_cast<QRgb*>(m_bits + y * m_stride);
    for (std::int64_t x = left; x < right; ++x)
      if (row[x] != m_black) row[x] = paper;
  }
}

}  // namespace zirv
