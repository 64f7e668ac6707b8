// SPDX-License-Identifier: MIT
// The program-wide replacement of operator new and delete behind AllocationCount().
#include "Allocations.h"

#include <cstdlib>
#include <new>

namespace zirv::bench {
namespace {

// Relaxed: Qt's worker threads may allocate too, and only the total matters.
std::atomic<std::uint64_t> gAllocations{0};

void* Allocate(std::size_t Size) {
  // Counted before the allocation is tried, so a request that then fails is in the total too.
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would read here as out of memory; asking for one byte avoids
  // that.
  if (void* p = std::malloc(Size == 0 ? 1 : Size)) return p;
  throw std::bad_alloc();
}

// The size is rounded up by integer division: 40 bytes at alignment 32 give (40 + 31) / 32 * 32 =
// 64.
void* AllocateAligned(std::size_t Size, std::align_val_t Alignment) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  const auto align = static_cast<std::size_t>(Alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t size = (Size + align - 1) / align * align;
  // A size of 0 stays 0 after the rounding, so one whole alignment unit is requested instead.
  if (void* p = std::aligned_alloc(align, size == 0 ? align : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

// The total only grows, since no delete lowers it; a caller takes the difference of two readings,
// as TAllocationScope does.
std::uint64_t AllocationCount() {
  return gAllocations.load(std::memory_order_relaxed);
}

}  // namespace zirv::bench

using zirv::bench::Allocate;
using zirv::bench::AllocateAligned;

void* operator new(std::size_t Size) {
  return Allocate(Size);
}
void* operator new[](std::size_t Size) {
  return Allocate(Size);
}
// The exception has to be caught here: leaving a noexcept function, it would end the program
// through std::terminate.
void* operator new(std::size_t Size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(Size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
// Goes through the single-object form, so the request is still counted once.
void* operator new[](std::size_t Size, const std::nothrow_t& Tag) noexcept {
  return operator new(Size, Tag);
}
void* operator new(std::size_t Size, std::align_val_t Alignment) {
  return AllocateAligned(Size, Alignment);
}
void* operator new[](std::size_t Size, std::align_val_t Alignment) {
  return AllocateAligned(Size, Alignment);
}
void* operator new(std::size_t Size, std::align_val_t Alignment, const std::nothrow_t&) noexcept {
  try {
    return AllocateAligned(Size, Alignment);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t Size, std::align_val_t Alignment,
                     const std::nothrow_t& Tag) noexcept {
  return operator new(Size, Alignment, Tag);
}

// Both malloc and aligned_alloc memory is released by free, so every delete form has the same
// body; a null pointer is a no-op.
void operator delete(void* P) noexcept {
  std::free(P);
}
void operator delete[](void* P) noexcept {
  std::free(P);
}
void operator delete(void* P, std::size_t) noexcept {
  std::free(P);
}
void operator delete[](void* P, std::size_t) noexcept {
  std::free(P);
}
// Called by a nothrow new expression whose constructor throws.
void operator delete(void* P, const std::nothrow_t&) noexcept {
  std::free(P);
}
void operator delete[](void* P, const std::nothrow_t&) noexcept {
  std::free(P);
}
// free needs no alignment, so the argument goes unused.
void operator delete(void* P, std::align_val_t) noexcept {
  std::free(P);
}
void operator delete[](void* P, std::align_val_t) noexcept {
  std::free(P);
}
void operator delete(void* P, std::size_t, std::align_val_t) noexcept {
  std::free(P);
}
void operator delete[](void* P, std::size_t, std::align_val_t) noexcept {
  std::free(P);
}
void operator delete(void* P, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(P);
}
void operator delete[](void* P, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(P);
}
