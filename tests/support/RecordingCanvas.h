// SPDX-License-Identifier: MIT
// A canvas that draws nothing and keeps every call in order, with the pen, brush and font in
// force at the call, for tests of what a control paints and in which order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <ZirvRuler/Graphics.h>

namespace zirv {

enum class TCanvasCallKind { FillRect, MoveTo, LineTo, Polygon, TextOut, TextWidth };

struct TCanvasCall {
  TCanvasCallKind Kind = TCanvasCallKind::FillRect;
  TRect Rect;                  // FillRect
  std::vector<TPoint> Points;  // MoveTo, LineTo and TextOut: the one point; Polygon: all of them
  std::string Text;            // TextOut, TextWidth
  TPen Pen;
  TBrush Brush;
  TFont Font;
};

class TRecordingCanvas final : public TCanvas {
 public:
  const std::vector<TCanvasCall>& Calls() const { return FCalls; }
  void Clear() { FCalls.clear(); }

  // Advance per character that TextWidth reports: 5, a digit at the ruler's font size.
  Integer Advance() const { return FAdvance; }
  void SetAdvance(Integer Value) { FAdvance = Value; }

  void FillRect(const TRect& R) override;
  void MoveTo(Integer X, Integer Y) override;
  void LineTo(Integer X, Integer Y) override;
  void Polygon(std::span<const TPoint> Points) override;
  void TextOut(Integer X, Integer Y, std::string_view Text) override;
  Integer TextWidth(std::string_view Text) override;

 private:
  TCanvasCall& Record(TCanvasCallKind Kind);

  std::vector<TCanvasCall> FCalls;
  Integer FAdvance = 5;
};

}  // namespace zirv
