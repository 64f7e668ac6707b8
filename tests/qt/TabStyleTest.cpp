// SPDX-License-Identifier: MIT
// The widget's tab styles: the cycle a click on a stop follows, and their names.
#include <gtest/gtest.h>

#include <ZirvRuler/QZirvRuler.h>

namespace {

TEST(WidgetTabStyle, CyclesAsAClickOnAStopAndHasItsName) {
  struct Row {
    QZirvRuler::TabStyle style;
    QZirvRuler::TabStyle next;
    const char* name;
  };
  const Row rows[] = {{QZirvRuler::LeftTab, QZirvRuler::RightTab, "Left tab"},
                      {QZirvRuler::RightTab, QZirvRuler::CenterTab, "Right tab"},
                      {QZirvRuler::CenterTab, QZirvRuler::DecimalTab, "Centre tab"},
                      {QZirvRuler::DecimalTab, QZirvRuler::LeftTab, "Decimal tab"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(QZirvRuler::nextTabStyle(row.style), row.next);
    EXPECT_EQ(QZirvRuler::tabStyleName(row.style).toStdString(), row.name);
  }
}

}  // namespace
