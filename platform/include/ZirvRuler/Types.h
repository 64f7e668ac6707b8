// SPDX-License-Identifier: MIT
/// \file
/// \brief Rectangles and points in client pixels.
#pragma once

#include <ZirvRuler/Int32.h>

namespace zirv {

/// A point in client pixels.
struct TPoint {
  Integer X = 0;  ///< the column
  Integer Y = 0;  ///< the row
  friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

/// A rectangle in client pixels: columns Left..Right-1, rows Top..Bottom-1.
struct TRect {
  Integer Left = 0;    ///< the first column inside
  Integer Top = 0;     ///< the first row inside
  Integer Right = 0;   ///< the first column outside
  Integer Bottom = 0;  ///< the first row outside
  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

/// The rectangle of those edges.
constexpr TRect Rect(Integer Left, Integer Top, Integer Right, Integer Bottom) {
  return TRect{Left, Top, Right, Bottom};
}
/// The point (X, Y).
constexpr TPoint Point(Integer X, Integer Y) {
  return TPoint{X, Y};
}

/// Left and top edges are inside, right and bottom edges outside; the empty rectangle holds
/// nothing.
constexpr bool PtInRect(const TRect& R, const TPoint& P) {
  return R.Left <= P.X && P.X < R.Right && R.Top <= P.Y && P.Y < R.Bottom;
}

}  // namespace zirv
