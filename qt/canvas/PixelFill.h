// SPDX-License-Identifier: MIT
// Filling rows of pixels in a QImage's scanlines, for the canvas and the layers it keeps.
#pragma once

#include <QRgb>
#include <QtGlobal>
#include <array>
#include <cstdint>
#include <cstring>

namespace zirv::qt {

// Rows pixels high and Width wide from First on, rows Stride bytes apart: long rows.
void fillWide(std::uint8_t* first, qsizetype stride, std::int64_t width, std::int64_t rows,
              QRgb color);

// Count pixels of Row, each Inks' entry for its coverage: of the first 256 entries where the pixel
// is not Black, of the next 256 where it is.
void inkRow(QRgb* row, const std::uint8_t* coverage, std::int64_t count, QRgb black,
            const QRgb* inks);

// Most blocks are a few pixels wide: ticks and borders one, a tab's stem two, its bar five or six,
// a marker's rows up to eight. Up to eight, a row is two stores of four pixels from either end,
// overlapping in the middle, or of two, or one pixel: four shapes of code for eight widths, which
// the branch predictor keeps apart far better than a jump to one of eight loops.
inline void fillNarrow(std::uint8_t* first, qsizetype stride, std::int64_t width, std::int64_t rows,
                       QRgb color) {
  const auto each = [&](auto put) {
    for (; rows > 0; --rows, first += stride)
      put(first);
  };
  if (width <= 8) {
    const std::array<QRgb, 4> four{color, color, color, color};
    const auto tail = (width - 4) * std::int64_t{sizeof(QRgb)};
    const auto pairTail = (width - 2) * std::int64_t{sizeof(QRgb)};
    if (width >= 4) {
      each([&](std::uint8_t* at) {
        std::memcpy(at, four.data(), sizeof four);
        std::memcpy(at + tail, four.data(), sizeof four);
      });
    } else if (width == 3) {
      each([&](std::uint8_t* at) {
        std::memcpy(at, four.data(), 2 * sizeof(QRgb));
        std::memcpy(at + pairTail, four.data(), 2 * sizeof(QRgb));
      });
    } else if (width == 2) {
      each([&](std::uint8_t* at) { std::memcpy(at, four.data(), 2 * sizeof(QRgb)); });
    } else {
      each([&](std::uint8_t* at) { std::memcpy(at, &color, sizeof color); });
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
