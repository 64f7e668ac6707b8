// The ruler's picture as a whole: the classic picture at ratio 1 on the default palette, pixel for
// pixel as it always was; every element readable on light, dark and high-contrast palettes.
#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>
#include <QPoint>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <ZirvRuler/QZirvPalettes.h>
#include <ZirvRuler/QZirvRulerRender.h>
#include <ZirvRuler/QtRulerRoles.h>
#include <ZirvRuler/ZirvRul01.h>

namespace {

using namespace zirv;

struct Picture {
  const char* name;
  int width;
  std::function<void(TZirvRuler&)> setUp;
  std::uint64_t checksum;  // of the pixels at ratio 1 on the default palette
};

void tabsOfEveryStyle(TZirvRuler& r, bool styles) {
  r.SetEnableTabStyles(styles);
  TStringList tabs;
  tabs.AddObject(IntToHex(1440, 8), tsLeft);
  tabs.AddObject(IntToHex(2160, 8), tsCenter);
  tabs.AddObject(IntToHex(2880, 8), tsRight);
  tabs.AddObject(IntToHex(3600, 8), tsDecimal);
  r.SetTabList(tabs);
}

// FNV-1a over the red, green and blue of every pixel, row by row.
std::uint64_t checksum(const QImage& image) {
  std::uint64_t h = 0xcbf29ce484222325u;
  const auto add = [&h](std::uint32_t byte) { h = (h ^ byte) * 0x100000001b3u; };
  add(static_cast<std::uint32_t>(image.width()));
  add(static_cast<std::uint32_t>(image.height()));
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      add(static_cast<std::uint32_t>(qRed(p)));
      add(static_cast<std::uint32_t>(qGreen(p)));
      add(static_cast<std::uint32_t>(qBlue(p)));
    }
  return h;
}

// Taken from the pictures as they were drawn before ink followed the palette and geometry was
// drawn at device resolution: none of that may show at ratio 1 on the default palette.
const Picture kPictures[] = {
    {"inches", 500, [](TZirvRuler&) {}, 0x507bf8fe53d5ae92},
    {"centimetres", 500, [](TZirvRuler& r) { r.SetUnit(rlCm); }, 0x8837bc1f82290ca},
    {"tabs of every style", 500,
     [](TZirvRuler& r) {
       r.SetIndents({-18, 36, 36});
       tabsOfEveryStyle(r, true);
     },
     0x4d0627d9fb02575e},
    {"styles disabled", 500, [](TZirvRuler& r) { tabsOfEveryStyle(r, false); }, 0x6e0ec8752d0d722a},
    {"indents in centimetres", 450,
     [](TZirvRuler& r) {
       r.SetUnit(rlCm);
       r.SetIndents({28, 57, 85});
       tabsOfEveryStyle(r, true);
     },
     0xa84b4466723b4205},
    {"scrolled", 500,
     [](TZirvRuler& r) {
       r.SetIndents({0, 72, 18});
       tabsOfEveryStyle(r, true);
       r.SetScroll(60);
     },
     0x60c49aff923a31d7},
    {"narrow scale", 400,
     [](TZirvRuler& r) {
       r.SetLeftOffset(20);
       r.SetRulerWidth(230);
       r.SetIndents({9, 18, 0});
     },
     0x78fedd574ae620a8},
};

void PrintTo(const Picture& p, std::ostream* os) {
  *os << p.name;
}

class ClassicPicture : public testing::TestWithParam<Picture> {};

TEST_P(ClassicPicture, IsUnchangedAtRatioOneOnTheDefaultPalette) {
  const Picture& p = GetParam();
  TZirvRuler ruler(nullptr);
  p.setUp(ruler);
  const QImage image = renderZirvRuler(ruler, QSize(p.width, 26), 1, QPalette());
  ASSERT_EQ(image.size(), QSize(p.width, 26));
  const std::uint64_t actual = checksum(image);
  EXPECT_EQ(actual, p.checksum) << p.name << ": 0x" << std::hex << actual;
}

INSTANTIATE_TEST_SUITE_P(Pictures, ClassicPicture, testing::ValuesIn(kPictures),
                         [](const testing::TestParamInfo<Picture>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// ---- Contrast on every palette ---------------------------------------------------------------

// Zero point on column 20, the first-line and left markers at 16..24, the right one at 448..456,
// a left tab stop on column 152 (99 points), default tab ticks every 48 columns from 68.
QImage contrastRuler(const QPalette& palette) {
  TZirvRuler ruler(nullptr);
  ruler.SetLeftOffset(20);
  ruler.SetIndents({0, 36, 0});
  TStringList tabs;
  tabs.AddObject(IntToHex(99 * 20, 8), tsLeft);
  ruler.SetTabList(tabs);
  return renderZirvRuler(ruler, QSize(500, 26), 1, palette);
}

// An element's pixel against what it is seen on.
struct Probe {
  QPoint element;
  QPoint ground;
};

struct Element {
  const char* name;
  std::vector<Probe> probes;
  double least;  // the contrast each probe must reach
};

double weakest(const QImage& image, const std::vector<Probe>& probes) {
  double least = 21;
  for (const Probe& p : probes)
    least = std::min(least, zirvContrast(image.pixel(p.element), image.pixel(p.ground)));
  return least;
}

// The strongest glyph pixel of the number "1", centred on column 116, against the strip.
double numberContrast(const QImage& image) {
  double most = 1;
  for (int y = 5; y < 15; ++y)
    for (int x = 110; x < 122; ++x)
      most = std::max(most, zirvContrast(image.pixel(x, y), image.pixel(30, 7)));
  return most;
}

const std::vector<Element>& elements() {
  static const std::vector<Element> list = {
      {"scale tick", {{{32, 11}, {33, 11}}, {{68, 12}, {67, 12}}}, 4.5},
      {"frame",
       {{{60, 4}, {60, 5}}, {{20, 10}, {19, 10}}, {{20, 10}, {21, 10}}, {{60, 23}, {60, 24}}},
       4.5},
      {"tab glyph", {{{151, 11}, {150, 11}}, {{154, 15}, {154, 13}}}, 4.5},
      {"marker outline",
       {{{16, 3}, {15, 3}},
        {{18, 7}, {17, 7}},
        {{22, 7}, {23, 7}},
        {{16, 21}, {15, 21}},
        {{24, 21}, {25, 21}},
        {{448, 17}, {447, 17}},
        {{450, 14}, {449, 14}}},
       4.5},
      // Under the strip, on the button face: at least what the default light palette gives.
      {"default tab tick", {{{68, 20}, {67, 20}}, {{68, 18}, {67, 18}}}, 2.30},
      // Apart from the strip, at least as on the default light palette.
      {"marker face", {{{20, 5}, {30, 7}}, {{20, 22}, {30, 7}}, {{452, 17}, {30, 7}}}, 1.14},
  };
  return list;
}

class PaletteContrast : public testing::TestWithParam<QString> {};

TEST_P(PaletteContrast, EveryElementStandsOutFromWhatItIsSeenOn) {
  const QImage image = contrastRuler(*zirvNamedPalette(GetParam()));
  EXPECT_GE(numberContrast(image), 4.5) << "numbers";
  for (const Element& e : elements())
    EXPECT_GE(weakest(image, e.probes), e.least) << e.name;
}

INSTANTIATE_TEST_SUITE_P(Palettes, PaletteContrast, testing::ValuesIn(zirvPaletteNames()),
                         [](const testing::TestParamInfo<QString>& info) {
                           return QString(info.param).replace('-', '_').toStdString();
                         });

// The palettes these are measured on are the ones the issue of readability came from.
TEST(PaletteContrast, TheDarkPaletteIsTheOneWhereBlackInkAndTheShadowVanished) {
  const QPalette dark = *zirvNamedPalette(u"dark");
  EXPECT_EQ(dark.color(QPalette::Base).rgb(), 0xFF2A2A2AU);
  EXPECT_NEAR(zirvContrast(0xFF000000, dark.color(QPalette::Base).rgb()), 1.46, 0.01);
  EXPECT_NEAR(zirvContrast(dark.color(QPalette::Dark).rgb(), dark.color(QPalette::Button).rgb()),
              1.33, 0.01);
  EXPECT_NEAR(QtRulerRoles::defaultTickContrast(), 2.30, 0.01);
  EXPECT_NEAR(QtRulerRoles::defaultFaceContrast(), 1.15, 0.01);
}

// Which roles the safeguards pick, and that they leave the default light palette alone.
TEST(PaletteContrast, TheSafeguardsPickTheNearestStrongerRole) {
  struct Case {
    const char* palette;
    QPalette::ColorRole ticks;
    QPalette::ColorRole face;
  };
  const Case cases[] = {
      {"light", QPalette::Dark, QPalette::Button},
      {"dark", QPalette::PlaceholderText, QPalette::Button},
      {"high-contrast-light", QPalette::Dark, QPalette::Midlight},
      {"high-contrast-dark", QPalette::Dark, QPalette::Midlight},
  };
  for (const Case& c : cases) {
    const QtRulerRoles roles = QtRulerRoles::of(*zirvNamedPalette(QString::fromLatin1(c.palette)));
    EXPECT_EQ(roles.ink, QPalette::Text) << c.palette;
    EXPECT_EQ(roles.defaultTabTicks, c.ticks) << c.palette;
    EXPECT_EQ(roles.markerFace, c.face) << c.palette;
  }
  const QtRulerRoles system = QtRulerRoles::of(QPalette());
  EXPECT_EQ(system.defaultTabTicks, QPalette::Dark);
  EXPECT_EQ(system.markerFace, QPalette::Button);
}

}  // namespace
