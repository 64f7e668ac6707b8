// Filling rows of pixels in a QImage's scanlines, for the canvas and the layers it keeps.
#pragma once

#include <QRgb>
#include <QtGlobal>
#include <cstdint>
#include <cstring>

namespace zirv::qt {

// Rows pixels high and Width wide from First on, rows Stride bytes apart: long rows.
void fillWide(std::uint8_t* first, qsizetype stride, std::int64_t width, std::int64_t rows,
              QRgb color);

// Most blocks are a few pixels wide: ticks and borders one, a tab's stem two, its bar five or six,
// a marker's rows up to eight. Up to eight, a row is two pairs of pixels written from either end,
// overlapping in the middle, or one pair, or one pixel: three widths of code for eight widths,
// which the branch predictor keeps apart far better than a jump to one of eight.
inline void fillNarrow(std::uint8_t* first, qsizetype stride, std::int64_t width, std::int64_t rows,
                       QRgb color) {
  if (width <= 8) {
    const std::uint64_t pair = (std::uint64_t{color} << 32) | color;
    const auto put = [pair](std::uint8_t* at) { std::memcpy(at, &pair, sizeof pair); };
    const std::int64_t last = (width - 2) * std::int64_t{sizeof(QRgb)};
    if (width >= 4) {
      for (; rows > 0; --rows, first += stride) {
        put(first);
        put(first + 2 * sizeof(QRgb));
        put(first + last - 2 * std::int64_t{sizeof(QRgb)});
        put(first + last);
      }
    } else if (width >= 2) {
      for (; rows > 0; --rows, first += stride) {
        put(first);
        put(first + last);
      }
    } else {
      for (; rows > 0; --rows, first += stride)
        std::memcpy(first, &color, sizeof color);
    }
    return;
  }
  for (; rows > 0; --rows, first += stride) {
    auto* row = reinterpret_cast<QRgb*>(first);
    for (std::int64_t x = 0; x < width; ++x)
      row[x] = color;
  }
}

// Any width: the narrow ones laid out in full, the wide ones in vector stores.
inline void fillPixels(std::uint8_t* first, qsizetype stride, std::int64_t width, std::int64_t rows,
                       QRgb color) {
  constexpr std::int64_t kWide = 32;
  if (width >= kWide)
    fillWide(first, stride, width, rows, color);
  else
    fillNarrow(first, stride, width, rows, color);
}

}  // namespace zirv::qt
