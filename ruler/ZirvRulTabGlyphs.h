// SPDX-License-Identifier: MIT
// The glyphs of the tab stops as rectangles: one glyph's own, in the order they are drawn, or
// the union of many, for a canvas that keeps only pixels.
//
// A thousand tabs in view put several glyphs on every column, and filling each of their
// rectangles costs far more than their pixels. For the union, each glyph sets a bit per piece at
// its stem's column (stem, one of three bars, decimal dot); the pieces' bitsets, widened by the
// columns each piece spans, give the rows' covered columns, which go out run by run. The cost is
// a few bit operations per glyph and per 64 columns.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <ZirvRuler/ZirvRul01.h>

namespace zirv {

// A glyph's rectangles, filled in this order: the two-pixel stem at column X, the bar at its
// foot on the side Shape names (a tab style: left, centre, right or decimal), and the decimal
// dot if Dot.
struct TTabGlyph {
  std::array<TRect, 3> Rects;
  int Count = 0;
  std::span<const TRect> View() const { return {Rects.data(), static_cast<std::size_t>(Count)}; }
};
TTabGlyph TabGlyph(Integer X, std::uint8_t Shape, bool Dot);

class TTabGlyphs {
 public:
  // Starts an empty union of glyphs whose stems lie in columns From..To; what was kept is gone.
  void Clear(Integer From, Integer To);
  // Adds glyphs, X within the columns given to Clear and Shape a tab style, as for TabGlyph.
  // Glyphs in column order share the work of each 64 columns: the bits gather in registers
  // until the next glyph lies in other columns.
  class TAdder {
   public:
    explicit TAdder(TTabGlyphs& Glyphs) : FGlyphs(Glyphs) {}
    TAdder(const TAdder&) = delete;
    TAdder& operator=(const TAdder&) = delete;
    ~TAdder() { Flush(); }

    void operator()(Integer X, std::uint8_t Shape, bool Dot) {
      const auto bit = static_cast<std::size_t>(X - FGlyphs.FOrigin);
      if (bit / 64 != FWord) {
        Flush();
        FWord = bit / 64;
      }
      const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
      FStem |= mask;
      if (Shape == tsRight || Shape == tsDecimal)
        FRight |= mask;
      else if (Shape == tsCenter)
        FCentre |= mask;
      else
        FLeft |= mask;
      if (Dot) FDot |= mask;
    }

   private:
    void Flush() {
      if (FWord == kNone) return;
      std::uint64_t* bits = FGlyphs.FBits.data() + FWord;
      const std::size_t n = FGlyphs.FWords;
      bits[kStem * n] |= FStem;
      bits[kLeftBar * n] |= FLeft;
      bits[kRightBar * n] |= FRight;
      bits[kCentreBar * n] |= FCentre;
      bits[kDot * n] |= FDot;
      FStem = FLeft = FRight = FCentre = FDot = 0;
    }

    static constexpr std::size_t kNone = ~std::size_t{0};
    TTabGlyphs& FGlyphs;
    std::size_t FWord = kNone;
    std::uint64_t FStem = 0;
    std::uint64_t FLeft = 0;
    std::uint64_t FRight = 0;
    std::uint64_t FCentre = 0;
    std::uint64_t FDot = 0;
  };

  // The union's pixels into Rects() as rectangles that do not overlap but where a dot meets a
  // stem, band by band and left to right: the stems over rows 10 to 13, the dots over rows 11
  // and 12, stems and bars together over rows 14 and 15.
  void Unite();

  // The rectangles of the glyphs in view, worked out for Key and kept until the key changes: a
  // paint of a ruler whose tabs did not change fills them at once. Room kept between paints, so
  // that a paint does not allocate once it has grown.
  struct TKey {
    std::uint64_t Changes = 0;  // of the tab list
    Integer Start = 0;
    Integer TwipsPerPixel = 0;
    Integer Width = 0;
    bool Styles = false;
    bool Merged = false;  // the union, or each glyph's own rectangles
    friend constexpr bool operator==(const TKey&, const TKey&) = default;
  };
  bool Holds(const TKey& Key) const { return FValid && FKey == Key; }
  void Keep(const TKey& Key) {
    FKey = Key;
    FValid = true;
  }
  // What Holds and Keep speak of; clear it before working it out again.
  std::vector<TRect>& Rects() {
    FValid = false;
    return FRects;
  }
  std::span<const TRect> Kept() const { return FRects; }

 private:
  enum TPiece : std::uint8_t { kStem, kLeftBar, kRightBar, kCentreBar, kDot, kPieces };
  // Band gets the columns that Piece covers from Lo to Hi - 1 columns off its stem.
  void Widen(std::uint64_t* Band, TPiece Piece, int Lo, int Hi) const;
  void Emit(const std::uint64_t* Band, Integer Top, Integer Bottom);

  std::int64_t FOrigin = 0;  // the column of bit 0
  std::size_t FWords = 0;
  std::vector<std::uint64_t> FBits;  // FWords a piece, then the band being worked out
  std::vector<TRect> FRects;
  TKey FKey;
  bool FValid = false;
};

}  // namespace zirv
