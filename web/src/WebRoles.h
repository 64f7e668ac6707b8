// SPDX-License-Identifier: MIT
// The palette the page hands to the module, one colour per role of a desktop palette in the
// order of zirv::TPaletteRole, and the roles' CSS names. What the ruler makes of it (its ink,
// default tab ticks and marker face, with their safeguards) is the core's rule (ZirvRulColours.h).
#pragma once

#include <ZirvRuler/Palette.h>

namespace zirv::web {

using zirv::TRgba;  // 0xAABBGGRR: an ImageData pixel read as a little-endian word
using TPalette = zirv::TRolePalette;

// "window,window-text,base,...": the names of the roles in order, for the CSS custom properties
// --zirv-ruler-NAME.
const char* RoleNames();

}  // namespace zirv::web
