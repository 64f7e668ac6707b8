// SPDX-License-Identifier: MIT
// The tab-type selector: the style a click on the strip gives the tab stop it creates.
#include <QMetaProperty>
#include <vector>

#include "InteractionFixture.h"

namespace {

using TabStop = QZirvRuler::TabStop;

TEST(NewTabStyle, IsALeftTabUntilSetAndTellsOfEachChange) {
  QZirvRuler ruler;
  EXPECT_EQ(ruler.newTabStyle(), QZirvRuler::LeftTab);
  QSignalSpy spy(&ruler, &QZirvRuler::newTabStyleChanged);
  ruler.setNewTabStyle(QZirvRuler::CenterTab);
  ruler.setNewTabStyle(QZirvRuler::CenterTab);
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).value<QZirvRuler::TabStyle>(), QZirvRuler::CenterTab);
  const QMetaProperty property =
      ruler.metaObject()->property(ruler.metaObject()->indexOfProperty("newTabStyle"));
  EXPECT_TRUE(property.hasNotifySignal());
}

TEST_F(InteractionTest, AClickGivesTheCreatedTabTheNewTabStyleOnlyWithTabStyles) {
  struct Case {
    const char* name;
    bool styles;
    QList<TabStop> before;
    QPoint click;
    QList<TabStop> after;
  };
  const std::vector<Case> cases = {
      {"new tab", true, {}, {116, 10}, {{72, QZirvRuler::DecimalTab}}},
      {"styles off", false, {}, {116, 10}, {{72, QZirvRuler::LeftTab}}},
      // 1440 twips is there already: nothing is created, the stop there keeps its style.
      {"position taken",
       true,
       {{72, QZirvRuler::RightTab}, {108, QZirvRuler::LeftTab}},
       {117, 8},
       {{72, QZirvRuler::RightTab}, {108, QZirvRuler::LeftTab}}},
      {"beside others",
       true,
       {{36, QZirvRuler::LeftTab}, {108, QZirvRuler::CenterTab}},
       {116, 10},
       {{36, QZirvRuler::LeftTab}, {72, QZirvRuler::DecimalTab}, {108, QZirvRuler::CenterTab}}},
      // The first-line marker's rows in the strip: its release makes no tab and restyles none.
      {"first-line marker in the strip",
       true,
       {{72, QZirvRuler::LeftTab}},
       {20, 6},
       {{72, QZirvRuler::LeftTab}}},
  };
  ruler->setNewTabStyle(QZirvRuler::DecimalTab);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ruler->setEnableTabStyles(c.styles);
    ruler->setTabStops(c.before);
    tabsSpy.clear();
    click(c.click);
    EXPECT_EQ(ruler->tabStops(), c.after);
    EXPECT_EQ(tabsSpy.count(), 1);
  }
}

// The host hears of the tab with its style already given.
TEST_F(InteractionTest, TheTabsSignalSeesTheCreatedTabWithItsStyle) {
  ruler->setEnableTabStyles(true);
  ruler->setNewTabStyle(QZirvRuler::RightTab);
  QList<TabStop> seen;
  QObject::connect(ruler, &QZirvRuler::tabsChanged, ruler, [&] { seen = ruler->tabStops(); });
  click({116, 10});
  EXPECT_EQ(seen, (QList<TabStop>{{72, QZirvRuler::RightTab}}));
}

}  // namespace
