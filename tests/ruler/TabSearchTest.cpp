// SPDX-License-Identifier: MIT
// The ruler searches its tab stops through an index of positions read once. Here every search is
// checked against a plain reading of the rules, which reads each entry in list order as it goes:
// random lists with duplicates, negative and extreme positions, texts in other forms than eight
// upper-case digits, entries that are no number, lists the host left unsorted or edited, each
// searched by presses, marker and tab gestures and paints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "NullCanvas.h"
#include "RecordingCanvas.h"
#include "RulerFixture.h"

namespace zirv {
namespace {

using Int64 = std::int64_t;

constexpr Integer kMin = std::numeric_limits<Integer>::min();
constexpr Integer kMax = std::numeric_limits<Integer>::max();
constexpr Integer kWidth = 500;

struct TEntry {
  std::string Text;
  TObjectSlot Slot = 0;
  friend bool operator==(const TEntry&, const TEntry&) = default;
};

void PrintTo(const TEntry& Entry, std::ostream* Out) {
  *Out << Entry.Text << "/" << Entry.Slot;
}

// The list as the rules see it: entries in order and the sorted mode.
struct TList {
  std::vector<TEntry> Entries;
  bool Sorted = false;
  friend bool operator==(const TList&, const TList&) = default;
};

void PrintTo(const TList& List, std::ostream* Out) {
  *Out << (List.Sorted ? "sorted [" : "unsorted [");
  for (const TEntry& e : List.Entries) {
    PrintTo(e, Out);
    *Out << " ";
  }
  *Out << "]";
}

TList Snapshot(const TStringList& List) {
  TList list;
  for (Integer i = 0; i < List.Count(); ++i)
    list.Entries.push_back({List.Get(i), List.GetObject(i)});
  list.Sorted = List.Sorted();
  return list;
}

// ---- The rules, read plainly ------------------------------------------------------------------

// Reading a position: the text after a "$", as StrToInt reads it. The error names the text.
struct TUnreadable {
  std::string Text;
};

Integer Read(const std::string& Text) {
  try {
    return StrToInt("$" + Text);
  } catch (const EConvertError&) {
    throw TUnreadable{Text};
  }
}

std::string ErrorOf(const TUnreadable& E) {
  return "'" + E.Text + "' is not a valid integer value";
}

// Sorted mode switched on: the entries in text order ignoring case, equal texts in their order.
void SortOn(TList& List) {
  if (!List.Sorted)
    std::stable_sort(List.Entries.begin(), List.Entries.end(),
                     [](const TEntry& a, const TEntry& b) {
                       return TStringList::CompareText(a.Text, b.Text) < 0;
                     });
  List.Sorted = true;
}

struct TGeometry {
  Integer Start;  // LeftOffset - Scroll, twips
  Integer Tpp;
  bool Styles;
  TRect Strip;  // as last painted
};

bool Contains(Int64 Left, Int64 Top, Int64 Right, Int64 Bottom, TPoint P) {
  return Left <= P.X && P.X < Right && Top <= P.Y && P.Y < Bottom;
}

// The press on the strip: the first entry in list order whose hit rectangle holds P.
struct THit {
  Integer Tab = -1;
  TRect Rect;
  std::string Error;
  friend bool operator==(const THit&, const THit&) = default;
};

void PrintTo(const THit& Hit, std::ostream* Out) {
  *Out << "tab " << Hit.Tab << " (" << Hit.Rect.Left << ".." << Hit.Rect.Right << ") " << Hit.Error;
}

THit PressRule(const TList& List, const TGeometry& G, TPoint P) {
  THit hit;
  if (!Contains(G.Strip.Left, G.Strip.Top, G.Strip.Right, G.Strip.Bottom, P)) return hit;
  try {
    for (std::size_t i = 0; i < List.Entries.size(); ++i) {
      const Integer x0 = Div(WrapAdd(Read(List.Entries[i].Text), G.Start), G.Tpp);
      const TObjectSlot style = G.Styles ? List.Entries[i].Slot & 0xFF : 0;
      Integer a = WrapSub(x0, 1);  // tsLeft and anything else
      if (style == 2) a = WrapSub(x0, 3);
      if (style == 1 || style == 3) a = WrapSub(x0, 5);
      const TRect r = Rect(WrapSub(a, 1), 11, WrapAdd(a, 5), 16);
      if (Contains(r.Left, r.Top, r.Right, r.Bottom, P)) {
        hit.Tab = static_cast<Integer>(i);
        hit.Rect = r;
        return hit;
      }
    }
  } catch (const TUnreadable& e) {
    hit.Error = ErrorOf(e);
  }
  return hit;
}

// The glyph rectangles a paint fills, in order, as far as they reach into the client area.
struct TGlyphs {
  std::vector<TRect> Rects;
  std::string Error;
  friend bool operator==(const TGlyphs&, const TGlyphs&) = default;
};

void PrintTo(const TGlyphs& Glyphs, std::ostream* Out) {
  for (const TRect& r : Glyphs.Rects)
    *Out << "(" << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << ") ";
  *Out << Glyphs.Error;
}

void AddVisible(std::vector<TRect>& Rects, Int64 Left, Int64 Top, Int64 Right, Int64 Bottom) {
  if (Left < Right && Left < kWidth && Right > 0)
    Rects.push_back(
        Rect(static_cast<Integer>(std::max<Int64>(Left, kMin)), static_cast<Integer>(Top),
             static_cast<Integer>(std::min<Int64>(Right, kMax)), static_cast<Integer>(Bottom)));
}

TGlyphs PaintRule(const TList& List, const TGeometry& G) {
  TGlyphs glyphs;
  try {
    for (const TEntry& e : List.Entries) {
      const Integer p = Read(e.Text);
      if (p == 0) continue;
      const Int64 x = Div(WrapAdd(p, G.Start), G.Tpp);
      if (x == 0) continue;
      const TObjectSlot stored = e.Slot & 0xFF;
      const TObjectSlot shape = G.Styles ? stored : 0;
      AddVisible(glyphs.Rects, x - 1, 10, x + 1, 16);
      if (shape == 1 || shape == 3)
        AddVisible(glyphs.Rects, x - 5, 14, x, 16);
      else if (shape == 2)
        AddVisible(glyphs.Rects, x - 3, 14, x + 3, 16);
      else
        AddVisible(glyphs.Rects, x, 14, x + 5, 16);
      if (stored == 3) AddVisible(glyphs.Rects, x - 5, 11, x - 3, 13);
    }
  } catch (const TUnreadable& e) {
    glyphs.Error = ErrorOf(e);
  }
  return glyphs;
}

// A tab dragged onto another's text deletes the first other entry with exactly that text.
void DeleteDuplicateRule(TList& List, Integer Index) {
  if (Index >= static_cast<Integer>(List.Entries.size())) return;
  const std::string dragged = List.Entries[static_cast<std::size_t>(Index)].Text;
  for (std::size_t i = 0; i < List.Entries.size(); ++i)
    if (static_cast<Integer>(i) != Index && List.Entries[i].Text == dragged) {
      List.Sorted = false;
      List.Entries.erase(List.Entries.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

// The release of a marker gesture (Left, Right: the markers taken), which pressed no tab.
std::string MarkerReleaseRule(TList& List, bool Left, bool Right, Integer Before, Integer Beyond) {
  std::string error;
  try {
    for (Integer i = static_cast<Integer>(List.Entries.size()) - 1; Left && i >= 0; --i)
      if (Read(List.Entries[static_cast<std::size_t>(i)].Text) < Before) {
        List.Sorted = false;
        List.Entries.erase(List.Entries.begin() + i);
      }
    for (Integer i = static_cast<Integer>(List.Entries.size()) - 1; Right && i >= 0; --i)
      if (Read(List.Entries[static_cast<std::size_t>(i)].Text) > Beyond) {
        List.Sorted = false;
        List.Entries.erase(List.Entries.begin() + i);
      }
    DeleteDuplicateRule(List, 0);  // the release goes on with the first entry, no tab rectangle
  } catch (const TUnreadable& e) {
    error = ErrorOf(e);
  }
  SortOn(List);
  return error;
}

// The release of a tab gesture at P, with the pressed tab and its rectangle as the moves left
// them.
void TabReleaseRule(TList& List, Integer Tab, const TRect& TabRect, TPoint P, bool Styles) {
  if (Tab >= 0 && Tab < static_cast<Integer>(List.Entries.size())) {
    if (!Contains(TabRect.Left, TabRect.Top, TabRect.Right, TabRect.Bottom, P)) {
      DeleteDuplicateRule(List, Tab);
    } else if (Styles) {
      TObjectSlot& slot = List.Entries[static_cast<std::size_t>(Tab)].Slot;
      const TObjectSlot style = slot & 0xFF;
      slot = style < 3 ? style + 1 : 0;
    }
  }
  SortOn(List);
}

// ---- Random rulers ----------------------------------------------------------------------------

class TRandomRuler {
 public:
  explicit TRandomRuler(unsigned Seed) : FRandom(Seed), FHost(FRuler) {
    FHost.SetClientWidth(kWidth);
    FRuler.SetUseRichEdit(false);
    FRuler.SetUnit(Chance(2) ? rlInch : rlCm);
    FRuler.SetTwPPix(Pick({15, 15, 1, 16, 7, 100}));
    FRuler.SetLeftOffset(Pick({0, 4, 60, -300, 7}));
    FRuler.SetScroll(Pick({0, 0, 30, -500, 1000}));
    FRuler.SetRulerWidth(Chance(3) ? Pick({3000, 7000, 100000}) : 0);
    FRuler.SetEnableTabStyles(Chance(2));
    FRuler.SetIndents({Range(-400, 3000), Range(-400, 3000), Range(-300, 300)});
    FillList();
    Paint();
  }

  TZirvRuler& Ruler() { return FRuler; }
  THeadlessHost& Host() { return FHost; }
  TZirvRulerInspector State() const { return TZirvRulerInspector{FRuler}; }
  TStringList& List() { return FRuler.GetTabList(); }

  TGeometry Geometry() const {
    return {WrapSub(State().LeftOffset(), State().Scroll()), FRuler.TwipsPerPixel(),
            FRuler.EnableTabStyles(), State().RulerRect()};
  }

  bool Chance(unsigned N) { return FRandom() % N == 0; }
  Integer Range(Integer Low, Integer High) {
    return Low + static_cast<Integer>(FRandom() % static_cast<unsigned>(High - Low + 1));
  }
  Integer Pick(std::initializer_list<Integer> Values) {
    return Values.begin()[FRandom() % Values.size()];
  }

  // Positions crowd a few hundred pixels so that hit rectangles overlap; some repeat, some lie
  // at the ends of the 32-bit range or anywhere in it.
  Integer Position() {
    switch (FRandom() % 10) {
      case 0:
        if (!FPositions.empty()) return FPositions[FRandom() % FPositions.size()];
        [[fallthrough]];
      case 1:
        return Pick({kMin, kMin + 1, kMax, kMax - 2, -1, 0, -14, 14});
      case 2:
        return static_cast<Integer>(FRandom());
      default:
        return Range(-40, 400) * Pick({1, 15, 20, 45, 180});
    }
  }

  // Mostly the ruler's own form; also lower case, fewer or more digits, and no number at all.
  std::string Text() {
    const Integer p = Position();
    FPositions.push_back(p);
    std::string text = IntToHex(p, 8);
    switch (FRandom() % 12) {
      case 0:
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char c) { return static_cast<char>(std::tolower(c)); });
        break;
      case 1:
        text = IntToHex(p, 1);
        break;
      case 2:
        text = "00" + text;
        break;
      case 3:
        // Each unreadable text is different, so that the error names which one was read.
        text = (Chance(2) ? "G" : "123456789") + std::to_string(FUnreadable++);
        break;
      default:
        break;
    }
    return text;
  }

  TObjectSlot Slot() { return static_cast<TObjectSlot>(Pick({0, 1, 2, 3, 0, 7, 0x101})); }

  // A host's assignment (sorted, equal texts dropped), entries added to the list as it stands,
  // or an assignment edited afterwards through the list itself.
  void FillList() {
    const int count = Range(0, 40);
    if (Chance(3)) {
      for (int i = 0; i < count; ++i)
        List().AddObject(Text(), Slot());
      return;
    }
    TStringList source;
    for (int i = 0; i < count; ++i)
      source.AddObject(Text(), Slot());
    FRuler.SetTabList(source);
    if (Chance(2)) HostEdits(Range(1, 4));
  }

  void HostEdits(int Count) {
    TStringList& list = List();
    for (int k = 0; k < Count; ++k) {
      const Integer n = list.Count();
      const Integer i = n > 0 ? Range(0, n - 1) : 0;
      switch (FRandom() % 6) {
        case 0:
          list.SetSorted(false);
          if (n > 0) list.Put(i, Text());
          break;
        case 1:
          if (n > 0) list.Delete(i);
          break;
        case 2:
          list.AddObject(Text(), Slot());
          break;
        case 3:
          if (n > 0) list.PutObject(i, Slot());
          break;
        case 4:
          list.SetSorted(Chance(2));
          break;
        default:
          FRuler.SetTabPos(Range(0, n + 2), Position());
          break;
      }
    }
  }

  // The strip takes presses once painted; a paint that fails on an unreadable entry has set it.
  void Paint() {
    TNullCanvas canvas;
    try {
      FHost.Paint(canvas);
    } catch (const EConvertError&) {
    }
  }

  TPoint StripPoint() { return Point(Range(-10, kWidth + 10), Pick({10, 11, 12, 13, 15, 16})); }

 private:
  std::mt19937 FRandom;
  TZirvRuler FRuler{nullptr};
  THeadlessHost FHost;
  std::vector<Integer> FPositions;
  unsigned FUnreadable = 0;
};

THit PressOf(TZirvRuler& Ruler, TPoint P) {
  THit hit;
  try {
    hit.Tab = Ruler.HitTest(P.X, P.Y).Tab;
  } catch (const EConvertError& e) {
    hit.Error = e.what();
  }
  return hit;
}

TGlyphs GlyphsOf(THeadlessHost& Host) {
  TRecordingCanvas canvas;
  TGlyphs glyphs;
  try {
    Host.Paint(canvas);
  } catch (const EConvertError& e) {
    glyphs.Error = e.what();
  }
  for (const TCanvasCall& call : canvas.Calls())
    if (call.Kind == TCanvasCallKind::FillRect && call.Brush.Color == clBlack)
      AddVisible(glyphs.Rects, call.Rect.Left, call.Rect.Top, call.Rect.Right, call.Rect.Bottom);
  return glyphs;
}

// The text width of the release, from which the right indent counts.
Integer TextWidth(const TRandomRuler& R, TZirvRuler& Ruler) {
  const TZirvRulerInspector s = R.State();
  if (s.RulerWidth() != 0) return s.RulerWidth();
  return WrapSub(WrapMul(Ruler.ClientWidth(), Ruler.TwipsPerPixel()), s.LeftOffset());
}

void CheckPresses(TRandomRuler& R) {
  for (int k = 0; k < 12; ++k) {
    const TPoint p = R.StripPoint();
    THit expected = PressRule(Snapshot(R.List()), R.Geometry(), p);
    expected.Rect = TRect{};  // HitTest names the tab only
    ASSERT_EQ(PressOf(R.Ruler(), p), expected) << "press at " << p.X << ", " << p.Y;
  }
}

// A press on every tab's stem column: an entry the index gives the wrong list index shows here.
void CheckPressesOnTabs(TRandomRuler& R) {
  const TList list = Snapshot(R.List());
  const TGeometry g = R.Geometry();
  for (const TEntry& e : list.Entries) {
    Integer position = 0;
    try {
      position = Read(e.Text);
    } catch (const TUnreadable&) {
      break;
    }
    const Integer x = Div(WrapAdd(position, g.Start), g.Tpp);
    if (x < -10 || x > kWidth + 10) continue;
    THit expected = PressRule(list, g, Point(x, 12));
    expected.Rect = TRect{};
    ASSERT_EQ(PressOf(R.Ruler(), Point(x, 12)), expected) << "press at " << x << ", 12";
  }
}

void CheckPaint(TRandomRuler& R) {
  const TGlyphs expected = PaintRule(Snapshot(R.List()), R.Geometry());
  ASSERT_EQ(GlyphsOf(R.Host()), expected);
}

// Every position at once, as reading the entries one by one gives them, up to the first entry
// that is no number, which raises.
void CheckPositions(TRandomRuler& R) {
  std::vector<Integer> expected;
  std::string error;
  try {
    for (const TEntry& e : Snapshot(R.List()).Entries)
      expected.push_back(Read(e.Text));
  } catch (const TUnreadable& e) {
    error = ErrorOf(e);
  }
  std::vector<Integer> positions;
  std::string raised;
  try {
    R.Ruler().GetTabPositions(positions);
  } catch (const EConvertError& e) {
    raised = e.what();
  }
  ASSERT_EQ(raised, error);
  if (error.empty()) {
    ASSERT_EQ(positions, expected);
  }
}

// A press on a marker off the strip, released where it was pressed. The first-line marker
// deletes no tab before or beyond an indent but still goes on with the first entry.
void CheckMarkerGesture(TRandomRuler& R) {
  const Integer which = R.Range(0, 2);
  const TRect marker = which == 0   ? R.State().FirstRect()
                       : which == 1 ? R.State().LeftRect()
                                    : R.State().RightRect();
  if (marker.Left < -30000 || marker.Left > 30000) return;  // beyond a message's coordinates
  const TPoint p = Point(marker.Left + 4, which == 0 ? 3 : which == 1 ? 20 : 18);
  const bool left = PtInRect(R.State().LeftRect(), p);
  const bool alsoRight = PtInRect(R.State().RightRect(), p);
  const Integer whole = R.Ruler().Units() == rlInch ? 180 : 142;
  const TIndents indents = R.State().Indents();
  const Integer before = WrapAdd(indents.LeftIndent, whole);
  const Integer beyond = WrapSub(WrapSub(TextWidth(R, R.Ruler()), indents.RightIndent), whole);
  if (R.Chance(2))  // tabs on either side of each bound
    for (const Integer p : {before - 1, before, beyond, beyond + 1})
      if (R.Chance(2)) R.List().AddObject(IntToHex(p, 8), R.Slot());
  if (R.Chance(3))  // a run of tabs the release deletes, next to others
    for (Integer k = R.Range(1, 6); k > 0; --k)
      R.List().AddObject(IntToHex(R.Chance(2) ? before - 15 * k : beyond + 15 * k, 8), R.Slot());
  TList expected = Snapshot(R.List());
  const std::string error = MarkerReleaseRule(expected, left, alsoRight, before, beyond);
  R.Host().MouseDown(p.X, p.Y);
  std::string raised;
  try {
    R.Host().MouseUp(p.X, p.Y);
  } catch (const EConvertError& e) {
    raised = e.what();
  }
  ASSERT_EQ(raised, error);
  ASSERT_EQ(Snapshot(R.List()), expected);
  // The index follows the release's own deletions (a run of the list, or entries apart) instead
  // of reading the list again: what it answers next must be what a fresh reading gives.
  ASSERT_NO_FATAL_FAILURE(CheckPressesOnTabs(R));
  ASSERT_NO_FATAL_FAILURE(CheckPaint(R));
}

// A press on the strip, a few moves or a drag off the ruler, and a release inside or outside the
// pressed tab's rectangle.
void CheckTabGesture(TRandomRuler& R) {
  const TPoint press = Point(R.Range(0, kWidth - 1), 12);
  const THit expected = PressRule(Snapshot(R.List()), R.Geometry(), press);
  std::string raised;
  try {
    R.Host().MouseDown(press.X, press.Y);
  } catch (const EConvertError& e) {
    raised = e.what();
  }
  ASSERT_EQ(raised, expected.Error);
  ASSERT_EQ(R.State().DragTab(), expected.Tab);
  ASSERT_EQ(R.State().TabRect(), expected.Rect);
  if (expected.Tab < 0) {  // ends the gesture; a new tab is none of the searches'
    R.Host().MouseUp(press.X, press.Y);
    return;
  }
  for (int moves = R.Range(0, 3); moves > 0; --moves) {
    R.Host().MouseMove(R.Range(-10, kWidth + 10), R.Chance(8) ? 0 : 12);
    // Paints and pointer feedback during the drag search the index with the tab moved.
    if (R.Chance(2)) {
      ASSERT_NO_FATAL_FAILURE(CheckPaint(R));
    }
    if (R.Chance(2)) {
      ASSERT_NO_FATAL_FAILURE(CheckPresses(R));
    }
  }
  // After a drag off the ruler the index has dropped the tab and renumbered the others.
  ASSERT_NO_FATAL_FAILURE(CheckPressesOnTabs(R));
  const TPoint release = R.Chance(3) ? press : Point(R.Range(-10, kWidth + 10), 12);
  TList list = Snapshot(R.List());
  TabReleaseRule(list, R.State().DragTab(), R.State().TabRect(), release,
                 R.Ruler().EnableTabStyles());
  R.Host().MouseUp(release.X, release.Y);
  ASSERT_EQ(Snapshot(R.List()), list);
}

TEST(TabSearch, AgreesWithAWalkOverEveryEntryInListOrder) {
  for (unsigned seed = 1; seed <= 1000; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TRandomRuler r(seed);
    for (int step = 0; step < 8; ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      switch (r.Range(0, 4)) {
        case 0:
          ASSERT_NO_FATAL_FAILURE(CheckPresses(r));
          break;
        case 1:
          ASSERT_NO_FATAL_FAILURE(CheckPaint(r));
          ASSERT_NO_FATAL_FAILURE(CheckPositions(r));
          break;
        case 2:
          ASSERT_NO_FATAL_FAILURE(CheckMarkerGesture(r));
          break;
        case 3:
          ASSERT_NO_FATAL_FAILURE(CheckTabGesture(r));
          break;
        default:
          r.HostEdits(r.Range(1, 3));
          break;
      }
      r.Paint();
    }
  }
}

}  // namespace
}  // namespace zirv
