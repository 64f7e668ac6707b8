// SPDX-License-Identifier: MIT
#include <ZirvRuler/Headless.h>

namespace zirv {

THeadlessHost::THeadlessHost(TCustomControl& Control)
    : FControl(Control),
      FRect(Rect(Control.Left(), Control.Top(), Control.Left() + Control.Width(),
                 Control.Top() + Control.Height())) {
  FControl.AttachHost(this);
}

THeadlessHost::~THeadlessHost() {
  FControl.AttachHost(nullptr);
}

void THeadlessHost::MoveWindow(Integer X, Integer Y, Integer Width, Integer Height, bool) {
  const bool resized = Width != FRect.Right - FRect.Left || Height != FRect.Bottom - FRect.Top;
  FRect = Rect(X, Y, X + Width, Y + Height);
  // The window system tells the control of a new size before the move returns.
  if (resized) Send(SizeMessage(Width, Height));
}

void THeadlessHost::RightClick(Integer X, Integer Y) {
  Send(MouseMessage(WM_RBUTTONDOWN, X, Y, MK_RBUTTON));
  Send(MouseMessage(WM_RBUTTONUP, X, Y));
  Send(MouseMessage(WM_CONTEXTMENU, X, Y));
}

}  // namespace zirv
