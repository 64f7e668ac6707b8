// SPDX-License-Identifier: MIT
// The platform's rasterising rules. Every coordinate is widened to 64 bits before any arithmetic,
// and the few products that can exceed 64 bits (a far-off line or polygon edge) are taken in 128.
// Clipping is done on the arithmetic, never by walking invisible pixels, so a line from -2^31 to
// 2^31 - 1 costs what its visible part costs.
#include <ZirvRuler/Raster.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace zirv {

namespace {

using Int64 = std::int64_t;
__extension__ typedef __int128 Int128;

constexpr Int64 Abs(Int64 v) {
  return v < 0 ? -v : v;
}

// The half-open run from a towards b: a..b-1, or b+1..a when b lies before a. Lines and inverted
// rectangles share this rule.
struct TRun {
  Int64 Lo;
  Int64 Hi;
};
constexpr TRun HalfOpen(Int64 a, Int64 b) {
  return a <= b ? TRun{a, b} : TRun{b + 1, a + 1};
}

// Where the edge from Upper down to Lower crosses row Y, rounded up. The product fits 64 bits
// unless the edge itself spans more than 2^31 pixels.
Int64 Crossing(TPoint Upper, TPoint Lower, Int64 Y) {
  const Int64 dx = Int64{Lower.X} - Upper.X;
  if (dx == 0) return Upper.X;
  const Int64 dy = Int64{Lower.Y} - Upper.Y;
  const Int64 rows = Y - Upper.Y;
  constexpr Int64 kFits = Int64{1} << 31;
  if (Abs(dx) < kFits && dy < kFits) {
    const Int64 p = rows * dx;
    const Int64 q = p / dy;
    return Upper.X + ((p % dy != 0 && p > 0) ? q + 1 : q);
  }
  return Upper.X + static_cast<Int64>(CeilDiv(Int128{rows} * dx, dy));
}

// An edge that is not horizontal, from its upper end down to its lower one.
struct TEdge {
  TPoint Upper;
  TPoint Lower;
};

// The edges of the closed figure through Points that are not horizontal, into Edges; their count.
std::size_t CollectEdges(std::span<const TPoint> Points, TEdge* Edges) {
  const std::size_t n = Points.size();
  std::size_t count = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const TPoint a = Points[i];
    const TPoint b = Points[i + 1 == n ? 0 : i + 1];
    if (a.Y != b.Y) Edges[count++] = a.Y < b.Y ? TEdge{a, b} : TEdge{b, a};
  }
  return count;
}

// Polygons of the ruler have six points; larger ones take allocations per call.
constexpr std::size_t kInlineEdges = 16;

// The device points of polygon corners are held within this, so that they fit the 32-bit points
// the fill works on (a corner that far off is far outside every surface).
constexpr Int64 kFarDevice = Int64{1} << 30;

}  // namespace

double UsableRatio(double Ratio) {
  if (!std::isfinite(Ratio) || Ratio <= 0) return 1;
  return std::clamp(Ratio, 1.0 / 16, 16.0);
}

Integer DeviceSide(Integer Logical, double Ratio) {
  constexpr double kMaxSide = 1 << 16;
  return static_cast<Integer>(std::clamp(std::ceil(Logical * UsableRatio(Ratio)), 0.0, kMaxSide));
}

void TRasterCanvas::FillClipped(Integer Y, Int64 X0, Int64 X1, TColor Color) {
  const Int64 x0 = std::max<Int64>(X0, FClip.Left);
  const Int64 x1 = std::min<Int64>(X1, FClip.Right);
  if (x0 < x1) FillSpan(Y, static_cast<Integer>(x0), static_cast<Integer>(x1), Color);
}

// Out of line on purpose: a compiler that guesses that the backend keeps this default inlines
// its loop into every line and rectangle, which then save and restore registers on each call.
[[gnu::noinline]] void TRasterCanvas::FillBlock(Integer X0, Integer X1, Integer Y0, Integer Y1,
                                                TColor Color) {
  for (Integer y = Y0; y < Y1; ++y)
    FillSpan(y, X0, X1, Color);
}

void TRasterCanvas::FillStroke(Integer X0, Integer X1, Integer Y0, Integer Y1, TColor Color,
                               bool /*Across*/) {
  FillBlock(X0, X1, Y0, Y1, Color);
}

void TRasterCanvas::SetClipRect(const TRect& Clip) {
  FLogicalClip = Clip;
  FClip = FScaled ? DeviceOf(Clip) : Clip;
}

void TRasterCanvas::SetDeviceScale(double Ratio, const TRect& Surface) {
  FScaled = Ratio != 1;
  FRatio = FScaled ? Ratio : 1;
  FStroke = std::max<Int64>(1, std::llround(FRatio));
  FSurface = Surface;
  FClip = FScaled ? DeviceOf(FLogicalClip) : FLogicalClip;
}

TRect TRasterCanvas::DeviceOf(const TRect& Clip) const {
  const auto within = [](Int64 v, Integer lo, Integer hi) {
    return static_cast<Integer>(std::clamp<Int64>(v, lo, std::max(lo, hi)));
  };
  return Rect(within(Device(Clip.Left), FSurface.Left, FSurface.Right),
              within(Device(Clip.Top), FSurface.Top, FSurface.Bottom),
              within(Device(Clip.Right), FSurface.Left, FSurface.Right),
              within(Device(Clip.Bottom), FSurface.Top, FSurface.Bottom));
}

Int64 TRasterCanvas::Device(Int64 V) const {
  if (!FScaled) return V;
  return static_cast<Int64>(std::floor(static_cast<double>(V) * FRatio));
}

void TRasterCanvas::FillRect(const TRect& R) {
  if (FScaled) return FillScaledRect(R);
  const TRun cols = HalfOpen(R.Left, R.Right);
  const TRun rows = HalfOpen(R.Top, R.Bottom);
  const Int64 top = std::max<Int64>(rows.Lo, FClip.Top);
  const Int64 bottom = std::min<Int64>(rows.Hi, FClip.Bottom);
  const Int64 left = std::max<Int64>(cols.Lo, FClip.Left);
  const Int64 right = std::min<Int64>(cols.Hi, FClip.Right);
  if (left >= right || top >= bottom) return;
  FillBlock(static_cast<Integer>(left), static_cast<Integer>(right), static_cast<Integer>(top),
            static_cast<Integer>(bottom), Brush.Color);
}

// Ticks and borders are vertical, edges across the ruler horizontal: those two take no more than
// a comparison with the clip before their pixels go out as one block.
inline void TRasterCanvas::DrawSegment(Integer X0, Integer Y0, Integer X1, Integer Y1,
                                       TColor Color) {
  if (X0 == X1) {
    if (X0 < FClip.Left || X0 >= FClip.Right) return;
    const TRun run = HalfOpen(Y0, Y1);
    const Int64 top = std::max<Int64>(run.Lo, FClip.Top);
    const Int64 bottom = std::min<Int64>(run.Hi, FClip.Bottom);
    if (top < bottom)
      FillBlock(X0, X0 + 1, static_cast<Integer>(top), static_cast<Integer>(bottom), Color);
  } else if (Y0 == Y1) {
    if (Y0 < FClip.Top || Y0 >= FClip.Bottom) return;
    const TRun run = HalfOpen(X0, X1);
    FillClipped(Y0, run.Lo, run.Hi, Color);
  } else {
    DrawSloped(X0, Y0, X1, Y1, Color, 1);
  }
}

void TRasterCanvas::MoveTo(Integer X, Integer Y) {
  FPenPos = Point(X, Y);
}

// The pen position is read and written field by field, and handed on as coordinates rather than
// as a point: a load of the whole point right after MoveTo wrote its halves would wait for the
// stores to reach the cache, on every tick of the scale.
void TRasterCanvas::LineTo(Integer X, Integer Y) {
  const Integer x0 = FPenPos.X;
  const Integer y0 = FPenPos.Y;
  FPenPos.X = X;
  FPenPos.Y = Y;
  if (Pen.Style == psClear) return;
  if (FScaled)
    DrawScaledSegment(x0, y0, X, Y, Pen.Color);
  else
    DrawSegment(x0, y0, X, Y, Pen.Color);
}

// Step i (0 <= i < |dm|) sets the major coordinate m0 + i * sign(dm) and the minor coordinate
// n0 + ceil((2 i dn - |dm|) / (2 |dm|)): the nearest integer to n0 + i dn / |dm|, an exact half
// going down. The rounding depends only on the ideal line, not on the direction it is drawn in,
// which makes A to B plus B the same pixels as B to A plus A. Both coordinates are monotone in i,
// so the clip rectangle cuts one interval of steps out of the line, found by division.
void TRasterCanvas::DrawSloped(Int64 X0, Int64 Y0, Int64 X1, Int64 Y1, TColor Color, Int64 Stroke) {
  const Int64 dx = X1 - X0;
  const Int64 dy = Y1 - Y0;
  const bool alongX = Abs(dx) > Abs(dy);  // a 45 degree line steps along y
  const Int64 m0 = alongX ? X0 : Y0;
  const Int64 n0 = alongX ? Y0 : X0;
  const Int64 dm = alongX ? dx : dy;
  const Int64 dn = alongX ? dy : dx;
  const Int64 mLo = alongX ? FClip.Left : FClip.Top;
  const Int64 mHi = alongX ? FClip.Right : FClip.Bottom;
  // A step is seen while any of the Stroke pixels across the line from its minor coordinate is.
  const Int64 nLo = (alongX ? FClip.Top : FClip.Left) - (Stroke - 1);
  const Int64 nHi = alongX ? FClip.Bottom : FClip.Right;
  const Int64 adm = Abs(dm);
  const Int64 step = dm > 0 ? 1 : -1;

  // Steps first..last-1 are visible. A line inside the clip, the usual case, needs no division
  // to know it.
  Int128 first = 0;
  Int128 last = adm;
  const bool inside = std::min(m0, m0 + dm) >= mLo && std::max(m0, m0 + dm) < mHi &&
                      std::min(n0, n0 + dn) >= nLo && std::max(n0, n0 + dn) < nHi;
  if (!inside) {
    if (step > 0) {
      first = std::max<Int128>(first, mLo - m0);
      last = std::min<Int128>(last, mHi - m0);
    } else {
      first = std::max<Int128>(first, m0 - mHi + 1);
      last = std::min<Int128>(last, m0 - mLo + 1);
    }
    // The first step whose minor offset is at least t (dn > 0), or at most t (dn < 0).
    const auto atLeast = [&](Int64 t) { return FloorDiv(Int128{adm} * (2 * t - 1), 2 * dn) + 1; };
    const auto atMost = [&](Int64 t) { return CeilDiv(-(Int128{adm} * (2 * t + 1)), -2 * dn); };
    if (dn > 0) {
      first = std::max(first, atLeast(nLo - n0));
      last = std::min(last, atLeast(nHi - n0));
    } else {
      first = std::max(first, atMost(nHi - 1 - n0));
      last = std::min(last, atMost(nLo - 1 - n0));
    }
    if (first >= last) return;
  }

  // The minor offset q = ceil(N / den) of N = 2 i dn - adm, carried as N = q den - r with
  // 0 <= r < den, so that each step is one addition and at most one correction. At step 0,
  // N = -adm gives q = 0 and r = adm.
  const Int64 den = 2 * adm;
  const Int64 inc = 2 * dn;  // |inc| <= den
  Int64 q = 0;
  Int64 r = adm;
  if (first > 0) {
    const Int128 n = 2 * first * dn - adm;
    q = static_cast<Int64>(CeilDiv(n, den));
    r = static_cast<Int64>(Int128{q} * den - n);
  }
  Int64 m = m0 + step * static_cast<Int64>(first);
  const auto count = static_cast<Int64>(last - first);

  // Along x, neighbouring pixels on one row go out as one span.
  Int64 runLo = m;
  Int64 runHi = m;
  Int64 runRow = n0 + q;
  for (Int64 i = 0; i < count; ++i) {
    const Int64 minor = n0 + q;
    if (Stroke != 1) {
      if (alongX)
        FillStrokeClipped(m, m + 1, minor, minor + Stroke, Color, false);
      else
        FillStrokeClipped(minor, minor + Stroke, m, m + 1, Color, true);
    } else if (!alongX) {
      FillSpan(static_cast<Integer>(m), static_cast<Integer>(minor),
               static_cast<Integer>(minor + 1), Color);
    } else if (minor != runRow) {
      FillSpan(static_cast<Integer>(runRow), static_cast<Integer>(runLo),
               static_cast<Integer>(runHi + 1), Color);
      runLo = runHi = m;
      runRow = minor;
    } else {
      runLo = std::min(runLo, m);
      runHi = std::max(runHi, m);
    }
    r -= inc;
    if (r < 0) {
      r += den;
      ++q;
    } else if (r >= den) {
      r -= den;
      --q;
    }
    m += step;
  }
  if (alongX && Stroke == 1)
    FillSpan(static_cast<Integer>(runRow), static_cast<Integer>(runLo),
             static_cast<Integer>(runHi + 1), Color);
}

// A pixel is filled when its point lies inside the figure, left and top edges counting as
// inside: on each row, every edge that is not horizontal counts from its upper y up to but not
// including its lower y, its crossing rounded up, and the sorted crossings pair off into spans.
void TRasterCanvas::FillPolygon(std::span<const TPoint> Points, TColor Color) {
  Int64 yMin = Points.front().Y;
  Int64 yMax = yMin;
  for (const TPoint& p : Points) {
    yMin = std::min<Int64>(yMin, p.Y);
    yMax = std::max<Int64>(yMax, p.Y);
  }
  const Int64 top = std::max<Int64>(yMin, FClip.Top);
  const Int64 bottom = std::min<Int64>(yMax, FClip.Bottom);
  if (top >= bottom || FClip.Left >= FClip.Right) return;

  // A row has at most as many crossings as there are edges.
  const std::size_t n = Points.size();
  std::array<TEdge, kInlineEdges> inlineEdges;
  std::array<Int64, kInlineEdges> inlineCrossings;
  std::vector<TEdge> heapEdges;
  std::vector<Int64> heapCrossings;
  TEdge* edges = inlineEdges.data();
  Int64* crossings = inlineCrossings.data();
  if (n > kInlineEdges) {
    heapEdges.resize(n);
    heapCrossings.resize(n);
    edges = heapEdges.data();
    crossings = heapCrossings.data();
  }
  const std::size_t edgeCount = CollectEdges(Points, edges);

  for (Int64 y = top; y < bottom; ++y) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < edgeCount; ++i)
      if (y >= edges[i].Upper.Y && y < edges[i].Lower.Y)
        crossings[count++] = Crossing(edges[i].Upper, edges[i].Lower, y);
    // A handful of crossings: insertion sort.
    for (std::size_t j = 1; j < count; ++j)
      for (std::size_t k = j; k > 0 && crossings[k] < crossings[k - 1]; --k)
        std::swap(crossings[k], crossings[k - 1]);
    for (std::size_t j = 0; j + 1 < count; j += 2)
      FillClipped(static_cast<Integer>(y), crossings[j], crossings[j + 1], Color);
  }
}

void TRasterCanvas::Polygon(std::span<const TPoint> Points) {
  if (Points.empty()) return;
  if (FScaled) return ScaledPolygon(Points);
  FillPolygon(Points, Brush.Color);
  if (Pen.Style == psClear) return;
  for (std::size_t i = 0; i < Points.size(); ++i) {
    const TPoint& a = Points[i];
    const TPoint& b = Points[i + 1 == Points.size() ? 0 : i + 1];
    DrawSegment(a.X, a.Y, b.X, b.Y, Pen.Color);
  }
}

// ---- At a device pixel ratio other than 1 -------------------------------------------------------

void TRasterCanvas::FillStrokeClipped(Int64 X0, Int64 X1, Int64 Y0, Int64 Y1, TColor Color,
                                      bool Across) {
  const Int64 left = std::max<Int64>(X0, FClip.Left);
  const Int64 right = std::min<Int64>(X1, FClip.Right);
  const Int64 top = std::max<Int64>(Y0, FClip.Top);
  const Int64 bottom = std::min<Int64>(Y1, FClip.Bottom);
  if (left >= right || top >= bottom) return;
  FillStroke(static_cast<Integer>(left), static_cast<Integer>(right), static_cast<Integer>(top),
             static_cast<Integer>(bottom), Color, Across);
}

// The logical rectangle, normalised as at ratio 1, covers the device pixels of its pixels.
void TRasterCanvas::FillScaledRect(const TRect& R) {
  const TRun cols = HalfOpen(R.Left, R.Right);
  const TRun rows = HalfOpen(R.Top, R.Bottom);
  const Int64 left = std::max<Int64>(Device(cols.Lo), FClip.Left);
  const Int64 right = std::min<Int64>(Device(cols.Hi), FClip.Right);
  const Int64 top = std::max<Int64>(Device(rows.Lo), FClip.Top);
  const Int64 bottom = std::min<Int64>(Device(rows.Hi), FClip.Bottom);
  if (left >= right || top >= bottom) return;
  FillBlock(static_cast<Integer>(left), static_cast<Integer>(right), static_cast<Integer>(top),
            static_cast<Integer>(bottom), Brush.Color);
}

// A horizontal or vertical line covers the device pixels of its logical run, FStroke thick from
// the device row or column of its logical one; a sloped one is drawn between the device points of
// its ends. A line that the ratio shrinks to a device row or column is a run there.
void TRasterCanvas::DrawScaledSegment(Integer X0, Integer Y0, Integer X1, Integer Y1,
                                      TColor Color) {
  if (X0 == X1 && Y0 == Y1) return;
  if (X0 == X1) {
    const TRun run = HalfOpen(Y0, Y1);
    const Int64 x = Device(X0);
    FillStrokeClipped(x, x + FStroke, Device(run.Lo), Device(run.Hi), Color, true);
    return;
  }
  if (Y0 == Y1) {
    const TRun run = HalfOpen(X0, X1);
    const Int64 y = Device(Y0);
    FillStrokeClipped(Device(run.Lo), Device(run.Hi), y, y + FStroke, Color, false);
    return;
  }
  const Int64 x0 = Device(X0), y0 = Device(Y0), x1 = Device(X1), y1 = Device(Y1);
  if (x0 == x1 && y0 == y1) return;
  if (x0 == x1) {
    const TRun run = HalfOpen(y0, y1);
    FillStrokeClipped(x0, x0 + FStroke, run.Lo, run.Hi, Color, true);
  } else if (y0 == y1) {
    const TRun run = HalfOpen(x0, x1);
    FillStrokeClipped(run.Lo, run.Hi, y0, y0 + FStroke, Color, false);
  } else {
    DrawSloped(x0, y0, x1, y1, Color, FStroke);
  }
}

void TRasterCanvas::ScaledPolygon(std::span<const TPoint> Points) {
  const auto held = [this](Integer V) {
    return static_cast<Integer>(std::clamp(Device(V), -kFarDevice, kFarDevice));
  };
  std::array<TPoint, kInlineEdges> inlinePoints;
  std::vector<TPoint> heapPoints;
  TPoint* device = inlinePoints.data();
  if (Points.size() > kInlineEdges) {
    heapPoints.resize(Points.size());
    device = heapPoints.data();
  }
  for (std::size_t i = 0; i < Points.size(); ++i)
    device[i] = Point(held(Points[i].X), held(Points[i].Y));
  FillPolygon(std::span<const TPoint>(device, Points.size()), Brush.Color);
  if (Pen.Style == psClear) return;
  for (std::size_t i = 0; i < Points.size(); ++i) {
    const TPoint& a = Points[i];
    const TPoint& b = Points[i + 1 == Points.size() ? 0 : i + 1];
    DrawScaledSegment(a.X, a.Y, b.X, b.Y, Pen.Color);
  }
}

}  // namespace zirv
