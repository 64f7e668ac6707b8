// SPDX-License-Identifier: MIT
#include "Contrast.h"

#include <ZirvRuler/Palette.h>

#include "QtPalette.h"

namespace zirv::qt {

// Converts Qt's colours to the core's form, so measurements use its own rule.
double contrast(QRgb a, QRgb b) {
  return zirv::Contrast(toRgba(a), toRgba(b));
}

}  // namespace zirv::qt
