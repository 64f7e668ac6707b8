// SPDX-License-Identifier: MIT
#include <ZirvRuler/KeptSprite.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace zirv {

// True for a ratio without a fraction: 2.0 passes, 1.5 does not.
bool TKeptSprite::MovesWhole(double Ratio) {
  return Ratio == std::floor(Ratio);
}

void TKeptSprite::Record() {
  FKept = false;
  FFills.clear();
}

void TKeptSprite::Fill(std::int64_t Left, std::int64_t Right, std::int64_t Top, std::int64_t Bottom,
                       std::uint32_t Pixel) {
  // The narrowing comes before Keep checks any bounds, so the coordinates must already fit 32
  // bits.
  FFills.push_back(Rect32{static_cast<std::int32_t>(Left), static_cast<std::int32_t>(Right),
                          static_cast<std::int32_t>(Top), static_cast<std::int32_t>(Bottom),
                          Pixel});
}

// A row of a marker comes out as one run, copied at once when it is shown.
bool TKeptSprite::Keep(std::int64_t Width, std::int64_t Height) {
  // Edges are half-open, so Right == Width still fits. One fill outside rejects the whole sprite;
  // no fills at all pass and leave no runs.
  FKept = std::all_of(FFills.begin(), FFills.end(), [&](const Rect32& f) {
    return f.Left >= 0 && f.Right <= Width && f.Top >= 0 && f.Bottom <= Height;
  });
  FRuns.clear();
  FPixels.clear();
  if (FKept) {
    const auto at = [Width](std::int64_t x, std::int64_t y) {
      return static_cast<std::size_t>(y * Width + x);
    };
    std::vector<std::uint32_t> box(static_cast<std::size_t>(Width * Height));
    // Kept apart from the colours, as a written pixel may itself be 0.
    std::vector<bool> written(box.size());
    for (const Rect32& f : FFills)
      for (std::int64_t y = f.Top; y < f.Bottom; ++y)
        for (std::int64_t x = f.Left; x < f.Right; ++x) {
          // Later fills overwrite earlier ones, as when drawn in order.
          box[at(x, y)] = f.Pixel;
          written[at(x, y)] = true;
        }
    for (std::int64_t y = 0; y < Height; ++y)
      for (std::int64_t x = 0; x < Width;) {
        if (!written[at(x, y)]) {
          ++x;
          continue;
        }
        std::int64_t end = x;
        while (end < Width && written[at(end, y)])
          ++end;
        // The offset is taken before the run's pixels are appended. With columns 1, 2 and 4 of row
        // 0 written, the runs are 1 to 3 at offset 0 and 4 to 5 at offset 2.
        FRuns.push_back(Run{static_cast<std::int32_t>(y), static_cast<std::int32_t>(x),
                            static_cast<std::int32_t>(end),
                            static_cast<std::uint32_t>(FPixels.size())});
        FPixels.insert(FPixels.end(), box.begin() + static_cast<std::ptrdiff_t>(at(x, y)),
                       box.begin() + static_cast<std::ptrdiff_t>(at(end, y)));
        x = end;
      }
  }
  FFills.clear();
  return FKept;
}

}  // namespace zirv
