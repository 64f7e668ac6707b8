// SPDX-License-Identifier: MIT
// Named palettes to show the ruler on, whatever the desktop's theme: for zirv-render, the
// README's pictures and the tests that measure the ruler's contrast.
#pragma once

#include <QPalette>
#include <QStringList>
#include <QStringView>
#include <optional>

// The names of the palettes zirvNamedPalette() knows, the platform's named palettes
// (ZirvRuler/NamedPalettes.h) in their order: "light", the one the classic picture was drawn for;
// "dark", the dark Fusion palette as applications commonly set it; "high-contrast-light" and
// "high-contrast-dark", black on white and white on black, as the desktops' high-contrast themes
// give.
QStringList zirvPaletteNames();
// The palette of one of zirvPaletteNames() as a QPalette, the same colours in every colour group,
// or nothing for another name.
std::optional<QPalette> zirvNamedPalette(QStringView name);
