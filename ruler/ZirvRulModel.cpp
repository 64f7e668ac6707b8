// SPDX-License-Identifier: MIT
// The ruler model: unit conversions, the two forms of the indents, derived geometry and the
// marker rectangles.
#include <ZirvRuler/ZirvRul01.h>

namespace zirv {

Integer TZirvRuler::RulerEnd() const {
  if (FRulerWidth != 0) return WrapSub(WrapAdd(FLeftOffset, FRulerWidth), FScroll);
  return WrapMul(ClientWidth(), FTwipsPerPixel);
}

// Mouse editing measures the right indent from here. With FRulerWidth 0 it ignores the scroll,
// so it is not RulerEnd() - RulerStart().
Integer TZirvRuler::TextWidth() const {
  if (FRulerWidth != 0) return FRulerWidth;
  return WrapSub(WrapMul(ClientWidth(), FTwipsPerPixel), FLeftOffset);
}

Integer TZirvRuler::Snap(Integer Twips) const {
  const double step = SnapStep();
  return Nearest(static_cast<double>(RoundHalfEven(Twips / step)) * step);
}

TRect TZirvRuler::MarkerRect(Integer Column, Integer Top, Integer Bottom) const {
  return Rect(WrapSub(Column, 4), Top, WrapAdd(Column, 4), Bottom);
}

TRect TZirvRuler::RightMarkerRect() const {
  return MarkerRect(Div(WrapSub(RulerEnd(), FIndents.RightIndent), FTwipsPerPixel), 14, 19);
}

// Each column is one division of the whole sum, never a sum of divided terms.
void TZirvRuler::RebuildMarkers() {
  const Integer start = RulerStart();
  const Integer body = WrapAdd(FIndents.LeftIndent, start);
  FFirstRect = MarkerRect(Div(WrapAdd(body, FIndents.FirstIndent), FTwipsPerPixel), 2, 7);
  FLeftRect = MarkerRect(Div(body, FTwipsPerPixel), 14, 25);
  FRightRect = RightMarkerRect();
}

Integer TZirvRuler::GeometryOf(Integer Field) const {
  return FUseRichEdit ? Div(Field, FTwipsPerPixel) : Field;
}

void TZirvRuler::SetGeometry(Integer& Field, Integer Value) {
  const Integer v = FUseRichEdit ? WrapMul(Value, FTwipsPerPixel) : Value;
  if (v == Field) return;
  Field = v;
  RebuildMarkers();
  Invalidate();
}

Integer TZirvRuler::GetLeftOffset() const {
  return GeometryOf(FLeftOffset);
}
void TZirvRuler::SetLeftOffset(Integer Value) {
  SetGeometry(FLeftOffset, Value);
}

Integer TZirvRuler::GetRulerWidth() const {
  return GeometryOf(FRulerWidth);
}
void TZirvRuler::SetRulerWidth(Integer Value) {
  SetGeometry(FRulerWidth, Value);
}

// Pixels in rich-edit mode, like LeftOffset and RulerWidth: the unit of a horizontal scroll bar.
Integer TZirvRuler::GetScroll() const {
  return GeometryOf(FScroll);
}
void TZirvRuler::SetScroll(Integer Value) {
  SetGeometry(FScroll, Value);
}

// The rich-edit LeftIndent is the difference of two truncated positions, not the truncated
// difference, so that a record written in rich-edit form reads back unchanged.
TIndents TZirvRuler::GetIndents() const {
  if (!FUseRichEdit) return FIndents;
  const Integer body = Div(FIndents.LeftIndent, kTwipsPerPoint);
  const Integer first = Div(WrapAdd(FIndents.LeftIndent, FIndents.FirstIndent), kTwipsPerPoint);
  return TIndents{WrapSub(body, first), Div(FIndents.RightIndent, kTwipsPerPoint), first};
}

// No test for change: writing the same indents again still rebuilds and repaints.
void TZirvRuler::SetIndents(const TIndents& Value) {
  const TIndents given = Value;  // all three read before any is written, Value may alias
  if (FUseRichEdit) {
    FIndents.LeftIndent = WrapMul(WrapAdd(given.LeftIndent, given.FirstIndent), kTwipsPerPoint);
    FIndents.RightIndent = WrapMul(given.RightIndent, kTwipsPerPoint);
    FIndents.FirstIndent = WrapMul(WrapNeg(given.LeftIndent), kTwipsPerPoint);
  } else {
    FIndents = given;
  }
  RebuildMarkers();
  Invalidate();
}

void TZirvRuler::SetUnit(TRLUnit Value) {
  if (Value == FUnits) return;
  FUnits = Value;
  Invalidate();
}

// A scale that is not positive would make every pixel conversion meaningless and painting endless.
void TZirvRuler::SetTwPPix(Integer Value) {
  if (Value <= 0 || Value == FTwipsPerPixel) return;
  FTwipsPerPixel = Value;
  RebuildMarkers();
  Invalidate();
}

// The three tests in this order: a spacing that is not positive, rich-edit mode, no change.
void TZirvRuler::SetDefTabPos(Integer Value) {
  if (Value <= 0 || FUseRichEdit || Value == FDefTabPos) return;
  FDefTabPos = Value;
  Invalidate();
}

}  // namespace zirv
