// SPDX-License-Identifier: MIT
// The palette the page hands to the module, one colour per role of a desktop palette in the
// order of zirv::TPaletteRole, the roles' CSS names, and the named palettes the page takes its
// default colours from. What the ruler makes of it (its ink,
// default tab ticks and marker face, with their safeguards) is the core's rule (ZirvRulColours.h).
#pragma once

#include <ZirvRuler/Palette.h>

namespace zirv::web {

using zirv::TRgba;  // 0xAABBGGRR: an ImageData pixel read as a little-endian word
using TPalette = zirv::TRolePalette;

// "window,window-text,base,...": the names of the roles in order, for the CSS custom properties
// --zirv-ruler-NAME.
const char* RoleNames();

// "light,dark,high-contrast-light,high-contrast-dark": the names of the platform's named palettes
// (ZirvRuler/NamedPalettes.h) in their order, the element's default colours among them.
const char* PaletteNames();

// The named palette at Index of PaletteNames(), or null past them.
const TPalette* NamedPalette(int Index);

}  // namespace zirv::web
