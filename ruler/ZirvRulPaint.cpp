// Painting: placeholder until the painting subsystem lands.
#include "ZirvRul01.h"

namespace zirv {

void TZirvRuler::Paint() {}
void TZirvRuler::DrawTab(Integer) {}

}  // namespace zirv
