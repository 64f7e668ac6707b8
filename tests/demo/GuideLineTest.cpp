// SPDX-License-Identifier: MIT
// The binding's guide line: a dotted line down the editor's viewport while a marker or a tab stop
// is dragged, at the column the paragraph gets, found in a grab of the viewport.
#include <QSignalSpy>
#include <vector>

#include <ZirvRuler/QZirvTextEditBinding.h>
#include "EditorFixture.h"

namespace {

using Marker = RulerGestures::Marker;

class GuideLineTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    write({Paragraph("A paragraph that the ruler shows")});
  }

  // The columns of the viewport's lower half (below the text) in which at least a quarter of
  // the rows have the text colour: the dotted line has every other row.
  std::vector<int> lineColumns() {
    QWidget& viewport = *edit().viewport();
    const QImage image = viewport.grab().toImage();
    const QRgb ink = viewport.palette().color(QPalette::Text).rgb();
    const qreal ratio = image.devicePixelRatio();
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x) {
      int inked = 0;
      for (int y = image.height() / 2; y < image.height(); ++y)
        inked += image.pixel(x, y) == ink;
      if (inked >= image.height() / 8) columns.push_back(static_cast<int>(x / ratio));
    }
    return columns;
  }

  // Where the paragraph's first character stands in the viewport.
  int textStart() {
    QTextCursor cursor(document().findBlockByNumber(0));
    return edit().cursorRect(cursor).x();
  }

  void press(QPoint p) { QTest::mousePress(&ruler(), Qt::LeftButton, {}, p); }
  void move(QPoint p) { QTest::mouseMove(&ruler(), p); }
  void release(QPoint p) { QTest::mouseRelease(&ruler(), Qt::LeftButton, {}, p); }
};

TEST_F(GuideLineTest, FollowsTheLeftMarkerToTheColumnTheParagraphGetsAndGoesAtTheRelease) {
  EXPECT_TRUE(lineColumns().empty());
  const QPoint start = RulerGestures::markerPoint(ruler(), Marker::Left);
  const int y = start.y();
  press(start);
  move({RulerGestures::column(ruler(), 36), y});
  const QPoint end{RulerGestures::column(ruler(), 72), y};  // one inch
  move(end);
  const std::vector<int> during = lineColumns();
  ASSERT_EQ(during.size(), 1u);
  release(end);
  settle();
  EXPECT_TRUE(lineColumns().empty());
  EXPECT_EQ(format(0).leftMargin(), 96);
  EXPECT_EQ(during.front(), textStart());
}

TEST_F(GuideLineTest, FollowsATabStopAndGoesWhenTheDragIsCancelled) {
  window.setTabStylesEnabled(true);
  RulerGestures::click(ruler(), RulerGestures::stripPoint(ruler(), 72));
  settle();
  ASSERT_EQ(ruler().tabCount(), 1);
  const QPoint start = RulerGestures::tabPoint(ruler(), 0);
  press(start);
  move({RulerGestures::column(ruler(), 144) + 1, start.y()});
  const std::vector<int> during = lineColumns();
  ASSERT_EQ(during.size(), 1u);
  // Two inches from the text's edge, which is where the ruler's zero point is.
  EXPECT_EQ(during.front(), textStart() + 192);
  QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
  EXPECT_TRUE(lineColumns().empty());
  release(start);
  EXPECT_EQ(format(0).tabPositions().size(), 1);
  EXPECT_EQ(format(0).tabPositions().at(0).position, 96);
}

TEST_F(GuideLineTest, IsNotDrawnWhenTurnedOff) {
  QSignalSpy spy(window.binding(), &QZirvTextEditBinding::showGuideLineChanged);
  EXPECT_TRUE(window.binding()->showGuideLine());
  window.binding()->setShowGuideLine(false);
  EXPECT_EQ(spy.count(), 1);
  const QPoint start = RulerGestures::markerPoint(ruler(), Marker::Left);
  press(start);
  move({RulerGestures::column(ruler(), 72), start.y()});
  EXPECT_TRUE(lineColumns().empty());
  release({RulerGestures::column(ruler(), 72), start.y()});
}

}  // namespace
