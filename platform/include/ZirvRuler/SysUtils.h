// SPDX-License-Identifier: MIT
/// \file
/// \brief Number conversions and the exceptions they raise.
#pragma once

#include <ZirvRuler/PlatformExport.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include <ZirvRuler/Int32.h>

namespace zirv {

class ZIRV_PLATFORM_EXPORT Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A text that does not read as a number.
class ZIRV_PLATFORM_EXPORT EConvertError : public Exception {
 public:
  using Exception::Exception;
};

/// Upper-case hexadecimal of the 32-bit two's-complement pattern, zero-padded to Digits:
/// IntToHex(720, 8) is "000002D0" and IntToHex(-100, 8) is "FFFFFF9C".
ZIRV_PLATFORM_EXPORT std::string IntToHex(Integer Value, int Digits);

/// The decimal text of \a Value, with a '-' when negative.
ZIRV_PLATFORM_EXPORT std::string IntToStr(std::int64_t Value);

/// Decimal digits with an optional '-' (and '+' with AllowPlus), into Value when they fit 32 bits.
/// A text that is not a number at all is told apart from a number too large, so that a message can
/// say which; Value is left alone unless the result is Ok.
enum class TDecimalRead { Ok, NotANumber, OutOfRange };
/// Reads \a S as TDecimalRead describes.
ZIRV_PLATFORM_EXPORT TDecimalRead ReadDecimal(std::string_view S, Integer& Value,
                                              bool AllowPlus = false);

/// Decimal with an optional sign, or hexadecimal after a "$" prefix (either case). Hexadecimal
/// reads up to 32 significant bits back as a signed value, so "$FFFFFF9C" is -100. Anything else,
/// a decimal outside the 32-bit range included, raises EConvertError naming the text.
ZIRV_PLATFORM_EXPORT Integer StrToInt(std::string_view S);

namespace detail {
/// Each character's value as a hexadecimal digit, or kNotHex.
inline constexpr std::uint8_t kNotHex = 0x10;
inline constexpr std::array<std::uint8_t, 256> kHexDigits = [] {
  std::array<std::uint8_t, 256> digits{};
  digits.fill(kNotHex);
  for (int i = 0; i < 10; ++i)
    digits['0' + i] = static_cast<std::uint8_t>(i);
  for (int i = 0; i < 6; ++i)
    digits['A' + i] = digits['a' + i] = static_cast<std::uint8_t>(10 + i);
  return digits;
}();
ZIRV_PLATFORM_EXPORT Integer HexToIntSlow(std::string_view Hex);
ZIRV_PLATFORM_EXPORT bool TryHexToIntSlow(std::string_view Hex, Integer& Value);
}  // namespace detail

/// HexToInt below without the error: false, and Value untouched, where HexToInt would raise. For
/// readers that go through a whole list and only note where its first unreadable entry stands.
/// Inline for the eight digits of every tab entry: the digits are shifted in without a test each,
/// and a character that is none leaves kNotHex's bit behind.
inline bool TryHexToInt(std::string_view Hex, Integer& Value) {
  if (Hex.size() != 8) return detail::TryHexToIntSlow(Hex, Value);  // other lengths
  Cardinal value = 0;
  std::uint8_t seen = 0;
  for (const char c : Hex) {
    const std::uint8_t d = detail::kHexDigits[static_cast<unsigned char>(c)];
    seen |= d;
    value = (value << 4) | (d & 0xFu);
  }
  if ((seen & detail::kNotHex) != 0) return false;
  Value = static_cast<Integer>(value);
  return true;
}

/// StrToInt("$" + Hex) without building the prefixed string: the tab list's position reader.
inline Integer HexToInt(std::string_view Hex) {
  Integer value = 0;
  if (TryHexToInt(Hex, value)) return value;
  return detail::HexToIntSlow(Hex);  // raises EConvertError naming the text
}

/// a * b / c in 64 bits, rounded to the nearest integer with a half going away from zero;
/// -1 when c is 0 or the result does not fit in 32 bits.
ZIRV_PLATFORM_EXPORT Integer MulDiv(Integer a, Integer b, Integer c);

}  // namespace zirv
