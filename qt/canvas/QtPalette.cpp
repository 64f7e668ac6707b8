// SPDX-License-Identifier: MIT
#include "QtPalette.h"

#include <QColor>
#include <cstddef>

namespace zirv::qt {

zirv::TRolePalette rolePalette(const QPalette& palette) {
  zirv::TRolePalette roles{};
  // Slot i belongs to neutral role i, so reordering kQtRoles would mix up colours; opaque red
  // 0xFFFF0000 becomes 0xFF0000FF.
  for (std::size_t i = 0; i < roles.size(); ++i)
    roles[i] = toRgba(palette.color(QPalette::Active, kQtRoles[i]).rgba());
  return roles;
}

}  // namespace zirv::qt
