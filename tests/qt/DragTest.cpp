// SPDX-License-Identifier: MIT
// What a drag tells while it goes on, Escape, double clicks, Alt and a tab stop's menu, with real
// events on the offscreen platform.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QToolTip>
#include <QWindow>
#include <utility>
#include <vector>

#include <ZirvRuler/QZirvRulerCore.h>
#include "InteractionFixture.h"

namespace {

using Indents = QZirvRuler::Indents;
using TabStop = QZirvRuler::TabStop;

// Tab styles on; the left indent and the first line at 1.25 in (column 140), the right indent
// 0.25 in; a left tab at 1 in (hit rectangle from column 114) and a right tab at 2 in (columns
// 206 to 211). Columns 20 + 8n are n eighths of an inch.
class DragTest : public InteractionTest {
 protected:
  DragTest() {
    ruler->setLocale(QLocale::c());
    ruler->setEnableTabStyles(true);
    ruler->setIndents({0, 18, 90});
    ruler->setTabStops({{72, QZirvRuler::LeftTab}, {144, QZirvRuler::RightTab}});
    ruler->repaint();
  }

  // The readout: a window of the ruler's own, whose accessible name is the text it shows.
  static QWindow* readout() {
    for (QWindow* w : QGuiApplication::topLevelWindows())
      if (w->objectName() == u"qt_zirv_drag_readout") return w;
    return nullptr;
  }
  static bool readoutVisible() { return readout() && readout()->isVisible(); }
  static QString readoutText() {
    return readoutVisible()
               ? QAccessible::queryAccessibleInterface(readout())->text(QAccessible::Name)
               : QString();
  }

  void altMove(QPoint p) { QTest::mouseEvent(QTest::MouseMove, ruler, {}, Qt::AltModifier, p); }
  // Through the window system, which hands the key to the widget that grabbed the keyboard.
  void escape() { QTest::keyClick(window.windowHandle(), Qt::Key_Escape); }

  QSignalSpy changingSpy{ruler, &QZirvRuler::indentsChanging};
  QSignalSpy movingSpy{ruler, &QZirvRuler::tabMoving};
  QSignalSpy removingSpy{ruler, &QZirvRuler::tabRemoving};
  QSignalSpy finishedSpy{ruler, &QZirvRuler::dragFinished};
  QSignalSpy cancelledSpy{ruler, &QZirvRuler::dragCancelled};
  QSignalSpy tabDoubleSpy{ruler, &QZirvRuler::tabDoubleClicked};
  QSignalSpy indentDoubleSpy{ruler, &QZirvRuler::indentDoubleClicked};
};

TEST_F(DragTest, IndentsChangingFollowsEveryMoveThatChangedThemAndNoOther) {
  press({140, 22});
  move({148, 22});  // 1980 twips: 99 pt
  move({149, 22});  // snaps to 1980 again
  move({156, 22});  // and again
  move({160, 22});  // 2160: 108 pt
  ASSERT_EQ(changingSpy.count(), 2);
  EXPECT_EQ(changingSpy.at(0).at(0).value<Indents>(), (Indents{0, 18, 99}));
  EXPECT_EQ(changingSpy.at(1).at(0).value<Indents>(), (Indents{0, 18, 108}));
  EXPECT_EQ(readoutText(), "Left indent: 1.50 in");  // the readout
  EXPECT_EQ(indentsSpy.count(), 0);
  EXPECT_EQ(finishedSpy.count(), 0);

  release({160, 22});
  EXPECT_EQ(indentsSpy.count(), 1);
  EXPECT_EQ(finishedSpy.count(), 1);
  EXPECT_EQ(changingSpy.count(), 2);
  EXPECT_TRUE(QTest::qWaitFor([] { return !readoutVisible(); }, 2000));
}

TEST_F(DragTest, TabMovingFollowsEveryMoveThatChangedThePositionAndTabRemovingItsEnd) {
  press({209, 13});
  move({215, 13});  // outside the dead zone, but 2880 twips again
  move({221, 13});  // 3060: 153 pt
  move({222, 13});  // 3060 again
  move({233, 13});  // 3240: 162 pt
  ASSERT_EQ(movingSpy.count(), 2);
  EXPECT_EQ(movingSpy.at(0), (QList<QVariant>{1, 153}));
  EXPECT_EQ(movingSpy.at(1), (QList<QVariant>{1, 162}));
  EXPECT_EQ(readoutText(), "Right tab: 2.25 in");
  move({233, 60});  // off the ruler
  ASSERT_EQ(removingSpy.count(), 1);
  EXPECT_EQ(removingSpy.at(0).at(0), 1);
  EXPECT_EQ(readoutText(), "Release to remove the tab");
  release({233, 60});
  EXPECT_EQ(ruler->tabStops(), (QList<TabStop>{{72, QZirvRuler::LeftTab}}));
  EXPECT_EQ(tabsSpy.count(), 1);
  EXPECT_EQ(finishedSpy.count(), 1);
  EXPECT_EQ(changingSpy.count(), 0);
}

struct CancelCase {
  const char* name;
  QPoint press;
  std::vector<QPoint> moves;
};

TEST_F(DragTest, EscapeRestoresThePressAndNothingFires) {
  const std::vector<CancelCase> cases = {
      {"left marker", {140, 22}, {{200, 22}, {60, 22}}},
      {"right marker", {376, 17}, {{300, 17}}},
      // The left tab past the right one: the list is out of order until a release.
      {"tab across another", {116, 13}, {{260, 13}}},
      {"tab off the ruler", {209, 13}, {{260, 13}, {260, 60}}},
      {"click on the strip", {60, 8}, {}},
  };
  for (const CancelCase& c : cases) {
    SCOPED_TRACE(c.name);
    ruler->setIndents({0, 18, 90});
    ruler->setTabStops({{72, QZirvRuler::LeftTab}, {144, QZirvRuler::RightTab}});
    ruler->repaint();
    const Indents indents = ruler->indents();
    const QList<TabStop> tabs = ruler->tabStops();
    indentsSpy.clear();
    tabsSpy.clear();
    cancelledSpy.clear();
    finishedSpy.clear();

    press(c.press);
    for (const QPoint p : c.moves)
      move(p);
    escape();
    EXPECT_EQ(cancelledSpy.count(), 1);
    EXPECT_EQ(ruler->indents(), indents);
    EXPECT_EQ(ruler->tabStops(), tabs);
    EXPECT_TRUE(zirv::rulerCore(*ruler).GetTabList().Sorted());
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    move({300, 22});
    release({300, 22});  // the release of a cancelled gesture does nothing
    EXPECT_EQ(ruler->indents(), indents);
    EXPECT_EQ(ruler->tabStops(), tabs);
    EXPECT_EQ(indentsSpy.count(), 0);
    EXPECT_EQ(tabsSpy.count(), 0);
    EXPECT_EQ(finishedSpy.count(), 0);
  }
  // The next gesture is an ordinary one.
  click({300, 8});
  EXPECT_EQ(ruler->tabCount(), 3);
  EXPECT_EQ(tabsSpy.count(), 1);
}

TEST_F(DragTest, EscapeWithoutAGestureIsNotTaken) {
  escape();
  move({60, 8});
  EXPECT_EQ(cancelledSpy.count(), 0);
}

TEST_F(DragTest, TwoQuickClicksOnATabCycleItTwiceAndReportOneDoubleClick) {
  struct Case {
    const char* name;
    bool quick;
    int doubleClicks;
  };
  for (const Case c : {Case{"two slow clicks", false, 0}, Case{"a double click", true, 1}}) {
    SCOPED_TRACE(c.name);
    ruler->setTabStops({{72, QZirvRuler::LeftTab}, {144, QZirvRuler::RightTab}});
    tabsSpy.clear();
    tabDoubleSpy.clear();
    if (c.quick) {
      QTest::mouseDClick(ruler, Qt::LeftButton, {}, {115, 13});
    } else {
      click({115, 13});
      click({115, 13});  // column 115 lies on the tab in each of its styles
    }
    EXPECT_EQ(ruler->tabStops().at(0).style, QZirvRuler::CenterTab);  // left, right, centre
    EXPECT_EQ(tabsSpy.count(), 2);
    ASSERT_EQ(tabDoubleSpy.count(), c.doubleClicks);
    if (c.doubleClicks) {
      EXPECT_EQ(tabDoubleSpy.at(0).at(0), 0);
    }
  }
  EXPECT_EQ(indentDoubleSpy.count(), 0);
}

TEST_F(DragTest, ADoubleClickOnAMarkerNamesIt) {
  QTest::mouseDClick(ruler, Qt::LeftButton, {}, {376, 17});
  ASSERT_EQ(indentDoubleSpy.count(), 1);
  EXPECT_EQ(indentDoubleSpy.at(0).at(0).value<QZirvRuler::IndentMarker>(), QZirvRuler::RightMarker);
  EXPECT_EQ(indentsSpy.count(), 2);  // each click reports, as two slow ones do
  EXPECT_EQ(tabDoubleSpy.count(), 0);
}

// Alt moves by whole pixels, within the same limits; without it the move is on the grid again.
TEST_F(DragTest, AltDragLandsOffTheGridWithinTheLimits) {
  ruler->setUseRichEdit(false);  // twips
  press({140, 22});
  altMove({150, 22});
  EXPECT_EQ(ruler->indents().leftIndent, 1950);  // 150 x 15 - 300; the grid has 1980
  altMove({399, 22});
  // Held at 6000 - 300 - 360 - 180 = 5160, where the grid would go on to 5220.
  EXPECT_EQ(ruler->indents().leftIndent, 5160);
  move({150, 22});
  EXPECT_EQ(ruler->indents().leftIndent, 1980);
  altMove({151, 22});
  release({151, 22}, Qt::AltModifier);
  EXPECT_EQ(ruler->indents(), (Indents{1965, 360, 0}));
  EXPECT_EQ(indentsSpy.count(), 1);

  // The release of the left marker took the tab at 1 in: the right tab is the first.
  press({209, 13});
  altMove({230, 13});
  release({230, 13});
  EXPECT_EQ(ruler->tabStops().at(0).position, 3150);  // the grid has 3240
}

QMenu* openMenu() {
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QStringList texts(const QMenu& menu) {
  QStringList list;
  for (const QAction* a : menu.actions())
    list << (a->isSeparator() ? QStringLiteral("-") : a->text() + (a->isChecked() ? "*" : ""));
  return list;
}

TEST_F(DragTest, ATabStopsMenuRestylesAndRemovesIt) {
  QTest::mouseClick(ruler, Qt::RightButton, {}, {209, 13});
  QMenu* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(texts(*menu),
            (QStringList{"Left tab", "Right tab*", "Centre tab", "Decimal tab", "-", "Remove"}));
  menu->actions().at(3)->trigger();
  menu->close();
  EXPECT_EQ(ruler->tabStops().at(1), (TabStop{144, QZirvRuler::DecimalTab}));
  EXPECT_EQ(tabsSpy.count(), 1);

  ruler->setEnableTabStyles(false);
  QTest::mouseClick(ruler, Qt::RightButton, {}, {116, 13});
  menu = openMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(texts(*menu), QStringList{"Remove"});
  menu->actions().at(0)->trigger();
  menu->close();
  EXPECT_EQ(ruler->tabStops(), (QList<TabStop>{{144, QZirvRuler::DecimalTab}}));
  EXPECT_EQ(tabsSpy.count(), 2);
  EXPECT_EQ(indentsSpy.count(), 0);

  QTest::mouseClick(ruler, Qt::RightButton, {}, {60, 8});  // no tab there: no menu
  EXPECT_EQ(openMenu(), nullptr);
}

// A slot may carry more than a style in its other bytes, or a number that names none: the menu
// ticks the style the low byte names, or nothing.
TEST_F(DragTest, ATabStopsMenuTicksOnlyAStyleItsSlotNames) {
  const std::pair<zirv::TObjectSlot, QStringList> cases[] = {
      {0x102, {"Left tab", "Right tab", "Centre tab*", "Decimal tab", "-", "Remove"}},
      {7, {"Left tab", "Right tab", "Centre tab", "Decimal tab", "-", "Remove"}},
      {0xFF, {"Left tab", "Right tab", "Centre tab", "Decimal tab", "-", "Remove"}},
  };
  for (const auto& [slot, expected] : cases) {
    zirv::rulerCore(*ruler).GetTabList().PutObject(0, slot);
    QTest::mouseClick(ruler, Qt::RightButton, {}, {116, 13});
    QMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr) << slot;
    EXPECT_EQ(texts(*menu), expected) << slot;
    menu->close();
  }
}

}  // namespace

namespace {

// During a drag the cursor is the one of the press, whatever passes under the pointer.
TEST_F(DragTest, TheCursorStaysWhatItWasAtThePress) {
  move({60, 8});  // the empty strip
  press({60, 8});
  move({116, 13});  // over the left tab
  EXPECT_EQ(ruler->cursor().shape(), Qt::ArrowCursor);
  release({116, 13});
  EXPECT_EQ(ruler->cursor().shape(), Qt::SizeHorCursor);  // hovering over the tab again

  move({140, 22});  // the left marker
  press({140, 22});
  move({60, 20});  // over nothing
  EXPECT_EQ(ruler->cursor().shape(), Qt::SizeHorCursor);
  release({60, 20});
  EXPECT_EQ(ruler->cursor().shape(), Qt::ArrowCursor);
}

}  // namespace

TEST_F(DragTest, TheReadoutFollowsItsLocaleEvenWhereTheMoveLeavesTheValue) {
  press({140, 22});
  move({160, 22});
  EXPECT_EQ(readoutText(), "Left indent: 1.50 in");
  ruler->setLocale(QLocale(QLocale::German));
  move({161, 22});  // snaps to 2160 twips again
  EXPECT_EQ(changingSpy.count(), 1);
  EXPECT_EQ(readoutText(), "Left indent: 1,50 in");
  release({161, 22});
}

TEST_F(DragTest, WithTheReadoutOffADragShowsNoTooltipAndSignalsAsBefore) {
  QSignalSpy readoutSpy(ruler, &QZirvRuler::dragReadoutEnabledChanged);
  EXPECT_TRUE(ruler->isDragReadoutEnabled());
  ruler->setDragReadoutEnabled(false);
  ruler->setDragReadoutEnabled(false);
  ASSERT_EQ(readoutSpy.count(), 1);
  EXPECT_EQ(readoutSpy.at(0).at(0), false);

  press({140, 22});
  move({160, 22});
  EXPECT_FALSE(readoutVisible());
  ASSERT_EQ(changingSpy.count(), 1);
  EXPECT_EQ(changingSpy.at(0).at(0).value<Indents>(), (Indents{0, 18, 108}));
  release({160, 22});
  EXPECT_EQ(indentsSpy.count(), 1);
  EXPECT_EQ(finishedSpy.count(), 1);
}

TEST_F(DragTest, TheReadoutTurnedOffDuringADragGoesAndTurnedOnComesBackAtTheNextMove) {
  press({209, 13});
  move({221, 13});
  EXPECT_EQ(readoutText(), "Right tab: 2.13 in");
  ruler->setDragReadoutEnabled(false);
  EXPECT_TRUE(QTest::qWaitFor([] { return !readoutVisible(); }, 2000));
  move({233, 13});
  EXPECT_FALSE(readoutVisible());
  ruler->setDragReadoutEnabled(true);
  move({234, 13});  // the same place: the readout comes back all the same
  EXPECT_TRUE(readoutVisible());
  EXPECT_EQ(readoutText(), "Right tab: 2.25 in");
  ASSERT_EQ(movingSpy.count(), 2);
  release({234, 13});
}

// The readout is drawn as a tooltip: the style's tooltip panel in QToolTip's palette, its text
// in the tooltips' text colour, as the window the platform shows.
TEST_F(DragTest, TheReadoutIsDrawnInTheTooltipsPalette) {
  const QPalette before = QToolTip::palette();
  QPalette palette = before;
  palette.setColor(QPalette::ToolTipBase, QColor(0xff, 0xe0, 0xa0));
  palette.setColor(QPalette::ToolTipText, QColor(0x20, 0x20, 0x80));
  QToolTip::setPalette(palette);
  press({140, 22});
  move({160, 22});
  ASSERT_TRUE(readoutVisible());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(readout()));
  move({168, 22});  // another value, shown in the exposed window
  move({160, 22});  // the first again, from what the readout kept
  EXPECT_EQ(readoutText(), "Left indent: 1.50 in");
  const QImage shown = readout()->screen()->grabWindow(readout()->winId()).toImage();
  QToolTip::setPalette(before);
  release({160, 22});
  ASSERT_FALSE(shown.isNull());
  int base = 0;
  int text = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      const QRgb pixel = shown.pixel(x, y) | 0xff000000;
      base += pixel == palette.color(QPalette::ToolTipBase).rgb();
      text += pixel == palette.color(QPalette::ToolTipText).rgb();
    }
  EXPECT_GT(base, shown.width() * shown.height() / 2);
  EXPECT_GT(text, 20);
}
