// SPDX-License-Identifier: MIT
// A canvas that draws nothing: for driving a control's paint for its side effects alone (the
// places a paint records), in tests and benchmarks. Every character is 5 pixels wide, as the
// ruler's digits are on screen.
#pragma once

#include <ZirvRuler/Graphics.h>

namespace zirv {

class TNullCanvas final : public TCanvas {
 public:
  void FillRect(const TRect&) override {}
  void MoveTo(Integer, Integer) override {}
  void LineTo(Integer, Integer) override {}
  void Polygon(std::span<const TPoint>) override {}
  void TextOut(Integer, Integer, std::string_view) override {}
  Integer TextWidth(std::string_view Text) override {
    return 5 * static_cast<Integer>(Text.size());
  }
};

}  // namespace zirv
