// SPDX-License-Identifier: MIT
#include "CanvasLayer.h"

#include <algorithm>
#include <cstring>

#include "PixelFill.h"

namespace zirv::qt {

namespace {

// A run this long is drawn as a run; shorter ones are single pixels over the long runs around.
constexpr int kLongRun = 8;
// A row with more single pixels than a quarter of its width is copied whole instead: copying a
// pixel costs about twice filling one, a single pixel several times that.
constexpr int kDotsPerWidth = 4;

}  // namespace

bool CanvasLayer::holds(std::span<const std::int64_t> key) const {
  return m_valid && std::equal(key.begin(), key.end(), m_key.begin(), m_key.end());
}

void CanvasLayer::keep(std::span<const std::int64_t> key, const std::uint8_t* bits,
                       qsizetype stride, int width, int height) {
  m_key.assign(key.begin(), key.end());
  m_width = width;
  m_rows.clear();
  m_runs.clear();
  m_pixels.clear();
  m_dots.clear();
  m_valid = width > 0;
  if (!m_valid) return;
  for (int y = 0; y < height; ++y)
    keepRuns(reinterpret_cast<const QRgb*>(bits + y * stride), width);
}

// The long runs, each reaching on to the next one, and the pixels of the short runs between them
// that differ from the long run drawn under them. A row without a long run is copied.
void CanvasLayer::keepRuns(const QRgb* row, int width) {
  const auto firstRun = static_cast<std::uint32_t>(m_runs.size());
  const auto firstDot = static_cast<std::uint32_t>(m_dots.size());
  for (int x = 0; x < width;) {
    int end = x + 1;
    while (end < width && row[end] == row[x])
      ++end;
    if (end - x >= kLongRun || x == 0 || end == width) {
      if (!m_runs.empty() && m_runs.size() > firstRun && m_runs.back().color == row[x])
        m_runs.back().right = end;
      else
        m_runs.push_back(Run{x, end, row[x]});
    } else {
      // Under the run before: the row's first run is kept whatever its length.
      m_runs.back().right = end;
      for (int i = x; i < end; ++i)
        m_dots.push_back(Dot{i, row[i]});
    }
    x = end;
  }
  const auto runs = static_cast<std::uint32_t>(m_runs.size()) - firstRun;
  const auto dots = static_cast<std::uint32_t>(m_dots.size()) - firstDot;
  if (dots * kDotsPerWidth > static_cast<std::uint32_t>(width)) {
    m_runs.resize(firstRun);
    m_dots.resize(firstDot);
    m_rows.push_back(Row{true, static_cast<std::uint32_t>(m_pixels.size()), 0, 0, 0});
    m_pixels.insert(m_pixels.end(), row, row + width);
    return;
  }
  m_rows.push_back(Row{false, firstRun, runs, firstDot, dots});
}

void CanvasLayer::show(std::uint8_t* bits, qsizetype stride, std::int64_t left,
                       std::int64_t right) const {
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
      const Dot* dot = m_dots.data() + row.firstDot;
      const Dot* end = dot + row.dots;
      if (left > 0)
        dot =
            std::lower_bound(dot, end, left, [](const Dot& d, std::int64_t x) { return d.x < x; });
      for (; dot != end && dot->x < right; ++dot)
        to[dot->x] = dot->color;
    }
    line += stride;
  }
}

}  // namespace zirv::qt
