// SPDX-License-Identifier: MIT
// Counts the heap allocations of the benchmark executable: operator new and delete are replaced
// for the whole program (Allocations.cpp), so every allocation, the standard library's and Qt's
// included, passes through the counter.
#pragma once

#include <atomic>
#include <cstdint>

namespace zirv::bench {

std::uint64_t AllocationCount();

// Allocations made from construction to Count(), for timing loops that count around one call.
class TAllocationScope {
 public:
  TAllocationScope() : FStart(AllocationCount()) {}
  std::uint64_t Count() const { return AllocationCount() - FStart; }

 private:
  std::uint64_t FStart;
};

}  // namespace zirv::bench
