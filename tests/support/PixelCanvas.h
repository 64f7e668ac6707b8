// SPDX-License-Identifier: MIT
// A canvas over a plain pixel buffer, on the platform's rasterising rules, for tests and programs
// without a display. Pixels keep the TColor that was drawn, system colours unresolved, so a test
// can tell clBtnShadow from clBtnHighlight. Text is recorded, and its cell filled with the brush
// colour; glyphs are not drawn unless asked for with SetStampGlyphs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <ZirvRuler/Raster.h>

namespace zirv {

class TPixelCanvas final : public TRasterCanvas {
 public:
  struct TTextOut {
    Integer X = 0;
    Integer Y = 0;
    std::string Text;
    TFont Font;
    TColor BrushColor = 0;
  };

  // Every pixel starts as Background, standing for the platform's erase before a paint.
  TPixelCanvas(Integer Width, Integer Height, TColor Background = clBtnFace);

  Integer Width() const { return FWidth; }
  Integer Height() const { return FHeight; }
  // The colour at (X, Y), which must lie on the canvas.
  TColor Pixel(Integer X, Integer Y) const;

  // The text cell: Advance pixels per character (5, a digit of Liberation Sans at 9 pixels) by
  // CellHeight (10: ascent 8 plus descent 2).
  Integer Advance() const { return FAdvance; }
  void SetAdvance(Integer Value) { FAdvance = Value; }
  Integer CellHeight() const { return FCellHeight; }
  void SetCellHeight(Integer Value) { FCellHeight = Value; }
  // With stamps, each character leaves one pixel of the font colour in its cell, at a row that
  // depends on the character, so that pixel comparisons also see which text was drawn where.
  void SetStampGlyphs(bool Value) { FStampGlyphs = Value; }
  // Whether the canvas says that only its pixels matter (TakesMergedFills): off by default, as
  // for a canvas that records calls.
  void SetTakesMergedFills(bool Value) { FTakesMergedFills = Value; }
  bool TakesMergedFills() const override { return FTakesMergedFills; }

  const std::vector<TTextOut>& Texts() const { return FTexts; }

  // One line per row of Area (clipped to the canvas), one character per pixel: '#' clBlack,
  // '.' clWindow, '-' clBtnFace, 'S' clBtnShadow, 'H' clBtnHighlight, ' ' any other colour.
  std::string Dump(const TRect& Area) const;
  std::string Dump() const { return Dump(Rect(0, 0, FWidth, FHeight)); }
  static char Symbol(TColor Color);

  void TextOut(Integer X, Integer Y, std::string_view Text) override;
  Integer TextWidth(std::string_view Text) override;

 protected:
  void FillSpan(Integer Y, Integer X0, Integer X1, TColor Color) override;

 private:
  Integer FWidth;
  Integer FHeight;
  std::vector<TColor> FPixels;
  Integer FAdvance = 5;
  Integer FCellHeight = 10;
  bool FTakesMergedFills = false;
  bool FStampGlyphs = false;
  std::vector<TTextOut> FTexts;
};

}  // namespace zirv
