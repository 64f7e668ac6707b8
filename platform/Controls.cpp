// SPDX-License-Identifier: MIT
#include <ZirvRuler/Controls.h>

#include <ZirvRuler/SysUtils.h>

namespace zirv {

// Passes a control's window work to its attached host, and keeps plain bounds while there is none.
// Messages enter through Dispatch, which sends WM_SIZE to WMSize and the rest to DefaultHandler,
// where they become calls of the assigned event handlers or the popup menu. With a host, the
// bounds fields are a copy of its window rectangle that UpdateBounds refreshes. Painting enters
// through PaintTo, which lends Paint a canvas for one call.
TCustomControl::~TCustomControl() = default;

void TCustomControl::SetControlStyle(TControlStyle Value) {
  FControlStyle = Value;
  // Told after the field is set, so a host that reads the style back gets the new one.
  if (FHost) FHost->StyleChanged();
}

void TCustomControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  if (!FHost) {
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    return;
  }
  // With a window, the window decides: the bounds come back through WM_SIZE or are read after.
  FHost->MoveWindow(ALeft, ATop, AWidth, AHeight, true);
  UpdateBounds();
}

void TCustomControl::UpdateBounds() {
  if (!FHost) return;
  const TRect r = FHost->WindowRect();
  FLeft = r.Left;
  FTop = r.Top;
  // Right and bottom are exclusive: edges at 10 and 410 give a width of 400.
  FWidth = r.Right - r.Left;
  FHeight = r.Bottom - r.Top;
}

void TCustomControl::Invalidate() {
  if (FHost) FHost->Invalidate();
}

void TCustomControl::AttachHost(IControlHost* Host) {
  FHost = Host;
  // With a null host this changes nothing, so the control keeps its last known bounds.
  UpdateBounds();
}

void TCustomControl::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_SIZE) {
    TWMSize size = TWMSize::From(Message);
    WMSize(size);
    // WMSize works on a decoded copy, so its result has to be carried back to the caller's
    // message.
    Message.Result = size.Result;
    return;
  }
  DefaultHandler(Message);
}

void TCustomControl::DefaultHandler(TMessage& Message) {
  const TWMMouse mouse = TWMMouse::From(Message);
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      if (OnMouseDown)
        OnMouseDown(*this, Message.Msg == WM_LBUTTONDOWN ? mbLeft : mbRight, mouse.XPos,
                    mouse.YPos);
      break;
    case WM_LBUTTONUP:
      if (OnMouseUp) OnMouseUp(*this, mbLeft, mouse.XPos, mouse.YPos);
      break;
    case WM_RBUTTONUP:
      if (OnMouseUp) OnMouseUp(*this, mbRight, mouse.XPos, mouse.YPos);
      break;
    case WM_MOUSEMOVE:
      if (OnMouseMove) OnMouseMove(*this, mouse.XPos, mouse.YPos);
      break;
    case WM_LBUTTONDBLCLK:
      if (OnDblClick) OnDblClick(*this);
      break;
    case WM_CONTEXTMENU:
      // Client coordinates here; the host converts a keyboard-invoked menu's position itself.
      if (FPopupMenu) {
        FPopupMenu->Popup(*this, mouse.XPos, mouse.YPos);
        // Set only when a menu was there to pop up; otherwise the result stays as the caller left
        // it.
        Message.Result = 1;
      }
      break;
    default:
      break;
  }
}

void TCustomControl::PaintTo(TCanvas& Canvas) {
  struct Restore {
    TCanvas*& Slot;
    // Runs even when Paint throws, so Canvas() cannot hand out a canvas whose paint is over.
    ~Restore() { Slot = nullptr; }
  } restore{FCanvas};
  FCanvas = &Canvas;
  Paint();
}

TCanvas& TCustomControl::Canvas() const {
  if (!FCanvas) throw Exception("The control's canvas is used outside a paint");
  return *FCanvas;
}

void TCustomControl::WMSize(TWMSize&) {
  UpdateBounds();
}

void TCustomControl::SetCapture() {
  if (FHost) FHost->SetCapture();
}

void TCustomControl::ReleaseCapture() {
  if (FHost) FHost->ReleaseCapture();
}

void TCustomControl::MoveWindow(Integer X, Integer Y, Integer AWidth, Integer AHeight,
                                bool Repaint) {
  if (FHost) {
    FHost->MoveWindow(X, Y, AWidth, AHeight, Repaint);
    UpdateBounds();
  } else {
    FLeft = X;
    FTop = Y;
    FWidth = AWidth;
    FHeight = AHeight;
  }
}

}  // namespace zirv
