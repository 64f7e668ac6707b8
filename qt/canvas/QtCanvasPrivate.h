// SPDX-License-Identifier: MIT
// What the canvas's parts share: the rows' pixel helpers, the text numbers' store, and the
// bookkeeping of the rows covered while the canvas erases under the paint, inline wherever a
// write is made.
#pragma once

#include <ZirvRuler/QtCanvas.h>

#include "PixelFill.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace zirv {

namespace qt {

// One channel of Over on Under at coverage A of 255, rounded.
inline std::uint32_t mix(std::uint32_t over, std::uint32_t under, std::uint32_t a) {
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

inline QRgb blendPixel(QRgb over, QRgb under, std::uint32_t a) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8)
    out |= mix((over >> shift) & 0xFF, (under >> shift) & 0xFF, a) << shift;
  return out;
}

}  // namespace qt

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

inline void QtCanvas::erase(std::int64_t y, std::int64_t left, std::int64_t right) {
  if (left >= right) return;
  auto* row = reinterpret_cast<QRgb*>(m_bits + y * m_stride);
  zirv::qt::fillWide(reinterpret_cast<std::uint8_t*>(row + left), m_stride, right - left, 1,
                     m_background);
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

}  // namespace zirv
