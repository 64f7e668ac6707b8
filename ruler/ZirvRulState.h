// SPDX-License-Identifier: MIT
// Read access to the ruler's private state, for tests, benchmarks and the fuzzer: what a press
// hit, the marker rectangles and the strip as last painted.
#pragma once

#include <ZirvRuler/ZirvRul01.h>

namespace zirv {

struct TZirvRulerInspector {
  const TZirvRuler& R;

  Integer LeftOffset() const { return R.FLeftOffset; }
  Integer Scroll() const { return R.FScroll; }
  Integer RulerWidth() const { return R.FRulerWidth; }
  const TIndents& Indents() const { return R.FIndents; }
  bool DragFirst() const { return R.FDragFirst; }
  bool DragLeft() const { return R.FDragLeft; }
  bool DragRight() const { return R.FDragRight; }
  Integer DragTab() const { return R.FDragTab; }
  bool NewTab() const { return R.FNewTab; }
  bool TabRemoved() const { return R.FTabRemoved; }
  const TRect& RulerRect() const { return R.FRulerRect; }
  const TRect& FirstRect() const { return R.FFirstRect; }
  const TRect& LeftRect() const { return R.FLeftRect; }
  const TRect& RightRect() const { return R.FRightRect; }
  const TRect& TabRect() const { return R.FTabRect; }
};

}  // namespace zirv
