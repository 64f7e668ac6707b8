// SPDX-License-Identifier: MIT
#include <ZirvRuler/QtRulerRoles.h>

#include <ZirvRuler/ZirvRulColours.h>

#include "QtPalette.h"

namespace zirv {

double QtRulerRoles::defaultTickContrast() {
  return TRulerRoles::DefaultTickContrast();
}

double QtRulerRoles::defaultFaceContrast() {
  return TRulerRoles::DefaultFaceContrast();
}

// The core chooses among the palette's roles (TRulerRoles); Qt's names for them come back.
QtRulerRoles QtRulerRoles::of(const QPalette& palette) {
  const TRulerRoles chosen = TRulerRoles::Of(zirv::qt::rolePalette(palette));
  QtRulerRoles roles;
  roles.ink = zirv::qt::qtRole(chosen.Ink);
  roles.defaultTabTicks = zirv::qt::qtRole(chosen.DefaultTabTicks);
  roles.markerFace = zirv::qt::qtRole(chosen.MarkerFace);
  return roles;
}

}  // namespace zirv
