// SPDX-License-Identifier: MIT
#include "WebRoles.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace zirv::web {

namespace {

// The desktop's default light palette, whose contrasts the safeguards hold every other palette
// to: button face #efefef, button shadow #9f9f9f, base white.
constexpr TRgba kDefaultButton = 0xFFEFEFEF;
constexpr TRgba kDefaultDark = 0xFF9F9F9F;
constexpr TRgba kDefaultBase = 0xFFFFFFFF;

// A safeguard compares doubles that come from the same few bytes; the default palette's own
// contrast must count as enough.
constexpr double kSlack = 1e-9;

int Channel(TRgba C, int Shift) {
  return static_cast<int>((C >> Shift) & 0xFF);
}

double Linear(int Channel) {
  const double c = Channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(TRgba C) {
  return 0.2126 * Linear(Channel(C, 0)) + 0.7152 * Linear(Channel(C, 8)) +
         0.0722 * Linear(Channel(C, 16));
}

// The first of Candidates that stands at least Wanted from every one of Grounds, each taken as it
// shows on the first ground; if none does, the one that stands furthest from them.
TRole FirstApart(const TPalette& Palette, std::initializer_list<TRole> Candidates,
                 std::initializer_list<TRgba> Grounds, double Wanted) {
  TRole best = *Candidates.begin();
  double bestContrast = -1;
  for (const TRole role : Candidates) {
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

TRgba Opaque(TRgba C) {
  return C | 0xFF000000u;
}

}  // namespace

const char* RoleNames() {
  return "window,window-text,base,text,placeholder-text,button,button-text,light,midlight,mid,"
         "dark,shadow,highlight,highlighted-text,tooltip-base,tooltip-text";
}

TRgba RoleColour(const TPalette& Palette, TRole Role, TRgba Ground) {
  const TRgba c = Palette[Role];
  const int a = Channel(c, 24);
  TRgba out = 0xFF000000u;
  for (const int shift : {0, 8, 16}) {
    const int v = (Channel(c, shift) * a + Channel(Ground, shift) * (255 - a) + 127) / 255;
    out |= static_cast<TRgba>(v) << shift;
  }
  return out;
}

double Contrast(TRgba A, TRgba B) {
  const double la = Luminance(A);
  const double lb = Luminance(B);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The default tab ticks are the button shadow; where it is fainter on the button face than on
// the default light palette, they take the nearest stronger relative: the 3-D dark shadow, the
// placeholder text, the button text. The marker face is the button face; where that is as pale
// against the strip as nothing (forced colours paint button, window and base alike), it takes the
// nearest shade of the 3-D set that stands apart from the strip and the control's background.
TRulerRoles TRulerRoles::Of(const TPalette& Palette) {
  TRulerRoles roles;
  const TRgba button = Opaque(Palette[rlButton]);
  const TRgba base = Opaque(Palette[rlBase]);
  roles.DefaultTabTicks = FirstApart(Palette, {rlDark, rlShadow, rlPlaceholderText, rlButtonText},
                                     {button}, Contrast(kDefaultDark, kDefaultButton));
  const double faceContrast = Contrast(kDefaultButton, kDefaultBase);
  if (Contrast(button, base) + kSlack < faceContrast)
    roles.MarkerFace =
        FirstApart(Palette, {rlMidlight, rlMid, rlDark, rlLight}, {base, button}, faceContrast);
  return roles;
}

// As the desktop maps the platform's system colours on its palette roles.
TRole RoleOfSystemColor(int Index) {
  switch (Index) {
    case 5:  // window background: the white strip
      return rlBase;
    case 6:  // window frame
    case 7:  // menu text
    case 8:  // window text
      return rlWindowText;
    case 13:
      return rlHighlight;
    case 14:
      return rlHighlightedText;
    case 16:  // button shadow
    case 12:  // application workspace
      return rlDark;
    case 17:  // grey text
      return rlPlaceholderText;
    case 18:
      return rlButtonText;
    case 20:  // button highlight
      return rlLight;
    case 21:  // dark shadow
      return rlShadow;
    case 22:  // 3-D light
      return rlMidlight;
    case 23:
      return rlToolTipText;
    case 24:
      return rlToolTipBase;
    case 0:  // scroll bar
      return rlMid;
    case 15:  // button face
    default:
      return rlButton;
  }
}

}  // namespace zirv::web
