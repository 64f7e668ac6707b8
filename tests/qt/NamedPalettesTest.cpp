// SPDX-License-Identifier: MIT
// The named QPalettes are the platform's named palettes in Qt's terms: every neutral role in every
// colour group, plus the roles only Qt has.
#include <gtest/gtest.h>

#include <QPalette>
#include <QString>
#include <cstddef>

#include <ZirvRuler/NamedPalettes.h>

#include "QZirvPalettes.h"

namespace {

// Checks the named palettes from two sides: against colours written out by hand, and against the
// platform's own table converted to Qt's channel order. The first test fixes the list of names and
// the refusal of others, and the later two look palettes up by name. Both compare every colour in
// each group listed here, because a QPalette stores its groups separately and a colour set for one
// alone would leave the others different.
constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive,
                                            QPalette::Disabled};

TEST(NamedQPalettes, AreThePlatformsPalettesByNameAndNothingElse) {
  // The whole list is compared, so the order of the names counts as well as their spelling.
  ASSERT_EQ(zirvPaletteNames(), (QStringList{QStringLiteral("light"), QStringLiteral("dark"),
                                             QStringLiteral("high-contrast-light"),
                                             QStringLiteral("high-contrast-dark")}));
  // Lookup is exact: a capital letter or a trailing blank yields an empty optional, not the
  // nearest palette.
  for (const QString& unknown : {QStringLiteral(""), QStringLiteral("Light"),
                                 QStringLiteral("dark "), QStringLiteral("solarized")})
    EXPECT_FALSE(zirvNamedPalette(unknown).has_value()) << unknown.toStdString();
}

// Literals in QRgb, 0xAARRGGBB: red and blue as Qt has them, not as the platform stores them.
TEST(NamedQPalettes, GiveEachRoleItsColourInEveryGroup) {
  struct Case {
    const char16_t* palette;
    QPalette::ColorRole role;
    // Alpha is part of the comparison: the 0x80 of the light and dark placeholder text is half
    // transparent, which rgba() reports and rgb() would not.
    QRgb colour;
  };
  for (const Case& c : {
           Case{u"light", QPalette::Highlight, 0xFF308CC6},
           Case{u"light", QPalette::PlaceholderText, 0x80000000},
           Case{u"light", QPalette::Dark, 0xFF9F9F9F},
           Case{u"light", QPalette::ToolTipBase, 0xFFFFFFDC},
           Case{u"light", QPalette::AlternateBase, 0xFFF7F7F7},
           Case{u"dark", QPalette::Base, 0xFF2A2A2A},
           Case{u"dark", QPalette::Highlight, 0xFF2A82DA},
           Case{u"dark", QPalette::PlaceholderText, 0x80FFFFFF},
           Case{u"dark", QPalette::AlternateBase, 0xFF424242},
           Case{u"dark", QPalette::BrightText, 0xFFFF4040},
           Case{u"dark", QPalette::Link, 0xFF2A82DA},
           Case{u"high-contrast-light", QPalette::PlaceholderText, 0xFF600000},
           Case{u"high-contrast-light", QPalette::Highlight, 0xFF37006E},
           Case{u"high-contrast-light", QPalette::Link, 0xFF00009F},
           Case{u"high-contrast-dark", QPalette::Highlight, 0xFF1AEBFF},
           Case{u"high-contrast-dark", QPalette::Shadow, 0xFFC0C0C0},
           Case{u"high-contrast-dark", QPalette::Link, 0xFFFFFF00},
       }) {
    const QString name = QString::fromUtf16(c.palette);
    const auto palette = zirvNamedPalette(name);
    // Stops the test before an empty optional is dereferenced below.
    ASSERT_TRUE(palette.has_value()) << name.toStdString();
    for (const QPalette::ColorGroup group : kGroups)
      EXPECT_EQ(palette->color(group, c.role).rgba(), c.colour)
          << name.toStdString() << " role " << c.role << " group " << group;
  }
}

// Each of the sixteen neutral roles, by the platform's own numbers: a role that lands on another
// Qt role, or red and blue swapped, shows here.
TEST(NamedQPalettes, HoldEveryNeutralRoleOfThePlatformsPalette) {
  // The order is the rule here: entry i must be the Qt role for Colours[i] of the platform's
  // palette. AlternateBase, BrightText and Link have no entry, so only the literals above check
  // them.
  constexpr QPalette::ColorRole kRoles[] = {QPalette::Window,
                                            QPalette::WindowText,
                                            QPalette::Base,
                                            QPalette::Text,
                                            QPalette::PlaceholderText,
                                            QPalette::Button,
                                            QPalette::ButtonText,
                                            QPalette::Light,
                                            QPalette::Midlight,
                                            QPalette::Mid,
                                            QPalette::Dark,
                                            QPalette::Shadow,
                                            QPalette::Highlight,
                                            QPalette::HighlightedText,
                                            QPalette::ToolTipBase,
                                            QPalette::ToolTipText};
  // Catches a role added or dropped on one side, but not two entries that change places; those
  // fail in the colour comparison if their colours differ.
  static_assert(std::size(kRoles) == zirv::kPaletteRoleCount);
  for (const zirv::TNamedPalette& named : zirv::kNamedPalettes) {
    // The length is passed along with the pointer, so the name needs no terminating zero.
    const QString name = QString::fromLatin1(named.Name.data(), qsizetype(named.Name.size()));
    const QPalette palette = *zirvNamedPalette(name);
    for (std::size_t i = 0; i < zirv::kPaletteRoleCount; ++i) {
      const zirv::TRgba rgba = named.Colours[i];
      // Alpha and green stay in place while the lowest byte and the third one change places:
      // 0xFFC68C30 keeps 0xFF008C00, C6 moves down and 30 moves up, giving 0xFF308CC6.
      const QRgb expected = (rgba & 0xFF00FF00u) | ((rgba >> 16) & 0xFFu) | ((rgba & 0xFFu) << 16);
      for (const QPalette::ColorGroup group : kGroups)
        EXPECT_EQ(palette.color(group, kRoles[i]).rgba(), expected)
            << name.toStdString() << " role " << i << " group " << group;
    }
  }
}

}  // namespace
