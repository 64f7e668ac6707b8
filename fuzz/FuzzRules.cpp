// SPDX-License-Identifier: MIT
#include "FuzzRules.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <ZirvRuler/Headless.h>
#include <ZirvRuler/ZirvRul01.h>
#include "FuzzCheck.h"
#include "PixelCanvas.h"
#include "RecordingCanvas.h"
#include "ReferenceRaster.h"
#include "ZirvRulState.h"

namespace zirv::fuzz {

namespace {

// Bounds the work of one input. A paint draws a few calls per visible column at most, but at a
// scale of more than an inch per pixel that is a number and several ticks on every column, so the
// paints of one input share a budget of recorded calls; past it, paints are skipped.
constexpr int kMaxOperations = 256;
constexpr std::size_t kPaintCallBudget = 200000;

// The position reader against a plain reading of its rule: hexadecimal digits in either case, at
// least one, at most 32 significant bits, read as the signed 32-bit pattern.
void CheckHexReader(const std::string& Text) {
  bool valid = !Text.empty();
  std::uint64_t value = 0;
  for (const char c : Text) {
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (d < 0) valid = false;
    if (!valid) break;
    value = value * 16 + static_cast<std::uint64_t>(d);
    if (value > 0xFFFFFFFFu) valid = false;
  }
  try {
    const Integer read = HexToInt(Text);
    FUZZ_CHECK(valid);
    FUZZ_CHECK(read == static_cast<Integer>(static_cast<Cardinal>(value)));
  } catch (const EConvertError&) {
    FUZZ_CHECK(!valid);
  }
}

// The writer gives 8 upper-case digits that read back as the value.
void CheckHexWriter(Integer Value) {
  const std::string text = IntToHex(Value, 8);
  FUZZ_CHECK(IsPositionText(text));
  FUZZ_CHECK(HexToInt(text) == Value);
}

std::string TabText(TInput& In, const TStringList& List) {
  std::string text = AnyTabText(In, List);
  CheckHexReader(text);
  return text;
}

// A scene of canvas calls on the pixel canvas. Near the surface, every pixel is compared with the
// reference; anywhere in the 32-bit range, the sanitizers alone watch (the reference would walk
// billions of pixels).
void RasterScene(TInput& In) {
  constexpr Integer kW = 40;
  constexpr Integer kH = 30;
  const bool far = In.Byte() % 4 == 0;
  const auto coordinate = [&](Integer Size) -> Integer {
    if (!far) return In.Byte() % (Size + 24) - 12;
    return Value(In);
  };
  const auto point = [&] {
    const Integer x = coordinate(kW);
    return Point(x, coordinate(kH));
  };
  TPixelCanvas canvas(kW, kH, clWhite);
  TReferenceRaster reference(kW, kH, clWhite);
  const int calls = 1 + In.Byte() % 8;
  for (int c = 0; c < calls; ++c) {
    const auto color = static_cast<TColor>(c + 1);
    switch (In.Byte() % 3) {
      case 0: {
        TRect r;
        r.Left = coordinate(kW);
        r.Top = coordinate(kH);
        r.Right = coordinate(kW);
        r.Bottom = coordinate(kH);
        canvas.Brush.Color = color;
        canvas.FillRect(r);
        if (!far) reference.FillRect(r, color);
        break;
      }
      case 1: {
        const TPoint a = point();
        const TPoint b = point();
        canvas.Pen.Color = color;
        canvas.Pen.Style = psSolid;
        canvas.MoveTo(a.X, a.Y);
        canvas.LineTo(b.X, b.Y);
        FUZZ_CHECK(canvas.PenPos() == b);
        if (!far) reference.Line(a, b, color);
        break;
      }
      default: {
        std::vector<TPoint> points(In.Byte() % 9);
        for (TPoint& p : points)
          p = point();
        const bool outline = In.Byte() % 4 != 0;
        canvas.Brush.Color = color;
        canvas.Pen.Color = color + 100;
        canvas.Pen.Style = outline ? psSolid : psClear;
        canvas.Polygon(points);
        if (!far) reference.Polygon(points, color, outline, color + 100);
        break;
      }
    }
  }
  if (far) return;
  for (Integer y = 0; y < kH; ++y)
    for (Integer x = 0; x < kW; ++x)
      FUZZ_CHECK(canvas.Pixel(x, y) == reference.Pixel(x, y));
}

struct TMarkerRects {
  TRect First;
  TRect Left;
  TRect Right;
};

// The fuzzer's model of the ruler: which rectangles the last rebuild, paint or drag left, and what
// the gesture holds.
class TRulerFuzzer {
 public:
  TRulerFuzzer() : FHost(FRuler) {
    FHost.SetClientWidth(500);
    // A new ruler's right marker stands 400 pixels right of the zero point, whatever the width,
    // until the first rebuild or paint.
    FExpected = {Rect(-4, 2, 4, 7), Rect(-4, 14, 4, 25), Rect(396, 14, 404, 19)};
    FRuler.SetOnIndentsChange([this](TObject& Sender, TIndents Indents) {
      FUZZ_CHECK(&Sender == &FRuler);
      FUZZ_CHECK(Indents == FRuler.GetIndents());
      FUZZ_CHECK(!FIndentsFired && !FTabsFired);  // at most once, and before OnTabsChange
      CheckAtRest();
      FIndentsFired = true;
      if (FHandlersEdit) {
        // A host that writes back what it was told, in the units it was told.
        FRuler.SetIndents(Indents);
        FExpected = Rebuilt();
      }
    });
    FRuler.SetOnTabsChange([this](TObject& Sender) {
      FUZZ_CHECK(&Sender == &FRuler);
      FUZZ_CHECK(!FTabsFired);
      CheckAtRest();
      FTabsFired = true;
      if (FHandlersEdit) FRuler.SetTabList(TStringList(FRuler.GetTabList()));
    });
  }

  void Run(TInput& In) {
    for (gOperation = 0; gOperation < kMaxOperations && !In.AtEnd(); ++gOperation)
      Step(In);
  }

 private:
  TZirvRulerInspector State() const { return TZirvRulerInspector{FRuler}; }
  TStringList& Tabs() { return FRuler.GetTabList(); }

  Integer RulerStart() const { return WrapSub(State().LeftOffset(), State().Scroll()); }
  Integer RulerEnd() const {
    if (State().RulerWidth() != 0) return WrapAdd(RulerStart(), State().RulerWidth());
    return WrapMul(FRuler.ClientWidth(), FRuler.TwipsPerPixel());
  }
  Integer TextWidth() const {
    if (State().RulerWidth() != 0) return State().RulerWidth();
    return WrapSub(WrapMul(FRuler.ClientWidth(), FRuler.TwipsPerPixel()), State().LeftOffset());
  }
  static TRect MarkerRect(Integer Column, Integer Top, Integer Bottom) {
    return Rect(WrapSub(Column, 4), Top, WrapAdd(Column, 4), Bottom);
  }
  Integer Column(Integer Twips) const { return Div(Twips, FRuler.TwipsPerPixel()); }
  Integer NearestColumn(Integer Twips) const {
    return Nearest(static_cast<double>(Twips) / FRuler.TwipsPerPixel());
  }

  // The rectangles as a rebuild makes them from the stored indents.
  TRect RebuiltFirst() const {
    const TIndents& i = State().Indents();
    return MarkerRect(Column(WrapAdd(WrapAdd(i.LeftIndent, i.FirstIndent), RulerStart())), 2, 7);
  }
  TRect RebuiltLeft() const {
    return MarkerRect(Column(WrapAdd(State().Indents().LeftIndent, RulerStart())), 14, 25);
  }
  TRect RebuiltRight() const {
    return MarkerRect(Column(WrapSub(RulerEnd(), State().Indents().RightIndent)), 14, 19);
  }
  TMarkerRects Rebuilt() const { return {RebuiltFirst(), RebuiltLeft(), RebuiltRight()}; }

  void CheckMarkers() const {
    FUZZ_CHECK(State().FirstRect() == FExpected.First);
    FUZZ_CHECK(State().LeftRect() == FExpected.Left);
    FUZZ_CHECK(State().RightRect() == FExpected.Right);
  }

  // What every release leaves, also one that reports an error, and what the events see.
  void CheckAtRest() const {
    FUZZ_CHECK(FRuler.GetTabList().Sorted());
    FUZZ_CHECK(!State().DragFirst() && !State().DragLeft() && !State().DragRight());
    FUZZ_CHECK(State().DragTab() == -1);
    FUZZ_CHECK(!FHost.Captured());
  }

  bool GestureOpen() const {
    return State().DragFirst() || State().DragLeft() || State().DragRight() ||
           State().DragTab() >= 0;
  }

  // The rebuilding writers: after each, the three rectangles follow the rule, or, when the value
  // did not change, stay as they were.
  template <typename TWrite>
  void RebuildingWrite(TWrite Write) {
    const int repaints = FHost.InvalidateCount();
    Write();
    if (FHost.InvalidateCount() != repaints) FExpected = Rebuilt();
  }

  static constexpr const char* kOperationNames[26] = {
      "LeftOffset",  "RulerWidth", "Scroll",   "Indents",   "Units",   "TwipsPerPixel", "DefTabPos",
      "UseRichEdit", "TabStyles",  "TabPos",   "ClearTabs", "TabList", "HostEdit",      "HostEdit",
      "Resize",      "Paint",      "ReadBack", "Press",     "Press",   "Move",          "Move",
      "Move",        "Release",    "Release",  "Handlers",  "Raster"};

  // With ZIRV_FUZZ_TRACE set, each operation and the state it left, to follow a reproducer.
  void Trace(int Operation, TPoint P) const {
    if (!FTrace) return;
    const TZirvRulerInspector s = State();
    const TIndents& i = s.Indents();
    std::fprintf(stderr,
                 "%3d %-13s P(%d,%d) width %d rich %d tpp %d offset %d width %d scroll %d "
                 "indents (%d,%d,%d) flags %d%d%d tab %d new %d removed %d captured %d "
                 "tabs %d sorted %d first %d left %d right %d strip %d..%d\n",
                 gOperation, kOperationNames[Operation], P.X, P.Y, FRuler.ClientWidth(),
                 FRuler.UseRichEdit(), FRuler.TwipsPerPixel(), s.LeftOffset(), s.RulerWidth(),
                 s.Scroll(), i.LeftIndent, i.RightIndent, i.FirstIndent, s.DragFirst(),
                 s.DragLeft(), s.DragRight(), s.DragTab(), s.NewTab(), s.TabRemoved(),
                 FHost.Captured(), FRuler.GetTabCount(), FRuler.GetTabList().Sorted(),
                 s.FirstRect().Left, s.LeftRect().Left, s.RightRect().Left, s.RulerRect().Left,
                 s.RulerRect().Right);
    for (Integer k = 0; k < FRuler.GetTabCount(); ++k)
      std::fprintf(stderr, "      [%d] \"%s\" %lu\n", k, FRuler.GetTabList()[k].c_str(),
                   static_cast<unsigned long>(FRuler.GetTabList().GetObject(k)));
  }

  void Step(TInput& In) {
    const bool canonical = AllEntries(Tabs(), IsPositionText);
    const int repaints = FHost.InvalidateCount();
    bool repaintAllowed = true;
    bool hostWrites = false;
    const int operation = In.Byte() % 26;
    FPointer = TPoint{};
    switch (operation) {
      case 0: {
        const Integer v = Value(In);
        RebuildingWrite([&] { FRuler.SetLeftOffset(v); });
        break;
      }
      case 1: {
        const Integer v = Value(In);
        RebuildingWrite([&] { FRuler.SetRulerWidth(v); });
        break;
      }
      case 2: {
        const Integer v = Value(In);
        RebuildingWrite([&] { FRuler.SetScroll(v); });
        break;
      }
      case 3: {
        const TIndents v = SomeIndents(In);
        FRuler.SetIndents(v);
        FExpected = Rebuilt();
        FUZZ_CHECK(FHost.InvalidateCount() == repaints + 1);
        break;
      }
      case 4:
        FRuler.SetUnit(In.Byte() % 2 ? rlInch : rlCm);
        break;
      case 5: {
        const Integer old = FRuler.TwipsPerPixel();
        const Integer v = Value(In);
        RebuildingWrite([&] { FRuler.SetTwPPix(v); });
        FUZZ_CHECK(FRuler.TwipsPerPixel() == (v > 0 ? v : old));
        break;
      }
      case 6: {
        const Integer old = FRuler.DefTabPos();
        FRuler.SetDefTabPos(Value(In));
        if (FRuler.UseRichEdit()) FUZZ_CHECK(FRuler.DefTabPos() == old);
        break;
      }
      case 7:
        FRuler.SetUseRichEdit(In.Byte() % 2 != 0);
        repaintAllowed = false;
        break;
      case 8:
        FRuler.SetEnableTabStyles(In.Byte() % 2 != 0);
        repaintAllowed = false;
        break;
      case 9:
        WriteTabPos(In);
        repaintAllowed = false;
        break;
      case 10:
        FRuler.ClearTabs();
        FUZZ_CHECK(FRuler.GetTabCount() == 0);
        break;
      case 11:
        AssignTabList(In);
        hostWrites = true;
        break;
      case 12:
      case 13:
        HostEdit(In);
        repaintAllowed = false;
        hostWrites = true;
        break;
      case 14:
        Resize(In);
        break;
      case 15:
        Paint();
        repaintAllowed = false;
        break;
      case 16:
        ReadBack(In);
        repaintAllowed = false;
        break;
      case 17:
      case 18:
        Press(FPointer = PointerPosition(In));
        repaintAllowed = false;
        break;
      case 19:
      case 20:
        Move(FPointer = PointerPosition(In), false);
        break;
      case 21:
        Move(FPointer = PointerPosition(In), true);
        break;
      case 22:
      case 23:
        Release(FPointer = PointerPosition(In));
        break;
      case 24:
        FHandlersEdit = In.Byte() % 2 != 0;
        repaintAllowed = false;
        break;
      default:
        RasterScene(In);
        repaintAllowed = false;
        break;
    }
    Trace(operation, FPointer);
    if (!repaintAllowed) FUZZ_CHECK(FHost.InvalidateCount() == repaints);
    // Only a host puts texts of another form into the list; the ruler's own writes keep it.
    if (canonical && !hostWrites) FUZZ_CHECK(AllEntries(Tabs(), IsPositionText));
    // The setters refuse what would make painting endless.
    FUZZ_CHECK(FRuler.TwipsPerPixel() > 0);
    FUZZ_CHECK(FRuler.DefTabPos() > 0);
    FUZZ_CHECK(FRuler.Height() == 26);
    CheckMarkers();
  }

  void WriteTabPos(TInput& In) {
    const Integer count = FRuler.GetTabCount();
    const Integer index = ListIndex(In, count);
    const Integer value = Value(In);
    CheckHexWriter(value);
    try {
      FRuler.SetTabPos(index, value);
      FUZZ_CHECK(index >= 0);
      FUZZ_CHECK(FRuler.GetTabCount() == count || FRuler.GetTabCount() == count + 1);
      if (index < count) {
        FUZZ_CHECK(!Tabs().Sorted());
        FUZZ_CHECK(Tabs()[index] ==
                   IntToHex(FRuler.UseRichEdit() ? WrapMul(value, kTwipsPerPoint) : value, 8));
      }
    } catch (const EStringListError&) {
      FUZZ_CHECK(index < 0);
      FUZZ_CHECK(FRuler.GetTabCount() == count);
    }
  }

  void AssignTabList(TInput& In) {
    if (In.Byte() % 8 == 0) {
      // The ruler's own list given back to it.
      std::vector<std::string> before;
      for (Integer i = 0; i < Tabs().Count(); ++i)
        before.push_back(Tabs()[i]);
      FRuler.SetTabList(FRuler.GetTabList());
      for (const std::string& text : before)
        FUZZ_CHECK(Tabs().IndexOf(text) >= 0);
    } else {
      TStringList source;
      const int n = In.Byte() % 12;
      for (int i = 0; i < n; ++i) {
        const std::string text = TabText(In, source);
        source.AddObject(text, In.Byte());
      }
      FRuler.SetTabList(source);
      FUZZ_CHECK(FRuler.GetTabCount() <= source.Count());
    }
    FUZZ_CHECK(Tabs().Sorted());
    if (!FRuler.EnableTabStyles())
      for (Integer i = 0; i < Tabs().Count(); ++i)
        FUZZ_CHECK(Tabs().GetObject(i) == 0);
  }

  // The host works on the list the ruler hands out, as TabList allows it to.
  void HostEdit(TInput& In) {
    TStringList& list = Tabs();
    const Integer index = ListIndex(In, list.Count());
    try {
      switch (In.Byte() % 5) {
        case 0:
          list.AddObject(TabText(In, list), In.Byte());
          break;
        case 1:
          if (In.Byte() % 2) list.SetSorted(false);
          list.Put(index, TabText(In, list));
          break;
        case 2:
          list.Delete(index);
          break;
        case 3:
          list.PutObject(index, In.Byte());
          break;
        default:
          list.SetSorted(In.Byte() % 2 != 0);
          break;
      }
    } catch (const EStringListError&) {
      // An index outside the list, or a Put in sorted mode: the host's own mistake.
    }
  }

  // Mostly sizes a window takes; now and then anything a 16-bit size message could carry (a
  // 32,767-pixel ruler paints ten thousand calls, which slows the fuzzer down if it is common).
  void Resize(TInput& In) {
    const bool ordinary = In.Byte() % 4 != 0;
    const Integer width = ordinary ? In.Word() % 2100 - 20 : static_cast<SmallInt>(In.Word());
    const Integer height = ordinary ? In.Byte() % 64 - 4 : static_cast<SmallInt>(In.Word());
    FHost.Resize(width, height);
    FUZZ_CHECK(FRuler.Width() == width);
  }

  void Paint() {
    if (FPaintCalls > kPaintCallBudget) return;
    const bool readable = AllEntries(Tabs(), ReadsAsPosition);
    FCanvas.Clear();
    try {
      FHost.Paint(FCanvas);
    } catch (const EConvertError&) {
      FUZZ_CHECK(!readable);
    }
    FPaintCalls += FCanvas.Calls().size();
    const Integer t = FRuler.TwipsPerPixel();
    FUZZ_CHECK(State().RulerRect() == Rect(Div(RulerStart(), t), 5, Div(RulerEnd(), t), 17));
    if (State().RulerWidth() == 0) FExpected.Right = RebuiltRight();
    CheckPaintBoundedByView();
  }

  // The scale's numbers and ticks and the default tab ticks are bounded by what is visible: none
  // lies entirely left or right of the client area. (Borders, markers and tab glyphs are drawn
  // wherever they stand.) Ticks are told by their rows: 9 to 14 or 10 to 13 on the strip, 18 to 21
  // under it.
  void CheckPaintBoundedByView() const {
    const Integer w = FRuler.ClientWidth();
    TPoint pen;
    for (const TCanvasCall& call : FCanvas.Calls()) {
      if (call.Kind == TCanvasCallKind::TextOut) {
        const std::int64_t x = call.Points.front().X;
        const std::int64_t width = std::int64_t{FCanvas.Advance()} * call.Text.size();
        FUZZ_CHECK(x + width > 0 && x < w);
      }
      if (call.Kind == TCanvasCallKind::LineTo) {
        const TPoint to = call.Points.front();
        const bool tick =
            pen.X == to.X && ((pen.Y == 9 && to.Y == 14) || (pen.Y == 10 && to.Y == 13) ||
                              (pen.Y == 18 && to.Y == 21));
        if (tick) FUZZ_CHECK(to.X >= 0 && to.X < w);
      }
      if (call.Kind == TCanvasCallKind::MoveTo || call.Kind == TCanvasCallKind::LineTo)
        pen = call.Points.front();
    }
  }

  // Readers change nothing; an entry the host broke makes them raise the conversion error.
  void ReadBack(TInput& In) {
    const TIndents stored = State().Indents();
    const bool readable = AllEntries(Tabs(), ReadsAsPosition);
    const Integer index = ListIndex(In, FRuler.GetTabCount());
    try {
      FRuler.GetTabPos(index);
      FUZZ_CHECK(index >= 0);
    } catch (const EStringListError&) {
      FUZZ_CHECK(index < 0);
    } catch (const EConvertError&) {
      FUZZ_CHECK(!readable);
    }
    FRuler.GetIndents();
    FRuler.GetLeftOffset();
    FRuler.GetRulerWidth();
    FRuler.GetScroll();
    FUZZ_CHECK(State().Indents() == stored);
  }

  void Press(TPoint P) {
    const bool readable = AllEntries(Tabs(), ReadsAsPosition);
    const bool wasCaptured = FHost.Captured();
    const TIndents indents = State().Indents();
    const Integer count = FRuler.GetTabCount();
    const bool first = State().DragFirst() || PtInRect(State().FirstRect(), P);
    const bool left = State().DragLeft() || PtInRect(State().LeftRect(), P);
    const bool right = State().DragRight() || PtInRect(State().RightRect(), P);
    const bool onStrip = PtInRect(State().RulerRect(), P);
    bool failed = false;
    try {
      FHost.MouseDown(P.X, P.Y);
    } catch (const EConvertError&) {
      FUZZ_CHECK(!readable);
      failed = true;
    }
    // The marker tests come before the tab walk and every marker under the pointer is taken.
    FUZZ_CHECK(State().DragFirst() == first);
    FUZZ_CHECK(State().DragLeft() == left);
    FUZZ_CHECK(State().DragRight() == right);
    FUZZ_CHECK(!State().TabRemoved());
    FUZZ_CHECK(State().Indents() == indents);
    FUZZ_CHECK(FRuler.GetTabCount() == count);
    if (failed) {
      FUZZ_CHECK(State().DragTab() == -1);
      FUZZ_CHECK(!State().NewTab());
      FUZZ_CHECK(FHost.Captured() == wasCaptured);
      return;
    }
    FUZZ_CHECK(FHost.Captured());
    const Integer tab = State().DragTab();
    FUZZ_CHECK(tab >= -1 && tab < count);
    if (tab >= 0) {
      const TRect& r = State().TabRect();
      FUZZ_CHECK(onStrip && PtInRect(r, P));
      FUZZ_CHECK(r.Top == 11 && r.Bottom == 16 && WrapSub(r.Right, r.Left) == 6);
      FUZZ_CHECK(!State().NewTab());
    } else {
      FUZZ_CHECK(State().TabRect() == TRect{});
      FUZZ_CHECK(State().NewTab() == onStrip);
    }
  }

  // Fine: whole pixels instead of the grid, as a host asks for while Alt is held.
  void Move(TPoint P, bool Fine) {
    const bool open = GestureOpen();
    const Integer tab = State().DragTab();
    const Integer count = FRuler.GetTabCount();
    const bool tabNamed = tab >= 0 && tab < count;
    const bool tabReadable = tabNamed && ReadsAsPosition(Tabs()[tab]);
    const TIndents indents = State().Indents();
    const bool sorted = Tabs().Sorted();
    const int repaints = FHost.InvalidateCount();
    bool failed = false;
    try {
      const WPARAM keys = (FHost.Captured() ? MK_LBUTTON : 0) | (Fine ? MK_FINEMOVE : 0);
      FHost.Send(MouseMessage(WM_MOUSEMOVE, P.X, P.Y, keys));
    } catch (const EConvertError&) {
      // Only the dragged entry is read, and only while the pointer is on the ruler's rows.
      FUZZ_CHECK(tabNamed && !tabReadable);
      failed = true;
    }
    if (!open) {
      FUZZ_CHECK(!failed);
      FUZZ_CHECK(State().Indents() == indents);
      FUZZ_CHECK(FRuler.GetTabCount() == count && Tabs().Sorted() == sorted);
      FUZZ_CHECK(FHost.InvalidateCount() == repaints);
      return;
    }
    if (failed) {
      FUZZ_CHECK(FHost.InvalidateCount() == repaints);
      FUZZ_CHECK(FRuler.GetTabCount() == count);
    }
    // The dragged markers follow the pointer: the left and right columns to the nearest pixel,
    // the first-line column truncated, each from the indents the move stored.
    const TIndents& now = State().Indents();
    if (State().DragLeft())
      FExpected.Left = MarkerRect(NearestColumn(WrapAdd(RulerStart(), now.LeftIndent)), 14, 25);
    if (State().DragLeft() || State().DragFirst()) FExpected.First = RebuiltFirst();
    if (State().DragRight()) {
      const Integer p = WrapSub(TextWidth(), now.RightIndent);
      FExpected.Right = MarkerRect(NearestColumn(WrapAdd(RulerStart(), p)), 14, 19);
    }
    if (!State().DragLeft()) FUZZ_CHECK(now.LeftIndent == indents.LeftIndent);
    if (!State().DragLeft() && !State().DragFirst())
      FUZZ_CHECK(now.FirstIndent == indents.FirstIndent);
    if (!State().DragRight()) FUZZ_CHECK(now.RightIndent == indents.RightIndent);
    // A fine move leaves the left marker and the first line on whole pixels from the zero point.
    if (Fine) {
      const Integer tpp = FRuler.TwipsPerPixel();
      if (State().DragLeft()) FUZZ_CHECK(now.LeftIndent % tpp == 0);
      if (State().DragFirst()) FUZZ_CHECK(WrapAdd(now.LeftIndent, now.FirstIndent) % tpp == 0);
    }
    // A tab taken off the ruler is deleted on that move and the gesture forgets it.
    if (!failed && tabNamed && (P.Y <= 0 || P.Y >= FRuler.Height() - 1)) {
      FUZZ_CHECK(FRuler.GetTabCount() == count - 1);
      FUZZ_CHECK(State().DragTab() == -1 && State().TabRemoved());
      FUZZ_CHECK(!Tabs().Sorted());
    } else {
      FUZZ_CHECK(FRuler.GetTabCount() == count);
      FUZZ_CHECK(State().DragTab() == tab);
    }
  }

  // The entries as a host compares them after an event: texts with their slots, in any order.
  std::vector<std::pair<std::string, TObjectSlot>> Entries() {
    std::vector<std::pair<std::string, TObjectSlot>> entries;
    for (Integer k = 0; k < Tabs().Count(); ++k)
      entries.emplace_back(Tabs()[k], Tabs().GetObject(k));
    std::sort(entries.begin(), entries.end());
    return entries;
  }

  Integer WholeStep() const { return FRuler.Units() == rlInch ? 180 : 142; }

  // Where a release at column X makes its tab, and whether the bounds let it: the position cut to
  // whole pixels is tested, then snapped.
  struct TNewTab {
    bool Made;
    std::string Text;
  };
  TNewTab NewTabAt(Integer X) const {
    const Integer t = FRuler.TwipsPerPixel();
    const Integer v = WrapSub(WrapMul(X, t), RulerStart());
    const Integer cut = WrapMul(Div(v, t), t);
    const double step = FRuler.Units() == rlInch ? 180.0 : 141.75;
    const Integer p = Nearest(static_cast<double>(RoundHalfEven(cut / step)) * step);
    const TIndents& i = State().Indents();
    const bool inside = cut >= WrapAdd(i.LeftIndent, WholeStep()) &&
                        cut <= WrapSub(WrapSub(TextWidth(), i.RightIndent), WholeStep());
    return {inside, IntToHex(p, 8)};
  }

  void Release(TPoint P) {
    const bool readable = AllEntries(Tabs(), ReadsAsPosition);
    const bool markers = State().DragFirst() || State().DragLeft() || State().DragRight();
    const bool left = State().DragLeft();
    const bool right = State().DragRight();
    // The tab event needs a pressed, new or removed tab, or a change of the list.
    const bool tabs = State().DragTab() >= 0 || State().NewTab() || State().TabRemoved();
    const bool creates = !markers && State().DragTab() < 0 && State().NewTab();
    const TNewTab made = NewTabAt(P.X);
    const Integer count = FRuler.GetTabCount();
    const auto entries = Entries();
    const TIndents indents = State().Indents();
    FIndentsFired = false;
    FTabsFired = false;
    bool failed = false;
    try {
      FHost.MouseUp(P.X, P.Y);
    } catch (const EConvertError&) {
      FUZZ_CHECK(!readable);
      failed = true;
    }
    // The gesture ends whatever happened in it.
    CheckAtRest();
    if (!FHandlersEdit) FUZZ_CHECK(State().Indents() == indents);
    if (!failed) FUZZ_CHECK(FIndentsFired == markers);
    if (failed || FHandlersEdit) return;
    // A host that keeps its paragraph in step with the ruler hears of every change of the list,
    // and of nothing else but a gesture on a tab.
    const bool changed = Entries() != entries;
    if (changed) FUZZ_CHECK(FTabsFired);
    if (FTabsFired) FUZZ_CHECK(tabs || changed);
    if (creates) {
      FUZZ_CHECK(FTabsFired == static_cast<bool>(FRuler.OnTabsChange()));
      if (made.Made) {
        FUZZ_CHECK(Tabs().IndexOf(made.Text) >= 0);
        FUZZ_CHECK(FRuler.GetTabCount() == count || FRuler.GetTabCount() == count + 1);
      } else {
        FUZZ_CHECK(FRuler.GetTabCount() == count);
      }
    }
    // After a left or right marker gesture no tab is left within a whole step of that indent.
    const Integer lowest = WrapAdd(indents.LeftIndent, WholeStep());
    const Integer highest = WrapSub(WrapSub(TextWidth(), indents.RightIndent), WholeStep());
    for (Integer k = 0; readable && k < FRuler.GetTabCount(); ++k) {
      const Integer v = HexToInt(Tabs()[k]);
      if (left) FUZZ_CHECK(v >= lowest);
      if (right) FUZZ_CHECK(v <= highest);
    }
  }

  TZirvRuler FRuler{nullptr};
  THeadlessHost FHost;
  TRecordingCanvas FCanvas;
  std::size_t FPaintCalls = 0;
  const bool FTrace = std::getenv("ZIRV_FUZZ_TRACE") != nullptr;
  TPoint FPointer;
  TMarkerRects FExpected;
  bool FHandlersEdit = false;  // the event handlers write to the ruler, as they may
  bool FIndentsFired = false;
  bool FTabsFired = false;
};

}  // namespace

void CheckRulerRules(TInput& In) {
  TRulerFuzzer fuzzer;
  fuzzer.Run(In);
}

}  // namespace zirv::fuzz
