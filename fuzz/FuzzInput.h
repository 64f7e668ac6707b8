// SPDX-License-Identifier: MIT
// The fuzzer's decoder: the input read from the front as bytes, words and texts, and the values,
// pointer positions and tab texts the operations are made of.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include <ZirvRuler/Classes.h>
#include <ZirvRuler/StringList.h>
#include <ZirvRuler/ZirvRul01.h>

namespace zirv::fuzz {

// Reads the input from the front, so that a hand-made seed reads the way it is written. Past the
// end every read gives 0.
class TInput {
 public:
  TInput(const std::uint8_t* Data, std::size_t Size) : FData(Data), FSize(Size) {}

  bool AtEnd() const { return FPos >= FSize; }
  std::uint8_t Byte() { return FPos < FSize ? FData[FPos++] : 0; }
  std::uint16_t Word() {
    const std::uint16_t low = Byte();
    return static_cast<std::uint16_t>(low | (Byte() << 8));
  }
  std::uint32_t Long() {
    const std::uint32_t low = Word();
    return low | (static_cast<std::uint32_t>(Word()) << 16);
  }
  std::string Text(std::size_t MaxLength) {
    const std::size_t n = Byte() % (MaxLength + 1);
    std::string s;
    for (std::size_t i = 0; i < n && !AtEnd(); ++i)
      s.push_back(static_cast<char>(Byte()));
    return s;
  }

 private:
  const std::uint8_t* FData;
  std::size_t FSize;
  std::size_t FPos = 0;
};

// A value for a property: small, 16-bit, any 32-bit pattern, a value near a limit, or a plain
// twips distance.
Integer Value(TInput& In);

// A pointer position: mostly on or near a control of ordinary size, sometimes anywhere a 16-bit
// message can carry.
TPoint PointerPosition(TInput& In);

// Reads an entry as a position, or tells that it does not read as one.
bool ReadsAsPosition(const std::string& Text);

// As the ruler writes an entry: 8 upper-case hexadecimal digits.
bool IsPositionText(const std::string& Text);

bool AllEntries(const TStringList& List, bool (*Test)(const std::string&));

std::string LowerCase(std::string S);

// A text for the tab list as a careless host might put it there.
std::string AnyTabText(TInput& In, const TStringList& List);

// An index around the list's range: mostly inside, sometimes one beyond either end.
Integer ListIndex(TInput& In, Integer Count);

TIndents SomeIndents(TInput& In);

}  // namespace zirv::fuzz
