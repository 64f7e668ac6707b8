// SPDX-License-Identifier: MIT
// The widget repaints only the columns that changed: after any sequence of gestures, host writes
// and stray repaint requests, what the window shows is the ruler rendered afresh in full. Runs
// again at QT_SCALE_FACTOR 2 and 1.5 with the other widget tests (see CMakeLists.txt).
#include <gtest/gtest.h>

#include <QAccessible>
#include <QBackingStore>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <cmath>
#include <random>

#include <ZirvRuler/QZirvRuler.h>
#include <ZirvRuler/QZirvRulerCore.h>
#include <ZirvRuler/QZirvRulerRender.h>

namespace {

using TabStop = QZirvRuler::TabStop;

// Counts what the widget is asked to paint.
class PaintCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
      for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
        area += static_cast<long>(r.width()) * r.height();
    }
    return false;
  }
  int paints = 0;
  long area = 0;
};

// Where two pictures differ, for the failure message.
std::string difference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return "sizes differ";
  std::string found;
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y) && count++ < 4)
        found += " (" + std::to_string(x) + "," + std::to_string(y) + ": " +
                 QColor(a.pixel(x, y)).name().toStdString() + " not " +
                 QColor(b.pixel(x, y)).name().toStdString() + ")";
  return std::to_string(count) + " device pixels differ:" + found;
}

class WidgetDamage : public testing::Test {
 protected:
  WidgetDamage() : ruler(new QZirvRuler(&window)) {
    window.resize(640, 120);
    ruler->setGeometry(0, 40, 480, 26);
    ruler->setLeftOffset(20);
    ruler->setTabStops({{72, QZirvRuler::LeftTab}, {108, QZirvRuler::CenterTab}});
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    settle();
    ruler->installEventFilter(&counter);
  }

  // Until no repaint is pending.
  static void settle() {
    for (int i = 0; i < 4; ++i)
      QCoreApplication::processEvents();
  }

  // The pointer off the ruler, so that no hover highlight stands over the picture.
  void leave() {
    QEvent left(QEvent::Leave);
    QCoreApplication::sendEvent(ruler, &left);
    settle();
  }

  // The pixels the window holds for the ruler (on the offscreen platform its backing store is an
  // image), read without asking the widget to paint.
  QImage shown() const {
    const QPaintDevice* store = window.backingStore()->paintDevice();
    if (!store || store->devType() != QInternal::Image) return {};
    return static_cast<const QImage*>(store)
        ->copy(onScreen())
        .convertToFormat(QImage::Format_RGB32);
  }

  // The device pixels of the ruler in the window: Qt rounds its logical rectangle to them.
  QRect onScreen() const {
    const qreal ratio = ruler->devicePixelRatioF();
    const auto device = [ratio](int logical) {
      return static_cast<int>(std::lround(logical * ratio));
    };
    return QRect(device(ruler->x()), device(ruler->y()), device(ruler->width()),
                 device(ruler->height()));
  }

  // What a full paint of the ruler as it is now gives.
  QImage fresh() const {
    return renderZirvRuler(*ruler)
        .copy(QRect(QPoint(0, 0), onScreen().size()))
        .convertToFormat(QImage::Format_RGB32);
  }

  QWidget window;
  QZirvRuler* ruler;  // owned by the window
  PaintCounter counter;
};

TEST_F(WidgetDamage, AMarkerStepRepaintsItsOwnColumnsOnly) {
  const QImage before = shown();
  ASSERT_EQ(before.size(), fresh().size());
  ASSERT_EQ(before, fresh());
  QTest::mousePress(ruler, Qt::LeftButton, {}, QPoint(20, 22));  // the left marker's box
  QTest::mouseMove(ruler, QPoint(44, 22));
  settle();
  EXPECT_EQ(shown(), fresh());
  EXPECT_GE(counter.paints, 1);
  // Columns 16..24 before and 40..48 after, joined into one span: 16..48 (a column more on
  // either side at a ratio that is not whole, and one more on the right, where the lines' extra
  // device pixel can reach), nowhere near 480.
  EXPECT_LE(counter.area, 36 * 26);
  QTest::mouseRelease(ruler, Qt::LeftButton, {}, QPoint(44, 22));
  leave();
  EXPECT_EQ(shown(), fresh()) << difference(shown(), fresh());
}

// The hover highlight is drawn over the picture where the items under the pointer are at each
// paint. A right tab's hit rectangle reaches a column left of its glyph: moved away by the host
// under a still pointer, the tint must go from there too, although the glyph's damage stops
// short of it.
TEST_F(WidgetDamage, AHighlightedTabMovedByTheHostLeavesNoTintBehind) {
  ruler->setEnableTabStyles(true);
  ruler->setTabStops({{72, QZirvRuler::RightTab}});  // stem column (1440 + 300) / 15 = 116
  settle();
  QMouseEvent hover(QEvent::MouseMove, QPointF(112, 13), ruler->mapToGlobal(QPointF(112, 13)),
                    Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(ruler, &hover);
  settle();
  ASSERT_NE(shown(), fresh()) << "no highlight under the pointer";
  ruler->setTabStops({{144, QZirvRuler::RightTab}});
  settle();
  EXPECT_EQ(shown(), fresh()) << difference(shown(), fresh());
}

// The ruler's state before and after a host's write, near the right edge of a ruler 111 columns
// wide: its scale from column 20 on, RulerWidth pixels long, and one indent, the right one.
struct NearTheEdge {
  const char* what;
  int rulerWidth;
  QList<TabStop> stops;
  int rightIndent;
  QList<TabStop> stopsAfter;
  int rightIndentAfter;
};

// An odd width ends in half a device column at a ratio such as 1.5 (a quarter at 1.25). Qt gives
// that column to the widget on the left: it rounds the widget's right edge up to the device
// pixel, as for a plain QWidget, and paints the neighbour from the next column on. The ruler's
// picture fills it from the logical column just past the client width, so a glyph that starts
// there shows in it, and its change is the widget's to repaint. At a whole ratio there is no
// such column and the cases are plain repaints.
TEST_F(WidgetDamage, AGlyphJustPastTheRightEdgeLeavesNoPixelInTheLastDeviceColumn) {
  const TabStop right72{72, QZirvRuler::RightTab};  // stem on column 116, foot on 111..115
  const TabStop left72{72, QZirvRuler::LeftTab};    // stem on 115..116, foot on 116..120
  const TabStop right36{36, QZirvRuler::RightTab};  // well inside
  // The right marker of a scale 95 pixels long covers columns 111..119, or 97..105 with a right
  // indent of 10.
  const NearTheEdge cases[] = {
      {"a right tab just past the edge taken away", 60, {right72}, 0, {}, 0},
      {"a right tab just past the edge moved into view", 60, {right72}, 0, {right36}, 0},
      {"a right tab moved from view to just past the edge", 60, {right36}, 0, {right72}, 0},
      {"a right tab just past the edge restyled as a left one", 60, {right72}, 0, {left72}, 0},
      {"the right marker just past the edge moved into view", 95, {}, 0, {}, 10},
      {"the right marker moved from view to just past the edge", 95, {}, 10, {}, 0},
  };
  const qreal ratio = ruler->devicePixelRatioF();
  ruler->setEnableTabStyles(true);
  for (const NearTheEdge& c : cases) {
    SCOPED_TRACE(c.what);
    // A new width paints everything: each case starts from a whole picture.
    ruler->resize(110, 26);
    settle();
    ruler->resize(111, 26);
    ruler->setRulerWidth(c.rulerWidth);
    ruler->setIndents({0, c.rightIndent, 0});
    ruler->setTabStops(c.stops);
    settle();
    leave();
    ASSERT_EQ(shown(), fresh()) << difference(shown(), fresh());
    const QImage before = fresh();
    ruler->setIndents({0, c.rightIndentAfter, 0});
    ruler->setTabStops(c.stopsAfter);
    settle();
    const QImage after = fresh();
    const int last = after.width() - 1;
    // Where the widget's last device column on the screen is partly past the client width, it
    // shows the glyph past the edge in one of the two states and not in the other.
    if (after.width() > std::floor(111 * ratio)) {
      ASSERT_NE(before.copy(last, 0, 1, after.height()), after.copy(last, 0, 1, after.height()));
    }
    EXPECT_EQ(shown(), after) << difference(shown(), after);
  }
}

// Random gestures on the markers, the tab stops and the strip, host writes with and without a
// repaint request of their own, and stray repaints of any part of the widget. The pointer leaves
// the ruler after each gesture, taking its hover highlight away (drawn over the picture, it shows
// and goes with repaints of its own, which the picture must survive too).
TEST_F(WidgetDamage, TheScreenAlwaysShowsAFreshFullPaint) {
  for (const unsigned seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(random); };
    ruler->setIndents({0, 0, 0});
    ruler->setTabStops({{36, QZirvRuler::LeftTab}, {144, QZirvRuler::DecimalTab}});
    settle();
    for (int step = 0; step < 40; ++step) {
      std::string what;
      const int kind = pick(0, 9);
      if (kind <= 4) {
        // A press where something is, then moves (some off the ruler), then the release.
        const zirv::TZirvRuler& core = zirv::rulerCore(*ruler);
        const auto markers = core.MarkerColumns();
        QPoint at;
        switch (pick(0, 4)) {
          case 0:
            at = QPoint(markers.First.Left + 4, 4);
            break;
          case 1:
            at = QPoint(markers.Left.Left + 4, 22);
            break;
          case 2:
            at = QPoint(markers.Right.Left + 4, 16);
            break;
          case 3:
            if (core.GetTabCount() > 0) {
              const auto tab = core.TabGlyphColumns(pick(0, core.GetTabCount() - 1));
              at = QPoint(tab.Left + 5, 12);
              break;
            }
            [[fallthrough]];
          default:
            at = QPoint(pick(0, 479), 10);
            break;
        }
        what = "gesture from " + std::to_string(at.x()) + "," + std::to_string(at.y());
        QTest::mousePress(ruler, Qt::LeftButton, {}, at);
        settle();
        const int moves = pick(0, 4);
        QPoint to = at;
        for (int m = 0; m < moves; ++m) {
          to = QPoint(pick(-20, 500), pick(0, 5) == 0 ? 60 : at.y());
          QTest::mouseMove(ruler, to);
          settle();
          ASSERT_EQ(shown(), fresh()) << difference(shown(), fresh()) << " " << what
                                      << " moving to " << to.x() << "," << to.y();
        }
        QTest::mouseRelease(ruler, Qt::LeftButton, {}, to);
        leave();
      } else if (kind == 5) {
        what = "indents";
        ruler->setIndents({pick(-36, 72), pick(0, 72), pick(0, 144)});
      } else if (kind == 6) {
        what = "tab stops";
        QList<TabStop> stops;
        for (int n = pick(0, 6); n > 0; --n)
          stops.append({pick(-10, 340), static_cast<QZirvRuler::TabStyle>(pick(0, 3))});
        ruler->setTabStops(stops);
      } else if (kind == 7) {
        // Written through the list, which asks for no repaint; then a marker moved, or a repaint
        // of some other part of the widget.
        what = "a tab written through the list, then the indents or a stray repaint";
        zirv::TZirvRuler& core = zirv::rulerCore(*ruler);
        const int i = pick(0, core.GetTabCount());
        core.SetTabPos(i, pick(1, 300));
        core.GetTabList().PutObject(i, static_cast<zirv::TObjectSlot>(pick(0, 3)));
        if (pick(0, 1) == 0)
          ruler->setIndents({pick(-36, 72), pick(0, 72), pick(0, 144)});
        else
          ruler->update(pick(0, 470), 0, pick(1, 60), pick(1, 26));
      } else if (kind == 8) {
        what = "layout";
        switch (pick(0, 4)) {
          case 0:
            ruler->setScroll(pick(0, 40));
            break;
          case 1:
            ruler->setLeftOffset(pick(0, 40));
            break;
          case 2:
            ruler->setEnableTabStyles(!ruler->enableTabStyles());
            break;
          case 3:
            ruler->setUnits(ruler->units() == QZirvRuler::Inches ? QZirvRuler::Centimetres
                                                                 : QZirvRuler::Inches);
            break;
          default:
            ruler->resize(pick(300, 480), 26);
            break;
        }
      } else {
        what = "a stray repaint";
        ruler->update(pick(0, 470), 0, pick(1, 60), pick(1, 26));
      }
      settle();
      ASSERT_EQ(shown(), fresh()) << difference(shown(), fresh()) << " step " << step << ": "
                                  << what;
    }
  }
}

// ---- The focus frame
// ------------------------------------------------------------------------------

// A full paint of the ruler with the focus frame where the widget draws it: in the palette's
// highlight colour, one pixel outside the rectangle a press on the current item takes.
QImage withFrame(QImage picture, const QZirvRuler& ruler) {
  QAccessibleInterface* item =
      QAccessible::queryAccessibleInterface(const_cast<QZirvRuler*>(&ruler))
          ->child(ruler.currentItem());
  const QRect global = item->rect();
  const QRect r(ruler.mapFromGlobal(global.topLeft()), global.size());
  // One device pixel wide, on the device pixels that the frame's logical edges round to.
  const qreal ratio = ruler.devicePixelRatioF();
  const auto device = [ratio](int logical) { return int(std::lround(logical * ratio)); };
  const QRect frame = r.adjusted(-1, -1, 1, 1);
  const QRect outer(QPoint(device(frame.left()), device(frame.top())),
                    QPoint(device(frame.right() + 1) - 1, device(frame.bottom() + 1) - 1));
  picture.setDevicePixelRatio(1);  // painted in device pixels
  QPainter painter(&picture);
  const QColor colour = ruler.palette().color(QPalette::Highlight);
  painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), 1), colour);
  painter.fillRect(QRect(outer.left(), outer.bottom(), outer.width(), 1), colour);
  painter.fillRect(QRect(outer.left(), outer.top(), 1, outer.height()), colour);
  painter.fillRect(QRect(outer.right(), outer.top(), 1, outer.height()), colour);
  return picture;
}

enum class Step {
  TabIn,
  Right,
  Left,
  AltRight,
  End,
  Home,
  Down,
  Up,
  Insert,
  Delete,
  Space,
  FocusOut,
  ShiftTabIn,
  Click,
  DownAfterClick,
  WindowAway,
  WindowBack
};

struct FrameStep {
  Step step;
  bool framed;  // the frame shows after it
};

// Keys, focus in and out, tab stops added, restyled and deleted with the frame shown: after each
// step the window shows a fresh full paint, with the frame exactly while the ruler has the focus
// and the last input was not the mouse's. Runs at ratios 1.25, 1.5, 2 and 3 too, and on a real X
// server (see CMakeLists.txt).
TEST_F(WidgetDamage, TheFocusFrameLeavesNoPixelBehind) {
  auto* edit = new QLineEdit(&window);  // after the ruler in the focus chain
  edit->setGeometry(0, 80, 200, 24);
  edit->show();
  ruler->setEnableTabStyles(true);
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  edit->setFocus(Qt::OtherFocusReason);
  settle();
  leave();
  ASSERT_EQ(shown(), fresh()) << difference(shown(), fresh());
  const FrameStep steps[] = {
      {Step::TabIn, true},
      {Step::Right, true},
      {Step::Right, true},
      {Step::AltRight, true},
      {Step::Left, true},
      {Step::End, true},
      {Step::Home, true},
      {Step::Down, true},
      {Step::Right, true},
      {Step::Down, true},
      {Step::Left, true},
      {Step::Down, true},
      {Step::Right, true},
      {Step::Space, true},
      {Step::Insert, true},
      {Step::Delete, true},
      {Step::Up, true},
      {Step::Delete, true},
      {Step::Delete, true},
      {Step::FocusOut, false},
      {Step::ShiftTabIn, true},
      {Step::Up, true},
      {Step::Delete, true},
      {Step::Click, false},
      {Step::DownAfterClick, true},
      {Step::WindowAway, false},
      {Step::WindowBack, true},  // the window comes back to a ruler last used by the keyboard
      {Step::FocusOut, false},
  };
  QWidget other;
  other.resize(100, 100);
  int n = 0;
  for (const FrameStep& s : steps) {
    SCOPED_TRACE(testing::Message() << "step " << n++ << " (" << int(s.step) << ")");
    switch (s.step) {
      case Step::TabIn:
        QTest::keyClick(edit, Qt::Key_Tab, Qt::ShiftModifier);
        ruler->setCurrentItem(0);
        break;
      case Step::ShiftTabIn:
        QTest::keyClick(edit, Qt::Key_Tab, Qt::ShiftModifier);
        break;
      case Step::Right:
        QTest::keyClick(ruler, Qt::Key_Right);
        break;
      case Step::Left:
        QTest::keyClick(ruler, Qt::Key_Left);
        break;
      case Step::AltRight:
        QTest::keyClick(ruler, Qt::Key_Right, Qt::AltModifier);
        break;
      case Step::End:
        QTest::keyClick(ruler, Qt::Key_End);
        break;
      case Step::Home:
        QTest::keyClick(ruler, Qt::Key_Home);
        break;
      case Step::Down:
      case Step::DownAfterClick:
        QTest::keyClick(ruler, Qt::Key_Down);
        break;
      case Step::Up:
        QTest::keyClick(ruler, Qt::Key_Up);
        break;
      case Step::Insert:
        QTest::keyClick(ruler, Qt::Key_Return);
        break;
      case Step::Delete:
        QTest::keyClick(ruler, Qt::Key_Delete);
        break;
      case Step::Space:
        QTest::keyClick(ruler, Qt::Key_Space);
        break;
      case Step::FocusOut:
        edit->setFocus(Qt::TabFocusReason);
        break;
      case Step::WindowAway:
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        break;
      case Step::WindowBack:
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        break;
      case Step::Click: {
        const auto markers = zirv::rulerCore(*ruler).MarkerColumns();
        QTest::mouseClick(ruler, Qt::LeftButton, {}, QPoint(markers.Left.Left + 4, 22));
        break;
      }
    }
    settle();
    leave();
    ASSERT_EQ(ruler->hasFocus(), s.step != Step::FocusOut && s.step != Step::WindowAway);
    const QImage expected = s.framed ? withFrame(fresh(), *ruler) : fresh();
    ASSERT_EQ(shown(), expected.convertToFormat(QImage::Format_RGB32))
        << difference(shown(), expected.convertToFormat(QImage::Format_RGB32));
  }
}

}  // namespace
