// SPDX-License-Identifier: MIT
// The core's export macros for the WebAssembly module, where the platform and the ruler are
// linked into one module with the binding and nothing is exported by visibility.
#pragma once

#define ZIRV_CORE_EXPORT
#define ZIRV_CORE_NO_EXPORT
