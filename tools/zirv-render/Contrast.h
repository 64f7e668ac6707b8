// SPDX-License-Identifier: MIT
// How far apart two colours stand, in Qt's colours, for the tools and tests that measure the
// picture's contrast. Not part of the shipped library, which asks the core's rule directly.
#pragma once

#include <QRgb>

namespace zirv::qt {

// The contrast ratio of two opaque colours by the WCAG 2 formula (zirv::Contrast()), from 1 (the
// same luminance) to 21 (black on white).
double contrast(QRgb a, QRgb b);

}  // namespace zirv::qt
