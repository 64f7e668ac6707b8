// SPDX-License-Identifier: MIT
// The widget's tab stops read back whatever changed the list since they were last read: the
// widget's own setters, a host's writes through the core's list, the unit mode.
#include <gtest/gtest.h>

#include <ZirvRuler/QZirvRuler.h>
#include <ZirvRuler/QZirvRulerCore.h>
#include "ZirvWarnings.h"

namespace {

using TabStop = QZirvRuler::TabStop;

TEST(WidgetTabStopsRead, FollowEveryWriteThroughTheListAndTheUnitMode) {
  QZirvRuler ruler;
  ruler.setUseRichEdit(true);
  ruler.setEnableTabStyles(true);
  ruler.setTabStops({{36, QZirvRuler::LeftTab}, {72, QZirvRuler::CenterTab}});
  ASSERT_EQ(ruler.tabStops(), (QList<TabStop>{{36}, {72, QZirvRuler::CenterTab}}));

  zirv::TStringList& list = zirv::rulerCore(ruler).GetTabList();
  list.PutObject(0, zirv::tsRight);
  EXPECT_EQ(ruler.tabStops(),
            (QList<TabStop>{{36, QZirvRuler::RightTab}, {72, QZirvRuler::CenterTab}}));
  list.SetSorted(false);
  list.Put(1, "00000870");  // 2160 twips
  EXPECT_EQ(ruler.tabStops(),
            (QList<TabStop>{{36, QZirvRuler::RightTab}, {108, QZirvRuler::CenterTab}}));
  ruler.setUseRichEdit(false);
  EXPECT_EQ(ruler.tabStops(),
            (QList<TabStop>{{720, QZirvRuler::RightTab}, {2160, QZirvRuler::CenterTab}}));
  list.Delete(0);
  EXPECT_EQ(ruler.tabStops(), (QList<TabStop>{{2160, QZirvRuler::CenterTab}}));
  // An entry that is no number is left out, and the list is reported once, at its first reading.
  list.Add("not a number");
  {
    ZirvWarnings warnings;
    EXPECT_EQ(ruler.tabStops(), (QList<TabStop>{{2160, QZirvRuler::CenterTab}}));
    EXPECT_EQ(ruler.tabStops(), (QList<TabStop>{{2160, QZirvRuler::CenterTab}}));
    EXPECT_EQ(warnings.take(),
              (ZirvWarnings::Messages{"QZirvRuler::tabStops: 'not a number' is not a valid "
                                      "integer value"}));
  }
  EXPECT_EQ(ruler.tabCount(), 2);
  list.Delete(1);
  EXPECT_EQ(ruler.tabStops(), (QList<TabStop>{{2160, QZirvRuler::CenterTab}}));
}

}  // namespace
