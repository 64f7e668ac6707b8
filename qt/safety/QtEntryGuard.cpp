// SPDX-License-Identifier: MIT
#include "QtEntryGuard.h"

#include <exception>

namespace zirv::qt {

Q_LOGGING_CATEGORY(lcZirvRuler, "zirv.ruler")

void reportCurrentException(const char* where) noexcept {
  try {
    try {
      throw;
    } catch (const std::exception& e) {
      qCWarning(lcZirvRuler, "%s: %s", where, e.what());
    } catch (...) {
      qCWarning(lcZirvRuler, "%s: unknown error", where);
    }
  } catch (...) {
    // The report itself failed (no memory for the message): nothing more can be said.
  }
}

}  // namespace zirv::qt
