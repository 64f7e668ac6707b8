/// \file
/// \brief The window-control base: bounds, style, message dispatch, painting and the seam to a host
/// window system. A control works without a host (no window yet): it then keeps its bounds itself,
/// and invalidation and capture do nothing.
#pragma once

#include <ZirvRuler/CoreExport.h>

#include <cstdint>
#include <functional>

#include <ZirvRuler/Classes.h>
#include <ZirvRuler/Graphics.h>
#include <ZirvRuler/Messages.h>
#include <ZirvRuler/Types.h>

namespace zirv {

enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TControlStyleFlag : std::uint32_t { csFixedWidth = 1u << 0, csFixedHeight = 1u << 1 };
using TControlStyle = std::uint32_t;

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

using TMouseEvent = std::function<void(TObject& Sender, TMouseButton Button, Integer X, Integer Y)>;
using TMouseMoveEvent = std::function<void(TObject& Sender, Integer X, Integer Y)>;

/// A context menu. The host's toolkit supplies the real one.
class ZIRV_CORE_EXPORT TPopupMenu : public TComponent {
 public:
  using TComponent::TComponent;
  /// Shows the menu with its top-left corner at the client point (X, Y) of Control.
  virtual void Popup(class TCustomControl& Control, Integer X, Integer Y) = 0;
};

class TCustomControl;

/// What a window system does for a control: the window's bounds, repaint requests and capture.
/// The host delivers window messages with TCustomControl::Dispatch and paints with PaintTo.
class ZIRV_CORE_EXPORT IControlHost {
 public:
  virtual ~IControlHost() = default;
  /// The window's bounds in its parent's client coordinates.
  virtual TRect WindowRect() const = 0;
  /// Moves and sizes the window. A host sends WM_SIZE when the size changed, as the window system
  /// does, possibly before returning.
  virtual void MoveWindow(Integer X, Integer Y, Integer Width, Integer Height, bool Repaint) = 0;
  virtual void Invalidate() = 0;
  virtual void SetCapture() = 0;
  virtual void ReleaseCapture() = 0;
  virtual void StyleChanged() {}
};

class ZIRV_CORE_EXPORT TCustomControl : public TComponent {
 public:
  explicit TCustomControl(TComponent* AOwner) : TComponent(AOwner) {}
  ~TCustomControl() override;

  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle Value);

  Integer Left() const { return FLeft; }
  Integer Top() const { return FTop; }
  Integer Width() const { return FWidth; }
  Integer Height() const { return FHeight; }
  void SetLeft(Integer Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  void SetTop(Integer Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  void SetWidth(Integer Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  void SetHeight(Integer Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);
  /// The control has no border: its client area is the whole control.
  Integer ClientWidth() const { return FWidth; }
  Integer ClientHeight() const { return FHeight; }

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value) { FAlign = Value; }
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value) { FPopupMenu = Value; }

  /// The generic mouse events of every control, fired by the base handling of mouse messages.
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnDblClick;

  /// Asks the host for a paint; the host then calls PaintTo.
  void Invalidate();

  /// The host side. A window exists while a host is attached.
  void AttachHost(IControlHost* Host);
  IControlHost* Host() const { return FHost; }
  /// Delivers a message to the handler registered for its number, else to DefaultHandler.
  virtual void Dispatch(TMessage& Message);
  /// Paints the whole control on Canvas, which the control uses until this returns.
  void PaintTo(TCanvas& Canvas);

 protected:
  /// The canvas of the paint in progress.
  TCanvas& Canvas() const;
  virtual void Paint() {}
  virtual void DefaultHandler(TMessage& Message);

  /// The base handling of WM_SIZE: takes the bounds from the window.
  void WMSize(TWMSize& Message);

  void SetCapture();
  void ReleaseCapture();
  void MoveWindow(Integer X, Integer Y, Integer AWidth, Integer AHeight, bool Repaint);

 private:
  void UpdateBounds();

  TControlStyle FControlStyle = 0;
  Integer FLeft = 0;
  Integer FTop = 0;
  Integer FWidth = 0;
  Integer FHeight = 0;
  TAlign FAlign = alNone;
  TPopupMenu* FPopupMenu = nullptr;
  IControlHost* FHost = nullptr;
  TCanvas* FCanvas = nullptr;
};

}  // namespace zirv
