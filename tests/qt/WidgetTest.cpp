// SPDX-License-Identifier: MIT
// The widget with real Qt events on the offscreen platform: mouse gestures through the window
// system, the popup menu, the fixed height in a layout, the properties and the screen picture.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QVariant>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <ZirvRuler/QZirvRuler.h>
#include <ZirvRuler/QZirvRulerCore.h>
#include <ZirvRuler/QZirvRulerRender.h>

#include "InteractionFixture.h"

namespace {

using Indents = QZirvRuler::Indents;
using TabStop = QZirvRuler::TabStop;

// The interaction tests' window and ruler (InteractionFixture.h).
class WidgetTest : public InteractionTest {};

TEST_F(WidgetTest, AClickOnTheStripCreatesATabStop) {
  QTest::mouseClick(ruler, Qt::LeftButton, {}, QPoint(116, 10));  // 1440 twips from the zero point
  EXPECT_EQ(ruler->tabStops(), (QList<TabStop>{{72, QZirvRuler::LeftTab}}));
  EXPECT_EQ(tabsSpy.count(), 1);
  EXPECT_EQ(indentsSpy.count(), 0);
}

TEST_F(WidgetTest, DraggingTheLeftMarkerReportsTheIndentsOnceAtTheRelease) {
  press(QPoint(20, 22));
  move(QPoint(44, 22));
  move(QPoint(68, 22));  // 720 twips: half an inch
  EXPECT_EQ(indentsSpy.count(), 0);
  EXPECT_EQ(ruler->indents(), (Indents{0, 0, 36}));
  release(QPoint(68, 22));
  ASSERT_EQ(indentsSpy.count(), 1);
  EXPECT_EQ(indentsSpy.at(0).at(0).value<Indents>(), (Indents{0, 0, 36}));
  EXPECT_EQ(tabsSpy.count(), 0);
}

// Qt's implicit grab, and the capture the ruler takes, keep the gesture with the ruler.
TEST_F(WidgetTest, AGesturePastTheWidgetsEdgeStillReachesTheRuler) {
  press(QPoint(20, 22));
  move(QPoint(500, 22));  // right of the ruler, inside the window
  // Held one whole step inside the right end: 400 x 15 - 300 - 180 = 5520 twips, snapped to 5580.
  EXPECT_EQ(ruler->indents().firstIndent, 279);
  move(QPoint(-50, 200));  // outside the window
  EXPECT_EQ(ruler->indents().firstIndent, 0);
  move(QPoint(500, 22));
  release(QPoint(500, 22));
  EXPECT_EQ(indentsSpy.count(), 1);
  EXPECT_EQ(ruler->indents().firstIndent, 279);

  ruler->setTabStops({{72, QZirvRuler::LeftTab}});
  press(QPoint(116, 13));
  move(QPoint(116, 60));  // below the ruler: the tab stop comes off
  EXPECT_EQ(ruler->tabCount(), 0);
  release(QPoint(116, 60));
  EXPECT_EQ(tabsSpy.count(), 1);
}

// A host's own menu comes through Qt's policy and signal, as on any widget.
TEST_F(WidgetTest, ARightClickWithACustomMenuPolicyAsksTheHostAndChangesNothing) {
  QMenu menu;
  menu.addAction("Tab stops...");
  ruler->setContextMenuPolicy(Qt::CustomContextMenu);
  std::vector<QPoint> asked;
  QObject::connect(ruler, &QWidget::customContextMenuRequested, &menu, [&](const QPoint& at) {
    asked.push_back(at);
    menu.popup(ruler->mapToGlobal(at));
  });
  ruler->setTabStops({{72, QZirvRuler::LeftTab}});
  ruler->setIndents({0, 36, 18});
  const auto tabs = ruler->tabStops();

  QTest::mouseClick(ruler, Qt::RightButton, {}, QPoint(116, 13));  // on the tab stop
  EXPECT_TRUE(menu.isVisible());
  EXPECT_EQ(asked, (std::vector<QPoint>{QPoint(116, 13)}));
  EXPECT_EQ(ruler->tabStops(), tabs);
  EXPECT_EQ(ruler->indents(), (Indents{0, 36, 18}));
  EXPECT_EQ(tabsSpy.count(), 0);
  EXPECT_EQ(indentsSpy.count(), 0);
  menu.hide();
}

// The ruler takes the left button whole; the other buttons and double clicks go to the base
// control's own handling, where the core's generic mouse events see them.
TEST_F(WidgetTest, OtherButtonsAndDoubleClicksReachTheBaseControl) {
  std::vector<std::string> seen;
  auto& core = zirv::rulerCore(*ruler);
  core.OnMouseDown = [&](zirv::TObject&, zirv::TMouseButton b, zirv::Integer x, zirv::Integer y) {
    seen.push_back((b == zirv::mbRight ? "right down " : "left down ") + std::to_string(x) + "," +
                   std::to_string(y));
  };
  core.OnDblClick = [&](zirv::TObject&) { seen.push_back("double click"); };

  QTest::mousePress(ruler, Qt::RightButton, {}, QPoint(300, 24));
  QTest::mouseRelease(ruler, Qt::RightButton, {}, QPoint(300, 24));
  QTest::mouseDClick(ruler, Qt::LeftButton, {}, QPoint(300, 24));
  EXPECT_EQ(seen, (std::vector<std::string>{"right down 300,24", "double click"}));
}

// ---- Fixed height ----------------------------------------------------------------------------

TEST(WidgetHeight, StaysTwentySixInPlaceAndWidthWhateverAsksForAnother) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* ruler = new QZirvRuler;
  layout->addWidget(ruler);
  layout->addWidget(new QTextEdit, 1);
  window.resize(500, 300);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  const QRect placed = ruler->geometry();
  EXPECT_EQ(placed.height(), 26);
  EXPECT_GT(placed.width(), 400);
  EXPECT_EQ(zirv::rulerCore(*ruler).Width(), placed.width());

  ruler->resize(placed.width(), 40);
  EXPECT_EQ(ruler->geometry(), placed);
  ruler->setGeometry(placed.x(), placed.y(), placed.width(), 40);
  EXPECT_EQ(ruler->geometry(), placed);
  zirv::rulerCore(*ruler).SetHeight(40);
  EXPECT_EQ(ruler->geometry(), placed);
  EXPECT_EQ(zirv::rulerCore(*ruler).Height(), 26);
  EXPECT_EQ(zirv::rulerCore(*ruler).Top(), placed.y());

  window.resize(700, 500);  // the layout stretches the ruler's width only
  QApplication::processEvents();
  EXPECT_EQ(ruler->height(), 26);
  EXPECT_EQ(ruler->y(), placed.y());
  EXPECT_GT(ruler->width(), placed.width());
  EXPECT_EQ(zirv::rulerCore(*ruler).ClientWidth(), ruler->width());
}

// The queries a host lines its own drawing up with (the demo's gestures use them): where a
// position stands, the item's hit rectangle, the units' twips.
TEST(WidgetScale, ColumnsRectanglesAndUnitsAreTheCoresOwn) {
  QZirvRuler ruler;
  ruler.resize(400, 26);
  ruler.setIndents({18, 36, 36});  // first line at 36 points, 48 pixels
  ruler.setTabStops({{72, QZirvRuler::LeftTab}});
  EXPECT_EQ(ruler.columnOf(0), 0);
  EXPECT_EQ(ruler.columnOf(72), 96);                  // an inch, 1440 twips at 15 twips a pixel
  EXPECT_EQ(ruler.itemRect(0), QRect(44, 2, 8, 5));   // the first-line marker around column 48
  EXPECT_EQ(ruler.itemRect(3), QRect(94, 11, 6, 5));  // the tab stop's glyph at column 96
  EXPECT_EQ(ruler.itemRect(4), QRect());
  EXPECT_EQ(ruler.itemRect(-1), QRect());
  EXPECT_EQ(ruler.twipsPerUnit(), 1440);
  EXPECT_EQ(QZirvRuler::twipsPerPoint(), 20);
  ruler.setUnits(QZirvRuler::Centimetres);
  ruler.setScroll(10);
  EXPECT_EQ(ruler.columnOf(72), 86);
  EXPECT_EQ(ruler.twipsPerUnit(), 567);
}

// ---- Properties ------------------------------------------------------------------------------

struct PropertyCase {
  const char* name;
  QVariant value;
  QVariant declaredDefault;  // invalid: no declared default, no reset
  bool twipsMode = false;    // written in twips mode (a default tab spacing is refused otherwise)
  bool convertsOthers = false;  // the mode and the scale change how the geometry reads
};

// Each property written and read back through the meta-object, so that one wired to another's
// accessor shows, and reset to its declared default.
TEST(WidgetProperties, EveryPropertyReadsBackWhatWasWrittenAndResetsToItsDefault) {
  const std::vector<PropertyCase> cases = {
      {"leftOffset", 12, 4},
      {"rulerWidth", 300, {}},
      {"units", QVariant::fromValue(QZirvRuler::Centimetres), {}},
      {"useRichEdit", false, true, false, true},
      {"enableTabStyles", true, false},
      {"twipsPerPixel", 12, 15, false, true},
      {"defTabPos", 567, 720, true},
      {"scroll", 30, {}},
      {"newTabStyle", QVariant::fromValue(QZirvRuler::DecimalTab), {}},
      {"dragReadoutEnabled", false, {}},
      {"currentItem", 2, {}},
      {"indents", QVariant::fromValue(QZirvRuler::Indents{18, 36, 72}), {}},
      {"tabStops",
       QVariant::fromValue(QList<QZirvRuler::TabStop>{{36, QZirvRuler::LeftTab}, {90}}),
       {},
       false,
       true},  // tabCount follows
  };
  const QMetaObject& meta = QZirvRuler::staticMetaObject;
  std::map<std::string, bool> covered;
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
    covered[meta.property(i).name()] = false;
  covered["tabCount"] = true;  // read only, below

  for (const PropertyCase& c : cases) {
    SCOPED_TRACE(c.name);
    QZirvRuler ruler;
    ruler.resize(500, 26);
    if (c.twipsMode) ruler.setUseRichEdit(false);
    const QMetaProperty property = meta.property(meta.indexOfProperty(c.name));
    ASSERT_TRUE(property.isValid());
    covered[c.name] = true;

    std::map<std::string, QVariant> others;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
      if (meta.property(i).name() != std::string(c.name))
        others[meta.property(i).name()] = meta.property(i).read(&ruler);

    // The NOTIFY signal fires once for a change, with the new value, and not for a write of the
    // value the property has.
    const QMetaMethod notify = property.notifySignal();
    ASSERT_TRUE(notify.isValid()) << "no NOTIFY signal";
    QSignalSpy notified(&ruler, notify);
    ASSERT_TRUE(property.write(&ruler, c.value));
    EXPECT_EQ(property.read(&ruler), c.value);
    ASSERT_EQ(notified.count(), 1);
    EXPECT_EQ(notified.at(0).at(0), c.value);
    ASSERT_TRUE(property.write(&ruler, c.value));
    EXPECT_EQ(notified.count(), 1) << "fired for an unchanged value";
    if (!c.convertsOthers) {
      for (const auto& [name, before] : others)
        EXPECT_EQ(ruler.property(name.c_str()), before) << name << " changed too";
    }

    EXPECT_EQ(property.isResettable(), c.declaredDefault.isValid());
    if (property.isResettable()) {
      ASSERT_TRUE(property.reset(&ruler));
      EXPECT_EQ(property.read(&ruler), c.declaredDefault);
    }
  }

  QZirvRuler ruler;
  const QMetaProperty tabCount = meta.property(meta.indexOfProperty("tabCount"));
  EXPECT_FALSE(tabCount.isWritable());
  QSignalSpy counted(&ruler, tabCount.notifySignal());
  ruler.setTabStops({{36, QZirvRuler::LeftTab}, {72, QZirvRuler::LeftTab}});
  EXPECT_EQ(tabCount.read(&ruler), 2);
  ruler.setTabStops({{36, QZirvRuler::LeftTab}, {108, QZirvRuler::LeftTab}});  // the same count
  ASSERT_EQ(counted.count(), 1);
  EXPECT_EQ(counted.at(0).at(0), 2);

  for (const auto& [name, done] : covered)
    EXPECT_TRUE(done) << name << " has no case";
}

TEST(WidgetProperties, ANewWidgetHasTheCoresInitialValues) {
  QZirvRuler ruler;
  EXPECT_EQ(ruler.leftOffset(), 0);  // 4 twips, in pixels
  EXPECT_EQ(ruler.rulerWidth(), 0);
  EXPECT_EQ(ruler.units(), QZirvRuler::Inches);
  EXPECT_TRUE(ruler.useRichEdit());
  EXPECT_FALSE(ruler.enableTabStyles());
  EXPECT_EQ(ruler.twipsPerPixel(), 15);
  EXPECT_EQ(ruler.defTabPos(), 720);
  EXPECT_EQ(ruler.scroll(), 0);
  EXPECT_EQ(ruler.tabCount(), 0);
  EXPECT_EQ(ruler.size(), QSize(64, 26));
  EXPECT_EQ(ruler.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
  EXPECT_EQ(ruler.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
}

TEST(WidgetTabStops, ComeBackInPositionOrderInTheUnitsOfTheMode) {
  struct Case {
    const char* name;
    bool richEdit;
    bool styles;
    QList<TabStop> given;
    QList<TabStop> expected;
  };
  const std::vector<Case> cases = {
      {"points, styles",
       true,
       true,
       {{144, QZirvRuler::DecimalTab}, {36, QZirvRuler::RightTab}, {72, QZirvRuler::CenterTab}},
       {{36, QZirvRuler::RightTab}, {72, QZirvRuler::CenterTab}, {144, QZirvRuler::DecimalTab}}},
      {"points, styles disabled",
       true,
       false,
       {{72, QZirvRuler::CenterTab}, {36, QZirvRuler::RightTab}},
       {{36, QZirvRuler::LeftTab}, {72, QZirvRuler::LeftTab}}},
      {"twips",
       false,
       true,
       {{1441, QZirvRuler::RightTab}, {567, QZirvRuler::LeftTab}},
       {{567, QZirvRuler::LeftTab}, {1441, QZirvRuler::RightTab}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QZirvRuler ruler;
    ruler.setUseRichEdit(c.richEdit);
    ruler.setEnableTabStyles(c.styles);
    ruler.setTabStops(c.given);
    EXPECT_EQ(ruler.tabStops(), c.expected);
    EXPECT_EQ(ruler.tabCount(), c.expected.size());
    ruler.clearTabs();
    EXPECT_TRUE(ruler.tabStops().isEmpty());
  }
}

// ---- The picture on the screen ---------------------------------------------------------------

// The widget's paint is the rendered ruler blitted one to one at the screen's device pixel ratio.
// The widget tests run again at QT_SCALE_FACTOR 2 and 1.5 (see CMakeLists.txt).
TEST(WidgetScreen, TheWidgetShowsTheRenderedRulerPixelForPixel) {
  QZirvRuler ruler;
  ruler.resize(480, 26);
  ruler.setLeftOffset(10);
  ruler.setEnableTabStyles(true);
  ruler.setIndents({-18, 36, 36});
  ruler.setTabStops({{72, QZirvRuler::LeftTab},
                     {108, QZirvRuler::CenterTab},
                     {144, QZirvRuler::RightTab},
                     {180, QZirvRuler::DecimalTab}});
  ruler.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ruler));

  const qreal ratio = ruler.devicePixelRatioF();
  if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
    EXPECT_EQ(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
  }
  const QImage shown = ruler.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage rendered = renderZirvRuler(ruler, ratio);
  ASSERT_EQ(shown.size(), rendered.size()) << "ratio " << ratio;
  EXPECT_EQ(shown, rendered) << "ratio " << ratio;
}

}  // namespace
