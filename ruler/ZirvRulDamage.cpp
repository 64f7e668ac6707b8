// SPDX-License-Identifier: MIT
// What a paint depends on, for a host that repaints only the columns that changed: the layout
// that shapes the whole picture, and the columns of the parts that move on their own.
#include <ZirvRuler/ZirvRul01.h>

namespace zirv {

namespace {

// A marker's glyph spans the nine columns from its rectangle's left edge to its right edge.
TRect MarkerGlyph(const TRect& R) {
  return Rect(R.Left, R.Top, SaturatingAdd(R.Left, 9), R.Bottom);
}

}  // namespace

TZirvRuler::TPaintLayout TZirvRuler::PaintLayout() const {
  return TPaintLayout{FLeftOffset, FScroll,          FRulerWidth,   FUnits,        FTwipsPerPixel,
                      FDefTabPos,  FEnableTabStyles, ClientWidth(), ClientHeight()};
}

// While the ruler runs to the control's edge, the next paint places the right marker afresh.
TZirvRuler::TMarkerColumns TZirvRuler::MarkerColumns() const {
  return TMarkerColumns{MarkerGlyph(FFirstRect), MarkerGlyph(FLeftRect),
                        MarkerGlyph(FRulerWidth == 0 ? RightMarkerRect() : FRightRect)};
}

// Every style lies within the five columns left of the stem and the four right of it (the
// decimal dot included), rows 10 to 15.
TRect TZirvRuler::TabGlyphColumns(Integer Index) const {
  const Integer p = TabPosition(Index);
  if (p == 0) return TRect{};
  const Integer x = TwipsColumn(p);
  if (x == 0) return TRect{};
  return Rect(SaturatingAdd(x, -5), 10, SaturatingAdd(x, 5), 16);
}

}  // namespace zirv
