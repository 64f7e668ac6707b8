// SPDX-License-Identifier: MIT
// The widget's tab stops read back whatever changed the list since they were last read: the
// widget's own setters, a host's writes through the core's list, the unit mode.
#include <gtest/gtest.h>

#include <ZirvRuler/QZirvRuler.h>

namespace {

using TabStop = QZirvRuler::TabStop;

TEST(WidgetTabStopsRead, FollowEveryWriteThroughTheListAndTheUnitMode) {
  QZirvRuler ruler;
  ruler.setUseRichEdit(true);
  ruler.setEnableTabStyles(true);
  ruler.setTabStops({{36, QZirvRuler::LeftTab}, {72, QZirvRuler::CenterTab}});
  ASSERT_EQ(ruler.tabStops(), (QList<TabStop>{{36}, {72, QZirvRuler::CenterTab}}));

  zirv::TStringList& list = ruler.ruler().GetTabList();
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
  // An entry that is no number raises as reading it alone does, and again at the next reading.
  list.Add("not a number");
  EXPECT_THROW(ruler.tabStops(), zirv::EConvertError);
  EXPECT_THROW(ruler.tabStops(), zirv::EConvertError);
  list.Delete(1);
  EXPECT_EQ(ruler.tabStops(), (QList<TabStop>{{2160, QZirvRuler::CenterTab}}));
}

}  // namespace
