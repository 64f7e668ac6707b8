/*
 * Keeps a copy of a block of pixels under a key of numbers, so that it can be drawn again without
 * being worked out anew. keep() stores each row either as runs of one colour or, when it has too
 * many, as plain pixels; show() writes a range of columns back at the same positions. Ask holds()
 * first, since show() does not check the key.
 */
#include "CanvasLayer.h"

#include <algorithm>
#include <cstring>

#include "PixelFill.h"

namespace zirv::qt {

namespace {

// A row of more runs than this is kept as its pixels: filling many short runs costs more than
// copying them (a row of ticks has hundreds).
constexpr std::uint32_t kMaxRuns = 8;

std::uint32_t runsOf(const QRgb* row, int width) {
  std::uint32_t runs = 1;
  // Counting stops at kMaxRuns + 1, which is enough to tell that a row has too many.
  for (int x = 1; x < width && runs <= kMaxRuns; ++x)
    runs += row[x] != row[x - 1];
  return runs;
}

}  // namespace

bool CanvasLayer::holds(std::span<const std::int64_t> key) const {
  // Keys of different lengths never match, as both ends are given.
  return m_valid && std::equal(key.begin(), key.end(), m_key.begin(), m_key.end());
}

void CanvasLayer::keep(std::span<const std::int64_t> key, const std::uint8_t* bits,
                       qsizetype stride, int width, int height) {
  m_key.assign(key.begin(), key.end());
  m_width = width;
  m_rows.clear();
  m_runs.clear();
  m_pixels.clear();
  // With no width nothing is kept, and holds() refuses even the same key.
  m_valid = width > 0;
  if (!m_valid) return;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(bits + y * stride);
    if (runsOf(row, width) > kMaxRuns) {
      m_rows.push_back(Row{true, static_cast<std::uint32_t>(m_pixels.size()), 0});
      m_pixels.insert(m_pixels.end(), row, row + width);
      continue;
    }
    const auto first = static_cast<std::uint32_t>(m_runs.size());
    for (int x = 0; x < width;) {
      int end = x + 1;
      while (end < width && row[end] == row[x])
        ++end;
      // Pixels A A B become the runs 0..2 and 2..3, the right end exclusive.
      m_runs.push_back(Run{x, end, row[x]});
      x = end;
    }
    m_rows.push_back(Row{false, first, static_cast<std::uint32_t>(m_runs.size()) - first});
  }
}

void CanvasLayer::show(std::uint8_t* bits, qsizetype stride, std::int64_t left,
                       std::int64_t right) const {
  // Clamped to the kept columns, as literal rows are copied without a further check.
  left = std::max<std::int64_t>(left, 0);
  right = std::min<std::int64_t>(right, m_width);
  if (left >= right) return;
  std::uint8_t* line = bits;
  for (const Row& row : m_rows) {
    auto* to = reinterpret_cast<QRgb*>(line);
    if (row.literal) {
      std::memcpy(to + left, m_pixels.data() + row.first + left,
                  static_cast<std::size_t>(right - left) * sizeof(QRgb));
    } else {
      for (std::uint32_t i = row.first; i < row.first + row.count; ++i) {
        const Run& run = m_runs[i];
        const std::int64_t l = std::max<std::int64_t>(run.left, left);
        const std::int64_t r = std::min<std::int64_t>(run.right, right);
        if (l < r) fillPixels(reinterpret_cast<std::uint8_t*>(to + l), stride, r - l, 1, run.color);
      }
    }
    line += stride;
  }
}

}  // namespace zirv::qt
