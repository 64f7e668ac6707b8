// SPDX-License-Identifier: MIT
/// \file
/// \brief A host without a window system: it keeps the window's bounds, counts repaint requests and
/// records the capture. Tests, benchmarks and programs without a display drive a control with it.
#pragma once

#include <ZirvRuler/PlatformExport.h>

#include <ZirvRuler/Controls.h>

namespace zirv {

/// A host without a window system for a control: it keeps the window's bounds, counts repaint
/// requests and records the capture, and delivers messages as a window system would.
class ZIRV_PLATFORM_EXPORT THeadlessHost final : public IControlHost {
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
  /// Resize() to \a Width, the height as it is.
  void SetClientWidth(Integer Width) { Resize(Width, FRect.Bottom - FRect.Top); }

  /// The repaint requests since the start or the last reset.
  int InvalidateCount() const { return FInvalidateCount; }
  void ResetInvalidateCount() { FInvalidateCount = 0; }  ///< Counts repaint requests from 0 again.
  bool Captured() const { return FCaptured; }  ///< Whether the control holds the mouse capture.

  /// Messages as the window system delivers them.
  void Send(TMessage Message) { FControl.Dispatch(Message); }
  /// A left press at the client point (X, Y).
  void MouseDown(Integer X, Integer Y) { Send(MouseMessage(WM_LBUTTONDOWN, X, Y, MK_LBUTTON)); }
  /// A move to the client point (\a X, \a Y), with the left button held while the control has the
  /// capture.
  void MouseMove(Integer X, Integer Y) {
    Send(MouseMessage(WM_MOUSEMOVE, X, Y, FCaptured ? MK_LBUTTON : 0));
  }
  /// A left release at the client point (X, Y).
  void MouseUp(Integer X, Integer Y) { Send(MouseMessage(WM_LBUTTONUP, X, Y)); }
  /// A right click: press, release, then the context-menu request the window system adds.
  void RightClick(Integer X, Integer Y);
  /// Paints the control on \a Canvas, as a window system's paint request.
  void Paint(TCanvas& Canvas) { FControl.PaintTo(Canvas); }

 private:
  TCustomControl& FControl;
  TRect FRect;
  int FInvalidateCount = 0;
  bool FCaptured = false;
};

}  // namespace zirv
