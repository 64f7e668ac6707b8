// SPDX-License-Identifier: MIT
// What the widget owes the screen and its parent beyond the gestures: a repaint whenever what it
// draws changes without the core asking for one, and the context-menu event left to the parent
// when it shows no menu.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <functional>
#include <memory>

#include <ZirvRuler/QZirvRuler.h>

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

// A shown ruler with every pending paint done, so that a paint after the change is its own.
class RepaintTest : public testing::Test {
 protected:
  RepaintTest() {
    ruler.resize(400, 26);
    ruler.setTabStops({{72, QZirvRuler::RightTab}});
    ruler.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&ruler));
    QApplication::processEvents();
    paints = std::make_unique<PaintCounter>(ruler);
  }

  // A paint arrives within a second; the widget needs no other nudge.
  bool repainted() {
    return QTest::qWaitFor([this] { return paints->count > 0; }, 1000);
  }

  QZirvRuler ruler;
  std::unique_ptr<PaintCounter> paints;
};

// The core writes the flag and paints nothing; the tab stop's glyph changes shape.
TEST_F(RepaintTest, SwitchingTabStylesRepaints) {
  ruler.setEnableTabStyles(true);
  EXPECT_TRUE(repainted());
}

TEST_F(RepaintTest, APaletteChangeRepaintsInTheNewColours) {
  QPalette palette = ruler.palette();
  palette.setColor(QPalette::Base, QColor(0x20, 0x40, 0x60));
  ruler.setPalette(palette);
  EXPECT_TRUE(repainted());
}

TEST_F(RepaintTest, AStyleChangeRepaints) {
  std::unique_ptr<QStyle> style(QStyleFactory::create("Fusion"));
  ASSERT_NE(style, nullptr);
  ruler.setStyle(style.get());
  EXPECT_TRUE(repainted());
  ruler.setStyle(nullptr);
}

// A parent that records the context-menu events its children leave to it.
class MenuParent : public QWidget {
 public:
  int menus = 0;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override {
    ++menus;
    event->accept();
  }
};

TEST(WidgetContextMenu, WithoutAPopupMenuTheEventGoesOnToTheParent) {
  MenuParent parent;
  auto* ruler = new QZirvRuler(&parent);
  parent.resize(400, 60);
  ruler->setGeometry(0, 0, 400, 26);
  parent.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
  QTest::mouseClick(ruler, Qt::RightButton, {}, QPoint(200, 13));
  EXPECT_EQ(parent.menus, 1);
}

}  // namespace
