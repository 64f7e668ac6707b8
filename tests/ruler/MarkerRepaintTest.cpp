// SPDX-License-Identifier: MIT
// A drag of the left marker that moves either marker asks for a repaint: the left marker goes to
// the nearest column and the first-line marker to one division of its sum, so that at a coarse
// scale, in centimetres or with a zero point off the pixel grid, the first-line marker can change
// its column while the left one keeps its own.
#include <gtest/gtest.h>

#include <string>

#include <ZirvRuler/SysUtils.h>
#include "MouseFixture.h"

namespace zirv {
namespace {

struct SweepCase {
  std::string Name;
  Integer ClientWidth;
  TRLUnit Units;
  Integer TwipsPerPixel;
  Integer LeftOffset;  // twips
  Integer Scroll;      // twips
  TIndents Indents;    // stored form, twips
};

class LeftMarkerSweep : public MouseTest, public ::testing::WithParamInterface<SweepCase> {};

// The pointer walks the whole width and back; every move that changed a marker's rectangle
// asked for a repaint.
TEST_P(LeftMarkerSweep, EveryMoveThatMovesAMarkerRepaints) {
  const SweepCase& c = GetParam();
  host.SetClientWidth(c.ClientWidth);
  ruler.SetUseRichEdit(false);
  ruler.SetUnit(c.Units);
  ruler.SetTwPPix(c.TwipsPerPixel);
  ruler.SetLeftOffset(c.LeftOffset);
  ruler.SetScroll(c.Scroll);
  SetStoredIndents(c.Indents);
  const TRect left = ruler.LeftRect();
  host.MouseDown((left.Left + left.Right) / 2, 20);
  int unrepainted = 0;
  for (Integer i = 0; i <= 2 * c.ClientWidth; ++i) {
    const Integer x = i <= c.ClientWidth ? i : 2 * c.ClientWidth - i;
    const TRect first = ruler.FirstRect();
    const TRect before = ruler.LeftRect();
    host.ResetInvalidateCount();
    host.MouseMove(x, 20);
    const bool moved = !(ruler.FirstRect() == first) || !(ruler.LeftRect() == before);
    if (moved && host.InvalidateCount() == 0) ++unrepainted;
  }
  host.MouseUp(250, 20);
  EXPECT_EQ(unrepainted, 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Scales, LeftMarkerSweep, ::testing::Values(
    SweepCase{"InchesOnTheGrid", 500, rlInch, 15, 300, 0, {0, 0, 0}},
    SweepCase{"CentimetresAZeroPointOffTheGrid", 500, rlCm, 15, 307, 0, {1440, 0, 8}},
    SweepCase{"OnePixelAnInchScrolled", 500, rlCm, 1440, 0, 1440, {10580, -9640, -2800}},
    // Found by the storm: the first-line marker changes its column where the left one keeps its.
    SweepCase{"HalfAnInchAPixelInCentimetres", 360, rlCm, 720, 21938, 0, {13271, 4640, 1494}}),
    NameOf<SweepCase>);
// clang-format on

}  // namespace
}  // namespace zirv
