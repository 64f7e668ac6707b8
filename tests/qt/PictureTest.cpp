// SPDX-License-Identifier: MIT
// The ruler's picture as a whole: the classic picture at ratio 1 on the default palette, pixel for
// pixel; every element readable on light, dark and high-contrast palettes; at
// high device pixel ratios the geometry drawn at device resolution.
#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>
#include <QPoint>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <ZirvRuler/QZirvRulerCore.h>
#include <ZirvRuler/QZirvRulerRender.h>
#include <ZirvRuler/QtRulerRoles.h>
#include <ZirvRuler/ZirvRul01.h>
#include "Contrast.h"
#include "QZirvPalettes.h"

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

// Checksums of the classic pictures: at ratio 1 on the default palette neither the palette's ink
// nor the geometry drawn at device resolution changes a pixel.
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
    least = std::min(least, zirv::qt::contrast(image.pixel(p.element), image.pixel(p.ground)));
  return least;
}

// The strongest glyph pixel of the number "1", centred on column 116, against the strip.
double numberContrast(const QImage& image) {
  double most = 1;
  for (int y = 5; y < 15; ++y)
    for (int x = 110; x < 122; ++x)
      most = std::max(most, zirv::qt::contrast(image.pixel(x, y), image.pixel(30, 7)));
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
  EXPECT_NEAR(zirv::qt::contrast(0xFF000000, dark.color(QPalette::Base).rgb()), 1.46, 0.01);
  EXPECT_NEAR(
      zirv::qt::contrast(dark.color(QPalette::Dark).rgb(), dark.color(QPalette::Button).rgb()),
      1.33, 0.01);
  EXPECT_NEAR(zirv::QtRulerRoles::defaultTickContrast(), 2.30, 0.01);
  EXPECT_NEAR(zirv::QtRulerRoles::defaultFaceContrast(), 1.15, 0.01);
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
    const zirv::QtRulerRoles roles =
        zirv::QtRulerRoles::of(*zirvNamedPalette(QString::fromLatin1(c.palette)));
    EXPECT_EQ(roles.ink, QPalette::Text) << c.palette;
    EXPECT_EQ(roles.defaultTabTicks, c.ticks) << c.palette;
    EXPECT_EQ(roles.markerFace, c.face) << c.palette;
  }
  const zirv::QtRulerRoles system = zirv::QtRulerRoles::of(QPalette());
  EXPECT_EQ(system.defaultTabTicks, QPalette::Dark);
  EXPECT_EQ(system.markerFace, QPalette::Button);
}

// Where both safeguards step in and the ticks' role is translucent, the ticks show that role as
// it is seen on the button face they stand on, not on the marker face the markers take instead.
TEST(PaletteContrast, TranslucentDefaultTabTicksShowOnTheButtonFaceUnderThem) {
  QPalette flat;
  for (const QPalette::ColorRole role :
       {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::ToolTipBase})
    flat.setColor(role, QColor(0x2A, 0x2A, 0x2A));
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                         QPalette::HighlightedText, QPalette::ToolTipText})
    flat.setColor(role, Qt::white);
  flat.setColor(QPalette::PlaceholderText, QColor(255, 255, 255, 128));
  flat.setColor(QPalette::Light, QColor(0x60, 0x60, 0x60));
  flat.setColor(QPalette::Midlight, QColor(0x4A, 0x4A, 0x4A));
  flat.setColor(QPalette::Mid, QColor(0x2B, 0x2B, 0x2B));
  flat.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
  flat.setColor(QPalette::Shadow, QColor(0x30, 0x30, 0x30));
  const zirv::QtRulerRoles roles = zirv::QtRulerRoles::of(flat);
  ASSERT_EQ(roles.defaultTabTicks, QPalette::PlaceholderText);
  ASSERT_EQ(roles.markerFace, QPalette::Midlight);
  const QImage image = contrastRuler(flat);
  EXPECT_EQ(image.pixel(67, 20), 0xFF2A2A2Au);  // the button face beside the tick
  EXPECT_EQ(image.pixel(68, 20), 0xFF959595u);  // white at 128/255 on it
  EXPECT_EQ(image.pixel(20, 22), 0xFF4A4A4Au);  // the marker face
}

// ---- At device pixel ratios above 1 ----------------------------------------------------------

// As contrastRuler, with the scale ending on column 420 so that its right border shows, the right
// marker at 368..376.
QImage scaledRuler(qreal ratio, const QPalette& palette = QPalette()) {
  TZirvRuler ruler(nullptr);
  ruler.SetLeftOffset(20);
  ruler.SetRulerWidth(400);
  ruler.SetIndents({0, 36, 0});
  return renderZirvRuler(ruler, QSize(500, 26), ratio, palette);
}

int device(int logical, qreal ratio) {
  return static_cast<int>(std::floor(logical * ratio));
}

// The run of pixels of Colour through device pixel (X, Y), along a row (Across) or a column.
int runThrough(const QImage& image, int x, int y, bool across, QRgb colour) {
  if (image.pixel(x, y) != colour) return 0;
  int run = 1;
  for (int d = 1; across ? x - d >= 0 : y - d >= 0; ++d) {
    if (image.pixel(across ? x - d : x, across ? y : y - d) != colour) break;
    ++run;
  }
  for (int d = 1; across ? x + d < image.width() : y + d < image.height(); ++d) {
    if (image.pixel(across ? x + d : x, across ? y : y + d) != colour) break;
    ++run;
  }
  return run;
}

// A one-pixel line of the picture: at logical (X, Y), in Colour, crossed along a row (Across: a
// vertical line) or a column.
struct Line {
  const char* name;
  int x;
  int y;
  bool across;
  QRgb colour;
};

std::vector<Line> onePixelLines() {
  constexpr QRgb ink = 0xFF000000, light = 0xFFFFFFFF, shadow = 0xFF9F9F9F;
  std::vector<Line> lines = {
      {"top edge highlight", 60, 0, false, light},
      {"strip's top shadow", 60, 3, false, shadow},
      {"strip's top border", 60, 4, false, ink},
      {"strip's left border", 20, 10, true, ink},
      {"strip's right border", 420, 8, true, ink},
      {"highlight under the strip", 60, 19, false, light},
      {"bottom line", 60, 23, false, ink},
      {"left marker's left outline", 16, 22, true, ink},
      {"left marker's right outline", 24, 22, true, ink},
      {"left marker's split line", 20, 19, false, ink},
      {"left marker's bottom outline", 20, 25, false, ink},
      {"first-line marker's top outline", 20, 2, false, ink},
      {"right marker's left outline", 368, 18, true, ink},
  };
  // Wherever they fall: every scale tick (long ones at the half inch; the numbers stand on the
  // inches) and default tab tick.
  for (int k = 1; k < 33; ++k)
    if (k % 8 != 0) lines.push_back({"scale tick", 20 + 12 * k, 11, true, ink});
  for (int k = 1; k < 8; ++k)
    lines.push_back({"default tab tick", 20 + 48 * k, 20, true, shadow});
  return lines;
}

// The shadow over the bottom line (rows 22 and 23) is left out: at 1.5 the two rows are three
// device pixels, and the shadow, drawn after the line, leaves the line its two.
TEST(HighDpi, EveryOnePixelLineIsRoundRatioDevicePixelsThickWhereverItFalls) {
  struct Case {
    qreal ratio;
    int thickness;
  };
  for (const Case c :
       {Case{1, 1}, Case{1.25, 1}, Case{1.5, 2}, Case{1.75, 2}, Case{2, 2}, Case{3, 3}}) {
    const QImage image = scaledRuler(c.ratio);
    for (const Line& line : onePixelLines()) {
      const int x = device(line.x, c.ratio);
      const int y = device(line.y, c.ratio);
      EXPECT_EQ(runThrough(image, x, y, line.across, line.colour), c.thickness)
          << line.name << " at " << line.x << "," << line.y << ", ratio " << c.ratio;
    }
  }
}

// The first-line marker's lower left edge runs from (16, 5) to (20, 9): at ratio 2 its outline
// starts one device column further right on every device row, as a line drawn at that resolution
// does, instead of two rows in the same column and then a jump of two. (Device row 17 is the tip,
// where the other edge meets it.)
TEST(HighDpi, AMarkersSlantedEdgeStepsOneDevicePixelAtATime) {
  const QImage image = scaledRuler(2);
  for (int y = 10; y < 17; ++y) {
    int first = 0;
    while (first < 60 && image.pixel(first, y) != 0xFF000000)
      ++first;
    EXPECT_EQ(first, 32 + (y - 10)) << "device row " << y;
    EXPECT_EQ(runThrough(image, first, y, true, 0xFF000000), 2) << "device row " << y;
  }
}

// Every device pixel drawn for the left marker (16..24; its head over the strip in rows 12 to 16,
// its box below) that lies in its hit rectangle (16..23, rows 14 to 24) is found by a press there:
// the marker drawn at device resolution still stands where the press looks for it.
TEST(HighDpi, APressOnTheDrawnMarkerFindsIt) {
  const QPalette palette = *zirvNamedPalette(u"high-contrast-dark");  // a face apart from the strip
  TZirvRuler ruler(nullptr);
  ruler.SetLeftOffset(20);
  ruler.SetIndents({0, 36, 0});
  const QImage image = renderZirvRuler(ruler, QSize(500, 26), 2, palette);
  const QRgb strip = palette.color(QPalette::Base).rgb();
  int pressed = 0;
  for (int dy = 28; dy < 50; ++dy)
    for (int dx = 32; dx < 48; ++dx) {
      if (dy < 34 && image.pixel(dx, dy) == strip) continue;  // beside the head
      EXPECT_TRUE(ruler.HitTest(dx / 2, dy / 2).Left) << "device pixel " << dx << "," << dy;
      ++pressed;
    }
  EXPECT_GT(pressed, 250);
}

}  // namespace
