// SPDX-License-Identifier: MIT
/// \file
/// \brief Window messages as the control receives them, and the records that take them apart.
#pragma once

#include <cstdint>

#include <ZirvRuler/Int32.h>

namespace zirv {

/// The message's first parameter: the key flags of a mouse message (MK_...).
using WPARAM = std::uintptr_t;
/// The message's second parameter: two 16-bit words (MakeLParam).
using LPARAM = std::intptr_t;
/// What a handler answers; the ruler's handlers leave it 0.
using LRESULT = std::intptr_t;

/// The window was sized: the new client size in LParam.
inline constexpr Cardinal WM_SIZE = 0x0005;
/// Sent by a host to end a mouse gesture it cannot finish (its input failed or was taken away).
inline constexpr Cardinal WM_CANCELMODE = 0x001F;
/// A context menu is asked for, after a right click or by the menu key.
inline constexpr Cardinal WM_CONTEXTMENU = 0x007B;
/// The pointer moved: its client position in LParam, the buttons held in WParam.
inline constexpr Cardinal WM_MOUSEMOVE = 0x0200;
inline constexpr Cardinal WM_LBUTTONDOWN = 0x0201;    ///< the left button pressed
inline constexpr Cardinal WM_LBUTTONUP = 0x0202;      ///< the left button released
inline constexpr Cardinal WM_LBUTTONDBLCLK = 0x0203;  ///< the second press of a double click
inline constexpr Cardinal WM_RBUTTONDOWN = 0x0204;    ///< the right button pressed
inline constexpr Cardinal WM_RBUTTONUP = 0x0205;      ///< the right button released
inline constexpr Cardinal WM_RBUTTONDBLCLK = 0x0206;  ///< the right button's double click

inline constexpr WPARAM MK_LBUTTON = 0x0001;  ///< the left button is held
inline constexpr WPARAM MK_RBUTTON = 0x0002;  ///< the right button is held

/// A window message as TCustomControl::Dispatch receives it.
struct TMessage {
  Cardinal Msg = 0;    ///< the message number (WM_...)
  WPARAM WParam = 0;   ///< the first parameter
  LPARAM LParam = 0;   ///< the second parameter
  LRESULT Result = 0;  ///< the handler's answer
};

/// Two 16-bit words in LParam, low word first: the pointer position or the new client size.
constexpr LPARAM MakeLParam(Integer Low, Integer High) {
  return static_cast<LPARAM>((static_cast<Cardinal>(High & 0xFFFF) << 16) |
                             static_cast<Cardinal>(Low & 0xFFFF));
}

/// The two 16-bit words of LParam.
constexpr Cardinal LowWord(LPARAM L) {
  return static_cast<Cardinal>(L) & 0xFFFF;
}
/// \copydoc LowWord
constexpr Cardinal HighWord(LPARAM L) {
  return static_cast<Cardinal>(L >> 16) & 0xFFFF;
}

/// A mouse message: the pointer in client pixels, each a signed 16-bit value, so that a captured
/// pointer left of or above the control arrives negative.
struct TWMMouse {
  Cardinal Msg = 0;    ///< WM_MOUSEMOVE, WM_LBUTTONDOWN, ...
  WPARAM Keys = 0;     ///< the key flags: MK_LBUTTON, MK_RBUTTON, MK_FINEMOVE
  SmallInt XPos = 0;   ///< client pixels
  SmallInt YPos = 0;   ///< client pixels
  LRESULT Result = 0;  ///< the handler's answer

  /// The record of message \a M.
  static constexpr TWMMouse From(const TMessage& M) {
    return TWMMouse{M.Msg, M.WParam, static_cast<SmallInt>(LowWord(M.LParam)),
                    static_cast<SmallInt>(HighWord(M.LParam)), M.Result};
  }
};

/// A WM_SIZE message: the new client size.
struct TWMSize {
  Cardinal Msg = WM_SIZE;  ///< WM_SIZE
  WPARAM SizeType = 0;     ///< how the window was sized; 0: an ordinary resize
  Integer Width = 0;       ///< the new client width, pixels
  Integer Height = 0;      ///< the new client height, pixels
  LRESULT Result = 0;      ///< the handler's answer

  /// The record of message \a M.
  static constexpr TWMSize From(const TMessage& M) {
    return TWMSize{M.Msg, M.WParam, static_cast<Integer>(LowWord(M.LParam)),
                   static_cast<Integer>(HighWord(M.LParam)), M.Result};
  }
};

/// A mouse message \a Msg at the client point (\a X, \a Y) with the key flags \a Keys.
constexpr TMessage MouseMessage(Cardinal Msg, Integer X, Integer Y, WPARAM Keys = 0) {
  return TMessage{Msg, Keys, MakeLParam(X, Y), 0};
}
/// A WM_SIZE message for the client size \a Width x \a Height.
constexpr TMessage SizeMessage(Integer Width, Integer Height) {
  return TMessage{WM_SIZE, 0, MakeLParam(Width, Height), 0};
}

}  // namespace zirv
