// SPDX-License-Identifier: MIT
/// \file
/// \brief The platform canvas's rasterising rules, written once: every backend inherits them and
/// only fills runs and blocks of pixels and draws text.
#pragma once

#include <ZirvRuler/PlatformExport.h>

#include <cstdint>

#include <ZirvRuler/Graphics.h>

namespace zirv {

/// The device pixel ratio a canvas paints at when asked for \a Ratio: one that is not a positive
/// number paints as 1, the rest is held within 1/16 to 16 (what screens have), which keeps every
/// device coordinate far inside 32 bits.
ZIRV_PLATFORM_EXPORT double UsableRatio(double Ratio);

/// How many device pixels \a Logical pixels take at \a Ratio (taken as UsableRatio() takes it):
/// all of them, the last one in part, held within 0 to 65536 (far beyond any screen).
ZIRV_PLATFORM_EXPORT Integer DeviceSide(Integer Logical, double Ratio);

/// The canvas's drawing rules on pixel runs: a backend derives from it, fills runs and blocks of
/// pixels (FillSpan, FillBlock) and draws text.
class ZIRV_PLATFORM_EXPORT TRasterCanvas : public TCanvas {
 public:
  /// Rows and columns outside Clip (right and bottom exclusive) are never handed to FillSpan, so
  /// coordinates far outside the surface cost nothing.
  explicit TRasterCanvas(const TRect& Clip) : FClip(Clip), FLogicalClip(Clip) {}

  /// An inverted rectangle is normalised the platform's way: FillRect(4, 1, 1, 3) fills columns
  /// 2..4, the run going from Right + 1 up to Left; rows likewise.
  void FillRect(const TRect& R) final;
  /// Moves the pen to (\a X, \a Y) without drawing.
  void MoveTo(Integer X, Integer Y) final;
  /// Sloped lines step one pixel along the longer axis (a 45 degree line along y); the other
  /// coordinate is the nearest one to the ideal line, an exact half going to the smaller.
  void LineTo(Integer X, Integer Y) final;
  /// Alternate fill by the top-left rule, then the outline as LineTo segments plus the closing
  /// one. The pen position is neither used nor moved.
  void Polygon(std::span<const TPoint> Points) final;

  TPoint PenPos() const { return FPenPos; }  ///< Where the pen stands.
  /// In the coordinates the canvas is drawn in: logical pixels.
  const TRect& ClipRect() const { return FLogicalClip; }

 protected:
  /// Clips everything drawn from now on to \a Clip, logical pixels (right and bottom exclusive).
  void SetClipRect(const TRect& Clip);

  /// Draws on a surface of Ratio device pixels per logical pixel from now on, Surface in device
  /// pixels, clipped to the device pixels of the clip; 1 draws logical pixels as they are.
  /// Coordinates stay logical; what goes out to FillSpan, FillBlock and FillStroke is device
  /// pixels, from floor(x * Ratio) for logical x:
  /// - a rectangle covers the device pixels of its logical ones;
  /// - a one-pixel line is StrokeWidth() device pixels thick across its direction, starting at the
  ///   device row or column of its logical one; a horizontal or vertical line runs over the device
  ///   pixels of its logical run, a sloped one from the device point of its start to that of its
  ///   end by the same rules as at ratio 1;
  /// - a polygon is filled by the same rules from the device points of its corners and outlined
  ///   with such lines, so that its slanted edges step one device pixel at a time.
  /// Polygon corners more than 2^30 device pixels off are held there.
  void SetDeviceScale(double Ratio, const TRect& Surface);
  /// Device pixels per logical pixel; 1 unless SetDeviceScale() says otherwise.
  double DeviceRatio() const { return FRatio; }
  /// max(1, round(Ratio)).
  Integer StrokeWidth() const { return static_cast<Integer>(FStroke); }
  /// The device coordinate of logical coordinate V.
  std::int64_t Device(std::int64_t V) const;
  /// Where pixels go: the clip in device pixels, within the device surface (the clip itself at
  /// ratio 1).
  const TRect& DeviceClip() const { return FClip; }

  /// Pixels X0..X1-1 of row Y, already clipped and never empty.
  virtual void FillSpan(Integer Y, Integer X0, Integer X1, TColor Color) = 0;
  /// Columns X0..X1-1 of rows Y0..Y1-1, already clipped and never empty: a rectangle or a
  /// vertical line in one call. One span per row unless the backend does better.
  virtual void FillBlock(Integer X0, Integer X1, Integer Y0, Integer Y1, TColor Color);
  /// The device pixels of a line at a ratio other than 1, clipped and never empty: Across says
  /// that its thickness runs across columns (a vertical or steep line), else across rows.
  /// FillBlock unless the backend does more.
  virtual void FillStroke(Integer X0, Integer X1, Integer Y0, Integer Y1, TColor Color,
                          bool Across);

 private:
  /// Columns X0..X1-1 of row Y, which lies inside the clip rows.
  void FillClipped(Integer Y, std::int64_t X0, std::int64_t X1, TColor Color);
  /// From (X0, Y0) up to, not including, (X1, Y1).
  void DrawSegment(Integer X0, Integer Y0, Integer X1, Integer Y1, TColor Color);
  /// The same at a ratio other than 1, from logical coordinates.
  void DrawScaledSegment(Integer X0, Integer Y0, Integer X1, Integer Y1, TColor Color);
  /// Device pixels X0..X1-1 of rows Y0..Y1-1 of a line, clipped here.
  void FillStrokeClipped(std::int64_t X0, std::int64_t X1, std::int64_t Y0, std::int64_t Y1,
                         TColor Color, bool Across);
  /// Stroke is the thickness across the line, 1 at ratio 1.
  void DrawSloped(std::int64_t X0, std::int64_t Y0, std::int64_t X1, std::int64_t Y1, TColor Color,
                  std::int64_t Stroke);
  void FillPolygon(std::span<const TPoint> Points, TColor Color);
  void FillScaledRect(const TRect& R);
  void ScaledPolygon(std::span<const TPoint> Points);

  /// The logical clip in device pixels, within the surface.
  TRect DeviceOf(const TRect& Clip) const;

  TRect FClip;  ///< where pixels go: device pixels at a ratio other than 1
  TRect FLogicalClip;
  TRect FSurface;  ///< the device surface at a ratio other than 1
  TPoint FPenPos;
  double FRatio = 1;
  bool FScaled = false;
  std::int64_t FStroke = 1;
};

}  // namespace zirv
