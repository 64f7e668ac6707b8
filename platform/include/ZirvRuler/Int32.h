// SPDX-License-Identifier: MIT
/// \file
/// \brief 32-bit integer arithmetic as the ruler's stored form needs it: two's-complement wrapping
/// without undefined behaviour, truncating division, and the two rounding rules the ruler uses.
#pragma once

#include <cmath>
#include <cstdint>

/// \brief The ruler's core: the component TZirvRuler on a small platform layer of its own
/// (controls, messages, canvases, string lists, number conversions, stored forms), free of any
/// toolkit.
namespace zirv {

using Integer = std::int32_t;    ///< the stored form's 32-bit integer: twips, pixels, indexes
using Cardinal = std::uint32_t;  ///< its unsigned counterpart
using SmallInt = std::int16_t;   ///< a 16-bit coordinate of a mouse message

/// a + b, wrapping. Sums and products of stored twips wrap like the 32-bit registers they were
/// designed for. Unsigned arithmetic is modular, and the conversion back is modular since C++20.
constexpr Integer WrapAdd(Integer a, Integer b) {
  return static_cast<Integer>(static_cast<Cardinal>(a) + static_cast<Cardinal>(b));
}
/// a - b, wrapping.
constexpr Integer WrapSub(Integer a, Integer b) {
  return static_cast<Integer>(static_cast<Cardinal>(a) - static_cast<Cardinal>(b));
}
/// a * b, wrapping.
constexpr Integer WrapMul(Integer a, Integer b) {
  return static_cast<Integer>(static_cast<Cardinal>(a) * static_cast<Cardinal>(b));
}
/// -a, wrapping (the most negative value stays itself).
constexpr Integer WrapNeg(Integer a) {
  return static_cast<Integer>(0u - static_cast<Cardinal>(a));
}
/// The low 32 bits of \a v, as a signed value.
constexpr Integer WrapToInteger(std::int64_t v) {
  return static_cast<Integer>(static_cast<Cardinal>(static_cast<std::uint64_t>(v)));
}

/// floor(a / b) and ceil(a / b) for b > 0, in a type wide enough for the operands (the painting
/// works in 64 bits, the rasteriser in 128).
template <typename A, typename B>
constexpr auto FloorDiv(A a, B b) {
  using T = decltype(a + b);
  const T q = T{a} / T{b};
  return (T{a} % T{b} != 0 && a < 0) ? q - 1 : q;
}
template <typename A, typename B>
/// \copydoc FloorDiv
constexpr auto CeilDiv(A a, B b) {
  using T = decltype(a + b);
  const T q = T{a} / T{b};
  return (T{a} % T{b} != 0 && a > 0) ? q + 1 : q;
}

/// a + b held at the ends of the 32-bit range instead of wrapping: for coordinates a few pixels
/// from a column near either end, which must not land on the other side of the surface.
constexpr Integer SaturatingAdd(Integer a, Integer b) {
  const std::int64_t sum = std::int64_t{a} + b;
  if (sum > INT32_MAX) return INT32_MAX;
  if (sum < INT32_MIN) return INT32_MIN;
  return static_cast<Integer>(sum);
}

/// "a div b": truncates toward zero. The only quotient that overflows, MinInt div -1, wraps.
constexpr Integer Div(Integer a, Integer b) {
  return b == -1 ? WrapNeg(a) : a / b;
}

/// Div(a, B) for B > 0 by a multiplication, for loops that divide many numbers by one: the
/// quotient taken in double is exact or one off (a has 32 bits, the product's error is far below
/// one), and one comparison each way mends it.
class TDivider {
 public:
  /// A divider by \a B, which must be positive.
  explicit constexpr TDivider(Integer B) : FB(B), FInverse(1.0 / B) {}
  /// Div(a, B).
  constexpr Integer operator()(Integer a) const {
    auto q = static_cast<std::int64_t>(a * FInverse);  // truncates toward zero
    const std::int64_t r = std::int64_t{a} - q * FB;
    if (a >= 0) {
      q += r >= FB ? 1 : r < 0 ? -1 : 0;
    } else {
      q += r <= -FB ? -1 : r > 0 ? 1 : 0;
    }
    return static_cast<Integer>(q);
  }

 private:
  std::int64_t FB;
  double FInverse;
};

/// Nearest integer with an exact half going to the even neighbour (8.5 -> 8, 9.5 -> 10), written
/// out instead of relying on the floating-point environment's current rounding mode.
inline std::int64_t RoundHalfEven(double r) {
  const double lower = std::floor(r);
  const double frac = r - lower;
  auto result = static_cast<std::int64_t>(lower);
  if (frac > 0.5 || (frac == 0.5 && (result % 2) != 0)) ++result;
  return result;
}

/// The same rounding taken back into 32 bits, wrapping like the stored arithmetic does.
inline Integer Nearest(double r) {
  return WrapToInteger(RoundHalfEven(r));
}

}  // namespace zirv
