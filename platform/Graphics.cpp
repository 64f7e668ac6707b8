// SPDX-License-Identifier: MIT
#include <ZirvRuler/Graphics.h>

namespace zirv {

void TCanvas::FillRects(std::span<const TRect> Rects) {
  for (const TRect& r : Rects)
    FillRect(r);
}

bool TCanvas::BeginLayer(std::span<const std::int64_t> /*Key*/) {
  return false;
}

bool TCanvas::BeginSprite(Integer /*Id*/, const TRect& /*Bounds*/) {
  return false;
}

}  // namespace zirv
