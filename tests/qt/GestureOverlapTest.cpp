// SPDX-License-Identifier: MIT
// While the mouse holds a gesture, an edit asked by assistive technology waits as a key does: it
// changes nothing, and the mouse's gesture ends as it would alone.
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <functional>

#include "InteractionFixture.h"

namespace {

using Indents = QZirvRuler::Indents;
using TabStop = QZirvRuler::TabStop;

struct OverlapCase {
  const char* name;
  std::function<void(QAccessibleInterface& ruler)> call;
};

void PrintTo(const OverlapCase& c, std::ostream* os) {
  *os << c.name;
}

class DuringAMouseGesture : public InteractionTest,
                            public testing::WithParamInterface<OverlapCase> {
 protected:
  DuringAMouseGesture() {
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
    ruler->setTabStops({{72}, {144}});
    ruler->repaint();
  }
  ~DuringAMouseGesture() override {
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
  }
};

// The left marker (column 20) is pressed and dragged to column 44, the call made, the button
// released there: the left indent and the first line at 0.25 in (18 pt), the tabs as they were.
TEST_P(DuringAMouseGesture, AnAccessibleEditWaitsForTheRelease) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(ruler);
  ASSERT_NE(iface, nullptr);
  press({20, 22});
  move({44, 22});
  GetParam().call(*iface);
  EXPECT_EQ(ruler->indents(), (Indents{0, 0, 18}));
  EXPECT_EQ(ruler->tabStops(), (QList<TabStop>{{72}, {144}}));
  release({44, 22});
  EXPECT_EQ(ruler->indents(), (Indents{0, 0, 18}));
  EXPECT_EQ(ruler->tabStops(), (QList<TabStop>{{72}, {144}}));
  EXPECT_EQ(indentsSpy.count(), 1);
  EXPECT_EQ(tabsSpy.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, DuringAMouseGesture,
    testing::Values(OverlapCase{"increase the first line",
                                [](QAccessibleInterface& r) {
                                  r.child(0)->actionInterface()->doAction(
                                      QAccessibleActionInterface::increaseAction());
                                }},
                    OverlapCase{"decrease the left indent",
                                [](QAccessibleInterface& r) {
                                  r.child(1)->actionInterface()->doAction(
                                      QAccessibleActionInterface::decreaseAction());
                                }},
                    OverlapCase{"set the right indent",
                                [](QAccessibleInterface& r) {
                                  r.child(2)->valueInterface()->setCurrentValue(2.0);
                                }},
                    OverlapCase{"set a tab stop",
                                [](QAccessibleInterface& r) {
                                  r.child(4)->valueInterface()->setCurrentValue(2.5);
                                }},
                    OverlapCase{"delete a tab stop", [](QAccessibleInterface& r) {
                                  r.child(3)->actionInterface()->doAction(QStringLiteral("Delete"));
                                }}));

}  // namespace
