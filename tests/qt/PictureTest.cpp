// The ruler's picture as a whole: the classic picture at ratio 1 on the default palette, pixel for
// pixel as it always was.
#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

#include <ZirvRuler/QZirvRulerRender.h>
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

}  // namespace
