#include "SysUtils.h"

#include <array>
#include <cstdlib>

namespace zirv {

namespace {

[[noreturn]] void ThrowNotAnInteger(std::string_view S) {
  throw EConvertError("'" + std::string(S) + "' is not a valid integer value");
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads Digits as a 32-bit pattern; Whole is the text to name in the error.
Integer ParseHex(std::string_view Digits, std::string_view Whole) {
  if (Digits.empty()) ThrowNotAnInteger(Whole);
  Cardinal value = 0;
  for (const char c : Digits) {
    const int d = HexDigitValue(c);
    if (d < 0 || (value >> 28) != 0) ThrowNotAnInteger(Whole);
    value = (value << 4) | static_cast<Cardinal>(d);
  }
  return static_cast<Integer>(value);
}

}  // namespace

std::string IntToHex(Integer Value, int Digits) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::array<char, 8> buffer{};
  auto pattern = static_cast<Cardinal>(Value);
  int length = 0;
  do {
    buffer[7 - length++] = kHex[pattern & 0xF];
    pattern >>= 4;
  } while (pattern != 0);
  std::string text;
  if (Digits > length) text.assign(static_cast<std::size_t>(Digits - length), '0');
  text.append(buffer.data() + (8 - length), static_cast<std::size_t>(length));
  return text;
}

std::string IntToStr(std::int64_t Value) {
  return std::to_string(Value);
}

Integer HexToInt(std::string_view Hex) {
  return ParseHex(Hex, Hex);
}

Integer StrToInt(std::string_view S) {
  if (!S.empty() && S.front() == '$') return ParseHex(S.substr(1), S);
  std::size_t i = 0;
  bool negative = false;
  if (i < S.size() && (S[i] == '+' || S[i] == '-')) negative = S[i++] == '-';
  if (i == S.size()) ThrowNotAnInteger(S);
  std::int64_t magnitude = 0;
  for (; i < S.size(); ++i) {
    if (S[i] < '0' || S[i] > '9') ThrowNotAnInteger(S);
    magnitude = magnitude * 10 + (S[i] - '0');
    if (magnitude > std::int64_t{1} << 31) ThrowNotAnInteger(S);
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > INT32_MAX) ThrowNotAnInteger(S);
  return static_cast<Integer>(value);
}

Integer MulDiv(Integer a, Integer b, Integer c) {
  if (c == 0) return -1;
  const std::int64_t product = std::int64_t{a} * b;
  std::int64_t quotient = product / c;
  const std::int64_t remainder = product % c;
  if (2 * std::llabs(remainder) >= std::llabs(std::int64_t{c}))
    quotient += ((product < 0) != (c < 0)) ? -1 : 1;
  if (quotient < INT32_MIN || quotient > INT32_MAX) return -1;
  return static_cast<Integer>(quotient);
}

}  // namespace zirv
