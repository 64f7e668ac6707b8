// SPDX-License-Identifier: MIT
#include "QZirvPalettes.h"

#include <QColor>
#include <QString>
#include <array>
#include <cstddef>
#include <span>
#include <utility>

#include <ZirvRuler/NamedPalettes.h>

#include "QtPalette.h"

namespace {

using RoleColour = std::pair<QPalette::ColorRole, QRgb>;

// The roles Qt has beside the neutral ones, which the web does not share: the alternate rows of
// item views, the bright text and the link colour. What a palette leaves out here stays as Qt's
// own application palette gives it.
constexpr RoleColour kLightOnly[] = {{QPalette::AlternateBase, 0xFFF7F7F7}};
constexpr RoleColour kDarkOnly[] = {{QPalette::AlternateBase, 0xFF424242},
                                    {QPalette::BrightText, 0xFFFF4040},
                                    {QPalette::Link, 0xFF2A82DA}};
constexpr RoleColour kHighContrastLightOnly[] = {{QPalette::AlternateBase, 0xFFFFFFFF},
                                                 {QPalette::BrightText, 0xFF000000},
                                                 {QPalette::Link, 0xFF00009F}};
constexpr RoleColour kHighContrastDarkOnly[] = {{QPalette::AlternateBase, 0xFF000000},
                                                {QPalette::BrightText, 0xFFFFFFFF},
                                                {QPalette::Link, 0xFFFFFF00}};
// At the index of each palette in zirv::kNamedPalettes.
constexpr std::array<std::span<const RoleColour>, zirv::kNamedPalettes.size()> kQtOnly = {
    kLightOnly, kDarkOnly, kHighContrastLightOnly, kHighContrastDarkOnly};
static_assert(zirv::kNamedPalettes[3].Name == "high-contrast-dark");

// Each colour in every colour group, the neutral roles through the canvas's own conversion.
QPalette qtPalette(std::size_t index) {
  const zirv::TRolePalette& colours = zirv::kNamedPalettes[index].Colours;
  QPalette p;
  for (std::size_t i = 0; i < colours.size(); ++i)
    p.setColor(zirv::qt::qtRole(static_cast<zirv::TPaletteRole>(i)),
               QColor::fromRgba(zirv::qt::toQRgb(colours[i])));
  for (const auto& [role, rgb] : kQtOnly[index])
    p.setColor(role, QColor::fromRgba(rgb));
  return p;
}

QString nameOf(const zirv::TNamedPalette& named) {
  return QString::fromLatin1(named.Name.data(), static_cast<qsizetype>(named.Name.size()));
}

}  // namespace

QStringList zirvPaletteNames() {
  QStringList names;
  for (const zirv::TNamedPalette& named : zirv::kNamedPalettes)
    names << nameOf(named);
  return names;
}

std::optional<QPalette> zirvNamedPalette(QStringView name) {
  for (std::size_t i = 0; i < zirv::kNamedPalettes.size(); ++i)
    if (name == nameOf(zirv::kNamedPalettes[i])) return qtPalette(i);
  return std::nullopt;
}
