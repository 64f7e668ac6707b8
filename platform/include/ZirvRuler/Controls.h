// SPDX-License-Identifier: MIT
/// \file
/// \brief The window-control base: bounds, style, message dispatch, painting and the seam to a host
/// window system. A control works without a host (no window yet): it then keeps its bounds itself,
/// and invalidation and capture do nothing.
#pragma once

#include <ZirvRuler/PlatformExport.h>

#include <cstdint>
#include <functional>

#include <ZirvRuler/Classes.h>
#include <ZirvRuler/Graphics.h>
#include <ZirvRuler/Messages.h>
#include <ZirvRuler/Types.h>

namespace zirv {

/// Where a control aligns in its parent; stored with a form, the ruler itself does not act on it.
enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };

/// Flags of TCustomControl::ControlStyle(): the control keeps its width or its height whatever
/// size it is given (the ruler keeps its 26 pixels); a host may size its window accordingly.
enum TControlStyleFlag : std::uint32_t { csFixedWidth = 1u << 0, csFixedHeight = 1u << 1 };
/// A combination of TControlStyleFlag values.
using TControlStyle = std::uint32_t;

/// The button of a mouse event.
enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

/// A mouse button event: the sender, the button and the client point.
using TMouseEvent = std::function<void(TObject& Sender, TMouseButton Button, Integer X, Integer Y)>;
/// A mouse move event: the sender and the client point.
using TMouseMoveEvent = std::function<void(TObject& Sender, Integer X, Integer Y)>;

/// A context menu. The host's toolkit supplies the real one.
class ZIRV_PLATFORM_EXPORT TPopupMenu : public TComponent {
 public:
  using TComponent::TComponent;  ///< A menu owned as a component is.
  /// Shows the menu with its top-left corner at the client point (X, Y) of Control.
  virtual void Popup(class TCustomControl& Control, Integer X, Integer Y) = 0;
};

class TCustomControl;

/// What a window system does for a control: the window's bounds, repaint requests and capture.
/// The host delivers window messages with TCustomControl::Dispatch and paints with PaintTo.
class ZIRV_PLATFORM_EXPORT IControlHost {
 public:
  virtual ~IControlHost() = default;
  /// The window's bounds in its parent's client coordinates.
  virtual TRect WindowRect() const = 0;
  /// Moves and sizes the window. A host sends WM_SIZE when the size changed, as the window system
  /// does, possibly before returning.
  virtual void MoveWindow(Integer X, Integer Y, Integer Width, Integer Height, bool Repaint) = 0;
  /// Asks for a paint of the whole control, later (the host then calls TCustomControl::PaintTo).
  virtual void Invalidate() = 0;
  /// Sends every mouse message to the control until ReleaseCapture().
  virtual void SetCapture() = 0;
  /// Ends SetCapture().
  virtual void ReleaseCapture() = 0;
  /// The control's style changed (TCustomControl::SetControlStyle); nothing by default.
  virtual void StyleChanged() {}
};

/// A window control: its bounds in the parent's client pixels, its style, its message handlers and
/// its paint, on a host window (IControlHost) once one is attached.
class ZIRV_PLATFORM_EXPORT TCustomControl : public TComponent {
 public:
  /// A control without a window, owned by \a AOwner when given.
  explicit TCustomControl(TComponent* AOwner) : TComponent(AOwner) {}
  ~TCustomControl() override;

  /// The style flags (TControlStyleFlag).
  TControlStyle ControlStyle() const { return FControlStyle; }
  /// Sets the style flags and tells the host (IControlHost::StyleChanged).
  void SetControlStyle(TControlStyle Value);

  Integer Left() const { return FLeft; }      ///< The left edge in the parent's client pixels.
  Integer Top() const { return FTop; }        ///< The top edge in the parent's client pixels.
  Integer Width() const { return FWidth; }    ///< Pixels.
  Integer Height() const { return FHeight; }  ///< Pixels.
  /// Moves the control; see SetBounds().
  void SetLeft(Integer Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  /// Moves the control; see SetBounds().
  void SetTop(Integer Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  /// Sizes the control; see SetBounds().
  void SetWidth(Integer Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  /// Sizes the control; see SetBounds().
  void SetHeight(Integer Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  /// Moves and sizes the control: through the host's window when one is attached (which sends
  /// WM_SIZE), else in the control's own fields.
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);
  /// The control has no border: its client area is the whole control.
  Integer ClientWidth() const { return FWidth; }
  Integer ClientHeight() const { return FHeight; }  ///< The client area's height: the control's.

  TAlign Align() const { return FAlign; }          ///< The alignment stored with a form.
  void SetAlign(TAlign Value) { FAlign = Value; }  ///< Sets Align().
  /// The context menu, or nullptr; not owned.
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value) { FPopupMenu = Value; }  ///< Sets PopupMenu().

  /// The generic mouse events of every control, fired by the base handling of mouse messages.
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;  ///< A button released over the control (or while it has the capture).
  /// The pointer moved over the control (or while it has the capture).
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnDblClick;  ///< A double click of the left button.

  /// Asks the host for a paint; the host then calls PaintTo.
  void Invalidate();

  /// The host side. A window exists while a host is attached.
  void AttachHost(IControlHost* Host);
  /// The host attached, or nullptr while there is no window.
  IControlHost* Host() const { return FHost; }
  /// Delivers a message to the handler registered for its number, else to DefaultHandler.
  virtual void Dispatch(TMessage& Message);
  /// Paints the whole control on Canvas, which the control uses until this returns.
  void PaintTo(TCanvas& Canvas);

 protected:
  /// The canvas of the paint in progress.
  TCanvas& Canvas() const;
  /// Paints the control on Canvas(); nothing by default.
  virtual void Paint() {}
  /// Handles a message no handler took: the base handling of mouse messages fires the generic mouse
  /// events.
  virtual void DefaultHandler(TMessage& Message);

  /// The base handling of WM_SIZE: takes the bounds from the window.
  void WMSize(TWMSize& Message);

  /// Captures the mouse through the host; nothing without one.
  void SetCapture();
  /// Releases the mouse capture through the host; nothing without one.
  void ReleaseCapture();
  /// Moves and sizes the host's window (without one, the control's own bounds).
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
