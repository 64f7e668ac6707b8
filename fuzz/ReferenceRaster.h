// SPDX-License-Identifier: MIT
// The fuzzer's reference rasteriser: the platform canvas's rules written the plain way, to compare
// the real rasteriser with pixel by pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <ZirvRuler/Graphics.h>

namespace zirv::fuzz {

// The platform canvas's rules written the plain way, pixel by pixel in 64 bits, for surfaces of a
// few dozen pixels: FillRect normalised as the platform does, lines half-open with the minor
// coordinate nearest to the ideal line (an exact half to the smaller one), polygons filled by the
// top-left rule and then outlined as lines.
class TReferenceRaster {
 public:
  TReferenceRaster(Integer Width, Integer Height, TColor Background)
      : FWidth(Width),
        FHeight(Height),
        FPixels(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height), Background) {}

  TColor Pixel(Integer X, Integer Y) const { return FPixels[Index(X, Y)]; }

  void FillRect(const TRect& R, TColor Color) {
    const auto [left, right] = HalfOpen(R.Left, R.Right);
    const auto [top, bottom] = HalfOpen(R.Top, R.Bottom);
    for (std::int64_t y = top; y < bottom; ++y)
      for (std::int64_t x = left; x < right; ++x)
        Plot(x, y, Color);
  }

  void Line(TPoint A, TPoint B, TColor Color) {
    const std::int64_t dx = std::int64_t{B.X} - A.X;
    const std::int64_t dy = std::int64_t{B.Y} - A.Y;
    const bool alongX = Abs(dx) > Abs(dy);
    const std::int64_t dm = alongX ? dx : dy;
    const std::int64_t dn = alongX ? dy : dx;
    const std::int64_t adm = Abs(dm);
    for (std::int64_t i = 0; i < adm; ++i) {
      // nearest(i dn / adm) with a half going down is ceil((2 i dn - adm) / (2 adm)).
      const std::int64_t minor = CeilDiv(2 * i * dn - adm, 2 * adm);
      const std::int64_t major = dm > 0 ? i : -i;
      if (alongX)
        Plot(A.X + major, A.Y + minor, Color);
      else
        Plot(A.X + minor, A.Y + major, Color);
    }
  }

  void Polygon(const std::vector<TPoint>& P, TColor Brush, bool Outline, TColor Pen) {
    if (P.empty()) return;
    std::int64_t yMin = P[0].Y;
    std::int64_t yMax = P[0].Y;
    for (const TPoint& p : P) {
      yMin = std::min<std::int64_t>(yMin, p.Y);
      yMax = std::max<std::int64_t>(yMax, p.Y);
    }
    for (std::int64_t y = yMin; y < yMax; ++y) {
      std::vector<std::int64_t> xs;
      for (std::size_t i = 0; i < P.size(); ++i) {
        TPoint a = P[i];
        TPoint b = P[(i + 1) % P.size()];
        if (a.Y == b.Y) continue;
        if (a.Y > b.Y) std::swap(a, b);
        if (y < a.Y || y >= b.Y) continue;
        // Where the edge crosses the row, rounded up.
        xs.push_back(a.X + CeilDiv((y - a.Y) * (std::int64_t{b.X} - a.X), std::int64_t{b.Y} - a.Y));
      }
      std::sort(xs.begin(), xs.end());
      for (std::size_t j = 0; j + 1 < xs.size(); j += 2)
        for (std::int64_t x = xs[j]; x < xs[j + 1]; ++x)
          Plot(x, y, Brush);
    }
    if (!Outline) return;
    for (std::size_t i = 0; i < P.size(); ++i)
      Line(P[i], P[(i + 1) % P.size()], Pen);
  }

 private:
  static std::int64_t Abs(std::int64_t V) { return V < 0 ? -V : V; }
  // For a positive divisor.
  static std::int64_t CeilDiv(std::int64_t A, std::int64_t B) {
    return A >= 0 ? (A + B - 1) / B : -((-A) / B);
  }
  static std::pair<std::int64_t, std::int64_t> HalfOpen(std::int64_t A, std::int64_t B) {
    return A <= B ? std::pair{A, B} : std::pair{B + 1, A + 1};
  }
  std::size_t Index(std::int64_t X, std::int64_t Y) const {
    return static_cast<std::size_t>(Y * FWidth + X);
  }
  void Plot(std::int64_t X, std::int64_t Y, TColor Color) {
    if (X >= 0 && Y >= 0 && X < FWidth && Y < FHeight) FPixels[Index(X, Y)] = Color;
  }

  Integer FWidth;
  Integer FHeight;
  std::vector<TColor> FPixels;
};

}  // namespace zirv::fuzz
