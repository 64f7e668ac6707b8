// SPDX-License-Identifier: MIT
// The platform's export macros for the WebAssembly module, where the platform and the ruler are
// linked into one module with the binding and nothing is exported by visibility.
#pragma once

#define ZIRV_PLATFORM_EXPORT
#define ZIRV_PLATFORM_NO_EXPORT
