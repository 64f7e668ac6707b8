/// \file
/// \brief Window messages as the control receives them, and the records that take them apart.
#pragma once

#include <cstdint>

#include <ZirvRuler/Int32.h>

namespace zirv {

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

inline constexpr Cardinal WM_SIZE = 0x0005;
/// Sent by a host to end a mouse gesture it cannot finish (its input failed or was taken away).
inline constexpr Cardinal WM_CANCELMODE = 0x001F;
inline constexpr Cardinal WM_CONTEXTMENU = 0x007B;
inline constexpr Cardinal WM_MOUSEMOVE = 0x0200;
inline constexpr Cardinal WM_LBUTTONDOWN = 0x0201;
inline constexpr Cardinal WM_LBUTTONUP = 0x0202;
inline constexpr Cardinal WM_LBUTTONDBLCLK = 0x0203;
inline constexpr Cardinal WM_RBUTTONDOWN = 0x0204;
inline constexpr Cardinal WM_RBUTTONUP = 0x0205;
inline constexpr Cardinal WM_RBUTTONDBLCLK = 0x0206;

inline constexpr WPARAM MK_LBUTTON = 0x0001;
inline constexpr WPARAM MK_RBUTTON = 0x0002;

struct TMessage {
  Cardinal Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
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
constexpr Cardinal HighWord(LPARAM L) {
  return static_cast<Cardinal>(L >> 16) & 0xFFFF;
}

/// A mouse message: the pointer in client pixels, each a signed 16-bit value, so that a captured
/// pointer left of or above the control arrives negative.
struct TWMMouse {
  Cardinal Msg = 0;
  WPARAM Keys = 0;
  SmallInt XPos = 0;
  SmallInt YPos = 0;
  LRESULT Result = 0;

  static constexpr TWMMouse From(const TMessage& M) {
    return TWMMouse{M.Msg, M.WParam, static_cast<SmallInt>(LowWord(M.LParam)),
                    static_cast<SmallInt>(HighWord(M.LParam)), M.Result};
  }
};

struct TWMSize {
  Cardinal Msg = WM_SIZE;
  WPARAM SizeType = 0;
  Integer Width = 0;
  Integer Height = 0;
  LRESULT Result = 0;

  static constexpr TWMSize From(const TMessage& M) {
    return TWMSize{M.Msg, M.WParam, static_cast<Integer>(LowWord(M.LParam)),
                   static_cast<Integer>(HighWord(M.LParam)), M.Result};
  }
};

constexpr TMessage MouseMessage(Cardinal Msg, Integer X, Integer Y, WPARAM Keys = 0) {
  return TMessage{Msg, Keys, MakeLParam(X, Y), 0};
}
constexpr TMessage SizeMessage(Integer Width, Integer Height) {
  return TMessage{WM_SIZE, 0, MakeLParam(Width, Height), 0};
}

}  // namespace zirv
