// SPDX-License-Identifier: MIT
// libFuzzer target: a host and a user driving one ruler at the same time.
//
// The input is read from the front as a sequence of operations (the format is in README.md):
// property writes in both unit modes, edits of the tab list through the list object the ruler
// hands out (texts that are not positions, lower-case and short hexadecimal, duplicates, any
// style byte), resizes, paints on a recording canvas and left-button gestures anywhere in the
// signed 16-bit range. After every operation the ruler's state is checked against the rules a
// host relies on; a broken rule aborts with the operation's number and the rule's line.
//
// Conversion and list errors are expected where the host put texts or indexes the ruler cannot
// use; any other exception, or one of these where the list holds nothing the host could have
// broken, is a finding.
//
// FuzzInput: the decoder; ReferenceRaster: the plain rasteriser the real one is compared with;
// FuzzRules: the rules checked after every operation.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "FuzzRules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  zirv::fuzz::TInput in(Data, Size);
  zirv::fuzz::CheckRulerRules(in);
  return 0;
}
