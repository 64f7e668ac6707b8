// SPDX-License-Identifier: MIT
// The fuzzer's rule check: a broken rule aborts with the operation's number and the rule's place.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace zirv::fuzz {

inline int gOperation = 0;  // number of the operation being checked, for the report

[[noreturn]] inline void Fail(const char* Rule, const char* File, int Line) {
  std::fprintf(stderr, "zirv-fuzz: rule broken at operation %d (%s:%d): %s\n", gOperation, File,
               Line, Rule);
  std::abort();
}

}  // namespace zirv::fuzz

#define FUZZ_CHECK(cond) ((cond) ? void() : ::zirv::fuzz::Fail(#cond, __FILE_NAME__, __LINE__))
