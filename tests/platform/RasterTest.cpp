// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <random>
#include <string_view>
#include <vector>

#include <ZirvRuler/Raster.h>
#include "PixelCanvas.h"

namespace zirv {

// Internal linkage, and in the namespace of TPoint so that lookup finds it.
static std::ostream& operator<<(std::ostream& os, const TPoint& p) {
  return os << '(' << p.X << ", " << p.Y << ')';
}

namespace {

constexpr Integer kMin = std::numeric_limits<Integer>::min();
constexpr Integer kMax = std::numeric_limits<Integer>::max();
constexpr TColor kBackground = 0x00123456;

using Pixels = std::vector<TPoint>;

// The pixels of Canvas in Color, row by row.
Pixels PixelsIn(const TPixelCanvas& Canvas, TColor Color) {
  Pixels result;
  for (Integer y = 0; y < Canvas.Height(); ++y)
    for (Integer x = 0; x < Canvas.Width(); ++x)
      if (Canvas.Pixel(x, y) == Color) result.push_back(Point(x, y));
  return result;
}

Pixels Drawn(const TPixelCanvas& Canvas) {
  Pixels result;
  for (Integer y = 0; y < Canvas.Height(); ++y)
    for (Integer x = 0; x < Canvas.Width(); ++x)
      if (Canvas.Pixel(x, y) != kBackground) result.push_back(Point(x, y));
  return result;
}

// Rows Top..Bottom-1 of columns Left..Right-1, row by row.
Pixels Block(Integer Left, Integer Top, Integer Right, Integer Bottom) {
  Pixels result;
  for (Integer y = Top; y < Bottom; ++y)
    for (Integer x = Left; x < Right; ++x)
      result.push_back(Point(x, y));
  return result;
}

Pixels Sorted(Pixels P) {
  std::sort(P.begin(), P.end(),
            [](const TPoint& a, const TPoint& b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; });
  return P;
}

// ---- FillRect --------------------------------------------------------------------------------

struct FillCase {
  const char* Name;
  TRect R;
  Pixels Expected;
};

TEST(RasterFillRect, FillsHalfOpenAndNormalisesInvertedRectanglesThePlatformsWay) {
  const FillCase cases[] = {
      {"plain", Rect(1, 1, 4, 3), Block(1, 1, 4, 3)},
      {"empty width", Rect(2, 1, 2, 5), {}},
      {"empty height", Rect(1, 3, 6, 3), {}},
      {"inverted columns", Rect(4, 1, 1, 3), Block(2, 1, 5, 3)},
      {"inverted rows", Rect(1, 3, 4, 1), Block(1, 2, 4, 4)},
      {"inverted both", Rect(4, 3, 1, 1), Block(2, 2, 5, 4)},
      {"partly outside", Rect(-5, -5, 2, 2), Block(0, 0, 2, 2)},
      {"whole plane", Rect(kMin, kMin, kMax, kMax), Block(0, 0, 8, 6)},
      {"inverted whole plane", Rect(kMax, kMax, kMin, kMin), Block(0, 0, 8, 6)},
      {"far outside", Rect(kMax - 3, 0, kMax, 6), {}},
  };
  for (const FillCase& c : cases) {
    TPixelCanvas canvas(8, 6, kBackground);
    canvas.Brush.Color = clBlack;
    canvas.FillRect(c.R);
    EXPECT_EQ(Drawn(canvas), c.Expected) << c.Name;
  }
}

// ---- LineTo ----------------------------------------------------------------------------------

struct LineCase {
  TPoint From;
  TPoint To;
  Pixels Expected;
};

TEST(RasterLineTo, ExcludesTheEndPointAndRoundsHalvesToTheSmallerCoordinate) {
  const LineCase cases[] = {
      {{2, 0}, {6, 0}, Block(2, 0, 6, 1)},
      {{6, 0}, {2, 0}, Block(3, 0, 7, 1)},
      {{3, 3}, {3, 3}, {}},
      {{3, 1}, {3, 4}, Block(3, 1, 4, 4)},
      {{3, 4}, {3, 1}, Block(3, 2, 4, 5)},
      {{0, 0}, {2, 1}, {{0, 0}, {1, 0}}},
      {{0, 0}, {4, 1}, {{0, 0}, {1, 0}, {2, 0}, {3, 1}}},
      {{0, 0}, {1, 2}, {{0, 0}, {0, 1}}},
      // Along x a half goes to the upper pixel, along y to the left one, in either direction.
      {{0, 1}, {2, 0}, {{1, 0}, {0, 1}}},
      {{2, 0}, {0, 1}, {{1, 0}, {2, 0}}},
      {{1, 0}, {0, 2}, {{1, 0}, {0, 1}}},
      // 45 degrees steps along y.
      {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
      {{3, 0}, {0, 3}, {{3, 0}, {2, 1}, {1, 2}}},
  };
  for (const LineCase& c : cases) {
    TPixelCanvas canvas(8, 6, kBackground);
    canvas.MoveTo(c.From.X, c.From.Y);
    canvas.LineTo(c.To.X, c.To.Y);
    EXPECT_EQ(Drawn(canvas), Sorted(c.Expected)) << c.From << " to " << c.To;
    EXPECT_EQ(canvas.PenPos(), c.To);
  }
}

TEST(RasterLineTo, AStrokeContinuesWithoutGapOrDoublePixel) {
  TPixelCanvas canvas(8, 10, kBackground);
  canvas.MoveTo(1, 3);
  canvas.LineTo(1, 5);
  canvas.LineTo(4, 8);
  EXPECT_EQ(Drawn(canvas), (Pixels{{1, 3}, {1, 4}, {1, 5}, {2, 6}, {3, 7}}));
  EXPECT_EQ(canvas.PenPos(), Point(4, 8));
}

TEST(RasterLineTo, AClearPenMovesButDrawsNothing) {
  TPixelCanvas canvas(8, 6, kBackground);
  canvas.Pen.Style = psClear;
  canvas.MoveTo(0, 0);
  canvas.LineTo(5, 3);
  canvas.Brush.Color = clBlack;
  canvas.Polygon(std::array{Point(0, 0), Point(4, 0), Point(4, 3), Point(0, 3)});
  EXPECT_EQ(Drawn(canvas), Block(0, 0, 4, 3));  // the fill alone, by the top-left rule
  EXPECT_EQ(canvas.PenPos(), Point(5, 3));
}

// One pixel per step along the longer axis, and A to B plus B is B to A plus A.
TEST(RasterLineTo, SlopedLinesAreSymmetric) {
  for (Integer ax = 0; ax <= 8; ++ax)
    for (Integer ay = 0; ay <= 8; ++ay)
      for (Integer bx = 0; bx <= 8; ++bx)
        for (Integer by = 0; by <= 8; ++by) {
          TPixelCanvas forward(9, 9, kBackground);
          forward.MoveTo(ax, ay);
          forward.LineTo(bx, by);
          const auto steps =
              static_cast<std::size_t>(std::max(std::abs(bx - ax), std::abs(by - ay)));
          ASSERT_EQ(Drawn(forward).size(), steps) << Point(ax, ay) << " to " << Point(bx, by);
          forward.LineTo(bx + 1, by);  // sets (bx, by) alone
          TPixelCanvas backward(9, 9, kBackground);
          backward.MoveTo(bx, by);
          backward.LineTo(ax, ay);
          backward.LineTo(ax + 1, ay);
          ASSERT_EQ(Drawn(forward), Drawn(backward)) << Point(ax, ay) << " to " << Point(bx, by);
        }
}

// ---- Polygon ---------------------------------------------------------------------------------

TEST(RasterPolygon, FillsByTheTopLeftRuleThenOutlinesEverySegment) {
  const std::array points{Point(0, 2), Point(0, 5), Point(4, 9),
                          Point(8, 5), Point(8, 2), Point(0, 2)};
  const Pixels fill = Sorted([] {
    Pixels p = Block(0, 2, 8, 6);
    for (const Pixels& row : {Block(1, 6, 7, 7), Block(2, 7, 6, 8), Block(3, 8, 5, 9)})
      p.insert(p.end(), row.begin(), row.end());
    return p;
  }());
  const Pixels outline = Sorted([] {
    Pixels p{{0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 6}, {2, 7}, {3, 8},
             {4, 9}, {5, 8}, {6, 7}, {7, 6}, {8, 5}, {8, 4}, {8, 3}};
    const Pixels top = Block(1, 2, 9, 3);
    p.insert(p.end(), top.begin(), top.end());
    return p;
  }());
  ASSERT_EQ(fill.size(), 44u);
  ASSERT_EQ(outline.size(), 22u);

  TPixelCanvas fillOnly(12, 12, kBackground);
  fillOnly.Pen.Style = psClear;
  fillOnly.Brush.Color = clWindow;
  fillOnly.Polygon(points);
  EXPECT_EQ(Drawn(fillOnly), fill);

  TPixelCanvas both(12, 12, kBackground);
  both.Brush.Color = clWindow;
  both.Pen.Color = clBlack;
  both.MoveTo(11, 11);
  both.Polygon(points);
  EXPECT_EQ(PixelsIn(both, clBlack), outline);
  const Pixels together = Sorted([] {
    Pixels p = Block(0, 2, 9, 6);
    for (const Pixels& row :
         {Block(1, 6, 8, 7), Block(2, 7, 7, 8), Block(3, 8, 6, 9), Block(4, 9, 5, 10)})
      p.insert(p.end(), row.begin(), row.end());
    return p;
  }());
  EXPECT_EQ(Drawn(both), together);
  EXPECT_EQ(both.PenPos(), Point(11, 11));  // a polygon neither uses nor moves the pen
}

TEST(RasterPolygon, WithoutTheRepeatedFirstPointTheClosingSegmentIsDrawn) {
  TPixelCanvas repeated(6, 6, kBackground);
  repeated.Polygon(std::array{Point(1, 1), Point(4, 1), Point(4, 4), Point(1, 4), Point(1, 1)});
  TPixelCanvas open(6, 6, kBackground);
  open.Polygon(std::array{Point(1, 1), Point(4, 1), Point(4, 4), Point(1, 4)});
  EXPECT_EQ(Drawn(open), Block(1, 1, 5, 5));
  EXPECT_EQ(Drawn(repeated), Drawn(open));
}

TEST(RasterPolygon, AlternateFillLeavesTheDoublyWoundPartEmpty) {
  // The outline winds twice around columns and rows 2..5, which alternate filling leaves empty.
  TPixelCanvas canvas(10, 10, kBackground);
  canvas.Pen.Style = psClear;
  canvas.Polygon(std::array{Point(0, 0), Point(6, 0), Point(6, 6), Point(2, 6), Point(2, 2),
                            Point(8, 2), Point(8, 8), Point(0, 8)});
  Pixels expected;
  for (const Pixels& part :
       {Block(0, 0, 6, 2), Block(0, 2, 2, 6), Block(6, 2, 8, 6), Block(0, 6, 8, 8)})
    expected.insert(expected.end(), part.begin(), part.end());
  EXPECT_EQ(Drawn(canvas), Sorted(expected));
}

// ---- Clipping --------------------------------------------------------------------------------

// Checks the backend contract: every span lies inside the clip and is not empty.
class SpanCounter final : public TRasterCanvas {
 public:
  explicit SpanCounter(const TRect& Clip) : TRasterCanvas(Clip) {}
  void TextOut(Integer, Integer, std::string_view) override {}
  Integer TextWidth(std::string_view) override { return 0; }
  int Spans = 0;
  bool Inside = true;

 protected:
  void FillSpan(Integer Y, Integer X0, Integer X1, TColor) override {
    ++Spans;
    const TRect& c = ClipRect();
    Inside = Inside && Y >= c.Top && Y < c.Bottom && X0 >= c.Left && X0 < X1 && X1 <= c.Right;
  }
};

// Clipping a line or polygon must give the pixels of the whole figure, cut. A figure shifted
// into the middle of a large canvas is drawn whole; shifted back it is cut by a small one.
TEST(RasterClipping, ClippedFiguresAreCutsOfTheWholeFigures) {
  constexpr Integer kSmall = 16;
  constexpr Integer kShift = 100;
  std::mt19937 random(20240611);
  std::uniform_int_distribution<Integer> coordinate(-40, 56);
  for (int round = 0; round < 3000; ++round) {
    const int corners = round % 3 == 0 ? 3 + round % 6 : 2;
    std::vector<TPoint> points;
    for (int i = 0; i < corners; ++i)
      points.push_back(Point(coordinate(random), coordinate(random)));
    std::vector<TPoint> shifted;
    for (const TPoint& p : points)
      shifted.push_back(Point(p.X + kShift, p.Y + kShift));

    TPixelCanvas small(kSmall, kSmall, kBackground);
    TPixelCanvas large(2 * kShift, 2 * kShift, kBackground);
    small.Pen.Color = large.Pen.Color = clBlack;
    small.Brush.Color = large.Brush.Color = clWindow;
    if (corners == 2) {
      small.MoveTo(points[0].X, points[0].Y);
      small.LineTo(points[1].X, points[1].Y);
      large.MoveTo(shifted[0].X, shifted[0].Y);
      large.LineTo(shifted[1].X, shifted[1].Y);
    } else {
      small.Polygon(points);
      large.Polygon(shifted);
    }
    for (Integer y = 0; y < kSmall; ++y)
      for (Integer x = 0; x < kSmall; ++x)
        ASSERT_EQ(small.Pixel(x, y), large.Pixel(x + kShift, y + kShift))
            << "round " << round << " at " << Point(x, y) << " first point " << points[0];
  }
}

TEST(RasterClipping, LinesAcrossTheWholeCoordinateRangeCostOnlyTheirVisiblePart) {
  struct Case {
    TPoint From;
    TPoint To;
    Pixels Expected;
  };
  const auto row = [](Integer y) { return Block(0, y, 10, y + 1); };
  const Case cases[] = {
      {{kMin, 5}, {kMax, 5}, row(5)},
      {{kMax, 5}, {kMin, 5}, row(5)},
      {{3, kMin}, {3, kMax}, Block(3, 0, 4, 10)},
      {{kMin, kMin},
       {kMax, kMax},
       {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}}},
      // The ideal line passes row 0.5 between columns -1 and 0: right of it, everything is row 1.
      {{kMin, 0}, {kMax, 1}, row(1)},
      {{kMin, 1}, {kMax, 0}, row(0)},
      {{kMax, 1}, {kMin, 0}, row(1)},
      {{kMin, kMax}, {kMax, kMin}, {}},  // passes (0, -1) and (-1, 0): only just misses
      {{kMin, kMin}, {kMax, kMin + 1}, {}},
  };
  for (const Case& c : cases) {
    TPixelCanvas canvas(10, 10, kBackground);
    canvas.MoveTo(c.From.X, c.From.Y);
    canvas.LineTo(c.To.X, c.To.Y);
    EXPECT_EQ(Drawn(canvas), Sorted(c.Expected)) << c.From << " to " << c.To;

    SpanCounter counter(Rect(0, 0, 10, 10));
    counter.MoveTo(c.From.X, c.From.Y);
    counter.LineTo(c.To.X, c.To.Y);
    EXPECT_TRUE(counter.Inside);
    EXPECT_LE(counter.Spans, 10);
  }
}

TEST(RasterClipping, PolygonsAcrossTheWholeCoordinateRangeCostOnlyTheirVisiblePart) {
  TPixelCanvas canvas(10, 10, kBackground);
  canvas.Brush.Color = clWindow;
  canvas.Pen.Color = clBlack;
  // The lower-left half of the plane: the diagonal edge is outlined, the rest filled.
  const std::array triangle{Point(kMin, kMin), Point(kMax, kMax), Point(kMin, kMax)};
  canvas.Polygon(triangle);
  for (Integer y = 0; y < 10; ++y)
    for (Integer x = 0; x < 10; ++x)
      EXPECT_EQ(canvas.Pixel(x, y), x == y  ? clBlack
                                    : x < y ? clWindow
                                            : kBackground)
          << Point(x, y);

  SpanCounter counter(Rect(0, 0, 10, 10));
  counter.Polygon(triangle);
  counter.Polygon(
      std::array{Point(kMin, kMin), Point(kMax, kMin), Point(kMax, kMax), Point(kMin, kMax)});
  EXPECT_TRUE(counter.Inside);
  EXPECT_LE(counter.Spans, 40);
}

TEST(RasterClipping, AnEmptyClipDrawsNothing) {
  SpanCounter counter(Rect(5, 5, 5, 9));
  counter.Brush.Color = clBlack;
  counter.FillRect(Rect(0, 0, 10, 10));
  counter.MoveTo(0, 0);
  counter.LineTo(9, 7);
  counter.Polygon(std::array{Point(0, 0), Point(9, 0), Point(9, 9)});
  EXPECT_EQ(counter.Spans, 0);
}

// ---- Blocks ----------------------------------------------------------------------------------

// Records what reaches the backend, as rectangles; with TakesBlocks false it keeps the default
// FillBlock, which hands a block on as one span per row.
class FillRecorder final : public TRasterCanvas {
 public:
  FillRecorder(const TRect& Clip, bool TakesBlocks)
      : TRasterCanvas(Clip), FTakesBlocks(TakesBlocks) {}
  void TextOut(Integer, Integer, std::string_view) override {}
  Integer TextWidth(std::string_view) override { return 0; }
  std::vector<TRect> Blocks;
  std::vector<TRect> Spans;

 protected:
  void FillSpan(Integer Y, Integer X0, Integer X1, TColor) override {
    Spans.push_back(Rect(X0, Y, X1, Y + 1));
  }
  void FillBlock(Integer X0, Integer X1, Integer Y0, Integer Y1, TColor Color) override {
    if (!FTakesBlocks) return TRasterCanvas::FillBlock(X0, X1, Y0, Y1, Color);
    Blocks.push_back(Rect(X0, Y0, X1, Y1));
  }

 private:
  bool FTakesBlocks;
};

// A tick or a tab's stem is one call of the backend, not one per row: rectangles and vertical
// lines come as blocks, normalised and clipped; horizontal runs stay spans.
TEST(RasterBlocks, RectanglesAndVerticalLinesReachTheBackendAsOneBlock) {
  struct Case {
    const char* what;
    std::function<void(TCanvas&)> draw;
    std::vector<TRect> blocks;
    std::vector<TRect> spans;
  };
  const auto line = [](Integer x0, Integer y0, Integer x1, Integer y1) {
    return [=](TCanvas& c) {
      c.MoveTo(x0, y0);
      c.LineTo(x1, y1);
    };
  };
  const auto rect = [](TRect r) { return [=](TCanvas& c) { c.FillRect(r); }; };
  const Case cases[] = {
      {"rectangle", rect(Rect(2, 3, 5, 9)), {Rect(2, 3, 5, 9)}, {}},
      {"inverted rectangle", rect(Rect(4, 1, 1, 3)), {Rect(2, 1, 5, 3)}, {}},
      {"clipped rectangle", rect(Rect(-5, -5, 100, 4)), {Rect(0, 0, 10, 4)}, {}},
      {"empty rectangle", rect(Rect(3, 3, 3, 8)), {}, {}},
      {"line down", line(3, 1, 3, 7), {Rect(3, 1, 4, 7)}, {}},
      {"line up", line(3, 7, 3, 1), {Rect(3, 2, 4, 8)}, {}},
      {"line across the range", line(3, kMin, 3, kMax), {Rect(3, 0, 4, 10)}, {}},
      {"line left of the clip", line(-1, 0, -1, 9), {}, {}},
      {"horizontal line", line(2, 5, 8, 5), {}, {Rect(2, 5, 8, 6)}},
  };
  for (const Case& c : cases) {
    FillRecorder recorder(Rect(0, 0, 10, 10), true);
    recorder.Brush.Color = recorder.Pen.Color = clBlack;
    c.draw(recorder);
    EXPECT_EQ(recorder.Blocks, c.blocks) << c.what;
    EXPECT_EQ(recorder.Spans, c.spans) << c.what;
  }
}

TEST(RasterBlocks, ABackendWithoutBlocksGetsASpanPerRow) {
  FillRecorder recorder(Rect(0, 0, 10, 10), false);
  recorder.Brush.Color = clBlack;
  recorder.FillRect(Rect(1, 2, 4, 5));
  recorder.MoveTo(7, 3);
  recorder.LineTo(7, 5);
  EXPECT_EQ(recorder.Spans,
            (std::vector<TRect>{Rect(1, 2, 4, 3), Rect(1, 3, 4, 4), Rect(1, 4, 4, 5),
                                Rect(7, 3, 8, 4), Rect(7, 4, 8, 5)}));
}

// ---- At device pixel ratios other than 1 -------------------------------------------------------

// Device pixels as they reach the backend, and whether each came as part of a line.
class DeviceRecorder final : public TRasterCanvas {
 public:
  DeviceRecorder(double Ratio, Integer Width, Integer Height)
      : TRasterCanvas(Rect(0, 0, Width, Height)) {
    SetDeviceScale(Ratio, Rect(0, 0, Width, Height));
  }
  void TextOut(Integer, Integer, std::string_view) override {}
  Integer TextWidth(std::string_view) override { return 0; }
  using TRasterCanvas::StrokeWidth;
  Pixels Filled;  // row by row once sorted
  std::vector<TRect> Strokes;
  std::vector<bool> Across;

  Pixels Sorted() const {
    Pixels p = Filled;
    std::sort(p.begin(), p.end(),
              [](TPoint a, TPoint b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    return p;
  }

 protected:
  void FillSpan(Integer Y, Integer X0, Integer X1, TColor) override {
    for (Integer x = X0; x < X1; ++x)
      Filled.push_back(Point(x, Y));
  }
  void FillStroke(Integer X0, Integer X1, Integer Y0, Integer Y1, TColor Color,
                  bool IsAcross) override {
    Strokes.push_back(Rect(X0, Y0, X1, Y1));
    Across.push_back(IsAcross);
    TRasterCanvas::FillStroke(X0, X1, Y0, Y1, Color, IsAcross);
  }
};

TEST(RasterDeviceScale, LinesAreRoundRatioThickFromTheirDeviceColumn) {
  struct Case {
    double ratio;
    Integer stroke;
  };
  for (const Case c :
       {Case{1.25, 1}, Case{1.5, 2}, Case{1.75, 2}, Case{2, 2}, Case{3, 3}, Case{0.5, 1}}) {
    DeviceRecorder canvas(c.ratio, 40, 40);
    EXPECT_EQ(canvas.StrokeWidth(), c.stroke) << c.ratio;
  }
  // Vertical: logical column 1 at 1.5 is device column 1, two thick: 1..2; the logical run of
  // rows 1..3 is device rows 1..5.
  DeviceRecorder vertical(1.5, 20, 20);
  vertical.Pen.Color = clBlack;
  vertical.MoveTo(1, 1);
  vertical.LineTo(1, 4);
  EXPECT_EQ(vertical.Strokes, (std::vector<TRect>{Rect(1, 1, 3, 6)}));
  EXPECT_EQ(vertical.Across, (std::vector<bool>{true}));
  // Horizontal, drawn right to left: the logical run 4..7 of (7, 2) to (3, 2), device 6..11;
  // logical row 2 is device rows 3..4.
  DeviceRecorder horizontal(1.5, 20, 20);
  horizontal.MoveTo(7, 2);
  horizontal.LineTo(3, 2);
  EXPECT_EQ(horizontal.Strokes, (std::vector<TRect>{Rect(6, 3, 12, 5)}));
  EXPECT_EQ(horizontal.Across, (std::vector<bool>{false}));
}

// (0, 0) to (2, 2) at ratio 2 is the 45 degree line from device (0, 0) to (4, 4), end excluded,
// each step two pixels across: single steps, not 2 x 2 blocks.
TEST(RasterDeviceScale, SlopedLinesAreDrawnBetweenTheDevicePointsOfTheirEnds) {
  DeviceRecorder canvas(2, 10, 10);
  canvas.MoveTo(0, 0);
  canvas.LineTo(2, 2);
  EXPECT_EQ(canvas.Sorted(),
            (Pixels{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 3}, {4, 3}}));
}

// Rectangles cover the device pixels of their logical ones, normalised as at ratio 1: (4, 1, 1, 3)
// is logical columns 2..4 and rows 1..2, at 1.5 device columns 3..6 and rows 1..3.
TEST(RasterDeviceScale, RectanglesCoverTheDevicePixelsOfTheirPixels) {
  DeviceRecorder canvas(1.5, 20, 20);
  canvas.FillRect(Rect(4, 1, 1, 3));
  EXPECT_EQ(canvas.Sorted(), Block(3, 1, 7, 4));
  EXPECT_TRUE(canvas.Strokes.empty());
}

// The triangle (0, 0), (0, 2), (2, 2) at ratio 2: filled from device corners (0, 0), (0, 4),
// (4, 4) by the top-left rule, then outlined two pixels across.
TEST(RasterDeviceScale, PolygonsAreFilledAndOutlinedFromTheirDeviceCorners) {
  DeviceRecorder canvas(2, 10, 10);
  canvas.Pen.Style = psClear;
  canvas.Polygon(std::array{Point(0, 0), Point(0, 2), Point(2, 2)});
  EXPECT_EQ(canvas.Sorted(), (Pixels{{0, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}, {2, 3}}));
  canvas.Filled.clear();
  canvas.Pen.Style = psSolid;
  canvas.Polygon(std::array{Point(0, 0), Point(0, 2), Point(2, 2)});
  Pixels all = canvas.Sorted();
  // The outline adds the vertical edge (columns 0..1, rows 0..3), the bottom (columns 0..3, rows
  // 4..5) and the diagonal from (4, 4) back up to (0, 0), two across.
  for (const TPoint p : {Point(1, 0), Point(1, 1), Point(3, 4), Point(3, 5), Point(4, 4),
                         Point(5, 4), Point(2, 2), Point(3, 3)})
    EXPECT_NE(std::find(all.begin(), all.end(), p), all.end()) << p;
  EXPECT_EQ(std::find(all.begin(), all.end(), Point(3, 1)), all.end());
}

// Far coordinates cost what their visible part costs and stay inside the surface.
TEST(RasterDeviceScale, FarCoordinatesStayOnTheSurface) {
  DeviceRecorder canvas(3, 30, 30);
  canvas.MoveTo(kMin, 5);
  canvas.LineTo(kMax, 5);
  canvas.MoveTo(kMin, kMin);
  canvas.LineTo(kMax, kMax);
  canvas.MoveTo(kMin, kMax);
  canvas.LineTo(kMax, kMin + 7);
  canvas.FillRect(Rect(kMin, kMin, kMax, kMax));
  canvas.Polygon(std::array{Point(kMin, kMin), Point(kMax, 3), Point(5, kMax)});
  for (const TPoint p : canvas.Filled) {
    ASSERT_GE(p.X, 0);
    ASSERT_LT(p.X, 30);
    ASSERT_GE(p.Y, 0);
    ASSERT_LT(p.Y, 30);
  }
  EXPECT_FALSE(canvas.Filled.empty());
}

// ---- The pixel canvas's text ------------------------------------------------------------------

TEST(PixelCanvasText, RecordsTheTextAndFillsItsCellWithTheBrush) {
  TPixelCanvas canvas(20, 12, kBackground);
  canvas.Brush.Color = clWindow;
  canvas.Font = TFont{"Arial", 7, clBlack};
  EXPECT_EQ(canvas.TextWidth("100"), 15);
  canvas.TextOut(2, 1, "12");
  EXPECT_EQ(PixelsIn(canvas, clWindow), Block(2, 1, 12, 11));
  ASSERT_EQ(canvas.Texts().size(), 1u);
  const TPixelCanvas::TTextOut& text = canvas.Texts()[0];
  EXPECT_EQ(Point(text.X, text.Y), Point(2, 1));
  EXPECT_EQ(text.Text, "12");
  EXPECT_EQ(text.Font.Name, "Arial");
  EXPECT_EQ(text.BrushColor, clWindow);

  canvas.SetAdvance(6);
  canvas.SetCellHeight(4);
  EXPECT_EQ(canvas.TextWidth("100"), 18);
  const std::string drawn = canvas.Dump();
  canvas.TextOut(kMax - 3, kMax - 1, "7");  // a cell far off the canvas ends at the range's end
  EXPECT_EQ(canvas.Texts().size(), 2u);
  EXPECT_EQ(canvas.Dump(), drawn);
}

// Stamps make the text visible to pixel comparisons: one pixel of the font colour per character,
// on a row that depends on the character.
TEST(PixelCanvasText, StampsMarkEachCharacterInItsCell) {
  TPixelCanvas canvas(20, 12, kBackground);
  canvas.SetStampGlyphs(true);
  canvas.Brush.Color = clWindow;
  canvas.Font.Color = clBlack;
  canvas.TextOut(2, 1, "12");
  EXPECT_EQ(PixelsIn(canvas, clBlack), (Pixels{{3, 3}, {8, 4}}));
}

}  // namespace
}  // namespace zirv
