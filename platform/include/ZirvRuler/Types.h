/// \file
/// \brief Rectangles and points in client pixels.
#pragma once

#include <ZirvRuler/Int32.h>

namespace zirv {

struct TPoint {
  Integer X = 0;
  Integer Y = 0;
  friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
  Integer Left = 0;
  Integer Top = 0;
  Integer Right = 0;
  Integer Bottom = 0;
  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

constexpr TRect Rect(Integer Left, Integer Top, Integer Right, Integer Bottom) {
  return TRect{Left, Top, Right, Bottom};
}
constexpr TPoint Point(Integer X, Integer Y) {
  return TPoint{X, Y};
}

/// Left and top edges are inside, right and bottom edges outside; the empty rectangle holds nothing.
constexpr bool PtInRect(const TRect& R, const TPoint& P) {
  return R.Left <= P.X && P.X < R.Right && R.Top <= P.Y && P.Y < R.Bottom;
}

}  // namespace zirv
