// SPDX-License-Identifier: MIT
#include <ZirvRuler/QZirvRulerCore.h>

#include "QZirvRulerHost.h"

namespace zirv {

// The reference points into the widget's host, so don't keep it longer than the widget lives.
TZirvRuler& rulerCore(QZirvRuler& ruler) {
  return zirv::qt::RulerParts::host(ruler).ruler;
}

const TZirvRuler& rulerCore(const QZirvRuler& ruler) {
  return zirv::qt::RulerParts::host(ruler).ruler;
}

}  // namespace zirv
