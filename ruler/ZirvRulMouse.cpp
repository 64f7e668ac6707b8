// SPDX-License-Identifier: MIT
// Mouse editing: one gesture of the left button. The press decides what the gesture acts on, every
// move drags it along the snapping grid, and the release turns the result into tab stops and tells
// the host.
#include <ZirvRuler/ZirvRul01.h>

#include <algorithm>
#include <limits>

#include "ZirvRulTabIndex.h"

namespace zirv {

namespace {

// Six columns, rows 11 to 15, placed by the style around the stem column x0 so that the pointer
// finds the glyph where it is drawn. Values outside the four styles are drawn as tsLeft.
TRect HitRectAround(Integer x0, TObjectSlot Style) {
  Integer a = WrapSub(x0, 1);
  if (Style == tsCenter) a = WrapSub(x0, 3);
  if (Style == tsRight || Style == tsDecimal) a = WrapSub(x0, 5);
  return Rect(WrapSub(a, 1), 11, WrapAdd(a, 5), 16);
}

// The pointer's column as twips from the zero point.
Integer PointerTwips(Integer X, Integer Tpp, Integer Start) {
  return WrapSub(WrapMul(X, Tpp), Start);
}

Integer CutToPixels(Integer Twips, Integer Tpp) {
  return WrapMul(Div(Twips, Tpp), Tpp);
}

// A dragged left or right marker goes to the nearest column; the first-line marker keeps the
// truncated column that the model gives every marker. In centimetres the left and first-line
// markers can so stand a column apart with FirstIndent 0, until the next rebuild.
Integer NearestColumn(Integer Twips, Integer Tpp) {
  return Nearest(static_cast<double>(Twips) / Tpp);
}

}  // namespace

// ---- Press --------------------------------------------------------------------------------------

void TZirvRuler::WMMouseDown(TWMMouse& Message) {
  const TPoint P = Point(Message.XPos, Message.YPos);
  FDragTab = -1;
  FTabRect = TRect{};
  FNewTab = false;
  FTabRemoved = false;
  FTabMoved = false;
  FPressIndents = FIndents;
  // Independent tests: where two marker rectangles overlap, the press takes both markers. The
  // flags are only ever set here; the release clears them.
  if (PtInRect(FFirstRect, P)) FDragFirst = true;
  if (PtInRect(FLeftRect, P)) FDragLeft = true;
  if (PtInRect(FRightRect, P)) FDragRight = true;
  if (PtInRect(FRulerRect, P)) {
    const TTabHit hit = TabAt(P);
    FDragTab = hit.Index;
    FTabRect = hit.Rect;
    FNewTab = FDragTab < 0;
  }
  SetCapture();
}

THitInfo TZirvRuler::HitTest(Integer X, Integer Y) const {
  const TPoint P = Point(X, Y);
  THitInfo info;
  info.First = PtInRect(FFirstRect, P);
  info.Left = PtInRect(FLeftRect, P);
  info.Right = PtInRect(FRightRect, P);
  if (PtInRect(FRulerRect, P)) {
    info.Tab = TabAt(P).Index;
    info.NewTab = info.Tab < 0;
  }
  return info;
}

TRect TZirvRuler::TabHitRectOf(Integer Index) const {
  if (Index < 0 || Index >= FTabs->Count()) return TRect{};
  return TabHitRectAt(Index, TabPosition(Index));
}

// The first entry in list order wins; in sorted mode that is the leftmost of overlapping tabs.
// Only stems from four columns left of P to seven right of it can have a hit rectangle that
// holds P, so the index gives the candidates and each is tested as it is drawn. The entries after
// an unreadable one are not indexed: a walk in list order that found no tab before it would have
// failed on it, and so does the search.
TZirvRuler::TTabHit TZirvRuler::TabAt(TPoint P) const {
  const TTabIndex& index = TabIndex();
  TTabHit found;
  for (const TTabIndex::TEntries run :
       index.AtColumns(std::int64_t{P.X} - 4, std::int64_t{P.X} + 7, RulerStart(), FTwipsPerPixel))
    for (const TTabIndex::TEntry& entry : run) {
      if (found.Index >= 0 && entry.Index > found.Index) continue;
      const TRect hit = TabHitRectAt(entry.Index, entry.Position);
      if (PtInRect(hit, P)) found = {entry.Index, hit};
    }
  if (found.Index < 0 && !index.Complete(*FTabs))
    TabPosition(index.FirstUnreadable());  // raises the conversion error, as reading it does
  return found;
}

TRect TZirvRuler::TabHitRectAt(Integer Index, Integer Position) const {
  const TObjectSlot style =
      FEnableTabStyles ? TabStyleOf(FTabs->GetObject(Index)) : TObjectSlot{tsLeft};
  return HitRectAround(TwipsColumn(Position), style);
}

// ---- Queries ------------------------------------------------------------------------------------

Integer TZirvRuler::PartPosition(TDragPart Part, Integer Index) const {
  switch (Part) {
    case dpFirst:
      return WrapAdd(FIndents.LeftIndent, FIndents.FirstIndent);
    case dpLeft:
      return FIndents.LeftIndent;
    case dpRight:
      return WrapSub(TextWidth(), FIndents.RightIndent);
    case dpTab:
      return TabPosition(Index);
    case dpNewTab:
      break;
  }
  return 0;
}

TRect TZirvRuler::PartRect(TDragPart Part, Integer Index) const {
  switch (Part) {
    case dpFirst:
      return FFirstRect;
    case dpLeft:
      return FLeftRect;
    case dpRight:
      return FRightRect;
    case dpTab:
      return TabHitRectOf(Index);
    case dpNewTab:
      break;
  }
  return FRulerRect;
}

Integer TZirvRuler::DragPosition(TDragPart Part, Integer X, bool Fine) const {
  switch (Part) {
    case dpFirst:
      return FirstMarkerTarget(X, Fine);
    case dpLeft:
      return LeftMarkerTarget(X, Fine);
    case dpRight:
      return RightMarkerTarget(X, Fine);
    case dpTab:
      return TabTarget(X, Fine);
    case dpNewTab:
      break;
  }
  return Snap(NewTabTwips(X));
}

// ---- Move ---------------------------------------------------------------------------------------

// The branches run in this order, each on the pointer's own x and on the indents as the branches
// before it left them.
void TZirvRuler::WMMouseMove(TWMMouse& Message) {
  const Integer x = Message.XPos;
  const Integer y = Message.YPos;
  const bool fine = (Message.Keys & MK_FINEMOVE) != 0;
  bool repaint = false;
  if (FDragLeft) repaint |= MoveLeftMarker(x, fine);
  if (FDragFirst) repaint |= MoveFirstMarker(x, fine);
  if (FDragRight) repaint |= MoveRightMarker(x, fine);
  if (FDragTab >= 0) repaint |= MoveTab(x, y, fine);
  if (repaint) Invalidate();
}

// Limited, cut to whole pixels, then snapped; the upper limits come last and win, so with no room
// left the indent can go negative.
Integer TZirvRuler::LeftMarkerTarget(Integer X, bool Fine) const {
  const Integer first = FIndents.FirstIndent;
  const Integer limit = WrapSub(WrapSub(TextWidth(), FIndents.RightIndent), WholeStep());
  Integer v = PointerTwips(X, FTwipsPerPixel, RulerStart());
  if (v < 0) v = 0;
  if (WrapAdd(first, v) < 0) v = WrapNeg(first);  // a hanging first line stays right of zero
  if (v > limit) v = limit;
  if (WrapAdd(first, v) > limit) v = WrapSub(limit, first);
  return Place(CutToPixels(v, FTwipsPerPixel), Fine);
}

bool TZirvRuler::MoveLeftMarker(Integer X, bool Fine) {
  const Integer tpp = FTwipsPerPixel;
  const Integer start = RulerStart();
  const Integer first = FIndents.FirstIndent;
  const Integer left = LeftMarkerTarget(X, Fine);

  const Integer column = NearestColumn(WrapAdd(start, left), tpp);
  // The first line keeps its distance from the body and moves along. Its marker is one division
  // of the sum, the left one the nearest column: either can change its column without the other.
  const TRect firstRect = MarkerRect(Div(WrapAdd(WrapAdd(start, left), first), tpp), 2, 7);
  const bool moved = WrapSub(column, 4) != FLeftRect.Left || firstRect.Left != FFirstRect.Left;
  FLeftRect = MarkerRect(column, 14, 25);
  FFirstRect = firstRect;
  FIndents.LeftIndent = left;
  return moved;
}

// From the zero point, not from the body.
Integer TZirvRuler::FirstMarkerTarget(Integer X, bool Fine) const {
  const Integer limit = WrapSub(WrapSub(TextWidth(), FIndents.RightIndent), WholeStep());
  Integer v = PointerTwips(X, FTwipsPerPixel, RulerStart());
  if (v < 0) v = 0;
  if (v > limit) v = limit;
  return Place(CutToPixels(v, FTwipsPerPixel), Fine);
}

bool TZirvRuler::MoveFirstMarker(Integer X, bool Fine) {
  const Integer tpp = FTwipsPerPixel;
  const Integer start = RulerStart();
  const Integer firstLine = FirstMarkerTarget(X, Fine);

  const Integer column = Div(WrapAdd(start, firstLine), tpp);
  const bool moved = WrapSub(column, 4) != FFirstRect.Left;
  FFirstRect = MarkerRect(column, 2, 7);
  FIndents.FirstIndent = WrapSub(firstLine, FIndents.LeftIndent);
  return moved;
}

// Unlike the other branches this one snaps the uncut pointer and limits afterwards, so a limited
// right marker need not stand on the grid; the lower limits come last and win. A fine move cuts
// the pointer to whole pixels instead, as the other branches do before they snap.
Integer TZirvRuler::RightMarkerTarget(Integer X, bool Fine) const {
  const Integer textWidth = TextWidth();
  const Integer body = WrapAdd(FIndents.LeftIndent, WholeStep());
  const Integer firstLine = WrapAdd(body, FIndents.FirstIndent);
  const Integer v = PointerTwips(X, FTwipsPerPixel, RulerStart());
  Integer p = Fine ? CutToPixels(v, FTwipsPerPixel) : Snap(v);
  if (p > textWidth) p = textWidth;
  if (p < body) p = body;
  if (p < firstLine) p = firstLine;
  return p;
}

bool TZirvRuler::MoveRightMarker(Integer X, bool Fine) {
  const Integer tpp = FTwipsPerPixel;
  const Integer start = RulerStart();
  const Integer textWidth = TextWidth();
  const Integer p = RightMarkerTarget(X, Fine);

  const Integer column = NearestColumn(WrapAdd(start, p), tpp);
  // Without a ruler width the paint places the marker afresh, one division from the control's
  // end, which can change its column where the nearest one stays.
  const TRect drawn = MarkerColumns().Right;
  bool moved = WrapSub(column, 4) != FRightRect.Left;
  FRightRect = MarkerRect(column, 14, 19);
  FIndents.RightIndent = WrapSub(textWidth, p);
  if (!(MarkerColumns().Right == drawn)) moved = true;
  return moved;
}

bool TZirvRuler::MoveTab(Integer X, Integer Y, bool Fine) {
  // The host may have shortened the list during the gesture: then there is no tab to move.
  if (FDragTab >= FTabs->Count()) return false;
  if (Y <= 0 || Y >= WrapSub(Height(), 1)) {
    // Dragged off the ruler: the tab goes now, and the rest of the gesture moves none. The
    // index drops it too, rather than reading a long list again at the next paint.
    const bool indexed = FTabIndex->Current(*FTabs) && FTabIndex->Complete(*FTabs);
    const Integer position = indexed ? TabPosition(FDragTab) : 0;
    FTabs->SetSorted(false);
    FTabs->Delete(FDragTab);
    if (indexed) FTabIndex->DeletedOne(*FTabs, FDragTab, position);
    FDragTab = -1;
    FTabRemoved = true;
    return true;
  }
  // The hit rectangle of the press stays where it was: a dead zone around the tab's starting
  // place, in which the list is not even read.
  if (PtInRect(FTabRect, Point(X, 15))) return false;

  const Integer p = TabTarget(X, Fine);
  const Integer from = TabPosition(FDragTab);
  if (p == from) return false;
  // The entry stays at its index, out of order if need be, until the release sorts the list.
  const bool indexed = FTabIndex->Current(*FTabs);
  FTabs->SetSorted(false);
  FTabs->Put(FDragTab, TabEntryText(p));
  if (indexed) FTabIndex->Moved(*FTabs, FDragTab, from, p);
  FTabMoved = true;
  return true;
}

Integer TZirvRuler::TabTarget(Integer X, bool Fine) const {
  const Integer upper = WrapSub(WrapSub(TextWidth(), FIndents.RightIndent), WholeStep());
  const Integer lower = WrapAdd(FIndents.LeftIndent, WholeStep());
  Integer v = PointerTwips(X, FTwipsPerPixel, RulerStart());
  if (v > upper) v = upper;
  if (v < lower) v = lower;  // last, so it wins when the indents leave no room
  return Place(CutToPixels(v, FTwipsPerPixel), Fine);
}

// ---- Release ------------------------------------------------------------------------------------

void TZirvRuler::WMMouseUp(TWMMouse& Message) {
  const bool indentsChanged = FDragFirst || FDragLeft || FDragRight;
  bool tabsChanged = FDragTab >= 0 || FNewTab || FTabRemoved;
  bool repaint = false;
  try {
    // A pressed tab the host took out of the list during the gesture is no pressed tab.
    if (FDragTab >= FTabs->Count()) FDragTab = -1;
    const Integer wholeStep = WholeStep();
    bool deleted = FDragLeft && DeleteTabsBefore(WrapAdd(FIndents.LeftIndent, wholeStep));
    if (FDragRight &&
        DeleteTabsBeyond(WrapSub(WrapSub(TextWidth(), FIndents.RightIndent), wholeStep)))
      deleted = true;
    if (deleted) tabsChanged = repaint = true;
    // After a marker gesture the release acts on the first entry, never on a new tab, even when
    // the press also lay on the strip.
    if (indentsChanged) FDragTab = 0;
    FDragFirst = FDragLeft = FDragRight = false;

    const TPoint P = Point(Message.XPos, Message.YPos);
    if (FDragTab >= 0) {
      if (!PtInRect(FTabRect, P)) {
        // After a marker gesture that pressed no tab, this is the only change of the list the
        // host would otherwise not hear of.
        if (DeleteDuplicateOf(FDragTab)) tabsChanged = repaint = true;
      } else if (FEnableTabStyles) {
        repaint |= CycleTabStyle(FDragTab);
      } else {
        // A click without styles changes nothing itself, but the host must still hear of tabs
        // that this gesture deleted.
        tabsChanged = deleted || FTabRemoved;
      }
    } else if (FNewTab) {
      repaint |= AddTabAt(Message.XPos);
    }
  } catch (...) {
    // An entry that does not read as a position (only a host can put one there): the gesture
    // still ends and the pointer is let go before the error reaches the caller. Entries may have
    // gone before the error, so the ruler is drawn again.
    EndGesture(true);
    throw;
  }
  EndGesture(repaint);
  // Last, with the ruler at rest, so that the handlers may read and change it.
  if (indentsChanged && FOnIndentsChange) FOnIndentsChange(*this, GetIndents());
  if (tabsChanged && FOnTabsChange) FOnTabsChange(*this);
}

// The index holds the positions in order: the tabs before Bound are its first entries and the
// tabs beyond it its last, and they all go in one pass over the list, which leaves the others in
// their order as deleting them one by one from the last does. A list with an unreadable entry is
// walked from the last entry down as the rule reads, so that the entries after the unreadable one
// are gone when its error is raised.
bool TZirvRuler::DeleteTabsBefore(Integer Bound) {
  TTabIndex& index = TabIndex();
  if (index.Complete(*FTabs)) return DeleteIndexed(index, index.Below(Bound));
  bool deleted = false;
  for (Integer i = FTabs->Count() - 1; i >= 0; --i) {
    if (TabPosition(i) >= Bound) continue;
    FTabs->SetSorted(false);
    FTabs->Delete(i);
    deleted = true;
  }
  return deleted;
}

bool TZirvRuler::DeleteTabsBeyond(Integer Bound) {
  TTabIndex& index = TabIndex();
  if (index.Complete(*FTabs)) return DeleteIndexed(index, index.Above(Bound));
  bool deleted = false;
  for (Integer i = FTabs->Count() - 1; i >= 0; --i) {
    if (TabPosition(i) <= Bound) continue;
    FTabs->SetSorted(false);
    FTabs->Delete(i);
    deleted = true;
  }
  return deleted;
}

bool TZirvRuler::DeleteIndexed(TTabIndex& Index, TTabIndex::TEntries Entries) {
  if (Entries.empty()) return false;
  // In a sorted list the tabs before an indent or beyond it mostly lie side by side: then they
  // go as one range, and the index closes the same gap.
  Integer low = Entries.front().Index;
  Integer high = low;
  for (const TTabIndex::TEntry& entry : Entries) {
    low = std::min(low, entry.Index);
    high = std::max(high, entry.Index);
  }
  const auto count = static_cast<Integer>(Entries.size());
  FTabs->SetSorted(false);
  if (high - low == count - 1) {  // no index twice: the run holds every entry from low to high
    FTabs->DeleteRange(low, count);
    Index.DeletedRun(*FTabs, low, Entries);
    return true;
  }
  std::vector<Integer>& doomed = Index.Indexes();
  doomed.clear();
  for (const TTabIndex::TEntry& entry : Entries)
    doomed.push_back(entry.Index);
  if (!std::is_sorted(doomed.begin(), doomed.end()))  // they are in a sorted list's prefix
    std::sort(doomed.begin(), doomed.end());
  FTabs->Delete(std::span<const Integer>(doomed));
  Index.Deleted(*FTabs, doomed);  // the release goes on searching the index
  return true;
}

// tsLeft -> tsRight -> tsCenter -> tsDecimal -> tsLeft; anything else a host put in the slot
// starts again at tsLeft. An index past the end (index 0 of a list the marker gesture emptied, or
// a tab the host took away during the gesture) names nothing to cycle.
bool TZirvRuler::CycleTabStyle(Integer Index) {
  if (Index >= FTabs->Count()) return false;
  const bool indexed = FTabIndex->Current(*FTabs);
  FTabs->PutObject(Index, NextTabStyle(FTabs->GetObject(Index)));
  if (indexed) FTabIndex->Follow(*FTabs);  // no position changed
  return true;
}

// A tab dragged onto another's position replaces it. Texts are compared exactly, as written, and
// one entry goes at most, the first in list order; the dragged tab keeps its style. An equal text
// reads as the same position, so the candidates are the index's entries at that position; only
// past an unreadable entry, which the index does not reach, is the list walked.
bool TZirvRuler::DeleteDuplicateOf(Integer Index) {
  if (Index >= FTabs->Count()) return false;  // no dragged tab left to compare with
  const std::string& dragged = FTabs->Get(Index);
  Integer from = 0;
  Integer found = -1;
  Integer position = 0;
  if (TryHexToInt(dragged, position)) {
    const TTabIndex& index = TabIndex();
    for (const TTabIndex::TEntry& entry : index.Between(position, position))
      if (entry.Index != Index && FTabs->Get(entry.Index) == dragged) {
        found = entry.Index;
        break;
      }
    from = index.FirstUnreadable();
  }
  for (Integer i = from; found < 0 && i < FTabs->Count(); ++i)
    if (i != Index && FTabs->Get(i) == dragged) found = i;
  if (found < 0) return false;
  FTabs->SetSorted(false);
  FTabs->Delete(found);  // dragged is not read again: the deletion may move it
  return true;
}

// The bounds are tested on the pixel-cut position, before snapping, so a new tab may stand up to
// half a snap step beyond them.
bool TZirvRuler::AddTabAt(Integer X) {
  if (!AddsTab(X)) return false;
  // In sorted mode a position already present adds nothing, but the release still repaints.
  FTabs->AddObject(TabEntryText(Snap(NewTabTwips(X))), tsLeft);
  return true;
}

bool TZirvRuler::AddsTab(Integer X) const {
  const Integer wholeStep = WholeStep();
  const Integer t = NewTabTwips(X);
  if (t < WrapAdd(FIndents.LeftIndent, wholeStep)) return false;
  return t <= WrapSub(WrapSub(TextWidth(), FIndents.RightIndent), wholeStep);
}

// A host cancels when its input failed; the ruler then shows what the moves did, and the host
// hears of it so that what it keeps stays in step.
void TZirvRuler::CancelGesture() {
  const bool indentsChanged = (FDragFirst || FDragLeft || FDragRight) && FIndents != FPressIndents;
  const bool tabsChanged = FTabMoved || FTabRemoved;
  FNewTab = FTabRemoved = FTabMoved = false;
  FTabRect = TRect{};
  EndGesture(true);
  if (indentsChanged && FOnIndentsChange) FOnIndentsChange(*this, GetIndents());
  if (tabsChanged && FOnTabsChange) FOnTabsChange(*this);
}

Integer TZirvRuler::NewTabTwips(Integer X) const {
  return CutToPixels(PointerTwips(X, FTwipsPerPixel, RulerStart()), FTwipsPerPixel);
}

void TZirvRuler::EndGesture(bool Repaint) {
  FDragFirst = FDragLeft = FDragRight = false;
  FTabs->SetSorted(true);
  if (Repaint) Invalidate();
  FDragTab = -1;
  ReleaseCapture();
}

}  // namespace zirv
