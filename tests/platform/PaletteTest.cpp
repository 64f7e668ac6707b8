// SPDX-License-Identifier: MIT
#include <ZirvRuler/Palette.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <ZirvRuler/Raster.h>

namespace zirv {
namespace {

// Known pairs: the extremes, the default palette's two measured pairs, the lightest grey that
// reaches 4.5:1 on white, and pure red and pure blue, which tell the channels apart.
TEST(Contrast, MeasuresKnownPairsByTheWcagFormula) {
  struct Case {
    TRgba a;
    TRgba b;
    double ratio;
  };
  for (const Case& c : {
           Case{0xFF000000, 0xFFFFFFFF, 21.0},
           Case{0xFFFFFFFF, 0xFF000000, 21.0},
           Case{0xFF808080, 0xFF808080, 1.0},
           Case{0xFF9F9F9F, 0xFFEFEFEF, 2.3018600360286556},
           Case{0xFFEFEFEF, 0xFFFFFFFF, 1.1498567656584315},
           Case{0xFF767676, 0xFFFFFFFF, 4.5422249596052531},
           Case{0xFF0000FF, 0xFFFFFFFF, 3.9984767707539985},  // red: the low byte
           Case{0xFFFF0000, 0xFFFFFFFF, 8.5924713584288046},  // blue
           Case{0xFF2A2A2A, 0xFF000000, 1.4630673235622083},
       })
    EXPECT_DOUBLE_EQ(Contrast(c.a, c.b), c.ratio) << std::hex << c.a << " on " << c.b;
}

TEST(ShownOn, BlendsByTheOpacityRoundedToTheNearest) {
  struct Case {
    TRgba colour;
    TRgba ground;
    TRgba shown;
  };
  for (const Case& c : {
           Case{0x80000000, 0xFFFFFFFF, 0xFF7F7F7F},  // black at half opacity on white
           Case{0x80FFFFFF, 0xFF353535, 0xFF9A9A9A},  // white at half opacity on a dark face
           Case{0x400000FF, 0xFF00FF00, 0xFF00BF40},  // each channel on its own
           Case{0x00123456, 0xFFABCDEF, 0xFFABCDEF},  // transparent: the ground
           Case{0xFF123456, 0xFFABCDEF, 0xFF123456},  // opaque: itself
       })
    EXPECT_EQ(ShownOn(c.colour, c.ground), c.shown) << std::hex << c.colour;
}

TEST(BlendCoverage, BlendsEachByteAsARasterEngineBlendsAGlyphsEdge) {
  struct Case {
    TRgba over, under;
    std::uint32_t coverage;
    TRgba expected;
  };
  const Case cases[] = {
      {0xFF000000, 0xFFFFFFFF, 128, 0xFF7F7F7F},  // black half over white rounds down
      {0xFFFFFFFF, 0xFF000000, 128, 0xFF808080},  // white half over black rounds up
      {0xFFC8C8C8, 0xFF000000, 255, 0xFFC8C8C8},  // full coverage is the ink itself
      {0xFF0000FF, 0xFF00FF00, 0, 0xFF00FF00},    // none leaves what is under
      {0xFF0000FF, 0xFF00FF00, 64, 0xFF00BF40},   // each byte on its own
      {0xFF102030, 0x00000000, 128, 0x80081018},  // on transparent: premultiplied, half opaque
  };
  for (const Case& c : cases)
    EXPECT_EQ(BlendCoverage(c.over, c.under, c.coverage), c.expected)
        << std::hex << c.over << " on " << c.under << " at " << std::dec << c.coverage;
}

TEST(SystemColour, TakesEachSystemColourFromTheRoleThatPlaysIt) {
  TRolePalette palette{};
  for (std::size_t i = 0; i < palette.size(); ++i)
    palette[i] = 0x01000000u * static_cast<TRgba>(i) + static_cast<TRgba>(i);  // role i, alpha i
  struct Case {
    int index;
    TPaletteRole role;
  };
  for (const Case& c : {Case{0, prMid},
                        Case{5, prBase},
                        Case{6, prWindowText},
                        Case{7, prWindowText},
                        Case{8, prWindowText},
                        Case{12, prDark},
                        Case{13, prHighlight},
                        Case{14, prHighlightedText},
                        Case{15, prButton},
                        Case{16, prDark},
                        Case{17, prPlaceholderText},
                        Case{18, prButtonText},
                        Case{20, prLight},
                        Case{21, prShadow},
                        Case{22, prMidlight},
                        Case{23, prToolTipText},
                        Case{24, prToolTipBase},
                        Case{1, prButton},
                        Case{31, prButton},
                        Case{200, prButton},
                        Case{-1, prButton}}) {
    EXPECT_EQ(RoleOfSystemColor(c.index), c.role) << c.index;
    if (c.index >= 0 && c.index < 256) {
      EXPECT_EQ(SystemColour(palette, 0x80000000u | static_cast<TColor>(c.index)),
                0xFF000000u | c.role)
          << c.index;
    }
  }
  EXPECT_EQ(SystemColour(palette, clBtnShadow), 0xFF00000Au);
  EXPECT_EQ(SystemColour(palette, 0x00123456), 0xFF123456u);        // a plain colour is itself
  EXPECT_EQ(RoleColour(palette, prText, 0xFFFFFFFF), 0xFFFCFCFCu);  // role 3 at alpha 3
}

TEST(UsableRatio, PaintsWhatIsNoPositiveNumberAsOneAndHoldsTheRestWithinASixteenth) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double ratio;
    double usable;
  };
  for (const Case& c : {Case{1, 1}, Case{1.5, 1.5}, Case{2, 2}, Case{0.0625, 0.0625},
                        Case{0.01, 0.0625}, Case{16, 16}, Case{40, 16}, Case{1e300, 16}, Case{0, 1},
                        Case{-2, 1}, Case{nan, 1}, Case{inf, 1}, Case{-inf, 1}})
    EXPECT_EQ(UsableRatio(c.ratio), c.usable) << c.ratio;
}

TEST(DeviceSide, CoversTheLogicalPixelsAndStaysWithinTheLargestSurface) {
  struct Case {
    Integer logical;
    double ratio;
    Integer device;
  };
  for (const Case& c : {Case{500, 1, 500}, Case{500, 1.5, 750}, Case{26, 1.25, 33},
                        Case{26, 1.5, 39}, Case{7, std::nan(""), 7}, Case{10, 100, 160},
                        Case{100000, 16, 65536}, Case{-5, 2, 0}, Case{0, 3, 0}})
    EXPECT_EQ(DeviceSide(c.logical, c.ratio), c.device) << c.logical << " at " << c.ratio;
}

}  // namespace
}  // namespace zirv
