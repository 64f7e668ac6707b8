// SPDX-License-Identifier: MIT
#include <ZirvRuler/SysUtils.h>

#include <array>
#include <cstdlib>

namespace zirv {

namespace {

[[noreturn]] void ThrowNotAnInteger(std::string_view S) {
  throw EConvertError("'" + std::string(S) + "' is not a valid integer value");
}

using detail::kHexDigits;
using detail::kNotHex;

// Reads Digits as a 32-bit pattern, or gives false. Leading zeros may make the text longer than
// eight digits, a ninth significant digit does not fit. The digits are shifted in without a test
// each: a character that is none leaves kNotHex's bit in Seen.
bool TryParseHex(std::string_view Digits, Integer& Value) {
  Cardinal value = 0;
  std::uint8_t seen = 0;
  for (const char c : Digits) {
    const std::uint8_t d = kHexDigits[static_cast<unsigned char>(c)];
    seen |= d;
    // Unsigned shifts drop high digits silently, so the value is right only when the length test
    // below passes.
    value = (value << 4) | (d & 0xFu);
  }
  // The size test comes first because the subtraction would wrap for shorter texts. "0000000012"
  // fits: its first non-zero digit is at 8, not before 10 - 8 = 2. A text of zeros gives npos and
  // fits too.
  const bool fits = Digits.size() <= 8 || Digits.find_first_not_of('0') >= Digits.size() - 8;
  // Value is untouched on failure.
  if (Digits.empty() || (seen & kNotHex) != 0 || !fits) return false;
  Value = static_cast<Integer>(value);
  return true;
}

// Whole is the text to name in the error.
Integer ParseHex(std::string_view Digits, std::string_view Whole) {
  Integer value = 0;
  if (!TryParseHex(Digits, value)) ThrowNotAnInteger(Whole);
  return value;
}

}  // namespace

std::string IntToHex(Integer Value, int Digits) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::array<char, 8> buffer{};
  auto pattern = static_cast<Cardinal>(Value);
  int length = 0;
  // Fills the buffer from its right end, at most eight digits for 32 bits. Testing after the first
  // pass makes 0 yield "0".
  do {
    buffer[7 - length++] = kHex[pattern & 0xF];
    pattern >>= 4;
  } while (pattern != 0);
  std::string text;
  // Digits is a minimum: a longer number is never cut, and zero or a negative width adds nothing.
  if (Digits > length) text.assign(static_cast<std::size_t>(Digits - length), '0');
  text.append(buffer.data() + (8 - length), static_cast<std::size_t>(length));
  return text;
}

std::string IntToStr(std::int64_t Value) {
  return std::to_string(Value);
}

Integer detail::HexToIntSlow(std::string_view Hex) {
  return ParseHex(Hex, Hex);
}

bool detail::TryHexToIntSlow(std::string_view Hex, Integer& Value) {
  return TryParseHex(Hex, Value);
}

TDecimalRead ReadDecimal(std::string_view S, Integer& Value, bool AllowPlus) {
  std::size_t i = 0;
  bool negative = false;
  if (!S.empty() && (S.front() == '-' || (AllowPlus && S.front() == '+'))) negative = S[i++] == '-';
  if (i == S.size()) return TDecimalRead::NotANumber;
  std::int64_t magnitude = 0;
  bool tooLarge = false;
  for (; i < S.size(); ++i) {
    if (S[i] < '0' || S[i] > '9') return TDecimalRead::NotANumber;
    // Keeps checking characters after the limit is passed, so "99999999999x" is NotANumber rather
    // than OutOfRange, while magnitude stops growing and cannot overflow.
    if (tooLarge) continue;
    magnitude = magnitude * 10 + (S[i] - '0');
    // 2147483648 itself must pass here, since with a minus sign it is the lowest Integer; without
    // one the test after the loop refuses it.
    tooLarge = magnitude > (std::int64_t{1} << 31);
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (tooLarge || value > INT32_MAX) return TDecimalRead::OutOfRange;
  Value = static_cast<Integer>(value);
  return TDecimalRead::Ok;
}

Integer StrToInt(std::string_view S) {
  // A lone "$" leaves no digits and raises the error, which names the text with its prefix.
  if (!S.empty() && S.front() == '$') return ParseHex(S.substr(1), S);
  Integer value = 0;
  if (ReadDecimal(S, value, true) != TDecimalRead::Ok) ThrowNotAnInteger(S);
  return value;
}

Integer MulDiv(Integer a, Integer b, Integer c) {
  if (c == 0) return -1;
  const std::int64_t product = std::int64_t{a} * b;
  std::int64_t quotient = product / c;
  const std::int64_t remainder = product % c;
  // Division truncates toward zero, so a remainder of at least half of c moves the quotient one
  // away from it: 7 * 1 / 2 gives 3 remainder 1, hence 4. The sign comes from the operands because
  // the quotient may be 0, as in -1 * 1 / 2, which gives -1.
  if (2 * std::llabs(remainder) >= std::llabs(std::int64_t{c}))
    quotient += ((product < 0) != (c < 0)) ? -1 : 1;
  if (quotient < INT32_MIN || quotient > INT32_MAX) return -1;
  return static_cast<Integer>(quotient);
}

}  // namespace zirv
