// SPDX-License-Identifier: MIT
#include "QZirvPalettes.h"

#include <QColor>
#include <QString>
#include <initializer_list>
#include <utility>

namespace {

using Roles = std::initializer_list<std::pair<QPalette::ColorRole, QRgb>>;

QPalette paletteOf(Roles roles) {
  QPalette p;
  for (const auto& [role, rgb] : roles)
    p.setColor(role, QColor::fromRgba(rgb));
  return p;
}

QPalette light() {
  return paletteOf({{QPalette::Window, 0xFFEFEFEF},
                    {QPalette::WindowText, 0xFF000000},
                    {QPalette::Base, 0xFFFFFFFF},
                    {QPalette::AlternateBase, 0xFFF7F7F7},
                    {QPalette::Text, 0xFF000000},
                    {QPalette::PlaceholderText, 0x80000000},
                    {QPalette::Button, 0xFFEFEFEF},
                    {QPalette::ButtonText, 0xFF000000},
                    {QPalette::Light, 0xFFFFFFFF},
                    {QPalette::Midlight, 0xFFCACACA},
                    {QPalette::Mid, 0xFFB8B8B8},
                    {QPalette::Dark, 0xFF9F9F9F},
                    {QPalette::Shadow, 0xFF767676},
                    {QPalette::Highlight, 0xFF308CC6},
                    {QPalette::HighlightedText, 0xFFFFFFFF}});
}

// The 3-D shades are the ones that make plain black ink and the button shadow vanish: a strip of
// #2a2a2a, a shadow of #202020 on a face of #353535.
QPalette dark() {
  return paletteOf({{QPalette::Window, 0xFF353535},
                    {QPalette::WindowText, 0xFFFFFFFF},
                    {QPalette::Base, 0xFF2A2A2A},
                    {QPalette::AlternateBase, 0xFF424242},
                    {QPalette::Text, 0xFFFFFFFF},
                    {QPalette::PlaceholderText, 0x80FFFFFF},
                    {QPalette::Button, 0xFF353535},
                    {QPalette::ButtonText, 0xFFFFFFFF},
                    {QPalette::BrightText, 0xFFFF4040},
                    {QPalette::Light, 0xFF606060},
                    {QPalette::Midlight, 0xFF4A4A4A},
                    {QPalette::Mid, 0xFF2B2B2B},
                    {QPalette::Dark, 0xFF202020},
                    {QPalette::Shadow, 0xFF141414},
                    {QPalette::Highlight, 0xFF2A82DA},
                    {QPalette::HighlightedText, 0xFFFFFFFF},
                    {QPalette::Link, 0xFF2A82DA},
                    {QPalette::ToolTipBase, 0xFF2A2A2A},
                    {QPalette::ToolTipText, 0xFFFFFFFF}});
}

// Window, base and button all alike, as high-contrast themes paint them.
QPalette highContrastLight() {
  return paletteOf({{QPalette::Window, 0xFFFFFFFF},
                    {QPalette::WindowText, 0xFF000000},
                    {QPalette::Base, 0xFFFFFFFF},
                    {QPalette::AlternateBase, 0xFFFFFFFF},
                    {QPalette::Text, 0xFF000000},
                    {QPalette::PlaceholderText, 0xFF600000},
                    {QPalette::Button, 0xFFFFFFFF},
                    {QPalette::ButtonText, 0xFF000000},
                    {QPalette::BrightText, 0xFF000000},
                    {QPalette::Light, 0xFFFFFFFF},
                    {QPalette::Midlight, 0xFFC0C0C0},
                    {QPalette::Mid, 0xFFA0A0A0},
                    {QPalette::Dark, 0xFF808080},
                    {QPalette::Shadow, 0xFF000000},
                    {QPalette::Highlight, 0xFF37006E},
                    {QPalette::HighlightedText, 0xFFFFFFFF},
                    {QPalette::Link, 0xFF00009F},
                    {QPalette::ToolTipBase, 0xFFFFFFFF},
                    {QPalette::ToolTipText, 0xFF000000}});
}

QPalette highContrastDark() {
  return paletteOf({{QPalette::Window, 0xFF000000},
                    {QPalette::WindowText, 0xFFFFFFFF},
                    {QPalette::Base, 0xFF000000},
                    {QPalette::AlternateBase, 0xFF000000},
                    {QPalette::Text, 0xFFFFFFFF},
                    {QPalette::PlaceholderText, 0xFFA0A0A0},
                    {QPalette::Button, 0xFF000000},
                    {QPalette::ButtonText, 0xFFFFFFFF},
                    {QPalette::BrightText, 0xFFFFFFFF},
                    {QPalette::Light, 0xFFFFFFFF},
                    {QPalette::Midlight, 0xFF404040},
                    {QPalette::Mid, 0xFF606060},
                    {QPalette::Dark, 0xFF808080},
                    {QPalette::Shadow, 0xFFC0C0C0},
                    {QPalette::Highlight, 0xFF1AEBFF},
                    {QPalette::HighlightedText, 0xFF000000},
                    {QPalette::Link, 0xFFFFFF00},
                    {QPalette::ToolTipBase, 0xFF000000},
                    {QPalette::ToolTipText, 0xFFFFFFFF}});
}

}  // namespace

QStringList zirvPaletteNames() {
  return {QStringLiteral("light"), QStringLiteral("dark"), QStringLiteral("high-contrast-light"),
          QStringLiteral("high-contrast-dark")};
}

std::optional<QPalette> zirvNamedPalette(QStringView name) {
  if (name == u"light") return light();
  if (name == u"dark") return dark();
  if (name == u"high-contrast-light") return highContrastLight();
  if (name == u"high-contrast-dark") return highContrastDark();
  return std::nullopt;
}
