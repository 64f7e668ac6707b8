// SPDX-License-Identifier: MIT
// A host that replaces the tab list while a tab stop is dragged, between two moves or from a slot
// of the move itself: the drag goes on with the entry at the dragged index of the new list, or,
// where the new list has none there, ends as a cancelled drag that keeps the host's list. No
// error is reported either way.
#include <QLoggingCategory>
#include <QToolTip>

#include "InteractionFixture.h"

namespace {

using TabStop = QZirvRuler::TabStop;

QStringList warnings;

// The ruler's own reports.
void collect(QtMsgType, const QMessageLogContext& context, const QString& message) {
  if (context.category && QByteArray(context.category) == "zirv.ruler") warnings.append(message);
}

struct ReplaceCase {
  const char* name;
  QList<TabStop> replacement;
  bool fromSlot;  // replaced by a slot of the first move's tabMoving instead of between moves
  QList<TabStop> after;
  int finished;
  int cancelled;
  int tabsChanged;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) {
  *os << c.name;
}

// The left tab at 2 in (columns 210 to 215) is pressed and moved to 153 pt, the list replaced,
// the pointer moved on to column 233 (162 pt) and released there.
class ReplacedTabs : public InteractionTest, public testing::WithParamInterface<ReplaceCase> {
 protected:
  ReplacedTabs() {
    ruler->setTabStops({{72}, {144}});
    ruler->repaint();
    warnings.clear();
    previous = qInstallMessageHandler(collect);
  }
  ~ReplacedTabs() override { qInstallMessageHandler(previous); }

  QtMessageHandler previous = nullptr;
  QSignalSpy finishedSpy{ruler, &QZirvRuler::dragFinished};
  QSignalSpy cancelledSpy{ruler, &QZirvRuler::dragCancelled};
};

TEST_P(ReplacedTabs, TheDragFollowsTheNewListOrEndsWithoutAnError) {
  const ReplaceCase& c = GetParam();
  if (c.fromSlot)
    QObject::connect(
        ruler, &QZirvRuler::tabMoving, ruler, [&] { ruler->setTabStops(c.replacement); },
        Qt::SingleShotConnection);
  press({212, 13});
  move({221, 13});
  if (!c.fromSlot) ruler->setTabStops(c.replacement);
  move({233, 13});
  move({240, 13});
  release({233, 13});
  EXPECT_EQ(warnings, QStringList());
  EXPECT_EQ(ruler->tabStops(), c.after);
  EXPECT_EQ(finishedSpy.count(), c.finished);
  EXPECT_EQ(cancelledSpy.count(), c.cancelled);
  EXPECT_EQ(tabsSpy.count(), c.tabsChanged);
  // The next gesture starts afresh.
  click({100, 13});
  EXPECT_EQ(ruler->tabCount(), c.after.size() + 1);
}

INSTANTIATE_TEST_SUITE_P(
    DuringATabDrag, ReplacedTabs,
    testing::Values(
        ReplaceCase{"emptied", {}, false, {}, 0, 1, 0},
        ReplaceCase{"one entry left", {{36}}, false, {{36}}, 0, 1, 0},
        ReplaceCase{"three entries", {{36}, {100}, {250}}, false, {{36}, {162}, {250}}, 1, 0, 1},
        ReplaceCase{"emptied by a slot", {}, true, {}, 0, 1, 0},
        ReplaceCase{"one entry left by a slot", {{36}}, true, {{36}}, 0, 1, 0},
        ReplaceCase{
            "three entries by a slot", {{36}, {100}, {250}}, true, {{36}, {162}, {250}}, 1, 0, 1}));

}  // namespace
