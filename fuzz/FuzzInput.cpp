// SPDX-License-Identifier: MIT
#include "FuzzInput.h"

#include <ZirvRuler/SysUtils.h>

namespace zirv::fuzz {

namespace {

constexpr std::array<Integer, 20> kSpecialValues = {0,
                                                    1,
                                                    -1,
                                                    15,
                                                    20,
                                                    180,
                                                    567,
                                                    720,
                                                    1440,
                                                    2000000000,
                                                    -2000000000,
                                                    2147483647,
                                                    -2147483647 - 1,
                                                    2147483646,
                                                    -2147483647,
                                                    107374182,
                                                    107374183,
                                                    143165577,
                                                    -143165577,
                                                    65535};

}  // namespace

// A value for a property: small, 16-bit, any 32-bit pattern, a value near a limit, or a plain
// twips distance.
Integer Value(TInput& In) {
  switch (In.Byte() % 5) {
    case 0:
      return static_cast<std::int8_t>(In.Byte());
    case 1:
      return static_cast<SmallInt>(In.Word());
    case 2:
      return static_cast<Integer>(In.Long());
    case 3:
      return kSpecialValues[In.Byte() % kSpecialValues.size()];
    default:
      return In.Word();
  }
}

// A pointer position: mostly on or near a control of ordinary size, sometimes anywhere a 16-bit
// message can carry.
TPoint PointerPosition(TInput& In) {
  if (In.Byte() % 4 != 0) {
    const Integer x = In.Word() % 700 - 50;
    const Integer y = In.Byte() % 40 - 7;
    return Point(x, y);
  }
  return Point(static_cast<SmallInt>(In.Word()), static_cast<SmallInt>(In.Word()));
}

// Reads an entry as a position, or tells that it does not read as one.
bool ReadsAsPosition(const std::string& Text) {
  try {
    HexToInt(Text);
    return true;
  } catch (const EConvertError&) {
    return false;
  }
}

// As the ruler writes an entry: 8 upper-case hexadecimal digits.
bool IsPositionText(const std::string& Text) {
  if (Text.size() != 8) return false;
  for (const char c : Text)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

bool AllEntries(const TStringList& List, bool (*Test)(const std::string&)) {
  for (Integer i = 0; i < List.Count(); ++i)
    if (!Test(List[i])) return false;
  return true;
}

std::string LowerCase(std::string S) {
  for (char& c : S)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return S;
}

// A text for the tab list as a careless host might put it there.
std::string AnyTabText(TInput& In, const TStringList& List) {
  switch (In.Byte() % 6) {
    case 0:
      return IntToHex(Value(In), 8);
    case 1:
      return LowerCase(IntToHex(Value(In), 8));
    case 2:
      return In.Text(12);  // anything: empty, a sign, a "$", letters past F, a NUL
    case 3:
      if (List.Count() > 0) return List[In.Byte() % List.Count()];
      return IntToHex(Value(In), 8);
    case 4:
      return IntToHex(Value(In), 1 + In.Byte() % 7);  // fewer digits, still hexadecimal
    default:
      return "1" + IntToHex(Value(In), 8);  // nine digits
  }
}

// An index around the list's range: mostly inside, sometimes one beyond either end.
Integer ListIndex(TInput& In, Integer Count) {
  return In.Byte() % (Count + 3) - 1;
}

TIndents SomeIndents(TInput& In) {
  TIndents r;
  r.LeftIndent = Value(In);
  r.RightIndent = Value(In);
  r.FirstIndent = Value(In);
  return r;
}

}  // namespace zirv::fuzz
