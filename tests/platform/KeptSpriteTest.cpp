// SPDX-License-Identifier: MIT
#include <ZirvRuler/KeptSprite.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zirv {
namespace {

// Records solid rectangles into a sprite, closes the recording with Keep, and checks what Show
// then paints. Each Fill is half-open, its Right and Bottom excluded, and uses a letter as its
// pixel value, so the surface built by Shown can be compared as rows of text. The sprite is used
// in a fixed order: Record, the fills, then Keep with the box size, which reports whether anything
// was kept.
struct Fill {
  std::int64_t Left, Right, Top, Bottom;
  std::uint32_t Pixel;
};

// The kept pixels shown on a Width x Height surface of '.', cut to Clip, one string per row.
std::vector<std::string> Shown(const TKeptSprite& Sprite, std::int64_t Left, std::int64_t Top,
                               const TRect& Clip, int Width, int Height) {
  std::vector<std::string> rows(static_cast<std::size_t>(Height),
                                std::string(static_cast<std::size_t>(Width), '.'));
  // Each call brings one run of row y, columns l up to but not including r, with from at the pixel
  // for column l. Rows are indexed unchecked, so Clip must lie within Width x Height.
  Sprite.Show(Left, Top, Clip,
              [&](std::int64_t y, std::int64_t l, std::int64_t r, const std::uint32_t* from) {
                for (std::int64_t x = l; x < r; ++x)
                  rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                      static_cast<char>(*from++);
              });
  return rows;
}

using Rows = std::vector<std::string>;

TEST(KeptSprite, LaterFillsWinAndUnwrittenPixelsStayTheSurfaces) {
  TKeptSprite sprite;
  sprite.Record();
  for (const Fill& f : {Fill{0, 3, 0, 3, 'a'}, Fill{1, 2, 1, 2, 'b'}, Fill{4, 5, 0, 1, 'c'}})
    sprite.Fill(f.Left, f.Right, f.Top, f.Bottom, f.Pixel);
  ASSERT_TRUE(sprite.Keep(5, 3));
  // Shown from column 1, the 'c' filled at column 4 lands in column 5. Column 3 was never filled,
  // so column 4 keeps its '.'.
  EXPECT_EQ(Shown(sprite, 1, 0, Rect(0, 0, 7, 3), 7, 3), (Rows{".aaa.c.", ".aba...", ".aaa..."}));
}

struct ClipCase {
  const char* Name;
  std::int64_t Left, Top;
  TRect Clip;
  Rows Expected;
};

TEST(KeptSprite, ShowsOnlyWhatTheClipTakes) {
  TKeptSprite sprite;
  sprite.Record();
  sprite.Fill(0, 4, 0, 2, 'x');
  sprite.Fill(1, 3, 1, 2, 'y');
  ASSERT_TRUE(sprite.Keep(4, 2));
  // In "left cut" a Left of -2 puts sprite columns 2 and 3 at surface columns 0 and 1, so row 1,
  // "xyyx", shows as "yx".
  const ClipCase cases[] = {
      {"whole", 0, 0, Rect(0, 0, 6, 2), {"xxxx..", "xyyx.."}},
      {"left cut", -2, 0, Rect(0, 0, 6, 2), {"xx....", "yx...."}},
      {"right cut", 3, 0, Rect(0, 0, 6, 2), {"...xxx", "...xyy"}},
      {"top row only", 1, 0, Rect(0, 0, 6, 1), {".xxxx.", "......"}},
      {"clip inside", 0, 0, Rect(2, 1, 3, 2), {"......", "..y..."}},
      {"outside", 0, 0, Rect(4, 0, 6, 2), {"......", "......"}},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Shown(sprite, c.Left, c.Top, c.Clip, 6, 2), c.Expected);
  }
}

TEST(KeptSprite, AFillOutsideItsBoxKeepsNothing) {
  // Each of these crosses a different side of the 4 x 2 box: left, right, top, bottom.
  const Fill outside[] = {
      {-1, 2, 0, 1, 'a'}, {0, 5, 0, 1, 'a'}, {0, 1, -1, 1, 'a'}, {0, 1, 0, 3, 'a'}};
  for (const Fill& f : outside) {
    TKeptSprite sprite;
    sprite.Record();
    // A valid fill comes first, to show that one bad fill discards the whole recording, not just
    // itself.
    sprite.Fill(0, 1, 0, 1, 'k');
    sprite.Fill(f.Left, f.Right, f.Top, f.Bottom, f.Pixel);
    EXPECT_FALSE(sprite.Keep(4, 2));
    EXPECT_FALSE(sprite.Kept());
    EXPECT_EQ(Shown(sprite, 0, 0, Rect(0, 0, 4, 2), 4, 2), (Rows{"....", "...."}));
  }
}

TEST(KeptSprite, ForgetAndANewRecordingDropWhatWasKept) {
  TKeptSprite sprite;
  sprite.Record();
  sprite.Fill(0, 1, 0, 1, 'k');
  ASSERT_TRUE(sprite.Keep(1, 1));
  sprite.Forget();
  EXPECT_FALSE(sprite.Kept());
  sprite.Record();
  sprite.Fill(0, 1, 0, 1, 'n');
  // A recorded fill does not count as kept until Keep has succeeded.
  EXPECT_FALSE(sprite.Kept());
  ASSERT_TRUE(sprite.Keep(1, 1));
  EXPECT_EQ(Shown(sprite, 0, 0, Rect(0, 0, 1, 1), 1, 1), (Rows{"n"}));
}

TEST(KeptSprite, MovesWholeOnlyAtWholeRatios) {
  // 0.5 is refused although its inverse is whole.
  const std::pair<double, bool> cases[] = {{1, true},    {2, true},     {3, true},   {1.25, false},
                                           {1.5, false}, {1.75, false}, {0.5, false}};
  for (const auto& [ratio, whole] : cases)
    EXPECT_EQ(TKeptSprite::MovesWhole(ratio), whole) << ratio;
}

}  // namespace
}  // namespace zirv
