// SPDX-License-Identifier: MIT
#include <ZirvRuler/QtRulerRoles.h>

#include "Contrast.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace zirv {

namespace {

// Qt's default light palette: button face #efefef, button shadow #9f9f9f, base white.
constexpr QRgb kDefaultButton = 0xFFEFEFEF;
constexpr QRgb kDefaultDark = 0xFF9F9F9F;
constexpr QRgb kDefaultBase = 0xFFFFFFFF;

QRgb colour(const QPalette& palette, QPalette::ColorRole role) {
  return palette.color(QPalette::Active, role).rgb() | 0xFF000000u;
}

// A safeguard compares in doubles that come from the same few bytes; what the default palette
// gives must count as enough for it.
constexpr double kSlack = 1e-9;

// The first of Candidates that stands at least Wanted from every colour in Grounds, each taken as
// it shows on the first ground; if none does, the one that stands furthest from them.
QPalette::ColorRole firstApart(const QPalette& palette,
                               std::initializer_list<QPalette::ColorRole> candidates,
                               std::initializer_list<QRgb> grounds, double wanted) {
  QPalette::ColorRole best = *candidates.begin();
  double bestContrast = -1;
  for (const QPalette::ColorRole role : candidates) {
    const QRgb c = zirv::qt::roleColour(palette, role, *grounds.begin());
    double weakest = 21;
    for (const QRgb ground : grounds)
      weakest = std::min(weakest, zirv::qt::contrast(c, ground));
    if (weakest + kSlack >= wanted) return role;
    if (weakest > bestContrast) {
      best = role;
      bestContrast = weakest;
    }
  }
  return best;
}

}  // namespace

double QtRulerRoles::defaultTickContrast() {
  return zirv::qt::contrast(kDefaultDark, kDefaultButton);
}

double QtRulerRoles::defaultFaceContrast() {
  return zirv::qt::contrast(kDefaultButton, kDefaultBase);
}

// The default tab ticks are the button shadow; where it is fainter on the button face than on
// the default light palette (dark themes often make it so), the ticks take the nearest stronger
// relative: the 3-D dark shadow, then the placeholder text (the colour Qt gives deliberately
// subdued text, as it shows on the button face), then the button text itself.
//
// The marker face is the button face. Where that is as pale against the strip as nothing (high
// contrast themes paint button, window and base alike), a marker would be a hollow outline and
// the glyphs under it would show through it in the mind's eye: the face then takes the nearest
// role that stands apart from the strip and the control's background, the mid-light, mid or dark
// shade of the 3-D set, or the light one.
QtRulerRoles QtRulerRoles::of(const QPalette& palette) {
  QtRulerRoles roles;
  const QRgb button = colour(palette, QPalette::Button);
  const QRgb base = colour(palette, QPalette::Base);
  roles.defaultTabTicks = firstApart(
      palette, {QPalette::Dark, QPalette::Shadow, QPalette::PlaceholderText, QPalette::ButtonText},
      {button}, defaultTickContrast());
  if (zirv::qt::contrast(button, base) + kSlack < defaultFaceContrast())
    roles.markerFace =
        firstApart(palette, {QPalette::Midlight, QPalette::Mid, QPalette::Dark, QPalette::Light},
                   {base, button}, defaultFaceContrast());
  return roles;
}

}  // namespace zirv
