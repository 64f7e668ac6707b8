// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "PaintFixture.h"

namespace zirv {
namespace {

using Columns = std::vector<Integer>;

// ---- The scale -------------------------------------------------------------------------------

struct ScaleCase {
  const char* Name;
  TRLUnit Units;
  Integer TwipsPerPixel;
  Integer Limit;  // columns 5..Limit-1 are looked at
  Columns Short;
  Columns Long;
  std::vector<std::pair<std::string, Integer>> Numbers;  // text and the column it is centred on
};

class PaintScale : public PaintTest {};

TEST_F(PaintScale, TicksAndNumbersStandOnTheNearestColumns) {
  const ScaleCase cases[] = {
      {"inches",
       rlInch,
       15,
       193,
       {12, 24, 36, 60, 72, 84, 108, 120, 132, 156, 168, 180},
       {48, 144},
       {{"1", 96}, {"2", 192}}},
      {"centimetres", rlCm, 15, 77, {9, 28, 47, 66}, {19, 57}, {{"1", 38}, {"2", 76}}},
      // 360 / 16 = 22.5 and 1080 / 16 = 67.5: the halves go to the even column.
      {"inches at 16 twips per pixel", rlInch, 16, 91, {11, 22, 34, 56, 68, 79}, {45}, {{"1", 90}}},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ruler.SetUnit(c.Units);
    ruler.SetTwPPix(c.TwipsPerPixel);
    const TPixelCanvas& canvas = Paint();

    Columns all = c.Short;
    all.insert(all.end(), c.Long.begin(), c.Long.end());
    std::sort(all.begin(), all.end());
    for (const Integer row : {10, 11, 12})
      EXPECT_EQ(ColumnsOf(canvas, row, clBlack, 5, c.Limit), all);
    for (const Integer row : {9, 13})
      EXPECT_EQ(ColumnsOf(canvas, row, clBlack, 5, c.Limit), c.Long);
    EXPECT_EQ(ColumnsOf(canvas, 14, clBlack, 5, c.Limit), Columns{});

    ASSERT_GE(canvas.Texts().size(), c.Numbers.size());
    for (std::size_t i = 0; i < c.Numbers.size(); ++i) {
      const auto& text = canvas.Texts()[i];
      EXPECT_EQ(text.Text, c.Numbers[i].first);
      EXPECT_EQ(text.X, c.Numbers[i].second - 2);  // five pixels wide, centred by width div 2
      EXPECT_EQ(text.Y, 5);
    }
  }
}

TEST_F(PaintScale, NumbersAreArialSevenInBlackOnTheStrip) {
  const TPixelCanvas& canvas = Paint();
  ASSERT_FALSE(canvas.Texts().empty());
  for (const auto& text : canvas.Texts()) {
    EXPECT_EQ(text.Font.Name, "Arial");
    EXPECT_EQ(text.Font.Size, 7);
    EXPECT_EQ(text.Font.Color, clBlack);
    EXPECT_EQ(text.BrushColor, clWindow);
  }
}

// In centimetres a 500-pixel ruler has marks 1 to 13; the 13th lies left of the strip's end,
// but its text, measured from the mark, would reach past it.
TEST_F(PaintScale, NumberingStopsAtTheFirstNumberThatDoesNotFit) {
  ruler.SetUnit(rlCm);
  const TPixelCanvas& canvas = Paint();
  std::vector<std::pair<std::string, Integer>> numbers;
  for (const auto& text : canvas.Texts())
    numbers.emplace_back(text.Text, text.X);
  const std::vector<std::pair<std::string, Integer>> expected{
      {"1", 36},  {"2", 74},  {"3", 111}, {"4", 149},  {"5", 187},  {"6", 225},
      {"7", 263}, {"8", 300}, {"9", 338}, {"10", 373}, {"11", 411}, {"12", 449}};
  EXPECT_EQ(numbers, expected);
  EXPECT_EQ(ColumnsOf(canvas, 11, clBlack, 455, 500), (Columns{463, 473, 482}));  // ticks go on
}

TEST_F(PaintScale, TheFitTestMeasuresTheWholeTextFromTheMark) {
  struct Case {
    Integer RulerWidth;
    std::size_t Numbers;
  };
  // Mark 2 is at 2880 twips and its text 5 pixels (75 twips) wide.
  for (const Case c : {Case{2954, 1}, Case{2955, 2}}) {
    ruler.SetRulerWidth(c.RulerWidth);
    EXPECT_EQ(Paint().Texts().size(), c.Numbers) << c.RulerWidth;
  }
}

TEST_F(PaintScale, ATickOnTheStripsEndIsDrawnAndTheFirstBeyondItEndsTheTicks) {
  ruler.SetRulerWidth(900);  // ex = 60, where the tick of 900 twips stands
  Columns ticks;
  for (const TCanvasCall& call : Record().Calls())
    if (call.Kind == TCanvasCallKind::MoveTo && (call.Points[0].Y == 10 || call.Points[0].Y == 9))
      ticks.push_back(call.Points[0].X);
  EXPECT_EQ(ticks, (Columns{12, 24, 36, 48, 60}));

  ruler.SetRulerWidth(990);  // ex = 66: the tick at 72 ends the drawing in the middle of the unit
  const TPixelCanvas& canvas = Paint();
  EXPECT_EQ(ColumnsOf(canvas, 11, clBlack, 0, 200), (Columns{0, 12, 24, 36, 48, 60, 66}));
}

TEST_F(PaintScale, DefaultTabTicksMarkEveryMultipleOfTheSpacingUnderTheStrip) {
  struct Case {
    Integer DefTabPos;
    Columns Expected;
  };
  const Case cases[] = {
      {720, {48, 96, 144, 192, 240, 288, 336, 384, 432, 480}},
      {1000, {67, 133, 200, 267, 333, 400, 467}},  // nearest, not truncated
  };
  for (const Case& c : cases) {
    ruler.SetDefTabPos(c.DefTabPos);
    const TPixelCanvas& canvas = Paint();
    for (const Integer row : {18, 19, 20})
      EXPECT_EQ(ColumnsOf(canvas, row, clBtnShadow, 10, 490), c.Expected) << c.DefTabPos;
    EXPECT_EQ(ColumnsOf(canvas, 21, clBtnShadow, 10, 490), Columns{});
  }
}

// ---- Strip, edges and the right marker -------------------------------------------------------

class Paint400 : public PaintTest {
 protected:
  Paint400() : PaintTest(400) {}
};

TEST_F(Paint400, TheStripAndTheRightMarkerFollowTheControlsWidth) {
  const TPixelCanvas& canvas = Paint(10);
  EXPECT_EQ(State().RulerRect(), Rect(0, 5, 400, 17));
  EXPECT_EQ(State().RightRect(), Rect(396, 14, 404, 19));
  // Row 16 crosses the strip's right border at 400, which the marker covers.
  EXPECT_EQ(ColumnsOf(canvas, 16, clBlack, 390, 410), (Columns{396, 404}));
  EXPECT_EQ(canvas.Pixel(399, 10), clWindow);  // inside the strip
  EXPECT_EQ(canvas.Pixel(401, 10), kErased);   // beyond its right border

  host.SetClientWidth(480);
  EXPECT_EQ(State().RightRect(), Rect(396, 14, 404, 19));  // resizing moves nothing by itself
  const TPixelCanvas& wider = Paint(10);
  EXPECT_EQ(State().RulerRect(), Rect(0, 5, 480, 17));
  EXPECT_EQ(State().RightRect(), Rect(476, 14, 484, 19));
  EXPECT_EQ(ColumnsOf(wider, 16, clBlack, 390, 490), (Columns{476, 484}));
}

TEST_F(Paint400, AGivenRulerWidthKeepsTheRightMarkerWhereTheModelPutIt) {
  ruler.SetRulerWidth(3000);
  ruler.SetIndents({0, 600, 0});
  Paint();
  EXPECT_EQ(State().RulerRect(), Rect(0, 5, 200, 17));
  EXPECT_EQ(State().RightRect(), Rect(156, 14, 164, 19));
}

TEST_F(Paint400, BordersAndEdgesAcrossTheControl) {
  ruler.SetLeftOffset(1500);  // the strip from column 100
  ruler.SetRulerWidth(3000);  // to column 300
  ruler.SetIndents({0, 0, 0});
  const std::string column50 = [&] {
    std::string s;
    const TPixelCanvas& canvas = Paint();
    for (Integer y = 0; y < 26; ++y)
      s += TPixelCanvas::Symbol(canvas.Pixel(50, y));
    return s;
  }();
  //                   rows 0 to 25
  EXPECT_EQ(column50, "H                     S#..");
  std::string column200;
  for (Integer y = 0; y < 26; ++y)
    column200 += TPixelCanvas::Symbol(pixels->Pixel(200, y));
  EXPECT_EQ(column200, "H  S#............  H  S#..");
}

TEST_F(PaintScale, PaintSetsEveryPenBrushAndFontStateItUses) {
  AddTab(1440, tsDecimal);
  const std::string fresh = Paint().Dump();
  TPixelCanvas canvas(500, 26, kErased);
  canvas.Pen = TPen{psClear, clBtnHighlight};
  canvas.Brush.Color = clBtnShadow;
  canvas.Font = TFont{"Courier", 20, clWindow};
  host.Paint(canvas);
  EXPECT_EQ(canvas.Dump(), fresh);
}

// ---- Tab glyphs ------------------------------------------------------------------------------

struct TabCase {
  const char* Name;
  TObjectSlot Style;
  bool EnableTabStyles;
  const char* Picture;  // columns 89..102, rows 10..15
};

class PaintTabs : public PaintTest {};

TEST_F(PaintTabs, EachStyleHasItsGlyph) {
  const TabCase cases[] = {
      {"left", tsLeft, true,
       "......##......\n"
       "......##......\n"
       "......##......\n"
       "......##......\n"
       "......######..\n"
       "......######..\n"},
      {"right", tsRight, true,
       "......##......\n"
       "......##......\n"
       "......##......\n"
       "......##......\n"
       "..######......\n"
       "..######......\n"},
      {"centre: stem 95 and 96, bar 93 to 98", tsCenter, true,
       "......##......\n"
       "......##......\n"
       "......##......\n"
       "......##......\n"
       "....######....\n"
       "....######....\n"},
      {"decimal", tsDecimal, true,
       "......##......\n"
       "..##..##......\n"
       "..##..##......\n"
       "......##......\n"
       "..######......\n"
       "..######......\n"},
      {"centre without tab styles", tsCenter, false,
       "......##......\n"
       "......##......\n"
       "......##......\n"
       "......##......\n"
       "......######..\n"
       "......######..\n"},
      {"decimal without tab styles keeps its dot", tsDecimal, false,
       "......##......\n"
       "..##..##......\n"
       "..##..##......\n"
       "......##......\n"
       "......######..\n"
       "......######..\n"},
      {"an unknown style is a left tab", 7, true,
       "......##......\n"
       "......##......\n"
       "......##......\n"
       "......##......\n"
       "......######..\n"
       "......######..\n"},
      {"only the low byte counts", 0x102, true,
       "......##......\n"
       "......##......\n"
       "......##......\n"
       "......##......\n"
       "....######....\n"
       "....######....\n"},
  };
  for (const TabCase& c : cases) {
    ruler.ClearTabs();
    ruler.SetEnableTabStyles(c.EnableTabStyles);
    AddTab(1440, c.Style);
    EXPECT_EQ(Paint().Dump(Rect(89, 10, 103, 16)), c.Picture) << c.Name;
  }
}

TEST_F(PaintTabs, TabsAtPositionZeroOrOnColumnZeroAreNotDrawn) {
  ruler.SetIndents({3000, 0, 0});  // the markers out of the way, at column 200
  const std::string bare = Paint().Dump(Rect(0, 10, 10, 16));
  struct Case {
    Integer LeftOffset;
    Integer Scroll;
    Integer Position;
  };
  // Column (position + left offset - scroll) div 15, which truncates toward zero.
  for (const Case c : {Case{1500, 0, 0}, Case{0, 700, 0}, Case{0, 0, 14}, Case{0, 0, -14},
                       Case{30, 16, 0}, Case{300, 314, 28}}) {
    ruler.ClearTabs();
    ruler.SetLeftOffset(c.LeftOffset);
    ruler.SetScroll(c.Scroll);
    AddTab(c.Position);
    const TRecordingCanvas& calls = Record();
    for (const TCanvasCall& call : calls.Calls())
      EXPECT_FALSE(call.Kind == TCanvasCallKind::FillRect && call.Brush.Color == clBlack)
          << c.LeftOffset << " " << c.Scroll << " " << c.Position;
  }
  ruler.SetLeftOffset(0);
  ruler.SetScroll(0);
  ruler.ClearTabs();
  AddTab(-20);  // column -1: the stem lies left of the control, the bar reaches into it
  EXPECT_NE(Paint().Dump(Rect(0, 10, 10, 16)), bare);
  EXPECT_EQ(pixels->Dump(Rect(1, 10, 6, 16)),
            ".....\n"
            ".....\n"
            ".....\n"
            ".....\n"
            "###..\n"
            "###..\n");
}

TEST_F(PaintTabs, GlyphsMoveWithLeftOffsetAndScroll) {
  AddTab(1440, tsCenter);
  ruler.SetEnableTabStyles(true);
  ruler.SetLeftOffset(300);  // 20 pixels right
  ruler.SetScroll(150);      // 10 pixels left
  EXPECT_EQ(ColumnsOf(Paint(), 15, clBlack, 95, 120), (Columns{103, 104, 105, 106, 107, 108}));
}

// ---- Markers ---------------------------------------------------------------------------------

class PaintMarkers : public PaintTest {
 protected:
  // Marker columns whose glyphs lie clear of the ticks (every 12 pixels) and default ticks.
  PaintMarkers() {
    // First line at column 17, the body at column 41, the right indent at column 65.
    ruler.SetIndents({615, 7500 - 975, 255 - 615});
  }
};

TEST_F(PaintMarkers, EachMarkerPixelByPixel) {
  const TPixelCanvas& canvas = Paint();
  ASSERT_EQ(State().FirstRect().Left, 13);
  ASSERT_EQ(State().LeftRect().Left, 37);
  ASSERT_EQ(State().RightRect().Left, 61);
  // Columns a to a + 8. '#' black, '-' button face, 'H' highlight, 'S' shadow, '.' the strip,
  // ' ' the erase.
  EXPECT_EQ(canvas.Dump(Rect(13, 1, 22, 11)),
            "         \n"
            "#########\n"
            "#HHHHHH-#\n"
            "#H-----S#\n"
            "#H-----S#\n"
            ".#H---S#.\n"
            "..#H-S#..\n"
            "...#S#...\n"
            "....#....\n"
            ".........\n")
      << "first-line marker, rows 1 to 10";
  EXPECT_EQ(canvas.Dump(Rect(37, 11, 46, 26)),
            ".........\n"
            "....#....\n"
            "...#-#...\n"
            "..#H-S#..\n"
            ".#H---S#.\n"
            "#H-----S#\n"
            "#H-----S#\n"
            "#SSSSSSS#\n"
            "#########\n"
            "#HHHHHHH#\n"
            "#H-----S#\n"
            "#H-----S#\n"
            "#H-----S#\n"
            "#SSSSSSS#\n"
            "#########\n")
      << "left marker, rows 11 to 25";
  EXPECT_EQ(canvas.Dump(Rect(61, 11, 70, 21)),
            ".........\n"
            "....#....\n"
            "...#-#...\n"
            "..#H-S#..\n"
            ".#H---S#.\n"
            "#H-----S#\n"
            "#H-----S#\n"
            "#SSSSSSS#\n"
            "#########\n"
            "         \n")
      << "right marker, rows 11 to 20";
}

TEST_F(PaintMarkers, MarkersCoverTabGlyphs) {
  const TRect area = Rect(37, 10, 46, 16);  // the left marker's head over a tab's glyph
  const std::string bare = Paint().Dump(area);
  AddTab(615);  // on the left marker's column
  const std::string withTab = Paint().Dump(area);
  ASSERT_NE(withTab, bare);  // the glyph shows beside the head
  for (std::size_t i = 0; i < bare.size(); ++i)
    if (bare[i] != '.') {
      EXPECT_EQ(withTab[i], bare[i]) << "at " << i << " of\n" << withTab;
    }
}

// A marker or tab column near an end of the 32-bit range: the glyph's far corners stop at the
// end instead of wrapping around, which would stretch the glyph across the whole control.
TEST_F(PaintTest, GlyphsNearTheEndsOfTheCoordinateRangeStayOffTheControl) {
  constexpr Integer kMin = std::numeric_limits<Integer>::min();
  constexpr Integer kMax = std::numeric_limits<Integer>::max();
  ruler.SetTwPPix(1);  // columns are twips
  ruler.SetEnableTabStyles(true);
  ruler.SetIndents({-1000000, -1000000, 0});
  const std::string reference = Paint().Dump(Rect(5, 0, 500, 26));

  AddTab(kMax, tsCenter);
  AddTab(kMax - 2);
  AddTab(kMin + 1, tsDecimal);
  // The body at kMax - 1, the first line at kMin + 2, the right indent at kMin + 3: their
  // rectangles' left edges wrap to kMax - 5, kMax - 1 and kMax.
  ruler.SetIndents({kMax - 1, WrapSub(500, kMin + 3), WrapSub(kMin + 2, kMax - 1)});
  EXPECT_EQ(State().FirstRect().Left, kMax - 1);
  EXPECT_EQ(State().RightRect().Left, kMax);
  EXPECT_EQ(Paint().Dump(Rect(5, 0, 500, 26)), reference);
}

// ---- Scrolling -------------------------------------------------------------------------------

TEST_F(PaintTest, ScrollingMovesEverythingButTheControlWideLines) {
  ruler.SetLeftOffset(600);   // 40 pixels
  ruler.SetRulerWidth(4500);  // 300 pixels
  ruler.SetIndents({900, 300, -300});
  ruler.SetEnableTabStyles(true);
  AddTab(2160, tsRight);
  AddTab(3000, tsDecimal);
  const TPixelCanvas& still = Paint(0, true);
  const std::string unscrolled = still.Dump(Rect(20, 1, 500, 22));
  const auto unscrolledTexts = still.Texts();

  ruler.SetScroll(300);  // 20 pixels
  const TPixelCanvas& scrolled = Paint(0, true);
  EXPECT_EQ(scrolled.Dump(Rect(0, 1, 480, 22)), unscrolled);
  ASSERT_EQ(scrolled.Texts().size(), unscrolledTexts.size());
  for (std::size_t i = 0; i < unscrolledTexts.size(); ++i) {
    EXPECT_EQ(scrolled.Texts()[i].Text, unscrolledTexts[i].Text);
    EXPECT_EQ(scrolled.Texts()[i].X, unscrolledTexts[i].X - 20);
  }
  EXPECT_EQ(State().RulerRect(), Rect(20, 5, 320, 17));
}

TEST_F(PaintTest, NumberingStartsWithOneAtTheZeroPointEvenWhenItIsScrolledOff) {
  ruler.SetScroll(2000);  // the zero point 133 pixels left of the control
  const TPixelCanvas& canvas = Paint();
  ASSERT_FALSE(canvas.Texts().empty());
  EXPECT_EQ(canvas.Texts().front().Text, "2");  // "1" stands left of the control, at -37
  EXPECT_EQ(canvas.Texts().front().X, 59 - 2);  // 880 twips
  ruler.SetScroll(-2000);  // the zero point 133 pixels right of column 0: nothing left of it
  const TPixelCanvas& right = Paint();
  ASSERT_FALSE(right.Texts().empty());
  EXPECT_EQ(right.Texts().front().Text, "1");
  EXPECT_EQ(ColumnsOf(right, 11, clBlack, 0, 133), Columns{});
}

// ---- Call order ------------------------------------------------------------------------------

// Names each call by the part of the ruler it draws; consecutive calls of one part count once.
std::vector<std::string> Parts(const std::vector<TCanvasCall>& Calls) {
  std::vector<std::string> parts;
  std::string marker;
  for (const TCanvasCall& call : Calls) {
    std::string part;
    const Integer y = call.Points.empty() ? 0 : call.Points[0].Y;
    switch (call.Kind) {
      case TCanvasCallKind::FillRect:
        part = call.Brush.Color == clWindow ? "strip" : "tabs";
        break;
      case TCanvasCallKind::TextWidth:
      case TCanvasCallKind::TextOut:
        part = "numbers";
        break;
      case TCanvasCallKind::Polygon:
        marker = y == 2 ? "first-line marker" : y == 25 ? "left marker" : "right marker";
        part = marker;
        break;
      case TCanvasCallKind::MoveTo:
      case TCanvasCallKind::LineTo:
        if (!marker.empty())
          part = marker;
        else if (call.Pen.Color == clBlack)
          part = y == 9 || y == 10 || y == 13 || y == 14 ? "ticks" : "borders";
        else if (call.Pen.Color == clBtnShadow && (y == 18 || y == 21))
          part = "default ticks";
        else
          part = "edges";
        break;
    }
    if (parts.empty() || parts.back() != part) parts.push_back(part);
  }
  return parts;
}

TEST_F(PaintTest, PartsArePaintedBackToFront) {
  AddTab(2880);  // index order, not position order
  AddTab(1440, tsDecimal);
  ruler.SetEnableTabStyles(true);
  const TRecordingCanvas& canvas = Record();
  EXPECT_EQ(
      Parts(canvas.Calls()),
      (std::vector<std::string>{"strip", "borders", "numbers", "ticks", "edges", "default ticks",
                                "tabs", "first-line marker", "left marker", "right marker"}));

  // One glyph per entry in index order: stem, bar and, for the decimal tab, its dot.
  std::vector<TRect> glyphs;
  for (const TCanvasCall& call : canvas.Calls())
    if (call.Kind == TCanvasCallKind::FillRect && call.Brush.Color == clBlack)
      glyphs.push_back(call.Rect);
  EXPECT_EQ(glyphs,
            (std::vector<TRect>{Rect(191, 10, 193, 16), Rect(192, 14, 197, 16),
                                Rect(95, 10, 97, 16), Rect(91, 14, 96, 16), Rect(91, 11, 93, 13)}));

  for (const TCanvasCall& call : canvas.Calls()) {
    EXPECT_EQ(call.Pen.Style, psSolid);
    if (call.Kind == TCanvasCallKind::Polygon) {
      EXPECT_EQ(call.Pen.Color, clBlack);
      EXPECT_EQ(call.Brush.Color, clBtnFace);
      EXPECT_EQ(call.Points.size(), 6u);
    }
  }
}

TEST_F(PaintTest, AnEmptyTabListDrawsNoGlyph) {
  for (const TCanvasCall& call : Record().Calls())
    EXPECT_FALSE(call.Kind == TCanvasCallKind::FillRect && call.Brush.Color == clBlack);
}

}  // namespace
}  // namespace zirv

namespace zirv {
namespace {

// ---- Loops bounded by the client area --------------------------------------------------------

struct ScaleConfig {
  const char* Name;
  TRLUnit Units;
  Integer TwipsPerPixel;
  Integer LeftOffset;
  Integer Scroll;
  Integer RulerWidth;
  Integer DefTabPos;
};

// The loops along the scale as they are defined, positions in 64 bits and nothing left out,
// over the strip and the highlight line that the default tab ticks cross: what the ruler's own
// loops, which leave out what cannot be seen, must show inside the client area.
void PaintScaleLiterally(TCanvas& C, const ScaleConfig& Config, Integer ClientWidth) {
  using Int64 = std::int64_t;
  const Int64 T = Config.TwipsPerPixel;
  const Int64 U = Config.Units == rlInch ? 1440 : 567;
  const Int64 L = Config.LeftOffset;
  const Int64 scroll = Config.Scroll;
  const Int64 S = L - scroll;
  const Int64 E = Config.RulerWidth != 0 ? L + Config.RulerWidth - scroll : ClientWidth * T;
  const Int64 sx = S / T;
  const Int64 ex = E / T;
  const auto nearest = [T](Int64 Twips) { return RoundHalfEven(static_cast<double>(Twips) / T); };
  const auto line = [&C](Int64 X1, Int64 Y1, Int64 X2, Int64 Y2) {
    C.MoveTo(static_cast<Integer>(X1), static_cast<Integer>(Y1));
    C.LineTo(static_cast<Integer>(X2), static_cast<Integer>(Y2));
  };

  C.Brush.Color = clWindow;
  C.FillRect(Rect(static_cast<Integer>(sx), 5, static_cast<Integer>(ex), 17));

  C.Font.Color = clBlack;
  Int64 pos = L + U;
  Int64 px = nearest(pos - scroll);
  while (px < ex) {
    px = nearest(pos - scroll);
    const std::string text = IntToStr((pos - L) / U);
    const Int64 w = C.TextWidth(text);
    if (w * T + pos - scroll > E) break;
    C.TextOut(static_cast<Integer>(px - w / 2), 5, text);
    pos += U;
    px = nearest(pos - scroll);
  }

  const std::vector<Int64> offsets = U == 1440
                                         ? std::vector<Int64>{180, 360, 540, 720, 900, 1080, 1260}
                                         : std::vector<Int64>{142, 284, 425};
  C.Pen.Color = clBlack;
  Int64 base = S;
  Int64 last = sx;
  bool ended = false;
  while (!ended && last < ex) {
    for (const Int64 o : offsets) {
      const Int64 t = nearest(base + o);
      if (t > ex) {
        ended = true;
        break;
      }
      if (o == 720 || o == 284)
        line(t, 9, t, 14);
      else
        line(t, 10, t, 13);
      last = t;
    }
    base += U;
  }

  C.Pen.Color = clBtnHighlight;
  line(sx, 19, ex, 19);
  C.Pen.Color = clBtnShadow;
  pos = S + Config.DefTabPos;
  px = nearest(pos);
  while (px < ex) {
    line(px, 18, px, 21);
    pos += Config.DefTabPos;
    px = nearest(pos);
  }
}

class PaintBounded : public PaintTest {
 protected:
  void Apply(const ScaleConfig& c) {
    ruler.SetUnit(c.Units);
    ruler.SetTwPPix(c.TwipsPerPixel);
    ruler.SetLeftOffset(c.LeftOffset);
    ruler.SetScroll(c.Scroll);
    ruler.SetRulerWidth(c.RulerWidth);
    ruler.SetDefTabPos(c.DefTabPos);
    ruler.SetIndents({-1000000000, -1000000000, 0});  // all markers far off the control
  }
};

TEST_F(PaintBounded, WhatIsLeftOutIsNeverVisible) {
  const ScaleConfig configs[] = {
      {"inches", rlInch, 15, 0, 0, 0, 720},
      {"centimetres from column 7", rlCm, 15, 100, 0, 0, 720},
      {"16 twips per pixel", rlInch, 16, 7, 0, 0, 700},
      {"overlapping numbers", rlCm, 400, 0, 0, 0, 720},
      {"a centimetre per pixel", rlCm, 567, 0, 0, 0, 720},
      {"half an inch per pixel", rlInch, 2880, 0, 0, 0, 1440},
      {"seventy inches per pixel", rlInch, 100000, 0, 0, 0, 720},
      {"many centimetres per pixel, scrolled", rlCm, 30000, 0, 3000000, 0, 720},
      {"zero point far left", rlInch, 15, 0, 2000000, 0, 720},
      {"zero point far left, ruler width", rlCm, 15, 40, 2000000, 2007000, 720},
      {"zero point right of column 0", rlInch, 15, 0, -6000, 0, 720},
      {"short ruler", rlCm, 15, 0, 0, 3000, 720},
      {"negative ruler width", rlInch, 15, 0, 0, -3000, 720},
      {"a default tab tick every twip", rlInch, 30, 0, 0, 0, 1},
      {"odd default spacing and a negative offset", rlCm, 7, -100, 0, 0, 5},
      {"three twips per pixel", rlCm, 3, 0, -1000, 0, 720},
      // "9" fits, "10" on the same column does not.
      {"the last number that fits ends its digit count", rlInch, 100000, 1000000, 0, 1000000, 720},
  };
  for (const ScaleConfig& c : configs) {
    SCOPED_TRACE(c.Name);
    Apply(c);
    const TPixelCanvas& painted = Paint(0, true);
    TPixelCanvas literal(500, 26, kErased);
    literal.SetStampGlyphs(true);
    PaintScaleLiterally(literal, c, 500);
    // The strip's borders, which the literal loops leave out, stand on columns sx and ex.
    const TRect& strip = State().RulerRect();
    for (const Integer y : {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 18, 19, 20})
      for (Integer x = 0; x < 500; ++x)
        if (x != strip.Left && x != strip.Right) {
          ASSERT_EQ(TPixelCanvas::Symbol(painted.Pixel(x, y)),
                    TPixelCanvas::Symbol(literal.Pixel(x, y)))
              << "at (" << x << ", " << y << ")\n"
              << painted.Dump(Rect(x - 20, 0, x + 20, 26)) << "literally\n"
              << literal.Dump(Rect(x - 20, 0, x + 20, 26));
        }
  }
}

// Counts what reaches the surface: spans and texts.
class CountingCanvas final : public TRasterCanvas {
 public:
  CountingCanvas() : TRasterCanvas(Rect(0, 0, 500, 26)) {}
  void TextOut(Integer, Integer, std::string_view) override { ++Texts; }
  Integer TextWidth(std::string_view Text) override {
    return static_cast<Integer>(Text.size()) * 5;
  }
  int Spans = 0;
  int Texts = 0;

 protected:
  void FillSpan(Integer, Integer, Integer, TColor) override { ++Spans; }
};

TEST_F(PaintBounded, AHugeRulerWidthCostsWhatTheClientAreaShows) {
  ruler.SetRulerWidth(8250);  // the ruler end 50 pixels beyond the control
  const std::string reference = Paint(0, true).Dump();
  const std::size_t referenceCalls = Record().Calls().size();
  ruler.SetRulerWidth(2000000000);
  EXPECT_EQ(Paint(0, true).Dump(), reference);
  // Beyond the client area, one number of each digit count is measured and found outside.
  EXPECT_LE(Record().Calls().size(), referenceCalls + 10);
}

TEST_F(PaintBounded, AHugeScrollCostsWhatTheClientAreaShows) {
  ruler.SetScroll(2880);  // two inches
  const std::string reference = Paint().Dump();
  const std::size_t referenceCalls = Record().Calls().size();
  ruler.SetScroll(1440000000);  // a million inches
  const TPixelCanvas& canvas = Paint();
  EXPECT_EQ(canvas.Dump(), reference);
  std::vector<std::pair<std::string, Integer>> numbers;
  for (const auto& text : canvas.Texts())
    numbers.emplace_back(text.Text, text.X);
  EXPECT_EQ(numbers, (std::vector<std::pair<std::string, Integer>>{{"1000000", -17},
                                                                   {"1000001", 79},
                                                                   {"1000002", 175},
                                                                   {"1000003", 271},
                                                                   {"1000004", 367}}));
  EXPECT_LE(Record().Calls().size(), referenceCalls + 8);
}

// About 2,800 inches to a pixel: every column carries the ticks of thousands of units and the
// numbers of thousands of marks.
TEST_F(PaintBounded, AHugeScaleCostsWhatTheClientAreaShows) {
  ruler.SetTwPPix(4000000);
  const TPixelCanvas& canvas = Paint();
  for (const Integer y : {9, 10, 11, 12, 13})  // right of the left marker
    EXPECT_EQ(ColumnsOf(canvas, y, clBlack, 5, 500).size(), 495u) << y;
  ASSERT_FALSE(canvas.Texts().empty());
  // The last number whose text, 35 pixels of 4,000,000 twips, fits before 2,000,000,000.
  EXPECT_EQ(canvas.Texts().back().Text, "1291666");
  EXPECT_EQ(canvas.Texts().back().X, 465 - 17);
  CountingCanvas counter;
  host.Paint(counter);
  EXPECT_LE(counter.Texts, 2 * 500);
  EXPECT_LE(counter.Spans, 80 * 500);
}

// Every combination of extreme geometry paints within a bound set by the client width alone.
TEST_F(PaintBounded, ExtremeGeometryPaintsWithinTheClientAreasBound) {
  constexpr Integer kMin = std::numeric_limits<Integer>::min();
  constexpr Integer kMax = std::numeric_limits<Integer>::max();
  const Integer values[] = {kMin, -1000000000, -1, 0, 7, 1000000000, kMax};
  const Integer scales[] = {1, 15, 1000000, kMax};
  const Integer spacings[] = {1, 720, kMax};
  AddTab(kMax, tsCenter);
  AddTab(kMin, tsDecimal);
  ruler.SetEnableTabStyles(true);
  for (const Integer t : scales)
    for (const Integer d : spacings)
      for (const Integer left : values)
        for (const Integer scroll : values)
          for (const Integer width : values) {
            ruler.SetTwPPix(t);
            ruler.SetDefTabPos(d);
            ruler.SetLeftOffset(left);
            ruler.SetScroll(scroll);
            ruler.SetRulerWidth(width);
            ruler.SetIndents({left, width, scroll});
            CountingCanvas counter;
            host.Paint(counter);
            ASSERT_LE(counter.Texts, 2 * 500)
                << t << " " << d << " " << left << " " << scroll << " " << width;
            ASSERT_LE(counter.Spans, 80 * 500)
                << t << " " << d << " " << left << " " << scroll << " " << width;
          }
}

}  // namespace
}  // namespace zirv
