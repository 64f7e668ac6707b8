// SPDX-License-Identifier: MIT
#include "ZirvRulTabGlyphs.h"

#include <algorithm>
#include <bit>

#include <ZirvRuler/ZirvRul01.h>

namespace zirv {

namespace {

constexpr std::uint64_t kAll = ~std::uint64_t{0};

// Room on either side of the stems' columns for the pieces that reach past them.
constexpr std::int64_t kMargin = 8;

// The first bit at or after I that is set (Ones) or clear (!Ones), or Words * 64.
std::size_t NextBit(std::span<const std::uint64_t> Bits, std::size_t I, bool Ones) {
  const std::size_t words = Bits.size();
  std::size_t w = I / 64;
  if (w >= words) return words * 64;
  std::uint64_t word = (Ones ? Bits[w] : ~Bits[w]) & (kAll << (I % 64));
  while (word == 0) {
    if (++w == words) return words * 64;
    word = Ones ? Bits[w] : ~Bits[w];
  }
  return w * 64 + static_cast<std::size_t>(std::countr_zero(word));
}

}  // namespace

TTabGlyph TabGlyph(Integer X, std::uint8_t Shape, bool Dot) {
  TTabGlyph glyph;
  glyph.Rects[0] = Rect(SaturatingAdd(X, -1), 10, SaturatingAdd(X, 1), 16);
  switch (Shape) {
    case tsRight:
    case tsDecimal:
      glyph.Rects[1] = Rect(SaturatingAdd(X, -5), 14, X, 16);
      break;
    case tsCenter:
      glyph.Rects[1] = Rect(SaturatingAdd(X, -3), 14, SaturatingAdd(X, 3), 16);
      break;
    default:
      glyph.Rects[1] = Rect(X, 14, SaturatingAdd(X, 5), 16);
      break;
  }
  glyph.Count = 2;
  if (Dot) glyph.Rects[glyph.Count++] = Rect(SaturatingAdd(X, -5), 11, SaturatingAdd(X, -3), 13);
  return glyph;
}

void TTabGlyphs::Clear(Integer From, Integer To) {
  FOrigin = std::int64_t{From} - kMargin;
  const std::int64_t columns = std::int64_t{To} + kMargin + 1 - FOrigin;
  FWords = static_cast<std::size_t>((columns + 63) / 64);
  FBits.assign(FWords * (kPieces + 1), 0);
  FValid = false;
}

// A piece at stem column x covers columns x + Lo .. x + Hi - 1: bit i of the piece lands on bits
// i + Lo .. i + Hi - 1 of the band. The margins keep every shift inside the words.
void TTabGlyphs::Widen(std::uint64_t* Band, TPiece Piece, int Lo, int Hi) const {
  const std::uint64_t* bits = FBits.data() + Piece * FWords;
  if (std::all_of(bits, bits + FWords, [](std::uint64_t w) { return w == 0; })) return;
  for (int k = Lo; k < Hi; ++k) {
    if (k == 0) {
      for (std::size_t w = 0; w < FWords; ++w)
        Band[w] |= bits[w];
    } else if (k > 0) {
      for (std::size_t w = 0; w < FWords; ++w)
        Band[w] |= (bits[w] << k) | (w > 0 ? bits[w - 1] >> (64 - k) : 0);
    } else {
      const int m = -k;
      for (std::size_t w = 0; w < FWords; ++w)
        Band[w] |= (bits[w] >> m) | (w + 1 < FWords ? bits[w + 1] << (64 - m) : 0);
    }
  }
}

void TTabGlyphs::Emit(const std::uint64_t* Band, Integer Top, Integer Bottom) {
  const std::span<const std::uint64_t> band(Band, FWords);
  for (std::size_t i = NextBit(band, 0, true); i < FWords * 64;) {
    const std::size_t end = NextBit(band, i, false);
    FRects.push_back(Rect(static_cast<Integer>(FOrigin + static_cast<std::int64_t>(i)), Top,
                          static_cast<Integer>(FOrigin + static_cast<std::int64_t>(end)), Bottom));
    i = NextBit(band, end, true);
  }
}

void TTabGlyphs::Unite() {
  FRects.clear();
  FValid = false;
  std::uint64_t* band = FBits.data() + kPieces * FWords;
  const auto clear = [&] { std::fill(band, band + FWords, 0); };
  Widen(band, kStem, -1, 1);
  Emit(band, 10, 14);
  clear();
  Widen(band, kDot, -5, -3);
  Emit(band, 11, 13);
  clear();
  Widen(band, kStem, -1, 1);
  Widen(band, kLeftBar, 0, 5);
  Widen(band, kRightBar, -5, 0);
  Widen(band, kCentreBar, -3, 3);
  Emit(band, 14, 16);
}

}  // namespace zirv
