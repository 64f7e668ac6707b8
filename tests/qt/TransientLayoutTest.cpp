// SPDX-License-Identifier: MIT
// A change of the ruler, then a change of its layout that is taken back before the widget paints
// (as the binding's geometry does while a document is laid out again): the window still shows
// the ruler as it is, in full.
#include <gtest/gtest.h>

#include <QBackingStore>
#include <QTest>
#include <functional>

#include <ZirvRuler/QZirvRuler.h>
#include <ZirvRuler/QZirvRulerRender.h>
#include "QZirvPalettes.h"

namespace {

using TabStop = QZirvRuler::TabStop;

struct TransientCase {
  const char* name;
  std::function<void(QZirvRuler&)> change;  // changes the ruler and takes it back
};

void PrintTo(const TransientCase& c, std::ostream* os) {
  *os << c.name;
}

class TransientLayout : public testing::TestWithParam<TransientCase> {
 protected:
  TransientLayout() : ruler(new QZirvRuler(&window)) {
    window.resize(640, 120);
    ruler->setGeometry(0, 40, 480, 26);
    ruler->setLeftOffset(20);
    ruler->setTabStops({{72}, {144}});
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    settle();
    // The first paints after the window came are whole ones; from here on only changed columns
    // are painted.
    for (const QList<TabStop>& stops : {QList<TabStop>{{72}, {144}, {200}}, {{72}, {144}}}) {
      ruler->setTabStops(stops);
      settle();
    }
  }

  static void settle() {
    for (int i = 0; i < 4; ++i)
      QCoreApplication::processEvents();
  }

  // The window's pixels of the ruler (on the offscreen platform the backing store is an image).
  QImage shown() const {
    const auto* store = static_cast<const QImage*>(window.backingStore()->paintDevice());
    return store->copy(ruler->geometry()).convertToFormat(QImage::Format_RGB32);
  }
  QImage fresh() const { return renderZirvRuler(*ruler).convertToFormat(QImage::Format_RGB32); }

  QWidget window;
  QZirvRuler* ruler;  // owned by the window
};

// The tab stops move from 1 and 2 inches to 3 and 4, then the layout changes and changes back,
// all before the next paint.
TEST_P(TransientLayout, TheWindowShowsTheRulerAsItIs) {
  ASSERT_EQ(shown(), fresh());
  ruler->setTabStops({{216}, {288}});
  GetParam().change(*ruler);
  settle();
  EXPECT_EQ(ruler->tabStops(), (QList<TabStop>{{216}, {288}}));
  EXPECT_EQ(shown(), fresh());
}

INSTANTIATE_TEST_SUITE_P(BeforeThePaint, TransientLayout,
                         testing::Values(TransientCase{"zero point",
                                                       [](QZirvRuler& r) {
                                                         r.setLeftOffset(21);
                                                         r.setLeftOffset(20);
                                                       }},
                                         TransientCase{"width of the scale",
                                                       [](QZirvRuler& r) {
                                                         r.setRulerWidth(1);
                                                         r.setRulerWidth(0);
                                                       }},
                                         TransientCase{"scale",
                                                       [](QZirvRuler& r) {
                                                         r.setTwipsPerPixel(16);
                                                         r.setTwipsPerPixel(15);
                                                       }},
                                         TransientCase{"units",
                                                       [](QZirvRuler& r) {
                                                         r.setUnits(QZirvRuler::Centimetres);
                                                         r.setUnits(QZirvRuler::Inches);
                                                       }},
                                         TransientCase{"palette", [](QZirvRuler& r) {
                                                         const QPalette before = r.palette();
                                                         r.setPalette(*zirvNamedPalette(u"dark"));
                                                         r.setPalette(before);
                                                       }}));

}  // namespace
