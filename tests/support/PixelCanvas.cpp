// SPDX-License-Identifier: MIT
#include "PixelCanvas.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace zirv {

namespace {

// Far-off text cells end at the largest coordinate instead of wrapping around.
Integer SaturatedAdd(Integer a, std::int64_t b) {
  // The sum is formed in 64 bits and clamped before the cast, so a cell that starts near the
  // largest coordinate keeps its right edge at or beyond its left one.
  const std::int64_t sum = a + b;
  return static_cast<Integer>(std::clamp<std::int64_t>(sum, std::numeric_limits<Integer>::min(),
                                                       std::numeric_limits<Integer>::max()));
}

}  // namespace

// A negative size counts as 0, which gives an empty canvas on which Pixel throws for every
// coordinate. FPixels is sized from FWidth and FHeight, so those two must stay declared before it.
TPixelCanvas::TPixelCanvas(Integer Width, Integer Height, TColor Background)
    : TRasterCanvas(Rect(0, 0, std::max(Width, 0), std::max(Height, 0))),
      FWidth(std::max(Width, 0)),
      FHeight(std::max(Height, 0)),
      FPixels(static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight), Background) {}

TColor TPixelCanvas::Pixel(Integer X, Integer Y) const {
  if (X < 0 || X >= FWidth || Y < 0 || Y >= FHeight)
    throw std::out_of_range("TPixelCanvas::Pixel outside the canvas");
  // Rows lie one after another: on a canvas 500 wide, (3, 2) is element 2 * 500 + 3 = 1003.
  return FPixels[static_cast<std::size_t>(Y) * static_cast<std::size_t>(FWidth) +
                 static_cast<std::size_t>(X)];
}

// Fills columns X0 to X1 - 1. Nothing is checked here, so the span must already be clipped to the
// canvas.
void TPixelCanvas::FillSpan(Integer Y, Integer X0, Integer X1, TColor Color) {
  const auto row = FPixels.begin() + static_cast<std::ptrdiff_t>(Y) * FWidth;
  std::fill(row + X0, row + X1, Color);
}

Integer TPixelCanvas::TextWidth(std::string_view Text) {
  return SaturatedAdd(0, static_cast<std::int64_t>(Text.size()) * FAdvance);
}

// The call is recorded with its full text even where the cell falls outside the canvas.
void TPixelCanvas::TextOut(Integer X, Integer Y, std::string_view Text) {
  FTexts.push_back(TTextOut{X, Y, std::string(Text), Font, Brush.Color});
  FillRect(Rect(X, Y, SaturatedAdd(X, TextWidth(Text)), SaturatedAdd(Y, FCellHeight)));
  // The stamp row is taken modulo FCellHeight - 2, which must be positive.
  if (!FStampGlyphs || FCellHeight <= 2) return;
  // FillRect paints in the brush colour, so the brush borrows the font colour for the stamps and
  // gets its own back afterwards.
  const TColor brush = Brush.Color;
  Brush.Color = Font.Color;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const Integer x = SaturatedAdd(X, static_cast<std::int64_t>(i) * FAdvance + 1);
    // Stamps keep off the cell's top and bottom rows: with height 10, 'A' (65) gives 1 + 65 % 8 =
    // 2, two rows below Y. The unsigned cast keeps bytes above 127 from giving a negative row.
    const Integer y = SaturatedAdd(Y, 1 + static_cast<unsigned char>(Text[i]) % (FCellHeight - 2));
    FillRect(Rect(x, y, SaturatedAdd(x, 1), SaturatedAdd(y, 1)));
  }
  Brush.Color = brush;
}

char TPixelCanvas::Symbol(TColor Color) {
  switch (Color) {
    case clBlack:
      return '#';
    case clWindow:
      return '.';
    case clBtnFace:
      return '-';
    case clBtnShadow:
      return 'S';
    case clBtnHighlight:
      return 'H';
    default:
      return ' ';
  }
}

// Right and Bottom are exclusive. Clipping first keeps Pixel from throwing, and an area wholly
// above or below the canvas gives an empty string.
std::string TPixelCanvas::Dump(const TRect& Area) const {
  const Integer left = std::max(Area.Left, 0);
  const Integer right = std::min(Area.Right, FWidth);
  const Integer top = std::max(Area.Top, 0);
  const Integer bottom = std::min(Area.Bottom, FHeight);
  std::string text;
  for (Integer y = top; y < bottom; ++y) {
    for (Integer x = left; x < right; ++x)
      text += Symbol(Pixel(x, y));
    text += '\n';
  }
  return text;
}

}  // namespace zirv
