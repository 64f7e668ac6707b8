// SPDX-License-Identifier: MIT
// No public function of the widget throws: each one that reads the tab stops meets an entry that a
// host made unreadable through the core's list, returns what its header documents for it, and the
// category "zirv.ruler" says why, once.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <functional>
#include <string>

#include <ZirvRuler/QZirvRuler.h>
#include <ZirvRuler/QZirvRulerCore.h>
#include <ZirvRuler/QZirvRulerRender.h>
#include "ZirvWarnings.h"

namespace {

using Messages = ZirvWarnings::Messages;

struct Case {
  const char* name;
  // Calls the function on a ruler whose one tab entry (item 3) is unreadable; true when the
  // result is what the header documents.
  std::function<bool(QZirvRuler&)> call;
  Messages warnings;
};

const std::string kWhy = ": 'zz' is not a valid integer value";

const Case kCases[] = {
    {"tabStops",
     [](QZirvRuler& r) { return r.tabStops().isEmpty() && r.tabCount() == 1; },
     {"QZirvRuler::tabStops" + kWhy}},
    {"itemValueText",
     [](QZirvRuler& r) { return r.itemValueText(3).isEmpty(); },
     {"QZirvRuler::itemValueText" + kWhy}},
    {"itemRect",
     [](QZirvRuler& r) { return r.itemRect(3).isNull(); },
     {"QZirvRuler::itemRect" + kWhy}},
    {"renderZirvRuler",
     [](QZirvRuler& r) { return renderZirvRuler(r, 1).isNull(); },
     {"renderZirvRuler" + kWhy}},
    // The name and the current item need no position; the readable markers keep theirs.
    {"itemName", [](QZirvRuler& r) { return r.itemName(3) == QString("Left tab stop 1"); }, {}},
    {"setCurrentItem",
     [](QZirvRuler& r) {
       r.setCurrentItem(3);
       return r.currentItem() == 3;
     },
     {}},
    // The setters repaint and notify; the paint reports the entry when it comes (EntryGuardTest),
    // and tabStops() at its first reading.
    {"setLeftOffset",
     [](QZirvRuler& r) {
       r.setLeftOffset(10);
       return r.leftOffset() == 10;
     },
     {}},
    {"setIndents",
     [](QZirvRuler& r) {
       r.setIndents({0, 0, 36});
       return r.indents() == QZirvRuler::Indents{0, 0, 36};
     },
     {}},
    {"setScroll",
     [](QZirvRuler& r) {
       r.setScroll(20);
       return r.scroll() == 20;
     },
     {}},
    {"setUnits",
     [](QZirvRuler& r) {
       r.setUnits(QZirvRuler::Centimetres);
       return r.units() == QZirvRuler::Centimetres;
     },
     {}},
    {"itemValueText of a marker",
     [](QZirvRuler& r) { return r.itemValueText(0) == "0.00 inches"; },
     {}},
};

class UnreadableEntry : public ::testing::TestWithParam<Case> {};

TEST_P(UnreadableEntry, NothingThrowsAndTheResultIsTheDocumentedOne) {
  QZirvRuler ruler;
  ruler.resize(400, 26);
  ruler.show();
  zirv::rulerCore(ruler).GetTabList().AddObject("zz", zirv::tsLeft);
  ZirvWarnings warnings;
  bool documented = false;
  EXPECT_NO_THROW(documented = GetParam().call(ruler));
  EXPECT_TRUE(documented);
  EXPECT_EQ(warnings.take(), GetParam().warnings);
}

INSTANTIATE_TEST_SUITE_P(Widget, UnreadableEntry, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

}  // namespace
