// SPDX-License-Identifier: MIT
#include <ZirvRuler/QZirvRulerCore.h>

#include "QZirvRulerHost.h"

namespace zirv {

TZirvRuler& rulerCore(QZirvRuler& ruler) {
  return zirvRulerHost(ruler).ruler;
}

const TZirvRuler& rulerCore(const QZirvRuler& ruler) {
  return zirvRulerHost(ruler).ruler;
}

}  // namespace zirv
