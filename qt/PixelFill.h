// Filling rows of pixels in a QImage's scanlines, for the canvas and the layers it keeps.
#pragma once

#include <QRgb>
#include <QtGlobal>
#include <cstdint>

namespace zirv::qt {

// Rows pixels high and Width wide from First on, rows Stride bytes apart: long rows.
void fillWide(std::uint8_t* first, qsizetype stride, std::int64_t width, std::int64_t rows,
              QRgb color);

// Rows of Width pixels, a width the compiler knows, so that it lays each row's stores out in full.
template <int Width>
inline void fillRowsOf(std::uint8_t* first, qsizetype stride, std::int64_t rows, QRgb color) {
  for (; rows > 0; --rows, first += stride) {
    auto* row = reinterpret_cast<QRgb*>(first);
    for (int x = 0; x < Width; ++x)
      row[x] = color;
  }
}

// Most blocks are a few pixels wide: ticks and borders one, a tab's stem two, its bar five or six,
// a marker's rows up to eight. Those widths get a loop over the rows alone, which spares a loop
// per row that has to find its end.
inline void fillNarrow(std::uint8_t* first, qsizetype stride, std::int64_t width, std::int64_t rows,
                       QRgb color) {
  switch (width) {
    case 1:
      return fillRowsOf<1>(first, stride, rows, color);
    case 2:
      return fillRowsOf<2>(first, stride, rows, color);
    case 3:
      return fillRowsOf<3>(first, stride, rows, color);
    case 4:
      return fillRowsOf<4>(first, stride, rows, color);
    case 5:
      return fillRowsOf<5>(first, stride, rows, color);
    case 6:
      return fillRowsOf<6>(first, stride, rows, color);
    case 7:
      return fillRowsOf<7>(first, stride, rows, color);
    case 8:
      return fillRowsOf<8>(first, stride, rows, color);
    default:
      break;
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
