// The ruler as assistive technology sees it, through QAccessible on the offscreen platform: the
// tree, each item's name, role, value and limits, the actions, and the events the ruler posts.
#include <gtest/gtest.h>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QSignalSpy>
#include <QTest>
#include <vector>

#include <ZirvRuler/QZirvRuler.h>

namespace {

using TabStop = QZirvRuler::TabStop;

struct Posted {
  QAccessible::Event type;
  int child;  // index among the ruler's children, -1 for the ruler itself
  QVariant value;
  friend bool operator==(const Posted&, const Posted&) = default;
};

void PrintTo(const Posted& p, std::ostream* os) {
  *os << "{event " << int(p.type) << ", child " << p.child << ", "
      << p.value.toString().toStdString() << "}";
}

std::vector<Posted> posted;

void record(QAccessibleEvent* event) {
  QAccessibleInterface* iface = event->accessibleInterface();
  if (!iface) return;
  int child = -1;
  if (QAccessibleInterface* parent = iface->parent();
      parent && parent->role() == QAccessible::Grouping)
    child = parent->indexOfChild(iface);
  QVariant value;
  if (event->type() == QAccessible::ValueChanged)
    value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
  posted.push_back({event->type(), child, value});
}

// QAccessible::setActive only tells the observers; events are sent while the platform's own
// accessibility is active, which on the offscreen platform nothing else switches on.
void setAccessibilityActive(bool active) {
  QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(active);
}

// Events of the ruler only, in the order posted.
std::vector<Posted> rulerEvents(QAccessible::Event type) {
  std::vector<Posted> out;
  for (const Posted& p : posted)
    if (p.type == type) out.push_back(p);
  return out;
}

// The ruler of the keyboard tests: 400 pixels, zero point at column 20, the text 5700 twips wide
// (3.958 inches), tab stops at 72 and 144 points.
class AccessibilityTest : public testing::Test {
 protected:
  AccessibilityTest() : ruler(new QZirvRuler(&window)) {
    QAccessible::installUpdateHandler(record);
    setAccessibilityActive(true);
    window.resize(600, 120);
    ruler->setGeometry(0, 40, 400, 26);
    ruler->setLeftOffset(20);
    ruler->setTabStops({{72, QZirvRuler::LeftTab}, {144, QZirvRuler::LeftTab}});
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    ruler->repaint();
    iface = QAccessible::queryAccessibleInterface(ruler);
    EXPECT_EQ(iface->childCount(), 5);  // the values are known from here on
    posted.clear();
  }
  ~AccessibilityTest() override {
    setAccessibilityActive(false);
    QAccessible::installUpdateHandler(nullptr);
  }

  QAccessibleValueInterface* value(int child) { return iface->child(child)->valueInterface(); }
  QAccessibleActionInterface* actions(int child) { return iface->child(child)->actionInterface(); }

  QWidget window;
  QZirvRuler* ruler;  // owned by the window
  QAccessibleInterface* iface = nullptr;
};

TEST_F(AccessibilityTest, TheRulerIsANamedGroupWithOneChildPerItem) {
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->role(), QAccessible::Grouping);
  EXPECT_EQ(iface->text(QAccessible::Name), "Ruler");
  ruler->setAccessibleName("Paragraph ruler");
  EXPECT_EQ(iface->text(QAccessible::Name), "Paragraph ruler");
  ruler->setTabStops({{36}, {72}, {108}});
  EXPECT_EQ(iface->childCount(), 6);
  ruler->clearTabs();
  EXPECT_EQ(iface->childCount(), 3);
  EXPECT_EQ(iface->child(3), nullptr);
  EXPECT_EQ(iface->child(2)->parent(), iface);
  EXPECT_EQ(iface->indexOfChild(iface->child(2)), 2);
}

struct ItemCase {
  int child;
  const char* name;
  const char* valueText;
  double current, minimum, maximum;
  bool deletable;
};

TEST_F(AccessibilityTest, EachItemIsASpinBoxWithItsNameValueAndLimitsInInches) {
  const ItemCase cases[] = {
      {0, "First-line indent", "0.00 inches", 0.0, 0.0, 3.875, false},  // 5580 twips
      {1, "Left indent", "0.00 inches", 0.0, 0.0, 3.875, false},
      {2, "Right indent", "3.96 inches", 5700 / 1440.0, 0.125, 5700 / 1440.0, false},
      {3, "Left tab stop 1", "1.00 inches", 1.0, 0.125, 3.875, true},
      {4, "Left tab stop 2", "2.00 inches", 2.0, 0.125, 3.875, true},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.name);
    QAccessibleInterface* item = iface->child(c.child);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->role(), QAccessible::SpinBox);
    EXPECT_EQ(item->text(QAccessible::Name), c.name);
    EXPECT_EQ(item->text(QAccessible::Value), c.valueText);
    EXPECT_DOUBLE_EQ(value(c.child)->currentValue().toDouble(), c.current);
    EXPECT_DOUBLE_EQ(value(c.child)->minimumValue().toDouble(), c.minimum);
    EXPECT_DOUBLE_EQ(value(c.child)->maximumValue().toDouble(), c.maximum);
    EXPECT_DOUBLE_EQ(value(c.child)->minimumStepSize().toDouble(), 0.125);
    EXPECT_EQ(actions(c.child)->actionNames().contains("Delete"), c.deletable);
    EXPECT_TRUE(
        actions(c.child)->actionNames().contains(QAccessibleActionInterface::increaseAction()));
  }
  // The tab stop at 72 points: stem column 116, hit rectangle 114 to 119, rows 11 to 15.
  EXPECT_EQ(iface->child(3)->rect(), QRect(ruler->mapToGlobal(QPoint(114, 11)), QSize(6, 5)));
  ruler->setUnits(QZirvRuler::Centimetres);
  EXPECT_EQ(iface->child(3)->text(QAccessible::Value), "2.54 centimetres");
  EXPECT_DOUBLE_EQ(value(3)->minimumStepSize().toDouble(), 0.25);
}

TEST_F(AccessibilityTest, ActionsChangeTheRulerAsTheKeysDo) {
  QSignalSpy indentsSpy(ruler, &QZirvRuler::indentsChanged);
  QSignalSpy tabsSpy(ruler, &QZirvRuler::tabsChanged);
  actions(3)->doAction(QAccessibleActionInterface::increaseAction());
  EXPECT_EQ(ruler->tabStops(), (QList<TabStop>{{81}, {144}}));
  actions(0)->doAction(QAccessibleActionInterface::decreaseAction());  // at its limit
  actions(1)->doAction(QAccessibleActionInterface::increaseAction());
  EXPECT_EQ(ruler->indents(), (QZirvRuler::Indents{0, 0, 9}));
  actions(4)->doAction("Delete");
  EXPECT_EQ(ruler->tabStops(), (QList<TabStop>{{81}}));
  value(3)->setCurrentValue(1.5);
  EXPECT_EQ(ruler->tabStops(), (QList<TabStop>{{108}}));
  EXPECT_EQ(indentsSpy.count(), 1);
  EXPECT_EQ(tabsSpy.count(), 3);
  EXPECT_EQ(iface->childCount(), 4);
}

TEST_F(AccessibilityTest, ValueChangesOfKeysMouseAndHostArePosted) {
  ruler->setFocus(Qt::TabFocusReason);
  QTest::keyClick(ruler, Qt::Key_Right);  // the first-line marker, one step
  EXPECT_EQ(rulerEvents(QAccessible::ValueChanged),
            (std::vector<Posted>{{QAccessible::ValueChanged, 0, 0.125}}));
  posted.clear();
  QTest::mousePress(ruler, Qt::LeftButton, {}, QPoint(212, 12));  // the tab at 144 points
  QTest::mouseMove(ruler, QPoint(224, 12));
  QTest::mouseRelease(ruler, Qt::LeftButton, {}, QPoint(224, 12));
  EXPECT_EQ(rulerEvents(QAccessible::ValueChanged),
            (std::vector<Posted>{{QAccessible::ValueChanged, 4, 2.125}}));
  posted.clear();
  ruler->setIndents({0, 36, 0});  // the host
  EXPECT_EQ(rulerEvents(QAccessible::ValueChanged),
            (std::vector<Posted>{{QAccessible::ValueChanged, 0, 0.0},
                                 {QAccessible::ValueChanged, 2, (5700 - 720) / 1440.0}}));
}

TEST_F(AccessibilityTest, AddedAndRemovedTabsChangeTheStructure) {
  ruler->setFocus(Qt::TabFocusReason);
  QTest::keyClick(ruler, Qt::Key_Insert);  // a tab one step right of the first line
  EXPECT_EQ(rulerEvents(QAccessible::ObjectReorder).size(), 1u);
  EXPECT_EQ(iface->childCount(), 6);
  posted.clear();
  QTest::keyClick(ruler, Qt::Key_Delete);
  EXPECT_EQ(rulerEvents(QAccessible::ObjectReorder).size(), 1u);
  EXPECT_EQ(iface->childCount(), 5);
}

TEST_F(AccessibilityTest, TheCurrentItemHasTheFocus) {
  ruler->setFocus(Qt::TabFocusReason);
  posted.clear();
  QTest::keyClick(ruler, Qt::Key_Down);
  EXPECT_EQ(rulerEvents(QAccessible::Focus), (std::vector<Posted>{{QAccessible::Focus, 1, {}}}));
  EXPECT_EQ(iface->focusChild(), iface->child(1));
  EXPECT_TRUE(iface->child(1)->state().focused);
  EXPECT_FALSE(iface->child(0)->state().focused);
  actions(4)->doAction(QAccessibleActionInterface::setFocusAction());
  EXPECT_EQ(ruler->currentItem(), 4);
}

}  // namespace
