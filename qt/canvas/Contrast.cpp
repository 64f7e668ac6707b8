// SPDX-License-Identifier: MIT
#include "Contrast.h"

#include <QColor>
#include <algorithm>
#include <cmath>

namespace zirv::qt {

namespace {

// Flattens a translucent palette role over its ground, and takes the ratio of two colours'
// luminances, each weighted from channels in linear light.
double linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QRgb rgb) {
  return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

}  // namespace

double contrast(QRgb a, QRgb b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  // Either argument may be the lighter; the 0.05 keeps black from dividing by zero.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QRgb roleColour(const QPalette& palette, QPalette::ColorRole role, QRgb ground) {
  const QColor c = palette.color(QPalette::Active, role);
  const int a = c.alpha();
  // Adding 127 rounds to nearest: 1 over 0 at alpha 128 gives 255 / 255 = 1, not 0.
  const auto mix = [a](int over, int under) { return (over * a + under * (255 - a) + 127) / 255; };
  return qRgb(mix(c.red(), qRed(ground)), mix(c.green(), qGreen(ground)),
              mix(c.blue(), qBlue(ground)));
}

}  // namespace zirv::qt
