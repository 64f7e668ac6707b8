#include <gtest/gtest.h>

#include "RulerFixture.h"

namespace zirv {
namespace {

TEST(RulerModel, ANewRulerHasTheInitialState) {
  TZirvRuler ruler(nullptr);
  const TZirvRulerInspector s{ruler};
  EXPECT_EQ(ruler.Width(), 64);
  EXPECT_EQ(ruler.Height(), 26);
  EXPECT_TRUE(ruler.ControlStyle() & csFixedHeight);
  EXPECT_EQ(ruler.GetLeftOffset(), 0);  // 4 twips div 15
  EXPECT_EQ(s.LeftOffset(), 4);
  EXPECT_EQ(ruler.GetRulerWidth(), 0);
  EXPECT_EQ(ruler.GetIndents(), (TIndents{0, 0, 0}));
  EXPECT_EQ(ruler.GetScroll(), 0);
  EXPECT_EQ(ruler.TwipsPerPixel(), 15);
  EXPECT_EQ(ruler.DefTabPos(), 720);
  EXPECT_EQ(ruler.Units(), rlInch);
  EXPECT_TRUE(ruler.UseRichEdit());
  EXPECT_FALSE(ruler.EnableTabStyles());
  EXPECT_EQ(ruler.GetTabCount(), 0);
  EXPECT_FALSE(ruler.GetTabList().Sorted());
  EXPECT_EQ(s.DragTab(), -1);
  EXPECT_FALSE(s.DragFirst() || s.DragLeft() || s.DragRight() || s.NewTab() || s.TabRemoved());
  EXPECT_EQ(s.RulerRect(), TRect{});
  EXPECT_EQ(s.TabRect(), TRect{});
  // The right marker stands 400 pixels right of the zero point until the first rebuild.
  EXPECT_EQ(s.FirstRect(), Rect(-4, 2, 4, 7));
  EXPECT_EQ(s.LeftRect(), Rect(-4, 14, 4, 25));
  EXPECT_EQ(s.RightRect(), Rect(396, 14, 404, 19));
}

}  // namespace
}  // namespace zirv
