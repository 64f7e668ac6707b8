// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RulerFixture.h"

namespace zirv {
namespace {

// Drives the ruler through its host window and checks the behaviour it shares with any control:
// sizing, mouse events, the popup menu and ownership. The fixture tests send window messages or
// call setters, then compare the window rectangle, the recorded events or the invalidate count.
// That count accumulates, so it is reset after setup and before the step being measured. The
// ownership test builds its own rulers on the heap instead.
class ShellTest : public RulerTest {};

TEST_F(ShellTest, AResizeKeepsTheHeightAtTwentySixInPlaceAndRepaints) {
  host.MoveWindow(10, 20, 300, 26, true);
  host.ResetInvalidateCount();
  ruler.SetHeight(40);
  EXPECT_EQ(host.WindowRect(), Rect(10, 20, 310, 46));
  EXPECT_EQ(ruler.Left(), 10);
  EXPECT_EQ(ruler.Top(), 20);
  EXPECT_EQ(ruler.Width(), 300);
  EXPECT_EQ(ruler.Height(), 26);
  EXPECT_EQ(host.InvalidateCount(),
            2);  // one per WM_SIZE: the one asking for 40, the one holding 26

  // Width follows the request while height is held: 10 + 640 gives right edge 650, and 20 + 26
  // keeps the bottom at 46.
  host.Resize(640, 120);  // a layout stretching the control
  EXPECT_EQ(host.WindowRect(), Rect(10, 20, 650, 46));
  EXPECT_EQ(ruler.ClientWidth(), 640);
}

TEST_F(ShellTest, ALeftButtonGestureNeverReachesTheBaseControlsMouseHandling) {
  std::vector<std::string> seen;
  ruler.OnMouseDown = [&](TObject&, TMouseButton b, Integer, Integer) {
    seen.push_back(b == mbLeft ? "left down" : "right down");
  };
  ruler.OnMouseUp = [&](TObject&, TMouseButton b, Integer, Integer) {
    seen.push_back(b == mbLeft ? "left up" : "right up");
  };
  ruler.OnMouseMove = [&](TObject&, Integer, Integer) { seen.push_back("move"); };
  ruler.OnDblClick = [&](TObject&) { seen.push_back("double click"); };

  host.MouseDown(30, 20);
  host.MouseMove(40, 20);
  host.MouseUp(40, 20);
  EXPECT_TRUE(seen.empty());

  // The same handlers do fire for the right button, which shows the empty list above is not due to
  // unconnected events. The double-click message adds no "left down" entry.
  host.RightClick(30, 20);
  host.Send(MouseMessage(WM_LBUTTONDBLCLK, 30, 20));
  EXPECT_EQ(seen, (std::vector<std::string>{"right down", "right up", "double click"}));
}

class RecordingMenu final : public TPopupMenu {
 public:
  using TPopupMenu::TPopupMenu;
  void Popup(TCustomControl& Control, Integer X, Integer Y) override {
    shownOn = &Control;
    at = Point(X, Y);
  }
  // Stays null until Popup runs, so comparing it with the ruler also proves the menu was opened.
  TCustomControl* shownOn = nullptr;
  TPoint at;
};

TEST_F(ShellTest, ARightClickOpensThePopupMenuAndChangesNothing) {
  RecordingMenu menu(nullptr);
  ruler.SetPopupMenu(&menu);
  ruler.SetIndents({18, 36, 36});
  host.ResetInvalidateCount();
  host.RightClick(52, 4);  // on the first-line marker
  EXPECT_EQ(menu.shownOn, &ruler);
  EXPECT_EQ(menu.at, Point(52, 4));
  EXPECT_EQ(ruler.GetIndents(), (TIndents{18, 36, 36}));
  EXPECT_FALSE(State().DragFirst());
  EXPECT_FALSE(host.Captured());
  EXPECT_EQ(host.InvalidateCount(), 0);
}

TEST(ShellOwnership, AnOwnerDestroysTheRulerAndItsTabListOnce) {
  // Under the sanitizer build a second free, or none, fails this test.
  auto form = std::make_unique<TComponent>(nullptr);
  auto* ruler = new TZirvRuler(form.get());
  ruler->SetTabPos(0, 36);
  EXPECT_EQ(form->ComponentCount(), 1);
  // Destroys the ruler through its owner, so the raw pointer dangles from here on.
  form.reset();

  auto form2 = std::make_unique<TComponent>(nullptr);
  // The count must drop to 0, or form2 would delete the ruler again when it goes out of scope.
  delete new TZirvRuler(form2.get());  // a ruler destroyed first leaves its owner
  EXPECT_EQ(form2->ComponentCount(), 0);
}

}  // namespace
}  // namespace zirv
