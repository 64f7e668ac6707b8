// SPDX-License-Identifier: MIT
// The ruler as the <zirv-ruler> element hosts it: the core on a headless host, its painting on a
// WebCanvas, the pointer's gestures with what the desktop widget adds around them (live values,
// Escape, Alt, the double click, the hover highlight, the tooltip and the readout), the keyboard's
// items and the focus frame. The element's events go out through zirv_event (zirv-ruler.js).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <ZirvRuler/Headless.h>
#include <ZirvRuler/ZirvRul01.h>
#include <ZirvRuler/ZirvRulFeedback.h>
#include <ZirvRuler/ZirvRulItems.h>

#include "WebCanvas.h"

namespace zirv::web {

// The element's events, as zirv-ruler.js names them.
enum TEvent : int {
  evIndentsChange,
  evTabsChange,
  evIndentsChanging,
  evTabMoving,
  evTabRemoving,
  evDragFinished,
  evDragCancelled,
  evTabDblClick,
  evIndentDblClick,
  evCurrentItem,
};

class WebRuler {
 public:
  explicit WebRuler(int Id);
  ~WebRuler();
  WebRuler(const WebRuler&) = delete;
  WebRuler& operator=(const WebRuler&) = delete;

  TZirvRuler& Ruler() { return FRuler; }
  TZirvRulerItems& Items() { return FItems; }
  WebCanvas& Canvas() { return FCanvas; }
  TPalette& Palette() { return FPalette; }
  int NewTabStyle = tsLeft;
  bool ReadoutEnabled = true;

  void Resize(Integer Width);
  // Paints the ruler and what is drawn over it (the hover highlight, the focus frame).
  void Paint(double Ratio);
  // Whether the core asked for a paint since the last one.
  bool Dirty() const { return FHost.InvalidateCount() > 0; }
  void Invalidate() { FRuler.Invalidate(); }

  // The left button's pointer events in client pixels; Second: a quick second press.
  void Press(Integer X, Integer Y, bool Second);
  void Move(Integer X, Integer Y, bool Alt, bool ButtonDown);
  void Release(Integer X, Integer Y);
  // Escape during a gesture: back to the press. Whether a gesture was cancelled.
  bool Cancel();
  // The pointer left, or a gesture ended by the page (pointercancel).
  void Leave();
  void Abort();
  bool InGesture() const { return FGesture.has_value(); }

  bool Key(const std::string& Key, bool Alt);
  // Focus given by the keyboard (the frame shows) or not; First: coming in forwards.
  void Focus(bool Keyboard, int Direction);
  void Blur();

  // What the pointer at (X, Y) would act on, as the tooltip says it; empty over nothing.
  std::string Describe(Integer X, Integer Y) const;
  // The readout of the drag in progress; empty when it shows none.
  std::string Readout() const;
  bool OverItem(Integer X, Integer Y) const;

 private:
  struct Gesture {
    THitInfo Hit;
    bool Second = false;
    bool Cancelled = false;
    bool Changed = false;
    TRect TabRect;
    TIndents Indents;  // stored, as at the press
    TStringList Tabs;
  };

  // The items: an edit of the keys waits while the pointer's own gesture is under way, so that
  // the two gestures do not run into each other in the core.
  class KeyItems final : public TZirvRulerItems {
   public:
    KeyItems(WebRuler& Owner, TSend Send)
        : TZirvRulerItems(Owner.FRuler, std::move(Send)), FOwner(Owner) {}

   private:
    bool PointerGestureUnderWay() const override { return FOwner.FGesture.has_value(); }
    const WebRuler& FOwner;
  };

  void Emit(TEvent Event, int A = 0, int B = 0, int C = 0);
  void EmitIndents(TEvent Event, const TIndents& Indents);
  bool SendGesture(Cardinal Msg, Integer X, Integer Y, bool Fine);
  void Send(TMessage Message);
  void NotePress(Integer X, Integer Y);
  void NoteRelease();
  void StyleCreatedTab();
  void ReportMove(const TIndents& Before, Integer Tab, Integer TabPositionBefore);
  void ReportDoubleClick(const Gesture& G, Integer X, Integer Y);
  void SetStoredIndents(const TIndents& Indents);
  void PaintOver();

  int FId;
  TZirvRuler FRuler{nullptr};
  THeadlessHost FHost{FRuler};
  WebCanvas FCanvas;
  TPalette FPalette{};
  KeyItems FItems;
  std::optional<Gesture> FGesture;
  std::optional<TPoint> FPointer;  // hovering with no button down
  bool FCue = false;               // the keyboard gave or used the focus: the frame shows
  bool FFocused = false;
  bool FPressAddsTab = false;
  TStringList FTabsBeforeRelease;
};

}  // namespace zirv::web
