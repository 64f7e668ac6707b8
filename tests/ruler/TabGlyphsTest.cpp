// SPDX-License-Identifier: MIT
// Many tabs in view reach a canvas that keeps only pixels as the union of their glyphs, and every
// paint fills the glyphs' rectangles worked out at the last change: both must give the pixels of
// each glyph drawn on its own, at once.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include <ZirvRuler/Headless.h>
#include <ZirvRuler/ZirvRul01.h>

#include "PixelCanvas.h"

namespace zirv {
namespace {

constexpr Integer kWidth = 700;

struct TPainted {
  std::vector<TColor> Pixels;
  std::string Error;
  friend bool operator==(const TPainted&, const TPainted&) = default;
};

TPainted PaintOf(THeadlessHost& Host, bool Merged) {
  TPixelCanvas canvas(kWidth, 26);
  canvas.SetTakesMergedFills(Merged);
  TPainted painted;
  try {
    Host.Paint(canvas);
  } catch (const EConvertError& e) {
    painted.Error = e.what();
  }
  for (Integer y = 0; y < 26; ++y)
    for (Integer x = 0; x < kWidth; ++x)
      painted.Pixels.push_back(canvas.Pixel(x, y));
  return painted;
}

// Where the two differ first, for a failure message.
std::string FirstDifference(const TPainted& A, const TPainted& B) {
  for (std::size_t i = 0; i < A.Pixels.size(); ++i)
    if (A.Pixels[i] != B.Pixels[i])
      return "pixel " + std::to_string(i % kWidth) + "," + std::to_string(i / kWidth);
  return A.Error + " / " + B.Error;
}

// Tabs crowded into the strip and beyond its ends, repeated, at the zero point and on column 0,
// with the four styles, a style outside them and, now and then, an entry that does not read.
void FillCrowded(TZirvRuler& Ruler, std::mt19937& Random) {
  const auto range = [&](int lo, int hi) {
    return lo + static_cast<int>(Random() % static_cast<unsigned>(hi - lo + 1));
  };
  TStringList tabs;
  const int count = range(97, 900);
  for (int i = 0; i < count; ++i) {
    const Integer p = Random() % 8 == 0 ? range(-20, 20) : range(-200, kWidth + 200) * range(1, 15);
    tabs.AddObject(IntToHex(p, 8), static_cast<TObjectSlot>(range(0, 4) == 4 ? 7 : range(0, 3)));
  }
  if (Random() % 4 == 0) tabs.AddObject("not a number", 0);
  if (Random() % 2 == 0) {
    Ruler.SetTabList(tabs);  // sorted
  } else {
    for (int i = 0; i < tabs.Count(); ++i)
      Ruler.GetTabList().AddObject(tabs.Get(i), tabs.GetObject(i));
  }
}

TEST(TabGlyphs, TheUnionOfManyGlyphsPaintsThePixelsOfEachGlyph) {
  for (unsigned seed = 1; seed <= 150; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    TZirvRuler ruler(nullptr);
    THeadlessHost host(ruler);
    host.SetClientWidth(kWidth);
    ruler.SetUseRichEdit(false);
    ruler.SetEnableTabStyles(random() % 3 != 0);
    ruler.SetTwPPix(random() % 2 == 0 ? 15 : static_cast<Integer>(1 + random() % 40));
    ruler.SetLeftOffset(static_cast<Integer>(random() % 600) - 300);
    ruler.SetScroll(static_cast<Integer>(random() % 400) - 200);
    FillCrowded(ruler, random);
    const TPainted each = PaintOf(host, false);
    const TPainted merged = PaintOf(host, true);
    ASSERT_EQ(merged, each) << FirstDifference(merged, each);
  }
}

// A ruler painted before each change against a ruler set up the same way that never was.
TEST(TabGlyphs, WhatChangesTheGlyphsIsPaintedAtTheNextPaint) {
  struct Change {
    const char* Name;
    std::function<void(TZirvRuler&)> Make;
  };
  const std::vector<Change> changes = {
      {"an entry added by the host",
       [](TZirvRuler& r) { r.GetTabList().AddObject("00000E10", 1); }},
      {"an entry's style written by the host",
       [](TZirvRuler& r) { r.GetTabList().PutObject(3, 2); }},
      {"an entry deleted by the host", [](TZirvRuler& r) { r.GetTabList().Delete(3); }},
      {"a new list",
       [](TZirvRuler& r) {
         TStringList tabs;
         tabs.AddObject(IntToHex(2000, 8), tsCenter);
         r.SetTabList(tabs);
       }},
      {"styles off", [](TZirvRuler& r) { r.SetEnableTabStyles(false); }},
      {"scrolled", [](TZirvRuler& r) { r.SetScroll(100); }},
      {"left offset", [](TZirvRuler& r) { r.SetLeftOffset(-45); }},
      {"scale", [](TZirvRuler& r) { r.SetTwPPix(9); }},
  };
  for (const bool merged : {false, true}) {
    for (const Change& change : changes) {
      SCOPED_TRACE(std::string(change.Name) + (merged ? ", merged" : ""));
      const auto setUp = [](TZirvRuler& r) {
        r.SetUseRichEdit(false);
        r.SetEnableTabStyles(true);
        std::mt19937 random(7);
        FillCrowded(r, random);
      };
      TZirvRuler painted(nullptr);
      THeadlessHost paintedHost(painted);
      paintedHost.SetClientWidth(kWidth);
      setUp(painted);
      PaintOf(paintedHost, merged);
      change.Make(painted);

      TZirvRuler fresh(nullptr);
      THeadlessHost freshHost(fresh);
      freshHost.SetClientWidth(kWidth);
      setUp(fresh);
      change.Make(fresh);
      const TPainted expected = PaintOf(freshHost, merged);
      const TPainted actual = PaintOf(paintedHost, merged);
      ASSERT_EQ(actual, expected) << FirstDifference(actual, expected);
    }
  }
}

}  // namespace
}  // namespace zirv
