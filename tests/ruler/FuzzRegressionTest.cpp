// SPDX-License-Identifier: MIT
// Faults the fuzzer (fuzz/) found, each as the smallest gesture that shows it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "RulerFixture.h"

namespace zirv {
namespace {

// A host that keeps its paragraph in step with the ruler re-reads the tab stops when told.
class FuzzRegression : public RulerTest {
 protected:
  FuzzRegression() {
    ruler.SetOnTabsChange([this](TObject&) { ++tabEvents; });
  }

  int tabEvents = 0;
};

// Two entries at one position are possible without any host garbage: TabPos written twice in a
// new ruler's list (insertion order) keeps both. A marker gesture's release acts on the first
// entry and deletes the other one as a duplicate; the host must hear of that deletion as of every
// other one, also when no tab lay within the indent.
struct TMarkerPress {
  const char* Marker;
  TPoint At;  // on the marker's rectangle as a new ruler places it, off the strip
};

void PrintTo(const TMarkerPress& Press, std::ostream* Out) {
  *Out << Press.Marker << " marker at (" << Press.At.X << ", " << Press.At.Y << ")";
}

class DuplicateDeletedByMarkerRelease : public FuzzRegression,
                                        public ::testing::WithParamInterface<TMarkerPress> {};

TEST_P(DuplicateDeletedByMarkerRelease, FiresOnTabsChange) {
  ruler.SetUseRichEdit(false);
  ruler.SetTabPos(0, 720);
  ruler.SetTabPos(1, 720);
  ASSERT_EQ(ruler.GetTabCount(), 2);

  const TPoint p = GetParam().At;
  host.MouseDown(p.X, p.Y);
  host.MouseUp(p.X, p.Y);

  EXPECT_EQ(ruler.GetTabCount(), 1);
  EXPECT_EQ(ruler.GetTabPos(0), 720);
  EXPECT_EQ(tabEvents, 1);
}

INSTANTIATE_TEST_SUITE_P(Markers, DuplicateDeletedByMarkerRelease,
                         ::testing::Values(TMarkerPress{"FirstLine", Point(0, 3)},
                                           TMarkerPress{"Left", Point(0, 20)},
                                           TMarkerPress{"Right", Point(399, 17)}),
                         [](const auto& Info) { return std::string(Info.param.Marker); });

}  // namespace
}  // namespace zirv
