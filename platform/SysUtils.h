// Number conversions and the exceptions they raise.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "Int32.h"

namespace zirv {

class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text that does not read as a number.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// Upper-case hexadecimal of the 32-bit two's-complement pattern, zero-padded to Digits:
// IntToHex(720, 8) is "000002D0" and IntToHex(-100, 8) is "FFFFFF9C".
std::string IntToHex(Integer Value, int Digits);

std::string IntToStr(std::int64_t Value);

// Decimal with an optional sign, or hexadecimal after a "$" prefix (either case). Hexadecimal
// reads up to 32 significant bits back as a signed value, so "$FFFFFF9C" is -100. Anything else,
// a decimal outside the 32-bit range included, raises EConvertError naming the text.
Integer StrToInt(std::string_view S);

// StrToInt("$" + Hex) without building the prefixed string: the tab list's position reader.
Integer HexToInt(std::string_view Hex);

// a * b / c in 64 bits, rounded to the nearest integer with a half going away from zero;
// -1 when c is 0 or the result does not fit in 32 bits.
Integer MulDiv(Integer a, Integer b, Integer c);

}  // namespace zirv
