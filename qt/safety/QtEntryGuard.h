// SPDX-License-Identifier: MIT
// The guard around every place where Qt calls into this library.
//
// Qt's event loop is not exception-safe: an exception that leaves an event handler, a slot or an
// event filter ends the program or leaves Qt's own state half updated. The core raises on input
// only a host can give it (a tab entry made unreadable through the list), and any Qt call may
// raise std::bad_alloc. So every entry point of the Qt layer (events of a widget, slots connected
// to Qt's signals, event filters, accessibility and other callbacks Qt makes) runs its body
// through guarded():
//
//   void QZirvRuler::paintEvent(QPaintEvent*) {
//     zirv::qt::guarded("paint", [&] { d->paint(); });
//   }
//
// Whatever the body throws (std::exception or anything else) is caught, reported once with
// qCWarning in the category "zirv.ruler", and the guard returns normally. Give a recovery as a
// third argument to put the widget back into a consistent state after an error (end the mouse
// gesture, show a fallback); it runs after the report, and an error inside it is swallowed rather
// than reported a second time. For a body that returns a value, guarded() returns it as a
// std::optional, empty after an error; for a void body it returns whether the body completed.
//
// The core's own state is consistent after its errors (it ends a release before rethrowing); the
// recovery is for what the Qt layer keeps around it.
#pragma once

#include <QLoggingCategory>
#include <optional>
#include <type_traits>
#include <utility>

namespace zirv::qt {

Q_DECLARE_LOGGING_CATEGORY(lcZirvRuler)

// Reports the exception being handled; only to be called inside a catch block. Never throws.
void reportCurrentException(const char* where) noexcept;

struct NoRecovery {
  void operator()() const noexcept {}
};

template <typename Body, typename Recovery = NoRecovery>
auto guarded(const char* where, Body&& body, Recovery&& recover = {}) noexcept {
  using Result = std::invoke_result_t<Body&>;
  constexpr bool isVoid = std::is_void_v<Result>;
  try {
    if constexpr (isVoid) {
      body();
      return true;
    } else {
      return std::optional<Result>(body());
    }
  } catch (...) {
    reportCurrentException(where);
  }
  try {
    recover();
  } catch (...) {
    // Already reported above; a second message for the same event would only be noise.
  }
  if constexpr (isVoid)
    return false;
  else
    return std::optional<Result>();
}

}  // namespace zirv::qt
