// SPDX-License-Identifier: MIT
#include "PixelFill.h"

#include <cstdint>
#include <cstring>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

// Long rows (the strip, the lines across the ruler) are written 32 bytes at a time where the
// processor has the instructions for it, as QImage::fill does for the erase underneath: half as
// many stores as the baseline instruction set needs, and the stores are what such a row costs.
// Not in sanitizer builds: the clones' resolver runs while the dynamic loader relocates the
// library, before ThreadSanitizer's runtime is set up, and crashes it.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer) || __has_feature(address_sanitizer)
#define ZIRV_SANITIZED
#endif
#endif
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
#define ZIRV_SANITIZED
#endif
#if defined(__x86_64__) && defined(__GNUC__) && !defined(ZIRV_SANITIZED)
#define ZIRV_WIDE_STORES __attribute__((target_clones("avx2", "default")))
#else
#define ZIRV_WIDE_STORES
#endif

namespace zirv::qt {

// Each row up to the first 32-byte boundary pixel by pixel, from there on in whole aligned
// blocks: a store that straddles two cache lines costs two.
ZIRV_WIDE_STORES void fillWide(std::uint8_t* first, qsizetype stride, std::int64_t width,
                               std::int64_t rows, QRgb color) {
  constexpr std::uintptr_t kAlign = 32;
  for (; rows > 0; --rows, first += stride) {
    auto* row = reinterpret_cast<QRgb*>(first);
    std::int64_t count = width;
    for (; count > 0 && reinterpret_cast<std::uintptr_t>(row) % kAlign != 0; --count)
      *row++ = color;
    // Thirty-two at a time, which the compiler turns into four or eight vector stores.
    auto* block = static_cast<QRgb*>(__builtin_assume_aligned(row, kAlign));
    for (; count >= 32; count -= 32, block += 32)
      for (int i = 0; i < 32; ++i)
        block[i] = color;
    for (row = block; count > 0; --count)
      *row++ = color;
  }
}

namespace {

void inkRowEach(QRgb* row, const std::uint8_t* coverage, std::int64_t count, QRgb black,
                const QRgb* inks) {
  for (std::int64_t x = 0; x < count; ++x)
    row[x] = inks[coverage[x] + (row[x] == black ? 256 : 0)];
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(ZIRV_SANITIZED)
#define ZIRV_GATHER
// Eight pixels at a time: their coverages widened to indexes, 256 added where the pixel is black,
// the eight entries gathered at once.
__attribute__((target("avx2"))) void inkRowGathered(QRgb* row, const std::uint8_t* coverage,
                                                    std::int64_t count, QRgb black,
                                                    const QRgb* inks) {
  const __m256i blacks = _mm256_set1_epi32(static_cast<int>(black));
  const __m256i second = _mm256_set1_epi32(256);
  std::int64_t x = 0;
  for (; x + 8 <= count; x += 8) {
    auto* at = reinterpret_cast<__m256i*>(row + x);
    const __m256i pixels = _mm256_loadu_si256(at);
    std::int64_t eight = 0;
    std::memcpy(&eight, coverage + x, sizeof eight);
    __m256i index = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(eight));
    index = _mm256_add_epi32(index, _mm256_and_si256(_mm256_cmpeq_epi32(pixels, blacks), second));
    _mm256_storeu_si256(at, _mm256_i32gather_epi32(reinterpret_cast<const int*>(inks), index, 4));
  }
  inkRowEach(row + x, coverage + x, count - x, black, inks);
}
#endif

}  // namespace

void inkRow(QRgb* row, const std::uint8_t* coverage, std::int64_t count, QRgb black,
            const QRgb* inks) {
#ifdef ZIRV_GATHER
  static const bool gathers = __builtin_cpu_supports("avx2");
  if (gathers) return inkRowGathered(row, coverage, count, black, inks);
#endif
  inkRowEach(row, coverage, count, black, inks);
}

}  // namespace zirv::qt
