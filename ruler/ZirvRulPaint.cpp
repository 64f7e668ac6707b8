// SPDX-License-Identifier: MIT
// Painting: the white strip with its scale, the 3-D edges, the default tab ticks, one glyph per
// tab stop and the three indent markers, back to front.
//
// Ruler start and end, the strip's borders, the markers and the tab columns keep the model's
// wrapping 32-bit arithmetic. The three loops along the scale (numbers, ticks, default tab
// ticks) run their positions in 64 bits instead, so that they can neither wrap around nor run
// for billions of steps, and they leave out what lies wholly outside the client area; each one
// says why that never changes a visible pixel.
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>

#include <ZirvRuler/ZirvRul01.h>
#include <ZirvRuler/ZirvRulColours.h>

#include "ZirvRulTabGlyphs.h"
#include "ZirvRulTabIndex.h"

namespace zirv {

namespace {

using Int64 = std::int64_t;

// nearest(Twips / T): the scale marks take the nearest pixel, an exact half going to the even
// one, where everything else truncates. Worked in integers, which is exact at any magnitude and
// cheaper than dividing in floating point; T is positive.
constexpr Int64 Column(Int64 Twips, Int64 T) {
  const Int64 q = FloorDiv(Twips, T);
  const Int64 twiceRest = 2 * (Twips - q * T);
  return twiceRest > T || (twiceRest == T && q % 2 != 0) ? q + 1 : q;
}
static_assert(Column(360, 16) == 22 && Column(1080, 16) == 68 && Column(-22, 4) == -6);

// The first position that Column puts on column C or right of it: Twips / T above C - 1/2, or
// exactly C - 1/2 when C is the even neighbour that the half goes to.
Int64 ColumnStart(Int64 C, Int64 T) {
  const Int64 twice = T * (2 * C - 1);
  if (twice % 2 == 0 && C % 2 == 0) return twice / 2;
  return FloorDiv(twice, 2) + 1;
}

// A glyph's corners a few pixels from a column near either end of the 32-bit range stop at the
// end instead of wrapping to the other side, which would stretch the glyph across the control.
constexpr Integer Offset(Integer A, Integer D) {
  return SaturatingAdd(A, D);
}

void Line(TCanvas& Canvas, Integer X1, Integer Y1, Integer X2, Integer Y2) {
  Canvas.MoveTo(X1, Y1);
  Canvas.LineTo(X2, Y2);
}

// The smallest power of ten above K: the first number with one digit more.
Int64 NextDigitCount(Int64 K) {
  Int64 power = 10;
  while (power <= K)
    power *= 10;
  return power;
}

// The scale ticks of one unit, twips from the unit's start in drawing order: MulDiv(U, n, 8) for
// the eighths of an inch, MulDiv(U, n, 4) for the quarters of a centimetre, which puts the
// centimetre's half at 284 (283.5 rounded away from zero). Long is the half-unit tick.
struct TTickSet {
  std::array<Integer, 7> Offsets;
  int Count;
  int Long;
};

const TTickSet& TicksOf(TRLUnit Units) {
  static const TTickSet inch{
      {MulDiv(1440, 1, 8), MulDiv(1440, 1, 4), MulDiv(1440, 3, 8), MulDiv(1440, 2, 4),
       MulDiv(1440, 5, 8), MulDiv(1440, 3, 4), MulDiv(1440, 7, 8)},
      7,
      3};
  static const TTickSet cm{{MulDiv(567, 1, 4), MulDiv(567, 2, 4), MulDiv(567, 3, 4)}, 3, 1};
  return Units == rlInch ? inch : cm;
}

// More tabs in view than this go to a canvas that keeps only pixels as their union: below it,
// their own rectangles are as few.
constexpr std::size_t kMergedTabs = 96;

}  // namespace

void TZirvRuler::Paint() {
  TCustomControl::Paint();
  TCanvas& canvas = Canvas();
  const Integer T = FTwipsPerPixel;
  const Integer S = RulerStart();
  const Integer E = RulerEnd();
  if (FRulerWidth == 0) FRightRect = RightMarkerRect();  // follows the control's current width
  const Integer sx = Div(S, T);
  const Integer ex = Div(E, T);
  const Integer W = ClientWidth();
  FRulerRect = Rect(sx, 5, ex, 17);

  // Everything under the tabs and the markers depends on these alone, so a canvas may keep it
  // from one paint to the next: a drag repaints the same scale many times over.
  const std::array<std::int64_t, 6> layout{S, E, T, W, FUnits, FDefTabPos};
  if (!canvas.BeginLayer(layout)) {
    PaintScale(S, E, W);
    canvas.EndLayer();
  }
  PaintTabs(W);
  PaintMarkers();
}

// The strip with its numbers and ticks, the 3-D edges and the default tab ticks.
void TZirvRuler::PaintScale(Integer S, Integer E, Integer W) {
  TCanvas& canvas = Canvas();
  const Integer sx = FRulerRect.Left;
  const Integer ex = FRulerRect.Right;
  canvas.Pen.Style = psSolid;
  canvas.Brush.Color = clWindow;
  canvas.FillRect(FRulerRect);
  canvas.Pen.Color = clBlack;
  Line(canvas, sx, 4, ex, 4);
  Line(canvas, 0, 23, W, 23);
  Line(canvas, sx, 4, sx, 18);
  Line(canvas, ex, 4, ex, 18);

  canvas.Font.Name = "Arial";
  canvas.Font.Size = 7;
  canvas.Font.Color = clBlack;
  PaintUnitNumbers(S, E, ex);
  PaintScaleTicks(S, sx, ex);

  canvas.Pen.Color = clBtnHighlight;
  Line(canvas, 0, 0, W, 0);
  Line(canvas, sx, 19, ex, 19);
  canvas.Pen.Color = clBtnShadow;
  Line(canvas, sx, 3, ex, 3);
  Line(canvas, 0, 22, W, 22);
  canvas.Pen.Color = clWindow;
  Line(canvas, 0, 24, W, 24);
  Line(canvas, 0, 25, W, 25);

  PaintDefaultTabTicks(S, ex);
}

// Number k stands on its mark at S + k U (the zero point carries none). While the mark's column
// is left of ex, the number is measured; the first one whose text, measured from the mark
// itself, would reach past E ends the numbering, and otherwise it is centred on its mark.
//
// Both tests only ever turn from passing to failing as k grows: mark columns never decrease,
// and a number is never narrower than an earlier one, because the digits of the ruler's font
// share one advance (tabular figures, as in Arial and Liberation Sans). So the numbers drawn
// are 1..K for one K, and any k can be tested without those before it: the loop may start a little
// left of the client area and skip what lies wholly outside it. Numbers with the same mark column
// and the same digit count have the same cell, and each TextOut fills its cell with the brush, so
// of such a run only the last one drawn can be seen; drawing it alone keeps the work to about one
// number per visible column when a unit is narrower than a pixel.
void TZirvRuler::PaintUnitNumbers(Integer S, Integer E, Integer ex) {
  TCanvas& canvas = Canvas();
  const Int64 T = FTwipsPerPixel;
  const Int64 U = UnitLength();
  const Int64 W = ClientWidth();
  canvas.Pen.Color = clBlack;

  Int64 k = 1;
  if (const Int64 firstRight = CeilDiv(-Int64{S}, U); firstRight > 1) {
    // Numbers left of the first mark at or right of column 0 are at most as wide as its number:
    // those whose mark lies more than that width left of column 0 are wholly outside.
    const Int64 w = canvas.TextWidth(IntToStr(firstRight));
    k = std::max<Int64>(1, FloorDiv(-T * (w - w / 2 + 1) - S, U) + 1);
  }
  for (;;) {
    const Int64 mark = S + k * U;
    const Int64 px = Column(mark, T);
    if (px >= ex) return;
    const std::string text = IntToStr(k);
    const Int64 w = canvas.TextWidth(text);
    if (w * T + mark > E) return;
    const Int64 lastSameColumn = FloorDiv(ColumnStart(px + 1, T) - 1 - S, U);
    const Int64 lastFitting = FloorDiv(E - w * T - S, U);
    const Int64 runEnd = std::min({lastSameColumn, lastFitting, NextDigitCount(k) - 1});
    if (runEnd > k) {
      k = runEnd;
      continue;
    }
    const Int64 left = px - Div(static_cast<Integer>(w), 2);
    if (left < W && left + w > 0) canvas.TextOut(static_cast<Integer>(left), 5, text);
    // Wholly right of the client area: so is the rest of this digit count.
    k = left >= W ? NextDigitCount(k) : k + 1;
  }
}

// Unit after unit from the ruler start, each unit's ticks in order: a tick beyond ex ends all
// tick drawing, and after each unit the loop goes on while its last tick is left of ex.
//
// Tick columns never decrease along the loop. With ex < 0 no tick can be visible, since a
// visible one would lie beyond ex. Otherwise the units wholly left of column 0 can neither show
// nor stop the loop (their ticks lie left of 0 <= ex) and are jumped over, and the first tick
// right of the client area ends the drawing, as no later one can come back. Once a whole unit
// falls on one column, the units after it on that column repeat its pixels and are jumped over.
void TZirvRuler::PaintScaleTicks(Integer S, Integer sx, Integer ex) {
  if (sx >= ex || ex < 0) return;
  TCanvas& canvas = Canvas();
  const TTickSet& ticks = TicksOf(FUnits);
  const Int64 T = FTwipsPerPixel;
  const Int64 U = UnitLength();
  const Int64 W = ClientWidth();
  const Int64 lastOffset = ticks.Offsets[static_cast<std::size_t>(ticks.Count - 1)];

  // The units before this one end at -T or further left: all their ticks round to columns
  // left of 0.
  Int64 base = S + U * std::max<Int64>(0, FloorDiv(-T - S, U));
  for (;;) {
    Int64 first = 0;
    Int64 last = 0;
    for (int i = 0; i < ticks.Count; ++i) {
      const Int64 t = Column(base + ticks.Offsets[static_cast<std::size_t>(i)], T);
      if (t > ex || t >= W) return;
      if (t >= 0) {
        const auto x = static_cast<Integer>(t);
        if (i == ticks.Long)
          Line(canvas, x, 9, x, 14);
        else
          Line(canvas, x, 10, x, 13);
      }
      if (i == 0) first = t;
      last = t;
    }
    if (last >= ex) return;
    base += U;
    if (first == last)  // on to the first unit whose last tick lies right of this column
      base = std::max(base, S + U * CeilDiv(ColumnStart(last + 1, T) - S - lastOffset, U));
  }
}

// Every multiple of the default tab spacing right of the zero point, while its column is left
// of ex. Columns never decrease: with ex <= 0 none can be visible; the ticks a pixel or more
// left of column 0 are jumped over, the first one right of the client area ends the loop, and
// ticks that fall on the column just drawn repeat it.
void TZirvRuler::PaintDefaultTabTicks(Integer S, Integer ex) {
  TCanvas& canvas = Canvas();
  canvas.Pen.Color = clBtnShadow;
  if (ex <= 0) return;
  const Int64 T = FTwipsPerPixel;
  const Int64 D = FDefTabPos;
  const Int64 W = ClientWidth();

  Int64 k = std::max<Int64>(1, FloorDiv(-T - S, D) + 1);
  Int64 px = Column(S + k * D, T);
  for (;;) {
    if (px >= ex || px >= W) return;
    if (px >= 0)
      Line(canvas, static_cast<Integer>(px), kDefaultTabTickTop, static_cast<Integer>(px),
           kDefaultTabTickBottom);
    ++k;
    Int64 next = Column(S + k * D, T);
    if (next == px) {  // on to the first tick right of this column
      k = CeilDiv(ColumnStart(px + 1, T) - S, D);
      next = Column(S + k * D, T);
    }
    px = next;
  }
}

// A glyph spans the columns from five left of its stem to four right of it: only stems from
// column -5 to W + 5 can show. Those the index gives are drawn in list order, as a walk over
// every entry draws them, with the positions the index read. A walk stops at an unreadable entry
// with the error of reading it, after the entries before it, which are all the index holds.
//
// All glyphs are one colour, so their union is the same pixels in any order: a canvas that keeps
// only pixels gets the union of many glyphs, which costs what their columns cost. The rectangles
// are worked out again only when the list, the scale or the width changed.
void TZirvRuler::PaintTabs(Integer W) {
  TTabIndex& index = TabIndex();
  TCanvas& canvas = Canvas();
  TTabGlyphs& glyphs = *FTabGlyphs;
  const TTabGlyphs::TKey key{FTabs->ChangeCount(), RulerStart(),
                             FTwipsPerPixel,       W,
                             FEnableTabStyles,     canvas.TakesMergedFills()};
  if (!glyphs.Holds(key)) {
    WorkOutTabGlyphs(index, key.Merged, W);
    glyphs.Keep(key);
  }
  if (!glyphs.Kept().empty()) {
    canvas.Brush.Color = clBlack;
    canvas.FillRects(glyphs.Kept());
  }
  if (!index.Complete(*FTabs)) DrawTab(index.FirstUnreadable());  // raises there
}

void TZirvRuler::WorkOutTabGlyphs(TTabIndex& Index, bool Merged, Integer W) {
  TTabGlyphs& glyphs = *FTabGlyphs;
  const std::int64_t right = std::int64_t{W} + 5;
  const std::array<TTabIndex::TEntries, 2> runs =
      Index.AtColumns(-5, right, RulerStart(), FTwipsPerPixel);
  const TTwipsColumns column = TwipsColumns();
  if (Merged && runs[0].size() + runs[1].size() > kMergedTabs) {
    glyphs.Clear(-5, static_cast<Integer>(right));
    {
      TTabGlyphs::TAdder add(glyphs);
      for (const TTabIndex::TEntries run : runs)
        for (const TTabIndexEntry& entry : run)
          if (entry.Position != 0)
            if (const Integer x = column(entry.Position); x != 0) {
              const TTabShape shape = TabShape(entry.Index);
              add(x, shape.Style, shape.Dot);
            }
    }
    glyphs.Unite();
    return;
  }
  std::vector<TTabIndexEntry>& visible = Index.Visible();
  visible.clear();
  for (const TTabIndex::TEntries run : runs)
    visible.insert(visible.end(), run.begin(), run.end());
  const auto byIndex = [](const TTabIndexEntry& a, const TTabIndexEntry& b) {
    return a.Index < b.Index;
  };
  if (!std::is_sorted(visible.begin(), visible.end(), byIndex))  // it is for a sorted list
    std::sort(visible.begin(), visible.end(), byIndex);
  std::vector<TRect>& rects = glyphs.Rects();
  rects.clear();
  for (const TTabIndexEntry& entry : visible)
    if (entry.Position != 0)
      if (const Integer x = column(entry.Position); x != 0) {
        const TTabShape shape = TabShape(entry.Index);
        const TTabGlyph glyph = TabGlyph(x, shape.Style, shape.Dot);
        rects.insert(rects.end(), glyph.View().begin(), glyph.View().end());
      }
}

// The stored style shows the decimal dot even where tab styles are off.
inline TZirvRuler::TTabShape TZirvRuler::TabShape(Integer Index) const {
  const auto stored = static_cast<std::uint8_t>(TabStyleOf(FTabs->GetObject(Index)));
  return TTabShape{FEnableTabStyles ? stored : std::uint8_t{tsLeft}, stored == tsDecimal};
}

// Filled rectangles only: a two-pixel stem at the tab's column with a bar at its foot on the
// side the alignment names, and a dot for a decimal tab.
void TZirvRuler::DrawTab(Integer Index) {
  DrawTabAt(Index, TabPosition(Index));
}

void TZirvRuler::DrawTabAt(Integer Index, Integer p) {
  if (p == 0) return;
  const Integer x = TwipsColumn(p);
  if (x == 0) return;
  const TTabShape shape = TabShape(Index);
  TCanvas& canvas = Canvas();
  canvas.Brush.Color = clBlack;
  canvas.FillRects(TabGlyph(x, shape.Style, shape.Dot).View());
}

// Each marker is a five-sided glyph from its hit rectangle's left edge a, filled with the button
// face and outlined in black, then bevelled: lit from the top left, shadowed at the bottom right.
// A marker is the same pixels wherever it stands, so a canvas may keep each as a sprite.
void TZirvRuler::PaintMarkers() {
  TCanvas& canvas = Canvas();
  Integer a = 0;
  const auto at = [&a](Integer dx, Integer y) { return Point(Offset(a, dx), y); };
  const auto glyph = [&](const std::array<TPoint, 6>& Points) {
    canvas.Brush.Color = clBtnFace;
    canvas.Pen.Color = clBlack;
    canvas.Polygon(Points);
  };
  // On from where the pen stands through Points.
  const auto onward = [&](std::initializer_list<TPoint> Points) {
    for (const TPoint& p : Points)
      canvas.LineTo(p.X, p.Y);
  };
  // From the first of Points through the others.
  const auto stroke = [&](std::initializer_list<TPoint> Points) {
    canvas.MoveTo(Points.begin()->X, Points.begin()->Y);
    for (auto p = Points.begin() + 1; p != Points.end(); ++p)
      canvas.LineTo(p->X, p->Y);
  };
  // Columns a to a + 8, rows Top to Bottom - 1.
  const auto sprite = [&](Integer Id, Integer Top, Integer Bottom, const auto& Draw) {
    if (canvas.BeginSprite(Id, Rect(a, Top, Offset(a, 9), Bottom))) return;
    Draw();
    canvas.EndSprite();
  };

  // First-line indent: points down, rows 2 to 9.
  a = FFirstRect.Left;
  sprite(0, 2, 10, [&] {
    glyph({at(0, 2), at(0, 5), at(4, 9), at(8, 5), at(8, 2), at(0, 2)});
    canvas.Pen.Color = clBtnHighlight;
    stroke({at(1, 3), at(7, 3)});
    stroke({at(1, 3), at(1, 5), at(4, 8)});
    canvas.Pen.Color = clBtnShadow;
    onward({at(7, 5), at(7, 3)});
  });

  // Left indent: points up, rows 12 to 25, a head over a box split off by a black line.
  a = FLeftRect.Left;
  sprite(1, 12, 26, [&] {
    glyph({at(0, 25), at(0, 16), at(4, 12), at(8, 16), at(8, 25), at(0, 25)});
    stroke({at(0, 19), at(8, 19)});
    canvas.Pen.Color = clBtnShadow;
    stroke({at(1, 18), at(7, 18), at(7, 16), at(4, 13)});
    stroke({at(1, 24), at(7, 24), at(7, 20)});
    canvas.Pen.Color = clBtnHighlight;
    stroke({at(3, 14), at(1, 16), at(1, 18)});
    stroke({at(7, 20), at(1, 20), at(1, 24)});
  });

  // Right indent: the left marker's head alone, rows 12 to 19.
  a = FRightRect.Left;
  sprite(2, 12, 20, [&] {
    glyph({at(0, 19), at(0, 16), at(4, 12), at(8, 16), at(8, 19), at(0, 19)});
    canvas.Pen.Color = clBtnShadow;
    stroke({at(1, 18), at(7, 18), at(7, 16), at(4, 13)});
    canvas.Pen.Color = clBtnHighlight;
    stroke({at(3, 14), at(1, 16), at(1, 18)});
  });
}

}  // namespace zirv
