// SPDX-License-Identifier: MIT
// Items and a strip near either end of the 32-bit range (twips mode, one twip per pixel): every
// key and every call of assistive technology on every item, which the sanitizer build checks for
// overflow. Where an item lies beyond what a pointer can reach, the edits leave it as it is.
#include <gtest/gtest.h>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QTest>
#include <climits>
#include <string>

#include <ZirvRuler/QZirvRuler.h>

namespace {

using Indents = QZirvRuler::Indents;
using TabStop = QZirvRuler::TabStop;

struct FarCase {
  const char* name;
  int leftOffset;  // pixels, which are twips here
  int scroll;
  Indents indents;  // twips mode: left from the zero point, right, first relative to the left
  QList<TabStop> tabs;
  // After every key on every item, and every call on every child:
  Indents indentsAfter;
  QList<TabStop> tabsAfter;
};

// Compared as text, so that a failure names the values.
std::string text(const Indents& i) {
  return std::to_string(i.leftIndent) + " " + std::to_string(i.rightIndent) + " " +
         std::to_string(i.firstIndent);
}
std::string text(const QList<TabStop>& tabs) {
  std::string t;
  for (const TabStop& tab : tabs)
    t += std::to_string(tab.position) + " ";
  return t;
}

void PrintTo(const FarCase& c, std::ostream* os) {
  *os << c.name;
}

class FarPositions : public testing::TestWithParam<FarCase> {
 protected:
  FarPositions() : ruler(new QZirvRuler(&window)) {
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    window.resize(600, 120);
    ruler->setGeometry(0, 40, 400, 26);
    ruler->setUseRichEdit(false);
    ruler->setTwipsPerPixel(1);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  ~FarPositions() override {
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
  }

  QWidget window;
  QZirvRuler* ruler;  // owned by the window
};

TEST_P(FarPositions, EveryKeyAndAccessibleCallStaysInRange) {
  const FarCase& c = GetParam();
  ruler->setLeftOffset(c.leftOffset);
  ruler->setScroll(c.scroll);
  ruler->setIndents(c.indents);
  ruler->setTabStops(c.tabs);
  ruler->repaint();
  ruler->setFocus(Qt::TabFocusReason);
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(ruler);
  ASSERT_NE(iface, nullptr);
  const QPoint origin = ruler->mapToGlobal(QPoint());
  for (int item = 0; item < iface->childCount(); ++item) {
    SCOPED_TRACE(item);
    QAccessibleInterface* child = iface->child(item);
    ASSERT_NE(child, nullptr);
    const QRect r = child->rect();
    (void)iface->childAt(r.center().x(), r.center().y());
    (void)iface->childAt(origin.x() + 200, origin.y() + 13);
    (void)iface->childAt(INT_MIN, INT_MAX);
    (void)child->state();
    (void)child->text(QAccessible::Value);
    QAccessibleValueInterface* value = child->valueInterface();
    for (const QVariant& v : {value->minimumValue(), value->maximumValue(), value->currentValue()})
      value->setCurrentValue(v);
    for (const double v : {-1e300, -2147483648.0, 0.0, 2147483647.0, 1e300})
      value->setCurrentValue(v);
    for (const QString& action : child->actionInterface()->actionNames())
      if (action != QAccessibleActionInterface::setFocusAction()) {
        // Delete would take the tab away from the rest of the walk.
        if (action == QStringLiteral("Delete")) continue;
        child->actionInterface()->doAction(action);
      }
  }
  for (int item = 0; item < iface->childCount(); ++item) {
    SCOPED_TRACE(item);
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End}) {
      ruler->setCurrentItem(item);
      QTest::keyClick(ruler, key);
      ruler->setCurrentItem(item);
      QTest::keyClick(ruler, key, Qt::AltModifier);
    }
    ruler->setCurrentItem(item);
    QTest::keyClick(ruler, Qt::Key_Insert);
    ruler->setCurrentItem(item);
    QTest::keyClick(ruler, Qt::Key_Enter);
  }
  ruler->repaint();
  EXPECT_EQ(text(ruler->indents()), text(c.indentsAfter));
  EXPECT_EQ(text(ruler->tabStops()), text(c.tabsAfter));
}

// The 400-pixel ruler's own columns reach 0 to 399: no gesture takes an item that lies millions of
// pixels away, and a stop a moved indent covers goes as the mouse would make it go (the walk
// moves the first-line marker a step right, and the right marker of a strip far off to where its
// column comes within reach).
INSTANTIATE_TEST_SUITE_P(
    NearTheEnds, FarPositions,
    testing::Values(
        FarCase{
            "tab near the negative end", 0, 0, {0, 0, 0}, {{-2147474486}}, {0, 0, 180}, {{180}}},
        FarCase{"tabs at both ends",
                0,
                0,
                {0, 0, 0},
                {{INT_MIN}, {INT_MIN + 3}, {INT_MAX - 3}, {INT_MAX}},
                {0, 0, 180},
                {{180}}},
        FarCase{"strip near the negative end",
                INT_MIN + 2,
                0,
                {0, 0, 0},
                {{5}},
                {0, -2147483430, 0},
                {}},
        FarCase{"strip near the positive end",
                INT_MAX - 2,
                0,
                {0, 0, 0},
                {{5}},
                {0, -2147483425, 0},
                {}},
        FarCase{"scrolled to the positive end",
                0,
                INT_MAX,
                {INT_MAX - 10, 0, 0},
                {{INT_MAX - 5}},
                {180, 40, 0},
                {}},
        FarCase{"indents near the ends",
                0,
                0,
                {INT_MAX - 8, INT_MIN + 8, INT_MIN + 16},
                {{-2147474486}},
                {INT_MAX - 8, INT_MIN + 8, 137},
                {{-2147474486}}}));

}  // namespace
