// SPDX-License-Identifier: MIT
#include "RulerGestures.h"

#include <QTest>

#include <ZirvRuler/QZirvRuler.h>

namespace RulerGestures {

namespace {

// The middle of the rectangle's edges, right and bottom edges exclusive (QRect::center() rounds
// down from the last pixel instead).
QPoint centreOf(const QRect& r) {
  return {(r.left() + r.right() + 1) / 2, (r.top() + r.bottom() + 1) / 2};
}

}  // namespace

int column(const QZirvRuler& ruler, int points) {
  return ruler.columnOf(points);
}

QPoint markerPoint(const QZirvRuler& ruler, Marker marker) {
  switch (marker) {
    case Marker::FirstLine:
      return {centreOf(ruler.itemRect(0)).x(), 3};  // rows 2 to 6; the strip begins at 5
    case Marker::Left:
      return {centreOf(ruler.itemRect(1)).x(), 22};  // rows 14 to 24; the right marker ends at 18
    case Marker::Right:
      return {centreOf(ruler.itemRect(2)).x(), 17};  // rows 14 to 18; the strip ends at 16
  }
  return {};
}

// Row 9: on the strip (rows 5 to 16), above the tab stops' hit rows (11 to 15), below the
// first-line marker (rows 2 to 6).
QPoint stripPoint(const QZirvRuler& ruler, int points) {
  return {column(ruler, points), 9};
}

QPoint tabPoint(const QZirvRuler& ruler, int index) {
  return centreOf(ruler.itemRect(index + 3));
}

void click(QZirvRuler& ruler, QPoint at) {
  QTest::mouseClick(&ruler, Qt::LeftButton, {}, at);
}

void drag(QZirvRuler& ruler, QPoint from, QPoint to) {
  QTest::mousePress(&ruler, Qt::LeftButton, {}, from);
  constexpr int kSteps = 4;
  for (int i = 1; i <= kSteps; ++i)
    QTest::mouseMove(&ruler, from + (to - from) * i / kSteps);
  QTest::mouseRelease(&ruler, Qt::LeftButton, {}, to);
}

}  // namespace RulerGestures
