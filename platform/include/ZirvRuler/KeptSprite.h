// SPDX-License-Identifier: MIT
/// \file
/// \brief A sprite kept as the device pixels it left, so that a canvas shows it again elsewhere in
/// one copy per row instead of drawing it anew.
#pragma once

#include <ZirvRuler/PlatformExport.h>

#include <cstdint>
#include <vector>

#include <ZirvRuler/Graphics.h>

namespace zirv {

/// What a canvas keeps of one sprite: the fills it drew, in device pixels from the sprite's
/// corner, resolved into the pixels they left, row by row. A pixel is a 32-bit word in the
/// canvas's own format.
class ZIRV_PLATFORM_EXPORT TKeptSprite {
 public:
  /// Whether a sprite's device pixels are the same wherever it stands at \a Ratio: only at a
  /// whole ratio; at 1.5 a logical pixel takes one device pixel or two by where it lies.
  static bool MovesWhole(double Ratio);

  /// Starts recording a drawing of the sprite; what was kept before is forgotten.
  void Record();
  /// A fill of the drawing being recorded: device columns Left..Right-1 of rows Top..Bottom-1,
  /// relative to the sprite's corner.
  void Fill(std::int64_t Left, std::int64_t Right, std::int64_t Top, std::int64_t Bottom,
            std::uint32_t Pixel);
  /// Ends the recording. The sprite is kept when every fill stayed inside its Width x Height
  /// device pixels; later fills win where they overlap earlier ones.
  bool Keep(std::int64_t Width, std::int64_t Height);
  void Forget() { FKept = false; }     ///< Nothing is kept until the next Keep().
  bool Kept() const { return FKept; }  ///< Whether Show() has pixels to show.

  /// Calls Copy(Y, Left, Right, From) for each run of the kept pixels with the sprite's corner at
  /// device (Left, Top), cut to Clip (device pixels): row Y, columns Left..Right-1, whose pixels
  /// start at From.
  template <class CopyRun>
  void Show(std::int64_t Left, std::int64_t Top, const TRect& Clip, CopyRun&& Copy) const {
    for (const Run& run : FRuns) {
      const std::int64_t y = Top + run.Y;
      if (y < Clip.Top || y >= Clip.Bottom) continue;
      const std::int64_t l = Left + run.Left < Clip.Left ? Clip.Left : Left + run.Left;
      const std::int64_t r = Left + run.Right > Clip.Right ? Clip.Right : Left + run.Right;
      if (l < r) Copy(y, l, r, FPixels.data() + run.First + (l - Left - run.Left));
    }
  }

  TPen Pen;          ///< The pen the sprite's drawing left, put back when it is shown instead.
  TBrush Brush;      ///< The brush it left, likewise.
  TPoint PenOffset;  ///< from the sprite's bounds' corner, logical pixels

 private:
  struct Rect32 {
    std::int32_t Left;
    std::int32_t Right;
    std::int32_t Top;
    std::int32_t Bottom;
    std::uint32_t Pixel;
  };
  struct Run {
    std::int32_t Y;
    std::int32_t Left;
    std::int32_t Right;
    std::uint32_t First;  ///< into FPixels
  };

  bool FKept = false;
  std::vector<Rect32> FFills;  ///< in the order drawn, while recording
  std::vector<Run> FRuns;
  std::vector<std::uint32_t> FPixels;
};

}  // namespace zirv
