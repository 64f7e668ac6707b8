// SPDX-License-Identifier: MIT
#include "RecordingCanvas.h"

namespace zirv {

// Pen, brush and font are copied, so later changes to them leave the entry as it was. The
// reference holds only until the next call is recorded, since the vector may move its elements;
// callers fill it in at once.
TCanvasCall& TRecordingCanvas::Record(TCanvasCallKind Kind) {
  TCanvasCall& call = FCalls.emplace_back();
  call.Kind = Kind;
  call.Pen = Pen;
  call.Brush = Brush;
  call.Font = Font;
  return call;
}

void TRecordingCanvas::FillRect(const TRect& R) {
  Record(TCanvasCallKind::FillRect).Rect = R;
}

void TRecordingCanvas::MoveTo(Integer X, Integer Y) {
  Record(TCanvasCallKind::MoveTo).Points = {Point(X, Y)};
}

void TRecordingCanvas::LineTo(Integer X, Integer Y) {
  Record(TCanvasCallKind::LineTo).Points = {Point(X, Y)};
}

// The points are copied because the span only borrows the caller's storage.
void TRecordingCanvas::Polygon(std::span<const TPoint> Points) {
  Record(TCanvasCallKind::Polygon).Points.assign(Points.begin(), Points.end());
}

void TRecordingCanvas::TextOut(Integer X, Integer Y, std::string_view Text) {
  TCanvasCall& call = Record(TCanvasCallKind::TextOut);
  call.Points = {Point(X, Y)};
  call.Text = Text;
}

// Measuring is recorded too, so it takes its place in Calls() among the drawing calls. Three
// characters at the default advance give 15.
Integer TRecordingCanvas::TextWidth(std::string_view Text) {
  Record(TCanvasCallKind::TextWidth).Text = Text;
  return WrapMul(static_cast<Integer>(Text.size()), FAdvance);
}

}  // namespace zirv
