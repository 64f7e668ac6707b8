// SPDX-License-Identifier: MIT
#include <ZirvRuler/ZirvRulColours.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include <ZirvRuler/NamedPalettes.h>

namespace zirv {

namespace {

// The desktop's default light palette, whose contrasts the safeguards hold every other palette
// to: its button face, button shadow and base.
constexpr TRgba kDefaultButton = kLightPalette[prButton];
constexpr TRgba kDefaultDark = kLightPalette[prDark];
constexpr TRgba kDefaultBase = kLightPalette[prBase];

// A safeguard compares doubles that come from the same few bytes; what the default palette gives
// must count as enough for it.
constexpr double kSlack = 1e-9;

// The first of Candidates that stands at least Wanted from every one of Grounds, each taken as it
// shows on the first ground; if none does, the one that stands furthest from them.
TPaletteRole FirstApart(const TRolePalette& Palette, std::initializer_list<TPaletteRole> Candidates,
                        std::initializer_list<TRgba> Grounds, double Wanted) {
  TPaletteRole best = *Candidates.begin();
  double bestContrast = -1;
  for (const TPaletteRole role : Candidates) {
    const TRgba c = RoleColour(Palette, role, *Grounds.begin());
    double weakest = 21;
    for (const TRgba ground : Grounds)
      weakest = std::min(weakest, Contrast(c, ground));
    if (weakest + kSlack >= Wanted) return role;
    if (weakest > bestContrast) {
      best = role;
      bestContrast = weakest;
    }
  }
  return best;
}

}  // namespace

double TRulerRoles::DefaultTickContrast() {
  return Contrast(kDefaultDark, kDefaultButton);
}

double TRulerRoles::DefaultFaceContrast() {
  return Contrast(kDefaultButton, kDefaultBase);
}

// The default tab ticks are the button shadow; where it is fainter on the button face than on the
// default light palette (dark themes often make it so), the ticks take the nearest stronger
// relative: the 3-D dark shadow, then the placeholder text (the colour a theme gives deliberately
// subdued text, as it shows on the button face), then the button text itself.
//
// The marker face is the button face. Where that is as pale against the strip as nothing (high
// contrast themes and forced colours paint button, window and base alike), a marker would be a
// hollow outline and the glyphs under it would show through it in the mind's eye: the face then
// takes the nearest role that stands apart from the strip and the control's background, the
// mid-light, mid or dark shade of the 3-D set, or the light one.
TRulerRoles TRulerRoles::Of(const TRolePalette& Palette) {
  TRulerRoles roles;
  const TRgba button = Opaque(Palette[prButton]);
  const TRgba base = Opaque(Palette[prBase]);
  roles.DefaultTabTicks = FirstApart(Palette, {prDark, prShadow, prPlaceholderText, prButtonText},
                                     {button}, DefaultTickContrast());
  if (Contrast(button, base) + kSlack < DefaultFaceContrast())
    roles.MarkerFace = FirstApart(Palette, {prMidlight, prMid, prDark, prLight}, {base, button},
                                  DefaultFaceContrast());
  return roles;
}

TRulerColours TRulerColours::Of(const TRolePalette& Palette) {
  TRulerColours colours;
  for (std::size_t i = 0; i < colours.System.size(); ++i)
    colours.System[i] = SystemColour(Palette, 0x80000000u | static_cast<TColor>(i));
  const TRulerRoles roles = TRulerRoles::Of(Palette);
  colours.Ink = Opaque(Palette[roles.Ink]);
  colours.MarkerFace = Opaque(Palette[roles.MarkerFace]);
  colours.DefaultTabTicks = RoleColour(Palette, roles.DefaultTabTicks, colours.System[15]);
  return colours;
}

bool TRulerColours::GuardsInk(double Ratio) {
  return Ratio != std::floor(Ratio);
}

}  // namespace zirv
