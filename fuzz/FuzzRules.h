// SPDX-License-Identifier: MIT
// The fuzzer's rule checks: the ruler driven by a host and a user at once, its state checked after
// every operation; the number readers and writers; the rasteriser against the reference.
#pragma once

#include "FuzzInput.h"

namespace zirv::fuzz {

// Runs the operations of In on a new ruler, checking every rule after each.
void CheckRulerRules(TInput& In);

}  // namespace zirv::fuzz
