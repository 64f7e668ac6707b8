// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "RulerFixture.h"

namespace zirv {
namespace {

// These tests pin down the ruler's geometry: which twips it stores, what its accessors return in
// rich-edit and in twips mode, where the three markers stand and which writers ask for a repaint.
// A value is written through a setter, converted to twips if rich-edit mode is on, and then
// checked in three places: the stored state seen through the inspector, the value read back, and
// the marker rectangles in pixels. The mode in force at each call decides the unit, so the order
// of mode switches, writes and reads matters. The first test covers a ruler built without an owner
// or host; most of the others start from the fixture's ruler and host.
TEST(RulerConstruction, ANewRulerHasTheInitialState) {
  TZirvRuler ruler(nullptr);
  const TZirvRulerInspector s{ruler};
  EXPECT_EQ(ruler.Width(), 64);
  EXPECT_EQ(ruler.Height(), 26);
  EXPECT_TRUE(ruler.ControlStyle() & csFixedHeight);
  EXPECT_EQ(ruler.GetLeftOffset(), 0);  // 4 twips div 15
  EXPECT_EQ(s.LeftOffset(), 4);
  EXPECT_EQ(ruler.GetRulerWidth(), 0);
  EXPECT_EQ(ruler.GetIndents(), (TIndents{0, 0, 0}));
  EXPECT_EQ(ruler.GetScroll(), 0);
  EXPECT_EQ(ruler.TwipsPerPixel(), 15);
  EXPECT_EQ(ruler.DefTabPos(), 720);
  EXPECT_EQ(ruler.Units(), rlInch);
  EXPECT_TRUE(ruler.UseRichEdit());
  EXPECT_FALSE(ruler.EnableTabStyles());
  EXPECT_EQ(ruler.GetTabCount(), 0);
  EXPECT_FALSE(ruler.GetTabList().Sorted());
  EXPECT_EQ(s.DragTab(), -1);
  EXPECT_FALSE(s.DragFirst() || s.DragLeft() || s.DragRight() || s.NewTab() || s.TabRemoved());
  EXPECT_EQ(s.RulerRect(), TRect{});
  EXPECT_EQ(s.TabRect(), TRect{});
  // The right marker stands 400 pixels right of the zero point until the first rebuild.
  EXPECT_EQ(s.FirstRect(), Rect(-4, 2, 4, 7));
  EXPECT_EQ(s.LeftRect(), Rect(-4, 14, 4, 25));
  EXPECT_EQ(s.RightRect(), Rect(396, 14, 404, 19));
}

}  // namespace
}  // namespace zirv

namespace zirv {
namespace {

class RulerModel : public RulerTest {
 protected:
  // The members stand in the order first line, left, right, which the braced expectations rely on.
  // The defaulted comparison lets one EXPECT_EQ check the whole layout, so a marker that moved
  // unexpectedly fails the test too.
  struct Rects {
    TRect First, Left, Right;
    friend bool operator==(const Rects&, const Rects&) = default;
  };
  Rects Markers() const { return {State().FirstRect(), State().LeftRect(), State().RightRect()}; }
};

TEST_F(RulerModel, WorkedExampleInRichEditMode) {
  ruler.SetLeftOffset(4);
  ruler.SetRulerWidth(400);
  EXPECT_EQ(State().LeftOffset(), 60);
  EXPECT_EQ(State().RulerWidth(), 6000);

  // In rich-edit form the third number is the first line's own position and the first number is
  // the body's distance from it, in points of 20 twips. The body is thus (36 + 18) x 20 = 1080 and
  // the first line is stored relative to it, as -18 x 20 = -360.
  ruler.SetIndents({18, 36, 36});
  EXPECT_EQ(State().Indents(), (TIndents{1080, 720, -360}));
  // A marker's column is its twips sum over 15, with the rectangle reaching 4 pixels to each side.
  // First line: 60 + 1080 - 360 = 780, column 52. Left: 60 + 1080 = 1140, column 76. Right: 60 +
  // 6000 - 720 = 5340, column 356.
  EXPECT_EQ(Markers(), (Rects{Rect(48, 2, 56, 7), Rect(72, 14, 80, 25), Rect(352, 14, 360, 19)}));
  EXPECT_EQ(ruler.GetIndents(), (TIndents{18, 36, 36}));

  ruler.SetUseRichEdit(false);
  EXPECT_EQ(ruler.GetIndents(), (TIndents{1080, 720, -360}));
  // The mode is now twips, so 180 is stored as it is and shifts the three markers left by 180 div
  // 15 = 12 pixels, leaving the indents alone.
  ruler.SetScroll(180);
  EXPECT_EQ(State().Indents(), (TIndents{1080, 720, -360}));
  EXPECT_EQ(Markers(), (Rects{Rect(36, 2, 44, 7), Rect(60, 14, 68, 25), Rect(340, 14, 348, 19)}));
}

TEST_F(RulerModel, PixelValuesConvertWithTheScaleInForceAtTheCall) {
  ruler.SetLeftOffset(4);
  EXPECT_EQ(State().LeftOffset(), 60);
  EXPECT_EQ(ruler.GetLeftOffset(), 4);
  ruler.SetTwPPix(12);
  EXPECT_EQ(ruler.GetLeftOffset(), 5);  // 60 div 12, nothing rewritten
  ruler.SetUseRichEdit(false);
  EXPECT_EQ(ruler.GetLeftOffset(), 60);  // switching modes converts nothing
}

TEST_F(RulerModel, ScrollIsInPixelsInRichEditModeForReadingAndWriting) {
  ruler.SetScroll(12);
  EXPECT_EQ(State().Scroll(), 180);
  EXPECT_EQ(ruler.GetScroll(), 12);
  ruler.SetUseRichEdit(false);
  EXPECT_EQ(ruler.GetScroll(), 180);
  // In twips mode the number is stored without scaling, and a negative scroll is kept rather than
  // clamped to zero.
  ruler.SetScroll(-7);
  EXPECT_EQ(State().Scroll(), -7);
}

TEST_F(RulerModel, RightMarkerFollowsTheClientWidthWhileRulerWidthIsZero) {
  host.SetClientWidth(400);
  ruler.SetUseRichEdit(false);
  // With no ruler width the end is the client edge, 400 x 15 = 6000 twips, and the left offset is
  // not added to it. The right indent of 150 below then gives 5850 div 15 = 390.
  ruler.SetLeftOffset(60);  // rebuilds: ruler end 6000
  EXPECT_EQ(State().RightRect(), Rect(396, 14, 404, 19));
  ruler.SetIndents({0, 150, 0});
  EXPECT_EQ(State().RightRect(), Rect(386, 14, 394, 19));
}

// The body and the first line are each divided by 20 as absolute positions, and the rich-edit left
// indent is the difference of the two results. For 100 and -130 the body is 5 and the first line
// -30 div 20 = -1, so the left indent is 5 - (-1) = 6; dividing 130 directly would also give 6,
// but the third case tells the two ways apart.
TEST_F(RulerModel, IndentFormsConvertByTruncatedPositions) {
  ruler.SetUseRichEdit(false);
  struct Case {
    TIndents stored;
    TIndents richEdit;
  };
  for (const Case& c :
       {Case{{1080, 720, -360}, {18, 36, 36}},
        Case{{100, 0, -130}, {6, 0, -1}},  // first line 30 twips left of the zero point
        Case{{1000, 0, -15}, {1, 0, 49}},  // 50 - 49, not 15 div 20
        Case{{-20, -39, 0}, {0, -1, -1}}}) {
    ruler.SetUseRichEdit(false);
    ruler.SetIndents(c.stored);
    ruler.SetUseRichEdit(true);
    EXPECT_EQ(ruler.GetIndents(), c.richEdit) << c.stored.LeftIndent << "," << c.stored.FirstIndent;
  }
}

TEST_F(RulerModel, IndentsWrittenInRichEditFormReadBackUnchanged) {
  for (const TIndents& v : {TIndents{18, 36, 36}, TIndents{-18, 0, 36}, TIndents{0, 7, -3},
                            TIndents{100000, -100000, 5}}) {
    ruler.SetIndents(v);
    EXPECT_EQ(ruler.GetIndents(), v);
  }
}

TEST_F(RulerModel, MarkerColumnsTruncateTheWholeSumTowardZero) {
  ruler.SetUseRichEdit(false);
  ruler.SetLeftOffset(0);
  struct Case {
    Integer sum;
    Integer column;
  };
  // The negative sums separate truncation from rounding down: -7 must give column 0, not -1, and
  // -20 must give -1, not -2. With a first indent of 0 both markers share the sum.
  for (const Case& c : {Case{-7, 0}, Case{-14, 0}, Case{-20, -1}, Case{29, 1}, Case{14, 0}}) {
    ruler.SetIndents({c.sum, 0, 0});
    EXPECT_EQ(State().LeftRect().Left, c.column - 4) << c.sum;
    EXPECT_EQ(State().FirstRect().Left, c.column - 4) << c.sum;
  }
}

TEST_F(RulerModel, ChangingTheScaleMovesEveryMarkerAtOnce) {
  ruler.SetUseRichEdit(false);
  ruler.SetLeftOffset(60);
  ruler.SetRulerWidth(6000);
  ruler.SetIndents({1080, 720, -360});
  ruler.SetTwPPix(30);
  // The stored twips stay and the divisor doubles: 780 div 30 = 26, 1140 div 30 = 38 and 5340 div
  // 30 = 178 are the new centres.
  EXPECT_EQ(Markers(), (Rects{Rect(22, 2, 30, 7), Rect(34, 14, 42, 25), Rect(174, 14, 182, 19)}));

  // With the ruler running to the right edge (500 px) the right marker keeps its 720 twips:
  // 48 pixels at 15 twips per pixel, 24 at 30.
  ruler.SetRulerWidth(0);
  EXPECT_EQ(State().RightRect(), Rect(472, 14, 480, 19));  // (15000 - 720) div 30 = 476
  ruler.SetTwPPix(15);
  EXPECT_EQ(State().RightRect(), Rect(448, 14, 456, 19));  // (7500 - 720) div 15 = 452
}

TEST_F(RulerModel, NonZeroIndentsKeepTheirValueWhenTheGeometryChanges) {
  ruler.SetIndents({18, 36, 36});
  const auto before = ruler.GetIndents();
  ruler.SetLeftOffset(10);
  ruler.SetRulerWidth(300);
  ruler.SetScroll(5);
  EXPECT_EQ(ruler.GetIndents(), before);
  // first line: 720 + 150 - 75 = 795 -> 53; left: 1080 + 75 = 1155 -> 77; right: 150 + 4500 - 75 -
  // 720
  EXPECT_EQ(Markers(), (Rects{Rect(49, 2, 57, 7), Rect(73, 14, 81, 25), Rect(253, 14, 261, 19)}));
}

TEST_F(RulerModel, WritersRepaintOnlyWhenTheValueChanges) {
  struct Case {
    const char* name;
    std::function<void(TZirvRuler&)> write;
    int repaints;
  };
  // The cases start in rich-edit mode. A left offset of 0 still counts as a change although the
  // getter already reads 0, because the comparison is made on the stored 4 twips. Replacing or
  // clearing an empty tab list repaints as well.
  const std::vector<Case> cases = {
      {"LeftOffset 0 px, from 4 twips", [](TZirvRuler& r) { r.SetLeftOffset(0); }, 1},
      {"same LeftOffset in twips",
       [](TZirvRuler& r) {
         r.SetUseRichEdit(false);
         r.SetLeftOffset(4);
       },
       0},
      {"new LeftOffset", [](TZirvRuler& r) { r.SetLeftOffset(3); }, 1},
      {"same RulerWidth", [](TZirvRuler& r) { r.SetRulerWidth(0); }, 0},
      {"new RulerWidth", [](TZirvRuler& r) { r.SetRulerWidth(3); }, 1},
      {"same Scroll", [](TZirvRuler& r) { r.SetScroll(0); }, 0},
      {"new Scroll", [](TZirvRuler& r) { r.SetScroll(1); }, 1},
      {"same Indents", [](TZirvRuler& r) { r.SetIndents({}); }, 1},  // never tested for change
      {"same Units", [](TZirvRuler& r) { r.SetUnit(rlInch); }, 0},
      {"new Units", [](TZirvRuler& r) { r.SetUnit(rlCm); }, 1},
      {"same TwipsPerPixel", [](TZirvRuler& r) { r.SetTwPPix(15); }, 0},
      {"zero TwipsPerPixel", [](TZirvRuler& r) { r.SetTwPPix(0); }, 0},
      {"negative TwipsPerPixel", [](TZirvRuler& r) { r.SetTwPPix(-15); }, 0},
      {"new TwipsPerPixel", [](TZirvRuler& r) { r.SetTwPPix(12); }, 1},
      {"DefTabPos in rich-edit mode", [](TZirvRuler& r) { r.SetDefTabPos(500); }, 0},
      {"UseRichEdit", [](TZirvRuler& r) { r.SetUseRichEdit(false); }, 0},
      {"EnableTabStyles", [](TZirvRuler& r) { r.SetEnableTabStyles(true); }, 0},
      {"TabPos", [](TZirvRuler& r) { r.SetTabPos(0, 36); }, 0},
      {"TabList", [](TZirvRuler& r) { r.SetTabList(TStringList{}); }, 1},
      {"ClearTabs", [](TZirvRuler& r) { r.ClearTabs(); }, 1},
  };
  for (const Case& c : cases) {
    // A fresh ruler and host per case keep one write from turning the next into a change or a
    // non-change. The count is reset after the client width is set, so the expectation covers the
    // write alone.
    TZirvRuler r(nullptr);
    THeadlessHost h(r);
    h.SetClientWidth(500);
    h.ResetInvalidateCount();
    c.write(r);
    EXPECT_EQ(h.InvalidateCount(), c.repaints) << c.name;
  }
}

TEST_F(RulerModel, DefaultTabSpacingIsWrittenOnlyInTwipsModeAndOnlyPositive) {
  ruler.SetDefTabPos(500);
  EXPECT_EQ(ruler.DefTabPos(), 720);
  ruler.SetUseRichEdit(false);
  for (const Integer refused : {0, -720}) {
    ruler.SetDefTabPos(refused);
    EXPECT_EQ(ruler.DefTabPos(), 720);
  }
  // Neither the write ignored in rich-edit mode nor the two refused values may have asked for a
  // repaint; the accepted one below adds exactly one.
  EXPECT_EQ(host.InvalidateCount(), 0);
  ruler.SetDefTabPos(500);
  EXPECT_EQ(ruler.DefTabPos(), 500);
  EXPECT_EQ(host.InvalidateCount(), 1);
}

TEST_F(RulerModel, ProductsNearTheThirtyTwoBitLimitWrap) {
  ruler.SetLeftOffset(INT32_MAX / 15 + 1);       // the pixel value times 15 wraps
  EXPECT_EQ(State().LeftOffset(), -2147483641);  // 143165577 x 15 - 2^32
  ruler.SetIndents({INT32_MAX, INT32_MIN, INT32_MAX});
  EXPECT_EQ(State().Indents().RightIndent, 0);  // -2^31 x 20 is a multiple of 2^32
  ruler.SetUseRichEdit(false);
  // The same numbers are now stored as twips, unscaled. The first line's position is 2 x (2^31 -
  // 1), which wraps to -2, and the right indent of -2^31 div 20 reads back as -107374182.
  ruler.SetIndents({INT32_MAX, INT32_MIN, INT32_MAX});
  ruler.SetScroll(INT32_MIN);
  ruler.SetUseRichEdit(true);
  // The body is 2^31 - 1 twips, the first line wraps to -2 twips: both truncate toward zero.
  EXPECT_EQ(ruler.GetIndents(), (TIndents{107374182, -107374182, 0}));
}

}  // namespace
}  // namespace zirv
