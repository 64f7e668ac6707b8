// SPDX-License-Identifier: MIT
// A marker drag that changes what the next paint draws of the markers asks for a repaint. The left
// marker goes to the nearest column and the first-line marker to one division of its sum, and
// without a ruler width the paint places the right marker one division from the control's end
// while the drag puts it on the nearest column: at a coarse scale, in centimetres or with a zero
// point off the pixel grid, a marker can change its column while the one the drag moves keeps
// its own.
#include <gtest/gtest.h>

#include <string>

#include <ZirvRuler/SysUtils.h>
#include "MouseFixture.h"

namespace zirv {
namespace {

struct SweepCase {
  std::string Name;
  bool RightMarker;  // dragged instead of the left one
  Integer ClientWidth;
  TRLUnit Units;
  Integer TwipsPerPixel;
  Integer LeftOffset;  // twips
  Integer Scroll;      // twips
  Integer RulerWidth;  // twips, 0 for the whole control
  TIndents Indents;    // stored form, twips
};

class MarkerSweep : public MouseTest, public ::testing::WithParamInterface<SweepCase> {};

// The pointer walks the whole width and back; every move that changed a marker's rectangle or
// the columns the next paint draws a marker in asked for a repaint.
TEST_P(MarkerSweep, EveryMoveThatMovesAMarkerRepaints) {
  const SweepCase& c = GetParam();
  host.SetClientWidth(c.ClientWidth);
  ruler.SetUseRichEdit(false);
  ruler.SetUnit(c.Units);
  ruler.SetTwPPix(c.TwipsPerPixel);
  ruler.SetLeftOffset(c.LeftOffset);
  ruler.SetScroll(c.Scroll);
  ruler.SetRulerWidth(c.RulerWidth);
  int unrepainted = 0;
  // Up the width and back, then down and back, each from a press on the marker as it stood.
  for (const bool downFirst : {false, true}) {
    SetStoredIndents(c.Indents);
    const TRect pressed = c.RightMarker ? ruler.RightRect() : ruler.LeftRect();
    host.MouseDown((pressed.Left + pressed.Right) / 2, c.RightMarker ? 16 : 20);
    for (Integer i = 0; i <= 2 * c.ClientWidth; ++i) {
      const Integer up = i <= c.ClientWidth ? i : 2 * c.ClientWidth - i;
      const Integer x = downFirst ? c.ClientWidth - up : up;
      const TRect first = ruler.FirstRect();
      const TRect left = ruler.LeftRect();
      const TRect right = ruler.RightRect();
      const TZirvRuler::TMarkerColumns drawn = ruler.MarkerColumns();
      host.ResetInvalidateCount();
      host.MouseMove(x, 20);
      const bool moved = !(ruler.FirstRect() == first) || !(ruler.LeftRect() == left) ||
                         !(ruler.RightRect() == right) || !(ruler.MarkerColumns() == drawn);
      if (moved && host.InvalidateCount() == 0) ++unrepainted;
    }
    host.MouseUp(c.ClientWidth / 2, 20);
  }
  EXPECT_EQ(unrepainted, 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Scales, MarkerSweep, ::testing::Values(
    SweepCase{"InchesOnTheGrid", false, 500, rlInch, 15, 300, 0, 0, {0, 0, 0}},
    SweepCase{"CentimetresAZeroPointOffTheGrid", false, 500, rlCm, 15, 307, 0, 0, {1440, 0, 8}},
    SweepCase{"OnePixelAnInchScrolled", false, 500, rlCm, 1440, 0, 1440, 0,
              {10580, -9640, -2800}},
    SweepCase{"RightInchesOnTheGrid", true, 500, rlInch, 15, 300, 0, 0, {0, 0, 0}},
    SweepCase{"RightWithARulerWidth", true, 500, rlCm, 15, 307, -6, 6000, {0, 50, 38}},
    // Found by the storm: without a ruler width the right marker is drawn a column off the
    // nearest one.
    SweepCase{"RightWithoutARulerWidth", true, 78, rlCm, 15, 117, -6, 0, {0, 50, 38}},
    // Found by the storm: the first-line marker changes its column where the left one keeps its.
    SweepCase{"HalfAnInchAPixelInCentimetres", false, 360, rlCm, 720, 21938, 0, 0,
              {13271, 4640, 1494}}),
    NameOf<SweepCase>);
// clang-format on

}  // namespace
}  // namespace zirv
