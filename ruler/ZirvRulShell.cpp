// SPDX-License-Identifier: MIT
// The ruler as a window control: construction, destruction and message routing.
#include <ZirvRuler/ZirvRul01.h>

#include "ZirvRulTabGlyphs.h"
#include "ZirvRulTabIndex.h"

namespace zirv {

TZirvRuler::TZirvRuler(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(ControlStyle() | csFixedHeight);
  SetHeight(26);
  SetWidth(64);
  // The fields took their initial values in their declarations. The marker rectangles start
  // from the unscrolled zero point, with the right marker 400 pixels further right whatever the
  // width, until the first rebuild.
  const Integer x0 = Div(FLeftOffset, FTwipsPerPixel);
  FFirstRect = MarkerRect(x0, 2, 7);
  FLeftRect = MarkerRect(x0, 14, 25);
  FRightRect = MarkerRect(WrapAdd(x0, 400), 14, 19);
  FTabs = std::make_unique<TStringList>();
  FTabIndex = std::make_unique<TTabIndex>();
  FTabGlyphs = std::make_unique<TTabGlyphs>();
}

TZirvRuler::~TZirvRuler() {
  FTabGlyphs.reset();
  FTabIndex.reset();
  FTabs.reset();
}

// The ruler's message table. The three left-button messages are taken whole: the base control's
// generic mouse handling never sees them; so is WM_CANCELMODE. Everything else goes to the base
// control.
void TZirvRuler::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SIZE: {
      TWMSize size = TWMSize::From(Message);
      WMSize(size);
      Message.Result = size.Result;
      return;
    }
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: {
      TWMMouse mouse = TWMMouse::From(Message);
      if (Message.Msg == WM_LBUTTONDOWN)
        WMMouseDown(mouse);
      else if (Message.Msg == WM_MOUSEMOVE)
        WMMouseMove(mouse);
      else
        WMMouseUp(mouse);
      Message.Result = mouse.Result;
      return;
    }
    case WM_CANCELMODE:
      CancelGesture();
      return;
    default:
      TCustomControl::Dispatch(Message);
  }
}

// The height stays 26 whatever asked for another; the right marker follows at the next paint.
void TZirvRuler::WMSize(TWMSize& Message) {
  TCustomControl::WMSize(Message);
  MoveWindow(Left(), Top(), Width(), 26, true);
  Invalidate();
}

}  // namespace zirv
