// SPDX-License-Identifier: MIT
// The widget's private parts, for the library's own files: its host (the one part that holds the
// core) and its keyboard items.
#pragma once

#include <ZirvRuler/QZirvRuler.h>

namespace zirv::qt {

class QZirvRulerItems;

struct RulerParts {
  using Host = QZirvRuler::Host;
  static Host& host(const QZirvRuler& ruler) { return *ruler.d; }
  static QZirvRulerItems& items(QZirvRuler& ruler);
};

inline QZirvRulerItems& zirvRulerItems(QZirvRuler& ruler) {
  return RulerParts::items(ruler);
}

}  // namespace zirv::qt
