// SPDX-License-Identifier: MIT
// How far apart two colours stand, for the palette roles' safeguards, and for the tools and tests
// that measure the picture's contrast (tools/zirv-render builds this file in too). Private: not
// exported from the library.
#pragma once

#include <QPalette>
#include <QRgb>

namespace zirv::qt {

// The colour Role shows where it is drawn on Ground: a translucent role (Qt's placeholder text is
// the text colour at half opacity) blended over it, an opaque one as it is.
QRgb roleColour(const QPalette& palette, QPalette::ColorRole role, QRgb ground);

// The contrast ratio of two opaque colours by the WCAG 2 formula, from 1 (the same luminance) to
// 21 (black on white).
double contrast(QRgb a, QRgb b);

}  // namespace zirv::qt
