// SPDX-License-Identifier: MIT
/// \file
/// \brief The named palettes the ruler is shown on whatever the desktop's theme: the light one
/// the classic picture was made for, a dark one, and two high-contrast ones.
///
/// They are the one copy of these colours: the desktop tools and tests make their toolkit's
/// palettes of them, and the web element takes its default colours from them.
#pragma once

#include <array>
#include <string_view>

#include <ZirvRuler/Palette.h>

namespace zirv {

/// One role's colour, as a palette is written down: every role by its name.
struct TRoleColour {
  TPaletteRole Role;  ///< the role
  TRgba Colour;       ///< its colour
};

/// The palette that gives each role of \a Colours its colour. Every role is given exactly once,
/// or the palette does not compile.
consteval TRolePalette PaletteOf(const TRoleColour (&Colours)[kPaletteRoleCount]) {
  TRolePalette palette{};
  std::array<bool, kPaletteRoleCount> given{};
  for (const TRoleColour& c : Colours) {
    if (c.Role >= kPaletteRoleCount || given[c.Role]) throw "a role given twice";
    given[c.Role] = true;
    palette[c.Role] = c.Colour;
  }
  return palette;
}

/// The desktop's default light palette, the one the classic picture was drawn for: black ink on
/// a white strip, grey button faces and 3-D shades, pale yellow tool tips.
inline constexpr TRolePalette kLightPalette = PaletteOf({
    {prWindow, FromRgb(0xEFEFEF)},
    {prWindowText, FromRgb(0x000000)},
    {prBase, FromRgb(0xFFFFFF)},
    {prText, FromRgb(0x000000)},
    {prPlaceholderText, FromRgb(0x000000, 0x80)},
    {prButton, FromRgb(0xEFEFEF)},
    {prButtonText, FromRgb(0x000000)},
    {prLight, FromRgb(0xFFFFFF)},
    {prMidlight, FromRgb(0xCACACA)},
    {prMid, FromRgb(0xB8B8B8)},
    {prDark, FromRgb(0x9F9F9F)},
    {prShadow, FromRgb(0x767676)},
    {prHighlight, FromRgb(0x308CC6)},
    {prHighlightedText, FromRgb(0xFFFFFF)},
    {prToolTipBase, FromRgb(0xFFFFDC)},
    {prToolTipText, FromRgb(0x000000)},
});

/// The dark palette as applications commonly set it. Its 3-D shades are the ones that make plain
/// black ink and the button shadow vanish: a strip of #2a2a2a, a shadow of #202020 on a face of
/// #353535.
inline constexpr TRolePalette kDarkPalette = PaletteOf({
    {prWindow, FromRgb(0x353535)},
    {prWindowText, FromRgb(0xFFFFFF)},
    {prBase, FromRgb(0x2A2A2A)},
    {prText, FromRgb(0xFFFFFF)},
    {prPlaceholderText, FromRgb(0xFFFFFF, 0x80)},
    {prButton, FromRgb(0x353535)},
    {prButtonText, FromRgb(0xFFFFFF)},
    {prLight, FromRgb(0x606060)},
    {prMidlight, FromRgb(0x4A4A4A)},
    {prMid, FromRgb(0x2B2B2B)},
    {prDark, FromRgb(0x202020)},
    {prShadow, FromRgb(0x141414)},
    {prHighlight, FromRgb(0x2A82DA)},
    {prHighlightedText, FromRgb(0xFFFFFF)},
    {prToolTipBase, FromRgb(0x2A2A2A)},
    {prToolTipText, FromRgb(0xFFFFFF)},
});

/// Black on white as the desktops' high-contrast themes give it: window, base and button all
/// alike.
inline constexpr TRolePalette kHighContrastLightPalette = PaletteOf({
    {prWindow, FromRgb(0xFFFFFF)},
    {prWindowText, FromRgb(0x000000)},
    {prBase, FromRgb(0xFFFFFF)},
    {prText, FromRgb(0x000000)},
    {prPlaceholderText, FromRgb(0x600000)},
    {prButton, FromRgb(0xFFFFFF)},
    {prButtonText, FromRgb(0x000000)},
    {prLight, FromRgb(0xFFFFFF)},
    {prMidlight, FromRgb(0xC0C0C0)},
    {prMid, FromRgb(0xA0A0A0)},
    {prDark, FromRgb(0x808080)},
    {prShadow, FromRgb(0x000000)},
    {prHighlight, FromRgb(0x37006E)},
    {prHighlightedText, FromRgb(0xFFFFFF)},
    {prToolTipBase, FromRgb(0xFFFFFF)},
    {prToolTipText, FromRgb(0x000000)},
});

/// White on black as the desktops' high-contrast themes give it: window, base and button all
/// alike.
inline constexpr TRolePalette kHighContrastDarkPalette = PaletteOf({
    {prWindow, FromRgb(0x000000)},
    {prWindowText, FromRgb(0xFFFFFF)},
    {prBase, FromRgb(0x000000)},
    {prText, FromRgb(0xFFFFFF)},
    {prPlaceholderText, FromRgb(0xA0A0A0)},
    {prButton, FromRgb(0x000000)},
    {prButtonText, FromRgb(0xFFFFFF)},
    {prLight, FromRgb(0xFFFFFF)},
    {prMidlight, FromRgb(0x404040)},
    {prMid, FromRgb(0x606060)},
    {prDark, FromRgb(0x808080)},
    {prShadow, FromRgb(0xC0C0C0)},
    {prHighlight, FromRgb(0x1AEBFF)},
    {prHighlightedText, FromRgb(0x000000)},
    {prToolTipBase, FromRgb(0x000000)},
    {prToolTipText, FromRgb(0xFFFFFF)},
});

/// A palette with the name it is known by.
struct TNamedPalette {
  std::string_view Name;        ///< "light", "dark", "high-contrast-light" or "high-contrast-dark"
  const TRolePalette& Colours;  ///< its colours
};

/// Every named palette, in the order tools list them: light, dark, high-contrast light and dark.
inline constexpr std::array<TNamedPalette, 4> kNamedPalettes = {{
    {"light", kLightPalette},
    {"dark", kDarkPalette},
    {"high-contrast-light", kHighContrastLightPalette},
    {"high-contrast-dark", kHighContrastDarkPalette},
}};

/// The palette named \a Name (exactly, in lower case) in kNamedPalettes, or null for a name it
/// does not hold.
constexpr const TRolePalette* NamedPalette(std::string_view Name) {
  for (const TNamedPalette& p : kNamedPalettes)
    if (p.Name == Name) return &p.Colours;
  return nullptr;
}

}  // namespace zirv
