// Mouse editing: placeholder until the mouse subsystem lands.
#include "ZirvRul01.h"

namespace zirv {

void TZirvRuler::WMMouseDown(TWMMouse&) {}
void TZirvRuler::WMMouseMove(TWMMouse&) {}
void TZirvRuler::WMMouseUp(TWMMouse&) {}

}  // namespace zirv
