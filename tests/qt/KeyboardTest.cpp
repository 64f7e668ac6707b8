// SPDX-License-Identifier: MIT
// The ruler with the keyboard, through real key events on the offscreen platform: each key on each
// kind of item, the focus chain, the focus indication, and keys against the drags they stand for.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QVariant>
#include <cmath>
#include <optional>
#include <string>

#include <ZirvRuler/QZirvRuler.h>
#include <ZirvRuler/QZirvRulerCore.h>
#include <ZirvRuler/QZirvRulerRender.h>

namespace {

using Indents = QZirvRuler::Indents;
using TabStop = QZirvRuler::TabStop;

constexpr TabStop kLeft72{72, QZirvRuler::LeftTab};
constexpr TabStop kLeft144{144, QZirvRuler::LeftTab};

// A 400-pixel ruler at (0, 40) of a 600 x 120 window, zero point at column 20 (300 twips), so
// that the text runs 5700 twips (285 points) to the widget's right edge; a line edit after it in
// the focus chain. Tab stops at 72 and 144 points (items 3 and 4).
class KeyboardTest : public testing::Test {
 protected:
  KeyboardTest() : ruler(new QZirvRuler(&window)), next(new QLineEdit(&window)) {
    window.resize(600, 120);
    ruler->setGeometry(0, 40, 400, 26);
    ruler->setLeftOffset(20);
    next->setGeometry(0, 80, 200, 24);
    ruler->setTabStops({kLeft72, kLeft144});
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    ruler->repaint();
    // Activation may have given the ruler the focus already; it comes back by Tab.
    next->setFocus(Qt::TabFocusReason);
    ruler->setFocus(Qt::TabFocusReason);
    indentsSpy.clear();
    tabsSpy.clear();
  }

  void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(ruler, k, mods); }

  QWidget window;
  QZirvRuler* ruler;  // owned by the window
  QLineEdit* next;
  QSignalSpy indentsSpy{ruler, &QZirvRuler::indentsChanged};
  QSignalSpy tabsSpy{ruler, &QZirvRuler::tabsChanged};
};

struct KeyCase {
  const char* name;
  int item;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  bool styles;
  Indents indents;  // rich-edit form, points
  QList<TabStop> tabs;
  int indentSignals;
  int tabSignals;
  int currentAfter;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

class Keys : public KeyboardTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(Keys, EditAsTheGestureWould) {
  const KeyCase& c = GetParam();
  ruler->setEnableTabStyles(c.styles);
  ruler->setCurrentItem(c.item);
  key(c.key, c.modifiers);
  EXPECT_EQ(ruler->indents(), c.indents);
  EXPECT_EQ(ruler->tabStops(), c.tabs);
  ASSERT_EQ(indentsSpy.count(), c.indentSignals);
  if (c.indentSignals == 1) {
    EXPECT_EQ(indentsSpy.at(0).at(0).value<Indents>(), c.indents);
  }
  EXPECT_EQ(tabsSpy.count(), c.tabSignals);
  EXPECT_EQ(ruler->currentItem(), c.currentAfter);
  EXPECT_TRUE(ruler->hasFocus());
}

constexpr Indents kNone{0, 0, 0};
constexpr TabStop kRight72{72, QZirvRuler::RightTab};

// One step is 180 twips (9 points); rich-edit indents are {body - first line, right, first line}.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, Keys,
    testing::Values(
        KeyCase{"RightMovesTheFirstLine",
                0,
                Qt::Key_Right,
                {},
                false,
                {-9, 0, 9},
                {kLeft72, kLeft144},
                1,
                0,
                0},
        KeyCase{"LeftAtTheZeroPointDoesNothing",
                0,
                Qt::Key_Left,
                {},
                false,
                kNone,
                {kLeft72, kLeft144},
                0,
                0,
                0},
        KeyCase{"EndTakesTheFirstLineAsFarAsADrag",
                0,
                Qt::Key_End,
                {},
                false,
                {-279, 0, 279},
                {kLeft72, kLeft144},
                1,
                0,
                0},
        KeyCase{"RightMovesBodyAndFirstLine",
                1,
                Qt::Key_Right,
                {},
                false,
                {0, 0, 9},
                {kLeft72, kLeft144},
                1,
                0,
                1},
        KeyCase{"EndOnTheLeftIndentRemovesTheTabsItCovers",
                1,
                Qt::Key_End,
                {},
                false,
                {0, 0, 279},
                {},
                1,
                1,
                1},
        KeyCase{"LeftMovesTheRightMarkerToTheGrid",
                2,
                Qt::Key_Left,
                {},
                false,
                {0, 6, 0},
                {kLeft72, kLeft144},
                1,
                0,
                2},
        KeyCase{"RightAtTheRightEndDoesNothing",
                2,
                Qt::Key_Right,
                {},
                false,
                kNone,
                {kLeft72, kLeft144},
                0,
                0,
                2},
        KeyCase{"HomeOnTheRightIndentRemovesTheTabsItCovers",
                2,
                Qt::Key_Home,
                {},
                false,
                {0, 276, 0},
                {},
                1,
                1,
                2},
        KeyCase{"RightMovesATab", 3, Qt::Key_Right, {}, false, kNone, {{81}, kLeft144}, 0, 1, 3},
        KeyCase{"LeftMovesATab", 4, Qt::Key_Left, {}, false, kNone, {kLeft72, {135}}, 0, 1, 4},
        KeyCase{"ATabMovedPastAnotherStaysCurrent",
                3,
                Qt::Key_End,
                {},
                false,
                kNone,
                {kLeft144, {279}},
                0,
                1,
                4},
        KeyCase{"HomeTakesATabToOneStepInsideTheIndent",
                4,
                Qt::Key_Home,
                {},
                false,
                kNone,
                {{9}, kLeft72},
                0,
                1,
                3},
        KeyCase{"DeleteRemovesATab", 3, Qt::Key_Delete, {}, false, kNone, {kLeft144}, 0, 1, 3},
        KeyCase{"BackspaceRemovesTheLastTab",
                4,
                Qt::Key_Backspace,
                {},
                false,
                kNone,
                {kLeft72},
                0,
                1,
                3},
        KeyCase{"DeleteOnAMarkerDoesNothing",
                1,
                Qt::Key_Delete,
                {},
                false,
                kNone,
                {kLeft72, kLeft144},
                0,
                0,
                1},
        KeyCase{"SpaceCyclesTheStyle",
                3,
                Qt::Key_Space,
                {},
                true,
                kNone,
                {kRight72, kLeft144},
                0,
                1,
                3},
        KeyCase{"SpaceWithoutTabStylesDoesNothing",
                3,
                Qt::Key_Space,
                {},
                false,
                kNone,
                {kLeft72, kLeft144},
                0,
                0,
                3},
        KeyCase{"InsertAddsATabOneStepRightOfTheFirstLine",
                0,
                Qt::Key_Insert,
                {},
                false,
                kNone,
                {{9}, kLeft72, kLeft144},
                0,
                1,
                3},
        KeyCase{"EnterAddsATabOneStepRightOfATab",
                3,
                Qt::Key_Return,
                {},
                false,
                kNone,
                {kLeft72, {81}, kLeft144},
                0,
                1,
                4},
        KeyCase{"InsertBeyondTheRightIndentAddsNoTab",
                2,
                Qt::Key_Insert,
                {},
                false,
                kNone,
                {kLeft72, kLeft144},
                0,
                0,
                2},
        KeyCase{
            "DownIsTheNextItem", 2, Qt::Key_Down, {}, false, kNone, {kLeft72, kLeft144}, 0, 0, 3},
        KeyCase{
            "UpStopsAtTheFirstItem", 0, Qt::Key_Up, {}, false, kNone, {kLeft72, kLeft144}, 0, 0, 0},
        KeyCase{"TabIsTheNextItem", 1, Qt::Key_Tab, {}, false, kNone, {kLeft72, kLeft144}, 0, 0, 2},
        KeyCase{"ShiftTabIsThePreviousItem",
                1,
                Qt::Key_Backtab,
                Qt::ShiftModifier,
                false,
                kNone,
                {kLeft72, kLeft144},
                0,
                0,
                0},
        KeyCase{"ControlKeysAreLeftToTheWindow",
                0,
                Qt::Key_Right,
                Qt::ControlModifier,
                false,
                kNone,
                {kLeft72, kLeft144},
                0,
                0,
                0}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(KeyboardTest, TabLeavesTheRulerAfterTheLastItemAndShiftTabComesBackToIt) {
  ruler->setCurrentItem(4);
  key(Qt::Key_Tab);
  EXPECT_TRUE(next->hasFocus());
  QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(ruler->hasFocus());
  EXPECT_EQ(ruler->currentItem(), 4);
  ruler->setCurrentItem(0);
  key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_FALSE(ruler->hasFocus());
}

TEST_F(KeyboardTest, TheCurrentItemIsTheLastPressedAndFollowsItsTab) {
  QSignalSpy currentSpy(ruler, &QZirvRuler::currentItemChanged);
  // The tab at 144 points: 2880 + 300 twips is column 212, its hit rectangle 210 to 215.
  QTest::mousePress(ruler, Qt::LeftButton, {}, QPoint(212, 12));
  EXPECT_EQ(ruler->currentItem(), 4);
  QTest::mouseMove(ruler, QPoint(80, 12));
  QTest::mouseRelease(ruler, Qt::LeftButton, {}, QPoint(80, 12));  // now before the other one
  EXPECT_EQ(ruler->tabStops(), (QList<TabStop>{{45}, kLeft72}));
  EXPECT_EQ(ruler->currentItem(), 3);
  QTest::mouseClick(ruler, Qt::LeftButton, {}, QPoint(398, 17));  // the right marker
  EXPECT_EQ(ruler->currentItem(), 2);
  EXPECT_EQ(currentSpy.count(), 3);
  EXPECT_EQ(currentSpy.at(2).at(0).toInt(), 2);
}

TEST_F(KeyboardTest, InsertWhereATabStandsMakesThatTabCurrent) {
  ruler->setIndents({0, 0, 63});  // the next step right of the body is the tab at 72 points
  ruler->setCurrentItem(1);
  key(Qt::Key_Insert);
  EXPECT_EQ(ruler->tabStops(), (QList<TabStop>{kLeft72, kLeft144}));
  EXPECT_EQ(ruler->currentItem(), 3);
  EXPECT_EQ(tabsSpy.count(), 0);
}

// In twips: a marker goes one pixel (15 twips); a tab stop as near as a drag can take it, which
// is past the hit rectangle of its press (columns 114 to 119 for the stop at 1440).
TEST_F(KeyboardTest, AltMovesByAPixel) {
  ruler->setUseRichEdit(false);
  ruler->setCurrentItem(1);
  key(Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(ruler->indents(), (Indents{15, 0, 0}));
  EXPECT_EQ(indentsSpy.count(), 1);
  ruler->setCurrentItem(3);
  key(Qt::Key_Left, Qt::AltModifier);  // column 113
  EXPECT_EQ(ruler->tabStops(), (QList<TabStop>{{1395}, {2880}}));
  key(Qt::Key_Right, Qt::AltModifier);  // column 117: past 111 to 116
  EXPECT_EQ(ruler->tabStops(), (QList<TabStop>{{1455}, {2880}}));
  EXPECT_EQ(tabsSpy.count(), 2);
}

// Insert is a click on the strip: the tab it makes has the tab-type selector's style before the
// host hears of it.
TEST_F(KeyboardTest, InsertMakesATabOfTheNewTabStyle) {
  ruler->setEnableTabStyles(true);
  ruler->setNewTabStyle(QZirvRuler::DecimalTab);
  QList<TabStop> heard;
  QObject::connect(ruler, &QZirvRuler::tabsChanged, ruler, [&] { heard = ruler->tabStops(); });
  ruler->setCurrentItem(0);
  key(Qt::Key_Insert);
  const QList<TabStop> made{{9, QZirvRuler::DecimalTab}, kLeft72, kLeft144};
  EXPECT_EQ(ruler->tabStops(), made);
  EXPECT_EQ(heard, made);
  EXPECT_EQ(tabsSpy.count(), 1);
}

TEST_F(KeyboardTest, ARemovedCurrentTabLeavesTheLastItemCurrent) {
  ruler->setCurrentItem(4);
  ruler->setTabStops({kLeft72});
  EXPECT_EQ(ruler->currentItem(), 3);
  ruler->clearTabs();
  EXPECT_EQ(ruler->currentItem(), 2);
}

TEST_F(KeyboardTest, ItemsHaveTranslatableNamesAndValuesInTheRulersUnits) {
  ruler->setEnableTabStyles(true);
  ruler->setTabStops({{90, QZirvRuler::CenterTab}});
  ruler->setIndents({0, 0, 18});
  EXPECT_EQ(ruler->itemCount(), 4);
  EXPECT_EQ(ruler->itemName(0), "First-line indent");
  EXPECT_EQ(ruler->itemName(1), "Left indent");
  EXPECT_EQ(ruler->itemName(2), "Right indent");
  EXPECT_EQ(ruler->itemName(3), "Centre tab stop 1");
  EXPECT_EQ(ruler->itemValueText(0), "0.25 inches");
  EXPECT_EQ(ruler->itemValueText(3), "1.25 inches");
  EXPECT_EQ(ruler->itemValueText(2), "3.96 inches");  // 5700 twips
  ruler->setUnits(QZirvRuler::Centimetres);
  EXPECT_EQ(ruler->itemValueText(3), "3.17 centimetres");
}

// ---- The focus indication -----------------------------------------------------------------------

QImage shown(QZirvRuler& ruler) {
  return ruler.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST_F(KeyboardTest, WithoutFocusTheWidgetShowsTheRenderedRuler) {
  ruler->setCurrentItem(3);
  const QImage focused = shown(*ruler);
  const QImage rendered = renderZirvRuler(*ruler);
  EXPECT_NE(focused, rendered);  // the frame around the tab stop
  // Only around the current item: columns 112 to 121 of 400 (the hit rectangle 114 to 119 and a
  // frame outside it).
  const qreal ratio = ruler->devicePixelRatioF();
  for (int y = 0; y < rendered.height(); ++y)
    for (int x = 0; x < rendered.width(); ++x)
      if (focused.pixel(x, y) != rendered.pixel(x, y)) {
        ASSERT_GE(x / ratio, 112);
        ASSERT_LT(x / ratio, 122);
      }

  next->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(shown(*ruler), rendered);
}

TEST_F(KeyboardTest, AClickGivesTheFocusWithoutTheIndicationUntilAKeyIsUsed) {
  next->setFocus(Qt::TabFocusReason);
  QTest::mouseClick(ruler, Qt::LeftButton, {}, QPoint(20, 22));  // the left marker, unmoved
  EXPECT_TRUE(ruler->hasFocus());
  EXPECT_EQ(ruler->currentItem(), 1);
  QTest::mouseMove(&window, QPoint(300, 100));  // no hover highlight either
  EXPECT_EQ(shown(*ruler), renderZirvRuler(*ruler));
  key(Qt::Key_Down);
  EXPECT_NE(shown(*ruler), renderZirvRuler(*ruler));
}

// ---- Keys against drags -------------------------------------------------------------------------

// Random rulers: a key on a random item against a drag of a second ruler in the same state,
// from the item's place to the column where the key left it. Same indents, tab stops and events.
TEST(KeyboardAgainstDrag, AKeyMoveAndTheEquivalentDragGiveTheSameStateAndEvents) {
  QWidget window;  // room for drags past either end
  window.resize(700, 80);
  QZirvRuler* keyed = new QZirvRuler(&window);
  QZirvRuler* dragged = new QZirvRuler(&window);
  keyed->setGeometry(100, 0, 480, 26);
  dragged->setGeometry(100, 40, 480, 26);
  dragged->setFocusPolicy(Qt::NoFocus);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QRandomGenerator random(13);
  const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End};
  int compared = 0;
  for (int round = 0; round < 400; ++round) {
    const bool cm = random.bounded(2) == 1;
    const int offset = random.bounded(41);
    const Indents indents{random.bounded(-40, 80), random.bounded(0, 100), random.bounded(0, 150)};
    QList<TabStop> tabs;
    for (int n = random.bounded(4); n > 0; --n)
      tabs.append({random.bounded(10, 300), QZirvRuler::LeftTab});
    for (QZirvRuler* r : {keyed, dragged}) {
      r->setUnits(cm ? QZirvRuler::Centimetres : QZirvRuler::Inches);
      r->setLeftOffset(offset);
      r->setIndents(indents);
      r->setTabStops(tabs);
      r->repaint();
    }
    const int item = random.bounded(keyed->itemCount());
    const Qt::Key k = keys[random.bounded(4)];

    // Where the mouse takes the item alone: a row of its own, a column of its hit rectangle.
    const zirv::TDragPart parts[] = {zirv::dpFirst, zirv::dpLeft, zirv::dpRight};
    const zirv::TDragPart part = item < 3 ? parts[item] : zirv::dpTab;
    const zirv::TRect r = zirv::rulerCore(*dragged).PartRect(part, item < 3 ? 0 : item - 3);
    const int row = part == zirv::dpFirst   ? 3
                    : part == zirv::dpLeft  ? 22
                    : part == zirv::dpRight ? 17
                                            : 12;
    std::optional<QPoint> press;
    for (int x = r.Left; x < r.Right && !press; ++x) {
      const zirv::THitInfo hit = zirv::rulerCore(*dragged).HitTest(x, row);
      zirv::THitInfo only;
      only.First = part == zirv::dpFirst;
      only.Left = part == zirv::dpLeft;
      only.Right = part == zirv::dpRight;
      only.Tab = part == zirv::dpTab ? item - 3 : -1;
      if (hit == only) press = QPoint(x, row);
    }
    // Covered by another item, or outside the widget (the keys still reach it): no drag takes
    // it alone.
    if (!press || press->x() < 0 || press->x() >= dragged->width()) continue;

    QSignalSpy keyedIndents(keyed, &QZirvRuler::indentsChanged);
    QSignalSpy keyedTabs(keyed, &QZirvRuler::tabsChanged);
    QSignalSpy draggedIndents(dragged, &QZirvRuler::indentsChanged);
    QSignalSpy draggedTabs(dragged, &QZirvRuler::tabsChanged);
    const zirv::Integer before =
        zirv::rulerCore(*keyed).PartPosition(part, item < 3 ? 0 : item - 3);
    keyed->setCurrentItem(item);
    QTest::keyClick(keyed, k);
    if (keyedIndents.isEmpty() && keyedTabs.isEmpty()) continue;  // at a limit: nothing to drag

    // The moved item is current; its new place on the screen is the drag's destination.
    const int now = keyed->currentItem();
    const zirv::Integer after = zirv::rulerCore(*keyed).PartPosition(part, now < 3 ? 0 : now - 3);
    ASSERT_NE(after, before) << round;
    const zirv::TRect moved = zirv::rulerCore(*keyed).PartRect(part, now < 3 ? 0 : now - 3);
    // To the stem of a left tab or the middle column of a marker; to the end of the drag for
    // Home and End and for a place off the grid (a right marker held by a limit).
    int to = part == zirv::dpTab ? moved.Left + 2 : moved.Left + 4;
    const double step = cm ? 141.75 : 180.0;
    const bool onGrid = std::nearbyint(std::nearbyint(after / step) * step) == after;
    const int direction = k == Qt::Key_Left || k == Qt::Key_Home ? -1 : +1;
    if (k == Qt::Key_Home || k == Qt::Key_End || !onGrid) to = direction < 0 ? -90 : 560;
    // A tab stop does not follow the pointer inside the hit rectangle of its press: just past it.
    if (part == zirv::dpTab && to >= r.Left && to < r.Right)
      to = direction < 0 ? r.Left - 1 : r.Right;
    QTest::mousePress(dragged, Qt::LeftButton, {}, *press);
    QTest::mouseMove(dragged, QPoint(to == press->x() ? to + 1 : press->x() + 1, row));
    QTest::mouseMove(dragged, QPoint(to, row));
    QTest::mouseRelease(dragged, Qt::LeftButton, {}, QPoint(to, row));

    ASSERT_EQ(dragged->indents(), keyed->indents())
        << round << " cm " << cm << " offset " << offset << " item " << item << " key " << k
        << " indents " << indents.leftIndent << "," << indents.rightIndent << ","
        << indents.firstIndent << " press " << press->x() << " to " << to;
    ASSERT_EQ(dragged->tabStops(), keyed->tabStops())
        << round << " cm " << cm << " offset " << offset << " item " << item << " key " << k
        << " tabs " << tabs.size() << " press " << press->x() << " to " << to;
    ASSERT_EQ(draggedIndents.count(), keyedIndents.count()) << round;
    ASSERT_EQ(draggedTabs.count(), keyedTabs.count()) << round;
    if (!keyedIndents.isEmpty()) {
      ASSERT_EQ(draggedIndents.at(0).at(0).value<Indents>(),
                keyedIndents.at(0).at(0).value<Indents>());
    }
    ++compared;
  }
  EXPECT_GE(compared, 250);
}

}  // namespace
