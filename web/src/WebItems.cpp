// SPDX-License-Identifier: MIT
#include "WebItems.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

#include <ZirvRuler/SysUtils.h>

namespace zirv::web {

namespace {

// A message carries each coordinate in 16 bits; the pointer twips of a column must also stay
// inside 32 bits at any scale. Every column the gestures here use lies within this distance of 0.
Integer FarColumn(Integer TwipsPerPixel) {
  return std::min<Integer>(32767, 0x3FFFFFFF / std::max<Integer>(TwipsPerPixel, 1));
}

}  // namespace

// Exactly from the twips, half a hundredth rounded away from zero, as the desktop shows values.
std::string Hundredths(Integer Twips, Integer UnitLength) {
  const std::int64_t n = std::int64_t{Twips} * 100;
  const std::int64_t unit = std::max<std::int64_t>(UnitLength, 1);
  std::int64_t q = n / unit;
  const std::int64_t r = n % unit;
  if (2 * (r < 0 ? -r : r) >= unit) q += n < 0 ? -1 : 1;
  const std::int64_t whole = (q < 0 ? -q : q) / 100;
  const std::int64_t cents = (q < 0 ? -q : q) % 100;
  char text[64];
  std::snprintf(text, sizeof text, "%s%lld.%02lld", q < 0 ? "-" : "", static_cast<long long>(whole),
                static_cast<long long>(cents));
  return text;
}

bool WebItems::SetCurrent(int Index) {
  Index = std::clamp(Index, 0, Count() - 1);
  if (Index == FCurrent) return false;
  FCurrent = Index;
  return true;
}

WebItems::Part WebItems::PartOf(int Index) const {
  switch (Index) {
    case 0:
      return {dpFirst, 0};
    case 1:
      return {dpLeft, 0};
    case 2:
      return {dpRight, 0};
    default:
      return {dpTab, Index - kMarkers};
  }
}

Integer WebItems::Position(int Index) const {
  const Part p = PartOf(Index);
  return FRuler.PartPosition(p.Part, p.Index);
}

std::string WebItems::Name(int Index) const {
  switch (Index) {
    case 0:
      return "First-line indent";
    case 1:
      return "Left indent";
    case 2:
      return "Right indent";
    default:
      break;
  }
  if (!IsTab(Index)) return {};
  // The style the ruler shows: without tab styles every stop is drawn, and acts, as a left one.
  static constexpr const char* kNames[] = {"Left tab stop ", "Right tab stop ", "Centre tab stop ",
                                           "Decimal tab stop "};
  const TObjectSlot style =
      FRuler.EnableTabStyles() ? TabStyleOf(FRuler.GetTabList().GetObject(Index - kMarkers)) : 0;
  return kNames[style <= tsDecimal ? style : 0] + std::to_string(Index - kMarkers + 1);
}

std::string WebItems::ValueText(int Index) const {
  if (Index < 0 || Index >= Count()) return {};
  return Hundredths(Position(Index), FRuler.UnitLength()) +
         (FRuler.Units() == rlInch ? " inches" : " centimetres");
}

double WebItems::Value(int Index) const {
  return static_cast<double>(Position(Index)) / FRuler.UnitLength();
}

Integer WebItems::Reach(int Index, int Direction) const {
  const Integer far = FarColumn(FRuler.TwipsPerPixel());
  return FRuler.DragPosition(PartOf(Index).Part, Direction < 0 ? -far : far);
}

double WebItems::Minimum(int Index) const {
  return std::min(Value(Index), static_cast<double>(Reach(Index, -1)) / FRuler.UnitLength());
}

double WebItems::Maximum(int Index) const {
  return std::max(Value(Index), static_cast<double>(Reach(Index, +1)) / FRuler.UnitLength());
}

TRect WebItems::ItemRect(int Index) const {
  if (Index < 0 || Index >= Count()) return {};
  const Part p = PartOf(Index);
  return FRuler.PartRect(p.Part, p.Index);
}

// A point where a press takes this item and nothing else: no other marker, no tab stop, and for
// a marker not the strip either. None when other items cover the whole of it.
std::optional<TPoint> WebItems::PressPoint(int Index) const {
  const Part p = PartOf(Index);
  const TRect r = FRuler.PartRect(p.Part, p.Index);
  THitInfo only;
  only.First = p.Part == dpFirst;
  only.Left = p.Part == dpLeft;
  only.Right = p.Part == dpRight;
  only.Tab = p.Part == dpTab ? p.Index : -1;
  const Integer middle = r.Left + (r.Right - r.Left) / 2;
  for (Integer offset = 0; offset <= (r.Right - r.Left); ++offset)
    for (const Integer x : {middle - offset, middle + offset}) {
      if (x < r.Left || x >= r.Right) continue;
      for (Integer y = r.Top; y < r.Bottom; ++y)
        if (FRuler.HitTest(x, y) == only) return Point(x, y);
    }
  return std::nullopt;
}

// The nearest column at which a drag puts the item past where it stands, in Direction; a tab
// stop's columns are taken outside the dead zone of its press. None at a limit.
std::optional<Integer> WebItems::ColumnPast(int Index, int Direction, bool Fine) const {
  const Part p = PartOf(Index);
  const Integer now = Position(Index);
  const Integer far = FarColumn(FRuler.TwipsPerPixel());
  Integer lo = -far;
  Integer hi = far;
  if (p.Part == dpTab) {
    const TRect dead = FRuler.PartRect(p.Part, p.Index);
    if (Direction > 0)
      lo = std::max(lo, dead.Right);
    else
      hi = std::min(hi, dead.Left - 1);
    if (lo > hi) return std::nullopt;
  }
  const auto past = [&](Integer x) {
    const Integer at = FRuler.DragPosition(p.Part, x, Fine);
    return Direction > 0 ? at > now : at < now;
  };
  // The drag's position never falls as the pointer goes right: search for the edge.
  if (Direction > 0) {
    if (!past(hi)) return std::nullopt;
    while (lo < hi) {
      const Integer mid = lo + (hi - lo) / 2;
      if (past(mid))
        hi = mid;
      else
        lo = mid + 1;
    }
    return lo;
  }
  if (!past(lo)) return std::nullopt;
  while (lo < hi) {
    const Integer mid = hi - (hi - lo) / 2;
    if (past(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  return hi;
}

std::string WebItems::EntryText(int Index) const {
  if (!IsTab(Index)) return {};
  return FRuler.GetTabList().Get(Index - kMarkers);
}

// After a release re-sorted the list: the entry with Text is current again. Otherwise the item at
// Fallback, or the last before it.
void WebItems::Refind(const std::string& Text, int Fallback) {
  const TStringList& list = FRuler.GetTabList();
  for (Integer i = 0; !Text.empty() && i < list.Count(); ++i)
    if (list.Get(i) == Text) {
      SetCurrent(kMarkers + i);
      return;
    }
  FCurrent = -1;
  SetCurrent(Fallback);
}

bool WebItems::DragTo(int Index, Integer X, bool Fine) {
  const std::optional<TPoint> at = PressPoint(Index);
  if (!at) return false;
  if (!FSend(WM_LBUTTONDOWN, at->X, at->Y, false) || !FSend(WM_MOUSEMOVE, X, at->Y, Fine))
    return true;
  const std::string moved = EntryText(Index);  // the entry keeps its index until the release
  if (FSend(WM_LBUTTONUP, X, at->Y, false) && IsTab(Index)) Refind(moved, Index);
  return true;
}

bool WebItems::StepBy(int Index, int Direction, bool Fine) {
  const std::optional<Integer> x = ColumnPast(Index, Direction, Fine);
  return x && DragTo(Index, *x, Fine);
}

bool WebItems::ToLimit(int Index, int Direction) {
  if (Reach(Index, Direction) == Position(Index)) return false;
  const Integer far = FarColumn(FRuler.TwipsPerPixel());
  return DragTo(Index, Direction < 0 ? -far : far, false);
}

// A click on the strip where it gives the first position of the grid right of the current item;
// the core decides as for any click.
bool WebItems::InsertTab() {
  const Integer now = Position(FCurrent);
  const TRect strip = FRuler.PartRect(dpNewTab);
  Integer lo = strip.Left;
  Integer hi = strip.Right - 1;
  if (lo > hi || FRuler.DragPosition(dpNewTab, hi) <= now) return false;
  while (lo < hi) {
    const Integer mid = lo + (hi - lo) / 2;
    if (FRuler.DragPosition(dpNewTab, mid) > now)
      hi = mid;
    else
      lo = mid + 1;
  }
  // The click goes to the middle of the columns that give that position.
  const Integer target = FRuler.DragPosition(dpNewTab, lo);
  Integer last = lo;
  hi = strip.Right - 1;
  while (last < hi) {
    const Integer mid = hi - (hi - last) / 2;
    if (FRuler.DragPosition(dpNewTab, mid) == target)
      last = mid;
    else
      hi = mid - 1;
  }
  const Integer x = lo + (last - lo) / 2;
  const std::string text = IntToHex(target, 8);
  if (FRuler.GetTabList().IndexOf(text) >= 0) {
    Refind(text, FCurrent);
    return false;
  }
  if (!FRuler.AddsTab(x)) return false;
  THitInfo only;
  only.NewTab = true;
  for (Integer y = strip.Top; y < strip.Bottom; ++y) {
    if (FRuler.HitTest(x, y) != only) continue;
    if (FSend(WM_LBUTTONDOWN, x, y, false) && FSend(WM_LBUTTONUP, x, y, false))
      Refind(text, FCurrent);
    return true;
  }
  return false;
}

// Dragged off the ruler, as the mouse removes a tab stop; the next one (or the last) is current.
bool WebItems::RemoveTab(int Index) {
  if (!IsTab(Index)) return false;
  const std::optional<TPoint> at = PressPoint(Index);
  if (!at) return false;
  if (FSend(WM_LBUTTONDOWN, at->X, at->Y, false) && FSend(WM_MOUSEMOVE, at->X, 0, false))
    FSend(WM_LBUTTONUP, at->X, 0, false);
  Refind({}, Index);
  return true;
}

bool WebItems::CycleStyle(int Index) {
  if (!IsTab(Index)) return false;
  const std::optional<TPoint> at = PressPoint(Index);
  if (!at) return false;
  if (FSend(WM_LBUTTONDOWN, at->X, at->Y, false)) FSend(WM_LBUTTONUP, at->X, at->Y, false);
  return true;
}

bool WebItems::Key(const std::string& Key, bool Alt) {
  FCurrent = std::clamp(FCurrent, 0, Count() - 1);
  if (Key == "ArrowLeft" || Key == "ArrowRight") {
    StepBy(FCurrent, Key == "ArrowLeft" ? -1 : +1, Alt);
    return true;
  }
  if (Key == "Home" || Key == "End") {
    ToLimit(FCurrent, Key == "Home" ? -1 : +1);
    return true;
  }
  if (Key == "ArrowUp" || Key == "ArrowDown") {
    SetCurrent(FCurrent + (Key == "ArrowUp" ? -1 : +1));
    return true;
  }
  if (Key == "Insert" || Key == "Enter") {
    InsertTab();
    return true;
  }
  if (Key == "Delete" || Key == "Backspace") return RemoveTab(FCurrent) || IsTab(FCurrent);
  if (Key == " ") return CycleStyle(FCurrent) || IsTab(FCurrent);
  return false;
}

void WebItems::Press(Integer X, Integer Y) {
  FPressedTab = -1;
  const THitInfo hit = FRuler.HitTest(X, Y);
  if (hit.Tab >= 0)
    SetCurrent(kMarkers + hit.Tab);
  else if (hit.First)
    SetCurrent(0);
  else if (hit.Left)
    SetCurrent(1);
  else if (hit.Right)
    SetCurrent(2);
  FPressedTab = hit.Tab >= 0 ? FCurrent : -1;
  FPressedCount = Count();
}

void WebItems::BeforeRelease() {
  FPressedText.clear();
  if (FPressedTab >= 0 && FPressedTab == FCurrent && Count() == FPressedCount)
    FPressedText = EntryText(FPressedTab);
}

void WebItems::AfterRelease() {
  const int pressed = std::exchange(FPressedTab, -1);
  if (pressed >= 0 && pressed == FCurrent) Refind(FPressedText, pressed);
  FCurrent = std::clamp(FCurrent, 0, Count() - 1);
}

}  // namespace zirv::web
