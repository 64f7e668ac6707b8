/// \file
/// \brief A host without a window system: it keeps the window's bounds, counts repaint requests and
/// records the capture. Tests, benchmarks and programs without a display drive a control with it.
#pragma once

#include <ZirvRuler/CoreExport.h>

#include <ZirvRuler/Controls.h>

namespace zirv {

class ZIRV_CORE_EXPORT THeadlessHost final : public IControlHost {
 public:
  /// Attaches to Control, taking the control's current bounds as the window's.
  explicit THeadlessHost(TCustomControl& Control);
  ~THeadlessHost() override;
  THeadlessHost(const THeadlessHost&) = delete;
  THeadlessHost& operator=(const THeadlessHost&) = delete;

  TRect WindowRect() const override { return FRect; }
  void MoveWindow(Integer X, Integer Y, Integer Width, Integer Height, bool Repaint) override;
  void Invalidate() override { ++FInvalidateCount; }
  void SetCapture() override { FCaptured = true; }
  void ReleaseCapture() override { FCaptured = false; }

  /// As a user or a layout would resize the window.
  void Resize(Integer Width, Integer Height) {
    MoveWindow(FRect.Left, FRect.Top, Width, Height, true);
  }
  void SetClientWidth(Integer Width) { Resize(Width, FRect.Bottom - FRect.Top); }

  int InvalidateCount() const { return FInvalidateCount; }
  void ResetInvalidateCount() { FInvalidateCount = 0; }
  bool Captured() const { return FCaptured; }

  /// Messages as the window system delivers them.
  void Send(TMessage Message) { FControl.Dispatch(Message); }
  void MouseDown(Integer X, Integer Y) { Send(MouseMessage(WM_LBUTTONDOWN, X, Y, MK_LBUTTON)); }
  void MouseMove(Integer X, Integer Y) {
    Send(MouseMessage(WM_MOUSEMOVE, X, Y, FCaptured ? MK_LBUTTON : 0));
  }
  void MouseUp(Integer X, Integer Y) { Send(MouseMessage(WM_LBUTTONUP, X, Y)); }
  /// A right click: press, release, then the context-menu request the window system adds.
  void RightClick(Integer X, Integer Y);
  void Paint(TCanvas& Canvas) { FControl.PaintTo(Canvas); }

 private:
  TCustomControl& FControl;
  TRect FRect;
  int FInvalidateCount = 0;
  bool FCaptured = false;
};

}  // namespace zirv
