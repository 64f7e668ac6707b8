#include "RulerGestures.h"

#include <QTest>

#include <ZirvRuler/QZirvRuler.h>
#include <ZirvRuler/SysUtils.h>
#include "ZirvRulState.h"

namespace RulerGestures {

namespace {

constexpr int kTwipsPerPoint = 20;

// The ruler's own rule for a column: one division of the whole sum in twips.
int columnOfTwips(const QZirvRuler& ruler, int twips) {
  const zirv::TZirvRulerInspector state{ruler.ruler()};
  return zirv::Div(zirv::WrapSub(zirv::WrapAdd(twips, state.LeftOffset()), state.Scroll()),
                   ruler.twipsPerPixel());
}

}  // namespace

int column(const QZirvRuler& ruler, int points) {
  return columnOfTwips(ruler, points * kTwipsPerPoint);
}

QPoint markerPoint(const QZirvRuler& ruler, Marker marker) {
  const zirv::TZirvRulerInspector state{ruler.ruler()};
  switch (marker) {
    case Marker::FirstLine:
      return {state.FirstRect().Left + 4, 3};  // rows 2 to 6; the strip begins at row 5
    case Marker::Left:
      return {state.LeftRect().Left + 4, 22};  // rows 14 to 24; the right marker ends at 18
    case Marker::Right:
      return {state.RightRect().Left + 4, 17};  // rows 14 to 18; the strip ends at 16
  }
  return {};
}

// Row 9: on the strip (rows 5 to 16), above the tab stops' hit rows (11 to 15), below the
// first-line marker (rows 2 to 6).
QPoint stripPoint(const QZirvRuler& ruler, int points) {
  return {column(ruler, points), 9};
}

// The hit rectangle hangs left of the stem for right and decimal stops, around it for centred
// ones and right of it for left ones.
QPoint tabPoint(const QZirvRuler& ruler, int index) {
  const int twips = zirv::HexToInt(ruler.ruler().GetTabList().Get(index));
  const int stem = columnOfTwips(ruler, twips);
  const QZirvRuler::TabStyle style =
      ruler.enableTabStyles() ? ruler.tabStops().at(index).style : QZirvRuler::LeftTab;
  switch (style) {
    case QZirvRuler::RightTab:
    case QZirvRuler::DecimalTab:
      return {stem - 3, 13};
    case QZirvRuler::CenterTab:
      return {stem - 1, 13};
    case QZirvRuler::LeftTab:
      break;
  }
  return {stem + 1, 13};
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
