// SPDX-License-Identifier: MIT
#include <ZirvRuler/ZirvRulColours.h>

#include <gtest/gtest.h>

namespace zirv {
namespace {

// In the order of TPaletteRole: window, window text, base, text, placeholder text, button,
// button text, light, midlight, mid, dark, shadow, highlight, highlighted text, tool tip base,
// tool tip text; 0xAABBGGRR.
constexpr TRolePalette kLight = {
    0xFFEFEFEF, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0x80000000, 0xFFEFEFEF, 0xFF000000, 0xFFFFFFFF,
    0xFFCACACA, 0xFFB8B8B8, 0xFF9F9F9F, 0xFF767676, 0xFFC68C30, 0xFFFFFFFF, 0xFFDCFFFF, 0xFF000000};
// The dark palette: the shadow all but vanishes on the button face.
constexpr TRolePalette kDark = {
    0xFF353535, 0xFFFFFFFF, 0xFF2A2A2A, 0xFFFFFFFF, 0x80FFFFFF, 0xFF353535, 0xFFFFFFFF, 0xFF606060,
    0xFF4A4A4A, 0xFF2B2B2B, 0xFF202020, 0xFF141414, 0xFFDA822A, 0xFFFFFFFF, 0xFF2A2A2A, 0xFFFFFFFF};
// Flat and dark: window, base and button alike, the 3-D shades close to them.
constexpr TRolePalette kFlatDark = {
    0xFF2A2A2A, 0xFFFFFFFF, 0xFF2A2A2A, 0xFFFFFFFF, 0x80FFFFFF, 0xFF2A2A2A, 0xFFFFFFFF, 0xFF606060,
    0xFF4A4A4A, 0xFF2B2B2B, 0xFF202020, 0xFF303030, 0xFFDA822A, 0xFFFFFFFF, 0xFF2A2A2A, 0xFFFFFFFF};
// Nothing under the strip reaches the default palette's strength; the shadow comes nearest.
constexpr TRolePalette kFaint = {
    0xFF353535, 0xFFFFFFFF, 0xFF363636, 0xFFFFFFFF, 0x10FFFFFF, 0xFF353535, 0xFF404040, 0xFF3A3A3A,
    0xFF383838, 0xFF454545, 0xFF303030, 0xFF202020, 0xFFDA822A, 0xFFFFFFFF, 0xFF2A2A2A, 0xFFFFFFFF};
// Every role the same grey: no candidate stands apart, the first is kept.
constexpr TRolePalette kGrey = {
    0xFF808080, 0xFF808080, 0xFF808080, 0xFF808080, 0xFF808080, 0xFF808080, 0xFF808080, 0xFF808080,
    0xFF808080, 0xFF808080, 0xFF808080, 0xFF808080, 0xFF808080, 0xFF808080, 0xFF808080, 0xFF808080};

TEST(RulerRoles, TheSafeguardsHoldToTheDefaultLightPalettesContrasts) {
  EXPECT_DOUBLE_EQ(TRulerRoles::DefaultTickContrast(), 2.3018600360286556);
  EXPECT_DOUBLE_EQ(TRulerRoles::DefaultFaceContrast(), 1.1498567656584315);
}

TEST(RulerRoles, PickTheNearestStrongerRoleWhereAThemeMakesOneTooFaint) {
  struct Case {
    const char* name;
    const TRolePalette& palette;
    TPaletteRole ticks;
    TPaletteRole face;
    TRgba ink;
    TRgba tickColour;  // on the button face
    TRgba faceColour;
  };
  const Case cases[] = {
      {"light", kLight, prDark, prButton, 0xFF000000, 0xFF9F9F9F, 0xFFEFEFEF},
      {"dark", kDark, prPlaceholderText, prButton, 0xFFFFFFFF, 0xFF9A9A9A, 0xFF353535},
      {"flat dark", kFlatDark, prPlaceholderText, prMidlight, 0xFFFFFFFF, 0xFF959595, 0xFF4A4A4A},
      {"faint", kFaint, prShadow, prMid, 0xFFFFFFFF, 0xFF202020, 0xFF454545},
      {"grey", kGrey, prDark, prMidlight, 0xFF808080, 0xFF808080, 0xFF808080},
  };
  for (const Case& c : cases) {
    const TRulerRoles roles = TRulerRoles::Of(c.palette);
    EXPECT_EQ(roles.Ink, prText) << c.name;
    EXPECT_EQ(roles.DefaultTabTicks, c.ticks) << c.name;
    EXPECT_EQ(roles.MarkerFace, c.face) << c.name;
    const TRulerColours colours = TRulerColours::Of(c.palette);
    EXPECT_EQ(colours.Ink, c.ink) << c.name;
    EXPECT_EQ(colours.DefaultTabTicks, c.tickColour) << c.name;
    EXPECT_EQ(colours.MarkerFace, c.faceColour) << c.name;
    EXPECT_EQ(colours.System[15], c.palette[prButton]) << c.name;  // the background stays
  }
}

// What each colour of the picture is on the dark palette.
TEST(RulerColours, ResolveTheColoursThePictureIsPaintedIn) {
  const TRulerColours colours = TRulerColours::Of(kDark);
  struct Case {
    TColor color;
    TRgba rgba;
  };
  for (const Case& c : {
           Case{clBlack, 0xFFFFFFFF},         // the ink: the text colour
           Case{clBtnFace, 0xFF353535},       // the marker face
           Case{clWindow, 0xFF2A2A2A},        // the strip: the base
           Case{clWindowText, 0xFFFFFFFF},    // numbers' glyph colour
           Case{clBtnShadow, 0xFF202020},     // the bevels keep the shadow
           Case{clBtnHighlight, 0xFF606060},  // and the light
           Case{0x80000011, 0xFFFFFFFF},      // grey text, opaque
           Case{0x80000063, 0xFF353535},      // past the platform's colours: the button face
           Case{clWhite, 0xFFFFFFFF}, Case{0x00336699, 0xFF336699},  // a plain colour is itself
       })
    EXPECT_EQ(colours.Rgba(c.color), c.rgba) << std::hex << c.color;
  // On a flat palette the marker face and the background part.
  const TRulerColours flat = TRulerColours::Of(kFlatDark);
  EXPECT_EQ(flat.Rgba(clBtnFace), 0xFF4A4A4Au);
  EXPECT_EQ(flat.Rgba(0x800000FF), 0xFF2A2A2Au);
}

TEST(RulerColours, TheInkKeepsItsPixelsOnlyAtRatiosThatAreNotWhole) {
  struct Case {
    double ratio;
    bool guards;
  };
  for (const Case& c :
       {Case{1, false}, Case{2, false}, Case{3, false}, Case{16, false}, Case{1.25, true},
        Case{1.5, true}, Case{1.75, true}, Case{0.5, true}, Case{2.5, true}})
    EXPECT_EQ(TRulerColours::GuardsInk(c.ratio), c.guards) << c.ratio;
}

TEST(DefaultTabTicks, AreTheButtonShadowOnTheirRowsAndNothingElse) {
  struct Case {
    TColor color;
    std::int64_t top;
    std::int64_t bottom;
    std::int64_t tickTop;
    std::int64_t tickBottom;
    bool tick;
  };
  for (const Case& c : {
           Case{clBtnShadow, 18, 21, 18, 21, true},
           Case{clBtnShadow, 27, 32, 27, 32, true},  // at 1.5
           Case{clBtnShadow, 18, 20, 18, 21, false},
           Case{clBtnShadow, 17, 21, 18, 21, false},
           Case{clBtnShadow, 4, 18, 18, 21, false},  // a bevel
           Case{clBlack, 18, 21, 18, 21, false},
           Case{clBtnHighlight, 18, 21, 18, 21, false},
       })
    EXPECT_EQ(IsDefaultTabTick(c.color, c.top, c.bottom, c.tickTop, c.tickBottom), c.tick)
        << c.top << ".." << c.bottom;
  EXPECT_TRUE(IsDefaultTabTick(clBtnShadow, kDefaultTabTickTop, kDefaultTabTickBottom));
  EXPECT_EQ(kDefaultTabTickTop, 18);
  EXPECT_EQ(kDefaultTabTickBottom, 21);
}

}  // namespace
}  // namespace zirv
