// The platform canvas's rasterising rules, written once: every backend inherits them and only
// fills horizontal runs of pixels and draws text.
#pragma once

#include "Graphics.h"

namespace zirv {

class TRasterCanvas : public TCanvas {
 public:
  // Rows and columns outside Clip (right and bottom exclusive) are never handed to FillSpan, so
  // coordinates far outside the surface cost nothing.
  explicit TRasterCanvas(const TRect& Clip) : FClip(Clip) {}

  void FillRect(const TRect& R) final;
  void MoveTo(Integer X, Integer Y) final;
  void LineTo(Integer X, Integer Y) final;
  void Polygon(std::span<const TPoint> Points) final;

  TPoint PenPos() const { return FPenPos; }
  const TRect& ClipRect() const { return FClip; }

 protected:
  void SetClipRect(const TRect& Clip) { FClip = Clip; }

  // Pixels X0..X1-1 of row Y, already clipped and never empty.
  virtual void FillSpan(Integer Y, Integer X0, Integer X1, TColor Color) = 0;

 private:
  void FillClipped(Integer Y, std::int64_t X0, std::int64_t X1, TColor Color);
  void Plot(std::int64_t X, std::int64_t Y, TColor Color);

  TRect FClip;
  TPoint FPenPos;
};

}  // namespace zirv
