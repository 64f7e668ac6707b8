// The platform canvas's rasterising rules, written once: every backend inherits them and only
// fills runs and blocks of pixels and draws text.
#pragma once

#include <ZirvRuler/CoreExport.h>

#include <cstdint>

#include <ZirvRuler/Graphics.h>

namespace zirv {

class ZIRV_CORE_EXPORT TRasterCanvas : public TCanvas {
 public:
  // Rows and columns outside Clip (right and bottom exclusive) are never handed to FillSpan, so
  // coordinates far outside the surface cost nothing.
  explicit TRasterCanvas(const TRect& Clip) : FClip(Clip) {}

  // An inverted rectangle is normalised the platform's way: FillRect(4, 1, 1, 3) fills columns
  // 2..4, the run going from Right + 1 up to Left; rows likewise.
  void FillRect(const TRect& R) final;
  void MoveTo(Integer X, Integer Y) final;
  // Sloped lines step one pixel along the longer axis (a 45 degree line along y); the other
  // coordinate is the nearest one to the ideal line, an exact half going to the smaller.
  void LineTo(Integer X, Integer Y) final;
  // Alternate fill by the top-left rule, then the outline as LineTo segments plus the closing
  // one. The pen position is neither used nor moved.
  void Polygon(std::span<const TPoint> Points) final;

  TPoint PenPos() const { return FPenPos; }
  const TRect& ClipRect() const { return FClip; }

 protected:
  void SetClipRect(const TRect& Clip) { FClip = Clip; }

  // Pixels X0..X1-1 of row Y, already clipped and never empty.
  virtual void FillSpan(Integer Y, Integer X0, Integer X1, TColor Color) = 0;
  // Columns X0..X1-1 of rows Y0..Y1-1, already clipped and never empty: a rectangle or a
  // vertical line in one call. One span per row unless the backend does better.
  virtual void FillBlock(Integer X0, Integer X1, Integer Y0, Integer Y1, TColor Color);

 private:
  // Columns X0..X1-1 of row Y, which lies inside the clip rows.
  void FillClipped(Integer Y, std::int64_t X0, std::int64_t X1, TColor Color);
  // From (X0, Y0) up to, not including, (X1, Y1).
  void DrawSegment(Integer X0, Integer Y0, Integer X1, Integer Y1, TColor Color);
  void DrawSloped(Integer X0, Integer Y0, Integer X1, Integer Y1, TColor Color);
  void FillPolygon(std::span<const TPoint> Points, TColor Color);

  TRect FClip;
  TPoint FPenPos;
};

}  // namespace zirv
