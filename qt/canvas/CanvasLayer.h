// SPDX-License-Identifier: MIT
// A picture kept row by row for a canvas to show again. A row is kept as runs of one colour,
// the short runs between long ones (a tick, a digit's pixels) as single pixels written over the
// long runs drawn across them; a row with too many of those is kept as its pixels. Showing the
// ruler's strip, numbers, ticks and edges again costs little more than filling their rows.
#pragma once

#include <QRgb>
#include <QtGlobal>
#include <cstdint>
#include <span>
#include <vector>

#include <ZirvRuler/Graphics.h>

namespace zirv::qt {

class CanvasLayer {
 public:
  // Whether the layer kept is the one of Key.
  bool holds(std::span<const std::int64_t> key) const;
  // Keeps columns 0..Width-1 of rows 0..Height-1 of the image at Bits as the layer of Key.
  void keep(std::span<const std::int64_t> key, const std::uint8_t* bits, qsizetype stride,
            int width, int height);
  // Writes columns Left..Right-1 of every row kept, which must lie within its width, into the
  // image at Bits.
  void show(std::uint8_t* bits, qsizetype stride, std::int64_t left, std::int64_t right) const;

  // The pen, brush, font and pen position as the drawing of the layer left them, so that a canvas
  // that shows it leaves the same state.
  zirv::TPen pen;
  zirv::TBrush brush;
  zirv::TFont font;
  zirv::TPoint penPos;

 private:
  struct Run {
    std::int32_t left;
    std::int32_t right;
    QRgb color;
  };
  struct Dot {
    std::int32_t x;
    QRgb color;
  };
  struct Row {
    bool literal;
    std::uint32_t first;     // into m_runs, or into m_pixels for a literal row
    std::uint32_t count;     // runs
    std::uint32_t firstDot;  // into m_dots
    std::uint32_t dots;
  };
  void keepRuns(const QRgb* row, int width);

  std::vector<std::int64_t> m_key;
  bool m_valid = false;
  int m_width = 0;
  std::vector<Row> m_rows;
  std::vector<Run> m_runs;
  std::vector<QRgb> m_pixels;
  std::vector<Dot> m_dots;
};

}  // namespace zirv::qt
