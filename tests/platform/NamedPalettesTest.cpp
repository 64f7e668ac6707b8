// SPDX-License-Identifier: MIT
#include <ZirvRuler/NamedPalettes.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace zirv {
namespace {

// Pins down the byte order of FromRgb, then the table of named palettes: its order, the lookup by
// name, and sample colours at their roles. FromRgb takes 0xRRGGBB and an opacity that is full when
// omitted, and returns 0xAABBGGRR, the layout in which the palette colours are written below.
TEST(FromRgb, PutsRedInTheLowByteAndTheOpacityInTheHighOne) {
  // Evaluated while compiling, so FromRgb must stay constexpr. Red 0x30 moves to the low byte and
  // blue 0xC6 to the third, while green 0x8C stays put.
  static_assert(FromRgb(0x308CC6) == 0xFFC68C30u);
  static_assert(FromRgb(0xFF0000) == 0xFF0000FFu);
  static_assert(FromRgb(0x0000FF, 0x40) == 0x40FF0000u);
  // Zero opacity still keeps the colour bytes.
  static_assert(FromRgb(0xFFFFFF, 0) == 0x00FFFFFFu);
  EXPECT_EQ(FromRgb(0x123456, 0x80), 0x80563412u);
}

TEST(NamedPalettes, AreListedInTheirOrderAndFoundByTheirExactName) {
  std::vector<std::string> names;
  for (const TNamedPalette& p : kNamedPalettes)
    names.emplace_back(p.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"light", "dark", "high-contrast-light",
                                             "high-contrast-dark"}));
  // Addresses are compared, so the lookup must return the shared palette object itself, not a
  // copy.
  EXPECT_EQ(NamedPalette("light"), &kLightPalette);
  EXPECT_EQ(NamedPalette("dark"), &kDarkPalette);
  EXPECT_EQ(NamedPalette("high-contrast-light"), &kHighContrastLightPalette);
  EXPECT_EQ(NamedPalette("high-contrast-dark"), &kHighContrastDarkPalette);
  // Matching ignores neither case nor a trailing space, and a mere prefix such as "high-contrast"
  // finds nothing; a miss gives null.
  for (const std::string_view unknown : {"", "Light", "light ", "high-contrast", "darker"})
    EXPECT_EQ(NamedPalette(unknown), nullptr) << '"' << unknown << '"';
}

// The colours the desktop's pictures and the web element's defaults are made of, 0xAABBGGRR.
TEST(NamedPalettes, HoldTheirColoursAtTheirRoles) {
  struct Case {
    std::string_view palette;
    TPaletteRole role;
    TRgba colour;
  };
  for (const Case& c : {
           Case{"light", prWindow, 0xFFEFEFEF},
           Case{"light", prBase, 0xFFFFFFFF},
           Case{"light", prText, 0xFF000000},
           Case{"light", prPlaceholderText, 0x80000000},  // black at half opacity
           Case{"light", prDark, 0xFF9F9F9F},
           Case{"light", prShadow, 0xFF767676},
           Case{"light", prHighlight, 0xFFC68C30},  // #308cc6: blue in the third byte
           Case{"light", prToolTipBase, 0xFFDCFFFF},
           Case{"dark", prBase, 0xFF2A2A2A},
           Case{"dark", prPlaceholderText, 0x80FFFFFF},
           Case{"dark", prButton, 0xFF353535},
           Case{"dark", prDark, 0xFF202020},
           Case{"dark", prHighlight, 0xFFDA822A},
           Case{"dark", prToolTipText, 0xFFFFFFFF},
           Case{"high-contrast-light", prPlaceholderText, 0xFF000060},  // #600000, dark red
           Case{"high-contrast-light", prHighlight, 0xFF6E0037},
           Case{"high-contrast-dark", prShadow, 0xFFC0C0C0},
           Case{"high-contrast-dark", prHighlight, 0xFFFFEB1A},
           Case{"high-contrast-dark", prHighlightedText, 0xFF000000},
       }) {
    const TRolePalette* palette = NamedPalette(c.palette);
    // An unknown name gives null, so the test must stop here before the next line dereferences the
    // pointer.
    ASSERT_NE(palette, nullptr) << c.palette;
    // The role is itself the index into the palette, and a failure prints it as a number.
    EXPECT_EQ((*palette)[c.role], c.colour) << c.palette << " role " << int{c.role};
  }
}

}  // namespace
}  // namespace zirv
