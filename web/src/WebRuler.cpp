// SPDX-License-Identifier: MIT
#include "WebRuler.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdio>
#include <optional>

#include <ZirvRuler/SysUtils.h>

// Queued by zirv-ruler.js and dispatched on the element once the call into the module returns.
EM_JS(void, zirv_event, (int id, int kind, int a, int b, int c),
      { Module.zirvEvent(id, kind, a, b, c); });

namespace zirv::web {

namespace {

// The items' commands by the names of KeyboardEvent.key.
std::optional<TItemCommand> CommandOfKey(const std::string& Key) {
  static const struct {
    const char* Key;
    TItemCommand Command;
  } kKeys[] = {
      {"ArrowLeft", icStepLeft},  {"ArrowRight", icStepRight}, {"Home", icToStart},
      {"End", icToEnd},           {"ArrowUp", icPrevious},     {"ArrowDown", icNext},
      {"Insert", icInsertTab},    {"Enter", icInsertTab},      {"Delete", icRemoveTab},
      {"Backspace", icRemoveTab}, {" ", icCycleStyle},
  };
  for (const auto& k : kKeys)
    if (Key == k.Key) return k.Command;
  return std::nullopt;
}

}  // namespace

WebRuler::WebRuler(int Id)
    : FId(Id), FItems(*this, [this](Cardinal Msg, Integer X, Integer Y, bool Fine) {
        return SendGesture(Msg, X, Y, Fine);
      }) {
  FRuler.SetOnIndentsChange(
      [this](TObject&, TIndents Indents) { EmitIndents(evIndentsChange, Indents); });
  FRuler.SetOnTabsChange([this](TObject&) {
    StyleCreatedTab();
    Emit(evTabsChange);
  });
}

WebRuler::~WebRuler() = default;

void WebRuler::Emit(TEvent Event, int A, int B, int C) {
  zirv_event(FId, Event, A, B, C);
}

void WebRuler::EmitIndents(TEvent Event, const TIndents& Indents) {
  Emit(Event, Indents.FirstIndent, Indents.LeftIndent, Indents.RightIndent);
}

void WebRuler::Resize(Integer Width) {
  FHost.SetClientWidth(std::max<Integer>(Width, 0));
}

void WebRuler::Paint(double Ratio) {
  FHost.ResetInvalidateCount();
  FCanvas.Begin(FRuler.Width(), FRuler.Height(), Ratio, FPalette);
  try {
    FHost.Paint(FCanvas);
    PaintOver();
  } catch (...) {
    FCanvas.Forget();  // what the buffer holds is no longer known
    FCanvas.Finish();
    throw;
  }
  FCanvas.Finish();
}

// The hover highlight and the focus frame, over the ruler's own picture.
void WebRuler::PaintOver() {
  if (FPointer && !FGesture) {
    const TRgba tint = Opaque(FPalette[prHighlight]);
    FCanvas.Tint(TZirvRulerFeedback(FRuler).ItemRects(FPointer->X, FPointer->Y), tint,
                 TZirvRulerFeedback::kHighlightAlpha);
  }
  if (FCue && FFocused) {
    const TRect r = FItems.ItemRect(FItems.Current());
    if (r.Left < r.Right)
      FCanvas.Frame(Rect(SaturatingAdd(r.Left, -1), SaturatingAdd(r.Top, -1),
                         SaturatingAdd(r.Right, 1), SaturatingAdd(r.Bottom, 1)),
                    Opaque(FPalette[prHighlight]));
  }
}

void WebRuler::Send(TMessage Message) {
  FHost.Send(Message);
}

// The unit mode is a plain field that only chooses the units of the accessors.
void WebRuler::SetStoredIndents(const TIndents& Indents) {
  const bool richEdit = FRuler.UseRichEdit();
  FRuler.SetUseRichEdit(false);
  FRuler.SetIndents(Indents);
  FRuler.SetUseRichEdit(richEdit);
}

// Only a press on the strip that takes no marker ends in a new tab.
void WebRuler::NotePress(Integer X, Integer Y) {
  const THitInfo hit = FRuler.HitTest(X, Y);
  FPressAddsTab = hit.NewTab && !TZirvRulerFeedback::TakesMarker(hit);
}

void WebRuler::NoteRelease() {
  if (FPressAddsTab) FTabsBeforeRelease = FRuler.GetTabList();
}

// The created tab is the one entry the list did not hold before the release; it takes the style
// of the tab-type selector.
void WebRuler::StyleCreatedTab() {
  if (!FPressAddsTab) return;
  FPressAddsTab = false;
  if (!FRuler.EnableTabStyles() || NewTabStyle == tsLeft) return;
  TStringList& list = FRuler.GetTabList();
  for (Integer i = 0; i < list.Count(); ++i) {
    if (FTabsBeforeRelease.IndexOf(list.Get(i)) >= 0) continue;
    list.PutObject(i, static_cast<TObjectSlot>(NewTabStyle));
    FRuler.Invalidate();
    return;
  }
}

bool WebRuler::SendGesture(Cardinal Msg, Integer X, Integer Y, bool Fine) {
  try {
    if (Msg == WM_LBUTTONDOWN) NotePress(X, Y);
    if (Msg == WM_LBUTTONUP) NoteRelease();
    WPARAM keys = Msg == WM_LBUTTONUP ? 0 : MK_LBUTTON;
    if (Fine) keys |= MK_FINEMOVE;
    Send(MouseMessage(Msg, X, Y, keys));
    return true;
  } catch (...) {
    Send(TMessage{WM_CANCELMODE});
    throw;
  }
}

void WebRuler::Press(Integer X, Integer Y, bool Second) {
  FPointer.reset();
  if (FCue) {
    FCue = false;
    FRuler.Invalidate();
  }
  const int before = FItems.Current();
  FItems.Press(X, Y);
  if (FItems.Current() != before) Emit(evCurrentItem, FItems.Current());
  NotePress(X, Y);
  Gesture& g = FGesture.emplace();
  g.Second = Second;
  g.Hit = FRuler.HitTest(X, Y);
  g.TabRect = FRuler.TabHitRectOf(g.Hit.Tab);
  g.Indents = FRuler.StoredIndents();
  g.Tabs = FRuler.GetTabList();
  Send(MouseMessage(WM_LBUTTONDOWN, X, Y, MK_LBUTTON));
  if (Second) Send(MouseMessage(WM_LBUTTONDBLCLK, X, Y, MK_LBUTTON));
}

void WebRuler::Move(Integer X, Integer Y, bool Alt, bool ButtonDown) {
  if (!FGesture) {
    Send(MouseMessage(WM_MOUSEMOVE, X, Y, 0));  // the ruler ignores it outside a gesture
    if (!ButtonDown) {
      if (!FPointer || OverItem(FPointer->X, FPointer->Y) || OverItem(X, Y)) FRuler.Invalidate();
      FPointer = Point(X, Y);
    }
    return;
  }
  if (FGesture->Cancelled) return;
  const TIndents indents = FRuler.GetIndents();
  const Integer tab = FRuler.DraggedTab();
  Integer tabPosition = 0;
  try {
    if (tab >= 0) tabPosition = FRuler.GetTabPos(tab);
  } catch (...) {
  }
  Send(MouseMessage(WM_MOUSEMOVE, X, Y, MK_LBUTTON | (Alt ? MK_FINEMOVE : 0)));
  ReportMove(indents, tab, tabPosition);
}

void WebRuler::ReportMove(const TIndents& Before, Integer Tab, Integer TabPositionBefore) {
  if (TZirvRulerFeedback::TakesMarker(FGesture->Hit)) {
    const TIndents now = FRuler.GetIndents();
    if (now != Before) {
      FGesture->Changed = true;
      EmitIndents(evIndentsChanging, now);
    }
  }
  if (Tab < 0) return;
  if (FRuler.DraggedTab() < 0) {
    FGesture->Changed = true;
    Emit(evTabRemoving, Tab);
    return;
  }
  const Integer position = FRuler.GetTabPos(Tab);
  if (position != TabPositionBefore) {
    FGesture->Changed = true;
    Emit(evTabMoving, Tab, position);
  }
}

void WebRuler::Release(Integer X, Integer Y) {
  if (!FGesture) return;
  const Gesture g = std::move(*FGesture);
  FGesture.reset();
  if (g.Cancelled) return;
  FItems.BeforeRelease();
  NoteRelease();
  Send(MouseMessage(WM_LBUTTONUP, X, Y, 0));
  const int before = FItems.Current();
  FItems.AfterRelease();
  if (FItems.Current() != before) Emit(evCurrentItem, FItems.Current());
  if (TZirvRulerFeedback::Drags(g.Hit)) Emit(evDragFinished);
  if (g.Second) ReportDoubleClick(g, X, Y);
}

// A second click that did what a click does (it did not become a drag) is a double click.
void WebRuler::ReportDoubleClick(const Gesture& G, Integer X, Integer Y) {
  if (G.Changed) return;
  if (G.Hit.First)
    Emit(evIndentDblClick, 0);
  else if (G.Hit.Left)
    Emit(evIndentDblClick, 1);
  else if (G.Hit.Right)
    Emit(evIndentDblClick, 2);
  else if (G.Hit.Tab >= 0 && PtInRect(G.TabRect, Point(X, Y)))
    Emit(evTabDblClick, G.Hit.Tab);
}

// The indents and the tab stops go back to the press, the ruler ends its gesture, and the moves
// and the release still to come do nothing. With the press's state back there is nothing to tell.
bool WebRuler::Cancel() {
  if (!FGesture || FGesture->Cancelled) return false;
  FGesture->Cancelled = true;
  SetStoredIndents(FGesture->Indents);
  FRuler.GetTabList() = FGesture->Tabs;
  const TIndentsEvent indentsEvent = FRuler.OnIndentsChange();
  const TNotifyEvent tabsEvent = FRuler.OnTabsChange();
  FRuler.SetOnIndentsChange(nullptr);
  FRuler.SetOnTabsChange(nullptr);
  try {
    Send(TMessage{WM_CANCELMODE});
  } catch (...) {
  }
  FRuler.SetOnIndentsChange(indentsEvent);
  FRuler.SetOnTabsChange(tabsEvent);
  FRuler.Invalidate();
  Emit(evDragCancelled);
  return true;
}

void WebRuler::Leave() {
  if (!FPointer) return;
  FPointer.reset();
  FRuler.Invalidate();
}

// After an error, or a pointer the page took away: the gesture ends where it stands.
void WebRuler::Abort() {
  FGesture.reset();
  Send(TMessage{WM_CANCELMODE});
}

bool WebRuler::Key(const std::string& Key, bool Alt) {
  const int before = FItems.Current();
  const std::optional<TItemCommand> command = CommandOfKey(Key);
  const bool handled = command && FItems.Command(*command, Alt);
  if (handled && !FCue) FCue = true;
  if (handled) FRuler.Invalidate();
  if (FItems.Current() != before) Emit(evCurrentItem, FItems.Current());
  return handled;
}

void WebRuler::Focus(bool Keyboard, int Direction) {
  FFocused = true;
  if (Keyboard) {
    FCue = true;
    const int before = FItems.Current();
    if (Direction > 0) FItems.SetCurrent(0);
    if (Direction < 0) FItems.SetCurrent(FItems.Count() - 1);
    if (FItems.Current() != before) Emit(evCurrentItem, FItems.Current());
  }
  FRuler.Invalidate();
}

void WebRuler::Blur() {
  FFocused = false;
  FRuler.Invalidate();
}

bool WebRuler::OverItem(Integer X, Integer Y) const {
  return TZirvRulerFeedback(FRuler).Cursor(X, Y) == fcSizeWE;
}

std::string WebRuler::Describe(Integer X, Integer Y) const {
  const auto style = static_cast<TObjectSlot>(NewTabStyle);
  return TZirvRulerFeedback::Text(TZirvRulerFeedback(FRuler).Describe(X, Y, style));
}

std::string WebRuler::Readout() const {
  if (!FGesture || FGesture->Cancelled || !ReadoutEnabled) return {};
  return TZirvRulerFeedback::Text(TZirvRulerFeedback(FRuler).Readout(FGesture->Hit));
}

}  // namespace zirv::web
