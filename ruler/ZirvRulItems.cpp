// SPDX-License-Identifier: MIT
#include <ZirvRuler/ZirvRulItems.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

#include <ZirvRuler/SysUtils.h>

namespace zirv {

namespace {

// A message carries each coordinate in 16 bits; the pointer twips of a column must also stay
// inside 32 bits at any scale, or the drag would wrap. Every column the gestures here use lies
// within this distance of column 0.
Integer FarColumn(Integer TwipsPerPixel) {
  return std::min<Integer>(32767, 0x3FFFFFFF / std::max<Integer>(TwipsPerPixel, 1));
}

// The columns Lo..Hi (Hi included, the ruler's own coordinates, anywhere in 32 bits) that lie
// within Far of column 0; empty (Lo > Hi) when none do. Taken in 64 bits: an item or the strip
// may stand near either end of the range, where an end plus or minus one would overflow.
struct TColumns {
  Integer Lo;
  Integer Hi;
};
TColumns Reachable(std::int64_t Lo, std::int64_t Hi, Integer Far) {
  return {static_cast<Integer>(std::clamp<std::int64_t>(Lo, -Far, std::int64_t{Far} + 1)),
          static_cast<Integer>(std::clamp<std::int64_t>(Hi, -std::int64_t{Far} - 1, Far))};
}

// The hit of a press that takes this part and nothing else.
THitInfo OnlyHit(TDragPart Part, Integer Index) {
  THitInfo only;
  only.First = Part == dpFirst;
  only.Left = Part == dpLeft;
  only.Right = Part == dpRight;
  only.Tab = Part == dpTab ? Index : -1;
  only.NewTab = Part == dpNewTab;
  return only;
}

// Marks the gesture under way for as long as one message is sent, whatever the message does.
class TGestureMark {
 public:
  explicit TGestureMark(bool& Flag) : FFlag(Flag) { FFlag = true; }
  ~TGestureMark() { FFlag = false; }
  TGestureMark(const TGestureMark&) = delete;
  TGestureMark& operator=(const TGestureMark&) = delete;

 private:
  bool& FFlag;
};

}  // namespace

TZirvRulerItems::TZirvRulerItems(TZirvRuler& Ruler, TSend Send)
    : FRuler(Ruler), FSend(std::move(Send)) {}

TZirvRulerItems::~TZirvRulerItems() = default;

void TZirvRulerItems::CurrentChanged(int) {}
void TZirvRulerItems::EditStarting(TItemCommand, int) {}
void TZirvRulerItems::EditDone(TItemCommand, int) {}

bool TZirvRulerItems::SetCurrent(int Index) {
  Index = std::clamp(Index, 0, Count() - 1);
  if (Index == FCurrent) return false;
  FCurrent = Index;
  CurrentChanged(Index);
  return true;
}

TZirvRulerItems::TPart TZirvRulerItems::PartOf(int Index) const {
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

Integer TZirvRulerItems::Position(int Index) const {
  const TPart p = PartOf(Index);
  return FRuler.PartPosition(p.Part, p.Index);
}

double TZirvRulerItems::Value(int Index) const {
  return static_cast<double>(Position(Index)) / FRuler.UnitLength();
}

// As far as a drag of the item goes either way.
Integer TZirvRulerItems::Reach(int Index, int Direction) const {
  const Integer far = FarColumn(FRuler.TwipsPerPixel());
  return FRuler.DragPosition(PartOf(Index).Part, Direction < 0 ? -far : far);
}

double TZirvRulerItems::Minimum(int Index) const {
  return std::min(Value(Index), static_cast<double>(Reach(Index, -1)) / FRuler.UnitLength());
}

double TZirvRulerItems::Maximum(int Index) const {
  return std::max(Value(Index), static_cast<double>(Reach(Index, +1)) / FRuler.UnitLength());
}

double TZirvRulerItems::Step() const {
  return FRuler.SnapStep() / FRuler.UnitLength();
}

TRect TZirvRulerItems::ItemRect(int Index) const {
  if (Index < 0 || Index >= Count()) return {};
  const TPart p = PartOf(Index);
  return FRuler.PartRect(p.Part, p.Index);
}

TTabStyle TZirvRulerItems::TabStyle(int Index) const {
  return IsTab(Index) ? ShownTabStyle(FRuler, Index - kMarkers) : tsLeft;
}

TTabStyle TZirvRulerItems::ShownTabStyle(const TZirvRuler& Ruler, Integer Entry) {
  if (!Ruler.EnableTabStyles()) return tsLeft;
  const TObjectSlot style = TabStyleOf(Ruler.GetTabList().GetObject(Entry));
  return style <= tsDecimal ? static_cast<TTabStyle>(style) : tsLeft;
}

// ---- Names and texts ----------------------------------------------------------------------------

const char* TZirvRulerItems::MarkerName(int Index) {
  switch (Index) {
    case 0:
      return ZIRV_TRANSLATE_NOOP("ZirvRuler", "First-line indent");
    case 1:
      return ZIRV_TRANSLATE_NOOP("ZirvRuler", "Left indent");
    case 2:
      return ZIRV_TRANSLATE_NOOP("ZirvRuler", "Right indent");
    default:
      return nullptr;
  }
}

const char* TZirvRulerItems::TabStyleName(TTabStyle Style) {
  switch (Style) {
    case tsRight:
      return ZIRV_TRANSLATE_NOOP("ZirvRuler", "Right tab");
    case tsCenter:
      return ZIRV_TRANSLATE_NOOP("ZirvRuler", "Centre tab");
    case tsDecimal:
      return ZIRV_TRANSLATE_NOOP("ZirvRuler", "Decimal tab");
    case tsLeft:
      break;
  }
  return ZIRV_TRANSLATE_NOOP("ZirvRuler", "Left tab");
}

std::string TZirvRulerItems::Compose(const char* Format, const std::string& First,
                                     const std::string& Second) {
  std::string text;
  for (const char* c = Format; *c; ++c) {
    if (c[0] == '%' && (c[1] == '1' || c[1] == '2')) {
      text += c[1] == '1' ? First : Second;
      ++c;
    } else {
      text += *c;
    }
  }
  return text;
}

std::string TZirvRulerItems::Name(int Index) const {
  if (const char* marker = MarkerName(Index)) return marker;
  if (!IsTab(Index)) return {};
  return Compose(kTabNameFormat, TabStyleName(TabStyle(Index)),
                 std::to_string(Index - kMarkers + 1));
}

std::int64_t TZirvRulerItems::Hundredths(int Index) const {
  return HundredthsOf(Position(Index), FRuler.UnitLength());
}

std::int64_t TZirvRulerItems::HundredthsOf(Integer Twips, Integer UnitLength) {
  const std::int64_t n = std::int64_t{Twips} * 100;
  const std::int64_t unit = std::max<std::int64_t>(UnitLength, 1);
  std::int64_t q = n / unit;
  const std::int64_t r = n % unit;
  if (2 * (r < 0 ? -r : r) >= unit) q += n < 0 ? -1 : 1;
  return q;
}

std::string TZirvRulerItems::DecimalText(std::int64_t Hundredths, bool Trim) {
  // A position is 32 bits of twips: its hundredths of a unit are far inside 64 bits either way.
  const std::uint64_t size = Hundredths < 0 ? 0 - static_cast<std::uint64_t>(Hundredths)
                                            : static_cast<std::uint64_t>(Hundredths);
  std::string text = Hundredths < 0 ? "-" : "";
  text += std::to_string(size / 100);
  const unsigned cents = static_cast<unsigned>(size % 100);
  if (Trim && cents == 0) return text;
  text += '.';
  text += static_cast<char>('0' + cents / 10);
  if (!Trim || cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
  return text;
}

const char* TZirvRulerItems::ValueFormat() const {
  return FRuler.Units() == rlInch ? ZIRV_TRANSLATE_NOOP("ZirvRuler", "%1 inches")
                                  : ZIRV_TRANSLATE_NOOP("ZirvRuler", "%1 centimetres");
}

const char* TZirvRulerItems::SpokenFormat(int Index) const {
  if (FRuler.Units() != rlInch) return ZIRV_TRANSLATE_NOOP("ZirvRuler", "%1 cm");
  const std::int64_t h = Hundredths(Index);
  return h != 0 && h >= -100 && h <= 100 ? ZIRV_TRANSLATE_NOOP("ZirvRuler", "%1 inch")
                                         : ZIRV_TRANSLATE_NOOP("ZirvRuler", "%1 inches");
}

std::string TZirvRulerItems::ValueText(int Index) const {
  if (Index < 0 || Index >= Count()) return {};
  return Compose(ValueFormat(), DecimalText(Hundredths(Index), false));
}

std::string TZirvRulerItems::SpokenValue(int Index) const {
  if (Index < 0 || Index >= Count()) return {};
  return Compose(SpokenFormat(Index), DecimalText(Hundredths(Index), true));
}

// ---- Where the gestures go ----------------------------------------------------------------------

// A point where a press takes this item and nothing else: no other marker, no tab stop, and for
// a marker not the strip either (a press there would also count as a click on the strip). None
// when other items cover the whole of it, or when it lies beyond the columns a message carries.
std::optional<TPoint> TZirvRulerItems::PressPoint(int Index) const {
  const TPart p = PartOf(Index);
  const TRect r = FRuler.PartRect(p.Part, p.Index);
  const TColumns c =
      Reachable(r.Left, std::int64_t{r.Right} - 1, FarColumn(FRuler.TwipsPerPixel()));
  const THitInfo only = OnlyHit(p.Part, p.Index);
  const Integer middle = c.Lo + (c.Hi - c.Lo) / 2;
  for (Integer offset = 0; offset <= c.Hi - c.Lo; ++offset) {
    for (const Integer x : {middle - offset, middle + offset}) {
      if (x < c.Lo || x > c.Hi) continue;
      for (Integer y = r.Top; y < r.Bottom; ++y)
        if (FRuler.HitTest(x, y) == only) return Point(x, y);
    }
  }
  return std::nullopt;
}

// The nearest column at which a drag puts the item past where it stands, in Direction: the next
// position of the grid, or the next the scale lets a pixel reach, that the host sees as another. A
// tab stop's columns are taken outside the dead zone of its press. None at a limit.
std::optional<Integer> TZirvRulerItems::ColumnPast(int Index, int Direction, bool Fine) const {
  const TPart p = PartOf(Index);
  const Integer now = Position(Index);
  const Integer far = FarColumn(FRuler.TwipsPerPixel());
  Integer lo = -far;
  Integer hi = far;
  if (p.Part == dpTab) {
    const TRect dead = FRuler.PartRect(p.Part, p.Index);
    if (Direction > 0)
      lo = Reachable(dead.Right, far, far).Lo;
    else
      hi = Reachable(-far, std::int64_t{dead.Left} - 1, far).Hi;
    if (lo > hi) return std::nullopt;
  }
  // Past it in the units the host reads (points in rich-edit mode): a step the host would store
  // as the value it had (a quarter centimetre is 141.7 twips, 7.09 points) would be lost there.
  const Integer stored = FRuler.TwipsToPosition(now);
  const auto past = [&](Integer x) {
    const Integer at = FRuler.TwipsToPosition(FRuler.DragPosition(p.Part, x, Fine));
    return Direction > 0 ? at > stored : at < stored;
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

// The column whose drag comes nearest to Twips (the left one of two as near).
std::optional<Integer> TZirvRulerItems::ColumnNearest(int Index, Integer Twips) const {
  const TPart p = PartOf(Index);
  const Integer far = FarColumn(FRuler.TwipsPerPixel());
  // A tab stop moves only once the pointer leaves the dead zone of its press.
  std::vector<TColumns> ranges{{-far, far}};
  if (p.Part == dpTab) {
    const TRect dead = FRuler.PartRect(p.Part, p.Index);
    ranges = {Reachable(-far, std::int64_t{dead.Left} - 1, far), Reachable(dead.Right, far, far)};
  }
  std::optional<Integer> best;
  long long bestDistance = 0;
  const auto consider = [&](Integer x) {
    const long long d = std::llabs(static_cast<long long>(FRuler.DragPosition(p.Part, x)) - Twips);
    if (!best || d < bestDistance) {
      best = x;
      bestDistance = d;
    }
  };
  for (const TColumns& range : ranges) {
    if (range.Lo > range.Hi) continue;
    Integer a = range.Lo;
    Integer b = range.Hi;
    while (a < b) {  // the first column that reaches Twips
      const Integer mid = a + (b - a) / 2;
      if (FRuler.DragPosition(p.Part, mid) >= Twips)
        b = mid;
      else
        a = mid + 1;
    }
    if (a > range.Lo) consider(a - 1);
    consider(a);
  }
  return best;
}

// ---- The gestures -------------------------------------------------------------------------------

bool TZirvRulerItems::Send(Cardinal Msg, Integer X, Integer Y, bool Fine) {
  const TGestureMark mark(FInGesture);
  return FSend(Msg, X, Y, Fine);
}

std::string TZirvRulerItems::EntryText(int Index) const {
  if (!IsTab(Index)) return {};
  return FRuler.GetTabList().Get(Index - kMarkers);
}

// After a release re-sorted the list: the entry with Text is current again (a new tab, or a
// moved one). Otherwise the item at Fallback, or the last before it.
void TZirvRulerItems::Refind(const std::string& Text, int Fallback) {
  const TStringList& list = FRuler.GetTabList();
  for (Integer i = 0; !Text.empty() && i < list.Count(); ++i) {
    if (list.Get(i) == Text) {
      SetCurrent(kMarkers + i);
      return;
    }
  }
  SetCurrent(Fallback);
}

// Press on the item, move to X on the row of the press, release there.
bool TZirvRulerItems::DragTo(int Index, Integer X, bool Fine) {
  if (PointerGestureUnderWay()) return false;
  const std::optional<TPoint> at = PressPoint(Index);
  if (!at) return false;
  const Integer row = at->Y;
  if (!Send(WM_LBUTTONDOWN, at->X, row) || !Send(WM_MOUSEMOVE, X, row, Fine))
    return true;  // the gesture was cancelled
  // The moved entry keeps its index until the release sorts the list.
  const std::string moved = EntryText(Index);
  if (Send(WM_LBUTTONUP, X, row) && IsTab(Index)) Refind(moved, Index);
  return true;
}

bool TZirvRulerItems::StepBy(int Index, int Direction, bool Fine) {
  const std::optional<Integer> x = ColumnPast(Index, Direction, Fine);
  return x && DragTo(Index, *x, Fine);
}

bool TZirvRulerItems::ToLimit(int Index, int Direction) {
  if (Reach(Index, Direction) == Position(Index)) return false;
  const Integer far = FarColumn(FRuler.TwipsPerPixel());
  return DragTo(Index, Direction < 0 ? -far : far);
}

bool TZirvRulerItems::SetValue(int Index, double Value) {
  if (!std::isfinite(Value)) return false;
  const double twips = std::clamp(Value * FRuler.UnitLength(), -1e9, 1e9);
  const std::optional<Integer> x = ColumnNearest(Index, static_cast<Integer>(std::lround(twips)));
  if (!x || FRuler.DragPosition(PartOf(Index).Part, *x) == Position(Index)) return false;
  return DragTo(Index, *x);
}

// A click on the strip where it gives the first position of the grid right of the current item.
// The ruler decides as for any click: no tab outside the indents, none twice at one position.
bool TZirvRulerItems::InsertTab() {
  if (PointerGestureUnderWay()) return false;
  const Integer now = Position(FCurrent);
  const TRect strip = FRuler.PartRect(dpNewTab);
  // Only where a click can go.
  const TColumns columns =
      Reachable(strip.Left, std::int64_t{strip.Right} - 1, FarColumn(FRuler.TwipsPerPixel()));
  Integer lo = columns.Lo;
  Integer hi = columns.Hi;
  if (lo > hi || FRuler.DragPosition(dpNewTab, hi) <= now) return false;
  while (lo < hi) {
    const Integer mid = lo + (hi - lo) / 2;
    if (FRuler.DragPosition(dpNewTab, mid) > now)
      hi = mid;
    else
      lo = mid + 1;
  }
  // The columns that give that position; the click goes to the middle of them, where the
  // pointer stands on the position itself, as the release tests it against the indents.
  const Integer target = FRuler.DragPosition(dpNewTab, lo);
  Integer last = lo;
  hi = columns.Hi;
  while (last < hi) {
    const Integer mid = hi - (hi - last) / 2;
    if (FRuler.DragPosition(dpNewTab, mid) == target)
      last = mid;
    else
      hi = mid - 1;
  }
  const Integer x = lo + (last - lo) / 2;
  const std::string text = TabEntryText(target);
  // A tab already there is made current; outside the indents the click would add none.
  if (FRuler.GetTabList().IndexOf(text) >= 0) {
    Refind(text, FCurrent);
    return false;
  }
  if (!FRuler.AddsTab(x)) return false;
  const THitInfo only = OnlyHit(dpNewTab, 0);
  for (Integer y = strip.Top; y < strip.Bottom; ++y) {
    if (FRuler.HitTest(x, y) != only) continue;
    if (Send(WM_LBUTTONDOWN, x, y) && Send(WM_LBUTTONUP, x, y)) Refind(text, FCurrent);
    EditDone(icInsertTab, FCurrent);
    return true;
  }
  return false;
}

// Dragged off the ruler, as the mouse removes a tab stop; the next one (or the last) is current.
bool TZirvRulerItems::RemoveTab(int Index) {
  if (!IsTab(Index) || PointerGestureUnderWay()) return false;
  const std::optional<TPoint> at = PressPoint(Index);
  if (!at) return false;
  EditStarting(icRemoveTab, Index);
  if (Send(WM_LBUTTONDOWN, at->X, at->Y) && Send(WM_MOUSEMOVE, at->X, 0))
    Send(WM_LBUTTONUP, at->X, 0);
  Refind({}, Index);
  EditDone(icRemoveTab, Index);
  return true;
}

// A click on the tab stop: the ruler cycles its style when tab styles are enabled.
bool TZirvRulerItems::CycleStyle(int Index) {
  if (!IsTab(Index) || PointerGestureUnderWay()) return false;
  const std::optional<TPoint> at = PressPoint(Index);
  if (!at) return false;
  EditStarting(icCycleStyle, Index);
  if (Send(WM_LBUTTONDOWN, at->X, at->Y)) Send(WM_LBUTTONUP, at->X, at->Y);
  EditDone(icCycleStyle, Index);
  return true;
}

// The arrows, Home and End are taken even where the item cannot go; Delete and Space only on a
// tab stop.
bool TZirvRulerItems::Command(TItemCommand Command, bool Fine) {
  if (PointerGestureUnderWay()) return false;
  FCurrent = std::clamp(FCurrent, 0, Count() - 1);
  switch (Command) {
    case icStepLeft:
    case icStepRight:
      StepBy(FCurrent, Command == icStepLeft ? -1 : +1, Fine);
      return true;
    case icToStart:
    case icToEnd:
      ToLimit(FCurrent, Command == icToStart ? -1 : +1);
      return true;
    case icPrevious:
    case icNext:
      SetCurrent(FCurrent + (Command == icPrevious ? -1 : +1));
      return true;
    case icInsertTab:
      InsertTab();
      return true;
    case icRemoveTab:
      return RemoveTab(FCurrent) || IsTab(FCurrent);
    case icCycleStyle:
      return CycleStyle(FCurrent) || IsTab(FCurrent);
  }
  return false;
}

// ---- The pointer's gestures ---------------------------------------------------------------------

void TZirvRulerItems::Press(Integer X, Integer Y) {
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

// A tab dragged off the ruler went at a move; one that stayed is found again by its text.
void TZirvRulerItems::BeforeRelease() {
  FPressedText.clear();
  if (FPressedTab >= 0 && FPressedTab == FCurrent && Count() == FPressedCount)
    FPressedText = EntryText(FPressedTab);
}

void TZirvRulerItems::AfterRelease() {
  const int pressed = std::exchange(FPressedTab, -1);
  if (pressed >= 0 && pressed == FCurrent) Refind(FPressedText, pressed);
  SetCurrent(FCurrent);
}

}  // namespace zirv
