// SPDX-License-Identifier: MIT
#include <ZirvRuler/Palette.h>

#include <algorithm>
#include <cmath>

namespace zirv {

namespace {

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

}  // namespace

TRgba ShownOn(TRgba Colour, TRgba Ground) {
  const int a = Channel(Colour, 24);
  TRgba out = 0xFF000000u;
  for (const int shift : {0, 8, 16}) {
    const int v = (Channel(Colour, shift) * a + Channel(Ground, shift) * (255 - a) + 127) / 255;
    out |= static_cast<TRgba>(v) << shift;
  }
  return out;
}

TRgba RoleColour(const TRolePalette& Palette, TPaletteRole Role, TRgba Ground) {
  return ShownOn(Palette[Role], Ground);
}

double Contrast(TRgba A, TRgba B) {
  const double la = Luminance(A);
  const double lb = Luminance(B);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// As the desktops map the platform's system colours on their palette roles.
TPaletteRole RoleOfSystemColor(int Index) {
  switch (Index) {
    case 5:  // window background: the white strip
      return prBase;
    case 6:  // window frame
    case 7:  // menu text
    case 8:  // window text
      return prWindowText;
    case 13:
      return prHighlight;
    case 14:
      return prHighlightedText;
    case 16:  // button shadow
    case 12:  // application workspace
      return prDark;
    case 17:  // grey text
      return prPlaceholderText;
    case 18:
      return prButtonText;
    case 20:  // button highlight
      return prLight;
    case 21:  // dark shadow
      return prShadow;
    case 22:  // 3-D light
      return prMidlight;
    case 23:
      return prToolTipText;
    case 24:
      return prToolTipBase;
    case 0:  // scroll bar
      return prMid;
    case 15:  // button face
    default:
      return prButton;
  }
}

TRgba SystemColour(const TRolePalette& Palette, TColor Color) {
  if (!IsSystemColor(Color)) return Opaque(Color);
  return Opaque(Palette[RoleOfSystemColor(SystemColorIndex(Color))]);
}

}  // namespace zirv
