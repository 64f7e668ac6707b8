// SPDX-License-Identifier: MIT
// The ruler as assistive technology sees it, through QAccessible on the offscreen platform: the
// tree, each item's name, role, value and limits, the actions, and the events the ruler posts.
#include <gtest/gtest.h>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QLineEdit>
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
// The interface and the name of each event, beside posted.
std::vector<std::pair<QAccessibleInterface*, QString>> sources;

void record(QAccessibleEvent* event) {
  QAccessibleInterface* iface = event->accessibleInterface();
  if (!iface) return;
  sources.emplace_back(iface, iface->text(QAccessible::Name));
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

// The tab stops' children are made anew: each that went is destroyed, each there is now created
// (a reorder event never reaches an AT-SPI client: libatspi rejects the signal Qt 6.4 sends).
TEST_F(AccessibilityTest, AddedAndRemovedTabsChangeTheStructure) {
  ruler->setFocus(Qt::TabFocusReason);
  QTest::keyClick(ruler, Qt::Key_Insert);  // a tab one step right of the first line
  EXPECT_EQ(rulerEvents(QAccessible::ObjectReorder).size(), 0u);
  EXPECT_EQ(rulerEvents(QAccessible::ObjectDestroyed),
            (std::vector<Posted>{{QAccessible::ObjectDestroyed, 4, {}},
                                 {QAccessible::ObjectDestroyed, 3, {}}}));
  EXPECT_EQ(rulerEvents(QAccessible::ObjectCreated),
            (std::vector<Posted>{{QAccessible::ObjectCreated, 3, {}},
                                 {QAccessible::ObjectCreated, 4, {}},
                                 {QAccessible::ObjectCreated, 5, {}}}));
  EXPECT_EQ(iface->childCount(), 6);
  posted.clear();
  QTest::keyClick(ruler, Qt::Key_Delete);
  EXPECT_EQ(rulerEvents(QAccessible::ObjectReorder).size(), 0u);
  EXPECT_EQ(rulerEvents(QAccessible::ObjectDestroyed),
            (std::vector<Posted>{{QAccessible::ObjectDestroyed, 5, {}},
                                 {QAccessible::ObjectDestroyed, 4, {}},
                                 {QAccessible::ObjectDestroyed, 3, {}}}));
  EXPECT_EQ(rulerEvents(QAccessible::ObjectCreated),
            (std::vector<Posted>{{QAccessible::ObjectCreated, 3, {}},
                                 {QAccessible::ObjectCreated, 4, {}}}));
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

// ---- What a screen reader is told
// ----------------------------------------------------------------

// The focus events for the ruler's own interface and for its items, from the first posted on.
struct FocusLog {
  int itemEvents = 0;
  int lastItem = -2;  // the child the last item event named
  bool groupAfterItem = false;
};

FocusLog focusLog(QAccessibleInterface* group) {
  FocusLog log;
  for (std::size_t i = 0; i < posted.size(); ++i) {
    if (posted[i].type != QAccessible::Focus) continue;
    if (sources[i].first == group) {
      log.groupAfterItem = log.itemEvents > 0;
    } else if (posted[i].child >= 0) {
      ++log.itemEvents;
      log.lastItem = posted[i].child;
    }
  }
  return log;
}

enum class Entry { ShiftTab, Shortcut, WindowActivation, MousePress };

struct EntryCase {
  Entry route;
  int current;  // the item that has the focus after it
};

// Every way in posts one focus event, for the current item, and none for the group after it
// (Qt's own event for the widget comes first), so that the screen reader's focus ends on the item.
TEST_F(AccessibilityTest, EnteringTheRulerFocusesTheCurrentItemOnce) {
  const EntryCase cases[] = {
      {Entry::ShiftTab, 4},          // the last item
      {Entry::Shortcut, 1},          // as it was
      {Entry::WindowActivation, 1},  // as it was
      {Entry::MousePress, 3},        // the tab stop at 72 points
  };
  auto* edit = new QLineEdit(&window);  // after the ruler in the focus chain
  edit->setGeometry(0, 80, 200, 24);
  edit->show();
  QWidget other;
  other.resize(100, 100);
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(int(c.route));
    ruler->setCurrentItem(1);
    edit->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    posted.clear();
    sources.clear();
    switch (c.route) {
      case Entry::ShiftTab:
        QTest::keyClick(edit, Qt::Key_Tab, Qt::ShiftModifier);
        break;
      case Entry::Shortcut:
        ruler->setFocus(Qt::ShortcutFocusReason);
        break;
      case Entry::WindowActivation:
        ruler->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        posted.clear();
        sources.clear();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        break;
      case Entry::MousePress:
        QTest::mouseClick(ruler, Qt::LeftButton, {}, QPoint(116, 12));
        break;
    }
    for (int i = 0; i < 3; ++i)
      QCoreApplication::processEvents();
    ASSERT_TRUE(ruler->hasFocus());
    const FocusLog log = focusLog(iface);
    EXPECT_EQ(log.itemEvents, 1);
    EXPECT_EQ(log.lastItem, c.current);
    EXPECT_FALSE(log.groupAfterItem);
    EXPECT_EQ(iface->focusChild(), iface->child(c.current));
  }
}

struct SpokenCase {
  QZirvRuler::Units units;
  int points;  // of the tab stop
  const char* spoken;
};

// The value as the readout gives it (two decimals), without trailing zeros, with its unit: the
// text a screen reader speaks for the item, on focus and at every change.
TEST_F(AccessibilityTest, ItemsSpeakTheirValueWithItsUnit) {
  const SpokenCase cases[] = {
      {QZirvRuler::Inches, 99, "1.38 inches"},  // 1.375
      {QZirvRuler::Inches, 36, "0.5 inch"},     {QZirvRuler::Inches, 72, "1 inch"},
      {QZirvRuler::Inches, 108, "1.5 inches"},  {QZirvRuler::Centimetres, 92, "3.25 cm"},
      {QZirvRuler::Centimetres, 36, "1.27 cm"}, {QZirvRuler::Centimetres, 0 + 170, "6 cm"},
  };
  for (const SpokenCase& c : cases) {
    SCOPED_TRACE(c.spoken);
    ruler->setUnits(c.units);
    ruler->setTabStops({{c.points, QZirvRuler::LeftTab}});
    QAccessibleInterface* item = iface->child(3);
    ASSERT_NE(item, nullptr);
    QAccessibleTextInterface* text = item->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), c.spoken);
    EXPECT_EQ(text->text(0, -1), c.spoken);
    EXPECT_TRUE(item->state().readOnly);
  }
  ruler->setUnits(QZirvRuler::Inches);
  EXPECT_EQ(iface->child(0)->textInterface()->text(0, -1), "0 inches");
}

// Space changes a tab stop's style and with it its name: the item is given anew, with the focus,
// so that the new name is spoken; the old interface stays, invalid.
TEST_F(AccessibilityTest, AStyleChangeGivesTheItemAnewWithTheFocus) {
  ruler->setEnableTabStyles(true);
  ruler->setFocus(Qt::TabFocusReason);
  ruler->setCurrentItem(3);
  QCoreApplication::processEvents();
  QAccessibleInterface* before = iface->child(3);
  const QAccessible::Id id = QAccessible::uniqueId(before);
  posted.clear();
  sources.clear();
  QTest::keyClick(ruler, Qt::Key_Space);
  QAccessibleInterface* after = iface->child(3);
  ASSERT_NE(after, before);
  EXPECT_EQ(after->text(QAccessible::Name), "Right tab stop 1");
  EXPECT_EQ(rulerEvents(QAccessible::Focus), (std::vector<Posted>{{QAccessible::Focus, 3, {}}}));
  ASSERT_EQ(QAccessible::accessibleInterface(id), before);
  EXPECT_FALSE(before->isValid());
  EXPECT_TRUE(before->state().invalid);
  EXPECT_EQ(before->text(QAccessible::Name), "");
}

// Delete says what went, then the focus goes to the item that is current now.
TEST_F(AccessibilityTest, ARemovedTabIsAnnouncedThenTheNewCurrentItemFocused) {
  ruler->setFocus(Qt::TabFocusReason);
  ruler->setCurrentItem(3);
  QCoreApplication::processEvents();
  posted.clear();
  sources.clear();
  QTest::keyClick(ruler, Qt::Key_Delete);
  std::vector<std::pair<QAccessible::Event, QString>> said;
  for (std::size_t i = 0; i < posted.size(); ++i)
    if (posted[i].type == QAccessible::ObjectShow || posted[i].type == QAccessible::Focus)
      said.emplace_back(posted[i].type, sources[i].second);
  EXPECT_EQ(said, (std::vector<std::pair<QAccessible::Event, QString>>{
                      {QAccessible::ObjectShow, "Left tab stop 1 at 1 inch removed"},
                      {QAccessible::Focus, "Left tab stop 1"}}));
  EXPECT_EQ(iface->child(3)->textInterface()->text(0, -1), "2 inches");
}

struct LifetimeCase {
  int caller;
  double value;
  int childrenAfter;
};

// A value set through an item can remove tab stops, the caller's own item among them. Every
// interface a client held before stays registered and answers as an invalid object once its
// item went; none is freed under the caller.
TEST_F(AccessibilityTest, InterfacesOfItemsThatWentStayCallableAndInvalid) {
  const LifetimeCase cases[] = {
      {2, 0.5, 3},  // the right indent over both tab stops
      {1, 2.5, 3},  // the left indent over both
      {4, 1.0, 4},  // the second tab stop onto the first: the caller goes
  };
  for (const LifetimeCase& c : cases) {
    SCOPED_TRACE(c.caller);
    ruler->setIndents({0, 0, 0});
    ruler->setTabStops({{72, QZirvRuler::LeftTab}, {144, QZirvRuler::LeftTab}});
    std::vector<QAccessible::Id> held;
    for (int i = 0; i < iface->childCount(); ++i)
      held.push_back(QAccessible::uniqueId(iface->child(i)));
    ASSERT_EQ(held.size(), 5u);
    QAccessibleInterface* caller = iface->child(c.caller);
    caller->valueInterface()->setCurrentValue(c.value);
    EXPECT_EQ(iface->childCount(), c.childrenAfter);
    for (std::size_t i = 3; i < held.size(); ++i) {
      SCOPED_TRACE(i);
      QAccessibleInterface* stale = QAccessible::accessibleInterface(held[i]);
      ASSERT_NE(stale, nullptr) << "freed";
      EXPECT_FALSE(stale->isValid());
      EXPECT_TRUE(stale->state().invalid);
      EXPECT_EQ(stale->text(QAccessible::Name), "");
      EXPECT_EQ(stale->parent(), nullptr);
      EXPECT_FALSE(stale->valueInterface()->currentValue().isValid());
      EXPECT_TRUE(stale->actionInterface()->actionNames().isEmpty());
      EXPECT_EQ(stale->textInterface()->characterCount(), 0);
      stale->valueInterface()->setCurrentValue(3.0);  // does nothing
      stale->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    }
    EXPECT_EQ(iface->childCount(), c.childrenAfter);
  }
}

}  // namespace
