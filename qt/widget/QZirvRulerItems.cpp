// SPDX-License-Identifier: MIT
#include "QZirvRulerItems.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <exception>

#include <ZirvRuler/QZirvRuler.h>
#include <ZirvRuler/SysUtils.h>
#include "QZirvRulerAccessible.h"
#include "QtEntryGuard.h"

namespace zirv::qt {

namespace {

using zirv::Integer;

// A message carries each coordinate in 16 bits; the pointer twips of a column must also stay
// inside 32 bits at any scale, or the drag would wrap. Every column the gestures here use lies
// within this distance of column 0.
Integer farColumn(Integer twipsPerPixel) {
  return std::min<Integer>(32767, 0x3FFFFFFF / std::max<Integer>(twipsPerPixel, 1));
}

// The columns Lo..Hi (Hi included, the core's own coordinates, anywhere in 32 bits) that lie
// within Far of column 0; empty (lo > hi) when none do. Taken in 64 bits: an item or the strip
// may stand near either end of the range, where an end plus or minus one would overflow.
struct Columns {
  Integer lo;
  Integer hi;
};
Columns reachable(std::int64_t lo, std::int64_t hi, Integer far) {
  return {static_cast<Integer>(std::clamp<std::int64_t>(lo, -far, far + 1)),
          static_cast<Integer>(std::clamp<std::int64_t>(hi, -far - 1, far))};
}

// Client pixels as far as Qt's rectangles take them with room to spare (a QRect's width is the
// difference of two ints, and the screen's offset is added to it): an item beyond lies millions
// of pixels off the widget either way.
constexpr Integer kFarPixel = 1 << 24;

// The mouse's gesture is under way: an edit of the keyboard's or of assistive technology waits
// for its release, so that the two gestures do not run into each other in the core.
bool mouseGestureUnderWay() {
  return QGuiApplication::mouseButtons() != Qt::NoButton;
}

// Errors of the core (an entry the host made unreadable) end the key or the query here: they
// must not travel through Qt's event loop.
template <class F, class R>
R guardedOr(const char* where, R fallback, F&& f) {
  return zirv::qt::guarded(where, std::forward<F>(f)).value_or(std::move(fallback));
}

}  // namespace

QZirvRulerItems::QZirvRulerItems(QZirvRuler& widget, zirv::TZirvRuler& ruler, Send send)
    : m_widget(widget), m_ruler(ruler), m_send(std::move(send)) {
  QAccessible::installActivationObserver(this);
  accessibilityActiveChanged(QAccessible::isActive());
}

QZirvRulerItems::~QZirvRulerItems() {
  QAccessible::removeActivationObserver(this);
}

int QZirvRulerItems::count() const {
  return kMarkers + m_ruler.GetTabCount();
}

QZirvRulerItems::Part QZirvRulerItems::partOf(int index) const {
  switch (index) {
    case 0:
      return {zirv::dpFirst, 0};
    case 1:
      return {zirv::dpLeft, 0};
    case 2:
      return {zirv::dpRight, 0};
    default:
      return {zirv::dpTab, index - kMarkers};
  }
}

Integer QZirvRulerItems::position(int index) const {
  const Part p = partOf(index);
  return m_ruler.PartPosition(p.part, p.index);
}

void QZirvRulerItems::setCurrent(int index) {
  index = std::clamp(index, 0, count() - 1);
  if (index == m_current) return;
  m_current = index;
  updateFrame();
  emit m_widget.currentItemChanged(index);
  if (QAccessible::isActive() && m_widget.hasFocus()) zirvAccessibleItemFocus(m_widget, index);
}

// ---- Names and values ---------------------------------------------------------------------------

QString QZirvRulerItems::name(int index) const {
  switch (index) {
    case 0:
      return QZirvRuler::tr("First-line indent");
    case 1:
      return QZirvRuler::tr("Left indent");
    case 2:
      return QZirvRuler::tr("Right indent");
    default:
      break;
  }
  if (!isTab(index)) return {};
  // The style the ruler shows: without tab styles every stop is drawn, and acts, as a left one.
  QZirvRuler::TabStyle style = QZirvRuler::LeftTab;
  if (m_widget.enableTabStyles()) style = m_widget.tabStops().value(index - kMarkers).style;
  //: An accessible tab stop's name: the style's name ("Right tab") and the stop's number.
  return QZirvRuler::tr("%1 stop %2")
      .arg(QZirvRuler::tabStyleName(style))
      .arg(index - kMarkers + 1);
}

QString QZirvRulerItems::valueText(int index) const {
  if (index < 0 || index >= count()) return {};
  const QString number = QLocale().toString(value(index), 'f', 2);
  return m_ruler.Units() == zirv::rlInch ? QZirvRuler::tr("%1 inches").arg(number)
                                         : QZirvRuler::tr("%1 centimetres").arg(number);
}

QString QZirvRulerItems::spokenValue(int index) const {
  if (index < 0 || index >= count()) return {};
  const double rounded = std::round(value(index) * 100) / 100;
  QString number = QLocale().toString(rounded, 'f', 2);
  const QChar point = QLocale().decimalPoint().front();
  while (number.contains(point) && number.endsWith(u'0'))
    number.chop(1);
  if (number.endsWith(point)) number.chop(1);
  if (m_ruler.Units() != zirv::rlInch) return QZirvRuler::tr("%1 cm").arg(number);
  const double size = std::abs(rounded);
  return size > 0 && size <= 1 ? QZirvRuler::tr("%1 inch").arg(number)
                               : QZirvRuler::tr("%1 inches").arg(number);
}

double QZirvRulerItems::value(int index) const {
  return static_cast<double>(position(index)) / m_ruler.UnitLength();
}

// As far as a drag of the item goes either way.
Integer QZirvRulerItems::reach(int index, int direction) const {
  const Integer far = farColumn(m_ruler.TwipsPerPixel());
  return m_ruler.DragPosition(partOf(index).part, direction < 0 ? -far : far);
}

double QZirvRulerItems::minimum(int index) const {
  return std::min(value(index), static_cast<double>(reach(index, -1)) / m_ruler.UnitLength());
}

double QZirvRulerItems::maximum(int index) const {
  return std::max(value(index), static_cast<double>(reach(index, +1)) / m_ruler.UnitLength());
}

double QZirvRulerItems::step() const {
  return m_ruler.SnapStep() / m_ruler.UnitLength();
}

QRect QZirvRulerItems::rect(int index) const {
  if (index < 0 || index >= count()) return {};
  const Part p = partOf(index);
  const zirv::TRect r = m_ruler.PartRect(p.part, p.index);
  if (r.Right <= r.Left || r.Bottom <= r.Top) return {};  // empty, or wrapped around the range
  const auto at = [](Integer v) { return std::clamp(v, -kFarPixel, kFarPixel); };
  return QRect(QPoint(at(r.Left), at(r.Top)), QPoint(at(r.Right - 1), at(r.Bottom - 1)));
}

std::vector<double> QZirvRulerItems::values() const {
  std::vector<double> v;
  for (int i = 0; i < count(); ++i)
    v.push_back(value(i));
  return v;
}

// ---- Where the gestures go ----------------------------------------------------------------------

// A point where a press takes this item and nothing else: no other marker, no tab stop, and for
// a marker not the strip either (a press there would also count as a click on the strip). None
// when other items cover the whole of it, or when it lies beyond the columns a message carries.
std::optional<QPoint> QZirvRulerItems::pressPoint(int index) const {
  const Part p = partOf(index);
  const zirv::TRect r = m_ruler.PartRect(p.part, p.index);
  const Columns c =
      reachable(r.Left, std::int64_t{r.Right} - 1, farColumn(m_ruler.TwipsPerPixel()));
  const Integer middle = c.lo + (c.hi - c.lo) / 2;
  for (Integer offset = 0; offset <= c.hi - c.lo; ++offset) {
    for (const Integer x : {middle - offset, middle + offset}) {
      if (x < c.lo || x > c.hi) continue;
      for (Integer y = r.Top; y < r.Bottom; ++y) {
        const zirv::THitInfo hit = m_ruler.HitTest(x, y);
        zirv::THitInfo only;
        only.First = p.part == zirv::dpFirst;
        only.Left = p.part == zirv::dpLeft;
        only.Right = p.part == zirv::dpRight;
        only.Tab = p.part == zirv::dpTab ? p.index : -1;
        only.NewTab = p.part == zirv::dpNewTab;
        if (hit == only) return QPoint(x, y);
      }
    }
  }
  return std::nullopt;
}

// The nearest column at which a drag puts the item past where it stands, in Direction: the next
// position of the grid, or the next the scale lets a pixel reach, that the host sees as another. A
// tab stop's columns are taken outside the dead zone of its press. None at a limit.
std::optional<Integer> QZirvRulerItems::columnPast(int index, int direction, bool fine) const {
  const Part p = partOf(index);
  const Integer now = position(index);
  const Integer far = farColumn(m_ruler.TwipsPerPixel());
  Integer lo = -far;
  Integer hi = far;
  if (p.part == zirv::dpTab) {
    const zirv::TRect dead = m_ruler.PartRect(p.part, p.index);
    if (direction > 0)
      lo = reachable(dead.Right, far, far).lo;
    else
      hi = reachable(-far, std::int64_t{dead.Left} - 1, far).hi;
    if (lo > hi) return std::nullopt;
  }
  // Past it in the units the host reads (points in rich-edit mode): a step the host would store
  // as the value it had (a quarter centimetre is 141.7 twips, 7.09 points) would be lost there.
  const Integer stored = m_ruler.TwipsToPosition(now);
  const auto past = [&](Integer x) {
    const Integer at = m_ruler.TwipsToPosition(m_ruler.DragPosition(p.part, x, fine));
    return direction > 0 ? at > stored : at < stored;
  };
  // The drag's position never falls as the pointer goes right: search for the edge.
  if (direction > 0) {
    if (!past(hi)) return std::nullopt;
    while (lo < hi) {
      const Integer mid = lo + (hi - lo) / 2;
      if (past(mid))
        hi = mid;
      else
        lo = mid + 1;
    }
    return lo;
  }
  if (!past(lo)) return std::nullopt;
  while (lo < hi) {
    const Integer mid = hi - (hi - lo) / 2;
    if (past(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  return hi;
}

// The column whose drag comes nearest to Twips (the left one of two as near).
std::optional<Integer> QZirvRulerItems::columnNearest(int index, Integer twips) const {
  const Part p = partOf(index);
  const Integer far = farColumn(m_ruler.TwipsPerPixel());
  std::vector<std::pair<Integer, Integer>> ranges{{-far, far}};
  if (p.part == zirv::dpTab) {
    const zirv::TRect dead = m_ruler.PartRect(p.part, p.index);
    ranges = {{-far, reachable(-far, std::int64_t{dead.Left} - 1, far).hi},
              {reachable(dead.Right, far, far).lo, far}};
  }
  std::optional<Integer> best;
  long long bestDistance = 0;
  const auto consider = [&](Integer x) {
    const long long d = std::llabs(static_cast<long long>(m_ruler.DragPosition(p.part, x)) - twips);
    if (!best || d < bestDistance) {
      best = x;
      bestDistance = d;
    }
  };
  for (auto [lo, hi] : ranges) {
    if (lo > hi) continue;
    Integer a = lo;
    Integer b = hi;
    while (a < b) {  // the first column that reaches Twips
      const Integer mid = a + (b - a) / 2;
      if (m_ruler.DragPosition(p.part, mid) >= twips)
        b = mid;
      else
        a = mid + 1;
    }
    if (a > lo) consider(a - 1);
    consider(a);
  }
  return best;
}

// ---- The gestures -------------------------------------------------------------------------------

bool QZirvRulerItems::send(zirv::Cardinal msg, Integer x, Integer y, bool fine) {
  m_inGesture = true;
  const bool sent = m_send(msg, x, y, fine);
  m_inGesture = false;
  return sent;
}

std::string QZirvRulerItems::entryText(int index) const {
  if (!isTab(index)) return {};
  return m_ruler.GetTabList().Get(index - kMarkers);
}

// After a release re-sorted the list: the entry with Text is current again (a new tab, or a
// moved one). Otherwise the item at Fallback, or the last before it.
void QZirvRulerItems::refind(const std::string& text, int fallback) {
  const zirv::TStringList& list = m_ruler.GetTabList();
  for (Integer i = 0; !text.empty() && i < list.Count(); ++i) {
    if (list.Get(i) == text) {
      setCurrent(kMarkers + i);
      return;
    }
  }
  setCurrent(fallback);
}

// Press on the item, move to X on the row of the press, release there.
bool QZirvRulerItems::dragTo(int index, Integer x, bool fine) {
  if (mouseGestureUnderWay()) return false;
  const std::optional<QPoint> at = pressPoint(index);
  if (!at) return false;
  const Integer row = at->y();
  if (!send(zirv::WM_LBUTTONDOWN, at->x(), row) || !send(zirv::WM_MOUSEMOVE, x, row, fine))
    return true;  // the gesture was cancelled
  // The moved entry keeps its index until the release sorts the list.
  const std::string moved = entryText(index);
  if (send(zirv::WM_LBUTTONUP, x, row) && isTab(index)) refind(moved, index);
  return true;
}

bool QZirvRulerItems::stepBy(int index, int direction, bool fine) {
  const std::optional<Integer> x = columnPast(index, direction, fine);
  return x && dragTo(index, *x, fine);
}

bool QZirvRulerItems::toLimit(int index, int direction) {
  if (reach(index, direction) == position(index)) return false;
  const Integer far = farColumn(m_ruler.TwipsPerPixel());
  return dragTo(index, direction < 0 ? -far : far);
}

bool QZirvRulerItems::setValue(int index, double value) {
  if (!std::isfinite(value)) return false;
  const double twips = std::clamp(value * m_ruler.UnitLength(), -1e9, 1e9);
  const std::optional<Integer> x = columnNearest(index, static_cast<Integer>(std::lround(twips)));
  if (!x || m_ruler.DragPosition(partOf(index).part, *x) == position(index)) return false;
  return dragTo(index, *x);
}

// A click on the strip where it gives the first position of the grid right of the current item.
// The core decides as for any click: no tab outside the indents, none twice at one position.
bool QZirvRulerItems::insertTab() {
  if (mouseGestureUnderWay()) return false;
  const Integer now = position(m_current);
  const zirv::TRect strip = m_ruler.PartRect(zirv::dpNewTab);
  // Only where a click can go.
  const Columns columns =
      reachable(strip.Left, std::int64_t{strip.Right} - 1, farColumn(m_ruler.TwipsPerPixel()));
  Integer lo = columns.lo;
  Integer hi = columns.hi;
  if (lo > hi || m_ruler.DragPosition(zirv::dpNewTab, hi) <= now) return false;
  while (lo < hi) {
    const Integer mid = lo + (hi - lo) / 2;
    if (m_ruler.DragPosition(zirv::dpNewTab, mid) > now)
      hi = mid;
    else
      lo = mid + 1;
  }
  // The columns that give that position; the click goes to the middle of them, where the
  // pointer stands on the position itself, as the release tests it against the indents.
  const Integer target = m_ruler.DragPosition(zirv::dpNewTab, lo);
  Integer last = lo;
  hi = columns.hi;
  while (last < hi) {
    const Integer mid = hi - (hi - last) / 2;
    if (m_ruler.DragPosition(zirv::dpNewTab, mid) == target)
      last = mid;
    else
      hi = mid - 1;
  }
  const Integer x = lo + (last - lo) / 2;
  const std::string text = zirv::IntToHex(target, 8);
  // A tab already there is made current; outside the indents the click would add none.
  if (m_ruler.GetTabList().IndexOf(text) >= 0) {
    refind(text, m_current);
    return false;
  }
  if (!m_ruler.AddsTab(x)) return false;
  for (Integer y = strip.Top; y < strip.Bottom; ++y) {
    zirv::THitInfo only;
    only.NewTab = true;
    if (m_ruler.HitTest(x, y) != only) continue;
    if (send(zirv::WM_LBUTTONDOWN, x, y) && send(zirv::WM_LBUTTONUP, x, y)) refind(text, m_current);
    // The new tab stop, current now, is named with its place.
    if (QAccessible::isActive()) zirvAccessibleItemFocus(m_widget, m_current);
    return true;
  }
  return false;
}

// Dragged off the ruler, as the mouse removes a tab stop; the next one (or the last) is current.
// Assistive technology hears what went, then the item that is current now.
bool QZirvRulerItems::removeTab(int index) {
  if (!isTab(index) || mouseGestureUnderWay()) return false;
  const std::optional<QPoint> at = pressPoint(index);
  if (!at) return false;
  const QString removed = QZirvRuler::tr("%1 at %2 removed").arg(name(index), spokenValue(index));
  const int before = count();
  const bool accessible = QAccessible::isActive();
  if (accessible) zirvAccessibleHoldFocus(m_widget, true);
  if (send(zirv::WM_LBUTTONDOWN, at->x(), at->y()) && send(zirv::WM_MOUSEMOVE, at->x(), 0))
    send(zirv::WM_LBUTTONUP, at->x(), 0);
  refind({}, index);
  updateFrame();
  if (accessible) {
    zirvAccessibleHoldFocus(m_widget, false);
    if (count() < before) zirvAccessibleAnnounce(m_widget, removed);
    zirvAccessibleItemFocus(m_widget, m_current);
  }
  return true;
}

// A click on the tab stop: the core cycles its style when tab styles are enabled.
bool QZirvRulerItems::cycleStyle(int index) {
  if (!isTab(index) || mouseGestureUnderWay()) return false;
  const std::optional<QPoint> at = pressPoint(index);
  if (!at) return false;
  const QString before = name(index);
  if (send(zirv::WM_LBUTTONDOWN, at->x(), at->y())) send(zirv::WM_LBUTTONUP, at->x(), at->y());
  updateFrame();  // the glyph, and with it the frame, may have changed its place
  // Another style is another name: assistive technology is given the item anew.
  if (QAccessible::isActive() && index < count() && name(index) != before)
    zirvAccessibleItemReplaced(m_widget, index);
  return true;
}

// ---- The widget's events ------------------------------------------------------------------------

bool QZirvRulerItems::keyPress(QKeyEvent& event) {
  if (mouseGestureUnderWay()) return false;
  const Qt::KeyboardModifiers mods = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                          Qt::AltModifier | Qt::MetaModifier);
  if (mods & (Qt::ControlModifier | Qt::MetaModifier)) return false;  // shortcuts of the window
  const int key = event.key();
  const bool handled = guardedOr("QZirvRuler: key", false, [&] {
    m_current = std::clamp(m_current, 0, count() - 1);
    switch (key) {
      case Qt::Key_Left:
      case Qt::Key_Right:
        stepBy(m_current, key == Qt::Key_Left ? -1 : +1, (mods & Qt::AltModifier) != 0);
        return true;
      case Qt::Key_Home:
      case Qt::Key_End:
        toLimit(m_current, key == Qt::Key_Home ? -1 : +1);
        return true;
      case Qt::Key_Up:
      case Qt::Key_Down:
        setCurrent(m_current + (key == Qt::Key_Up ? -1 : +1));
        return true;
      case Qt::Key_Insert:
      case Qt::Key_Return:
      case Qt::Key_Enter:
        insertTab();
        return true;
      case Qt::Key_Delete:
      case Qt::Key_Backspace:
        return removeTab(m_current) || isTab(m_current);
      case Qt::Key_Space:
        return cycleStyle(m_current) || isTab(m_current);
      default:
        return false;
    }
  });
  if (handled) {
    m_cue = true;
    updateFrame();
  }
  return handled;
}

// Tab and Shift+Tab walk the items and leave the ruler past the last or the first, as Qt's focus
// chain expects.
bool QZirvRulerItems::focusNextPrev(bool next) {
  if (!m_widget.hasFocus()) return false;
  const int to = m_current + (next ? 1 : -1);
  if (to < 0 || to >= count()) return false;
  m_cue = true;
  setCurrent(to);
  return true;
}

// Coming in by Tab starts at the first item, by Shift+Tab at the last; a click chose its own.
// The frame shows unless the last input the ruler had was the mouse's: the keyboard gives the
// focus, or a window comes back to a ruler last used by the keyboard.
// Assistive technology hears of the current item once, after Qt's own event for the widget.
void QZirvRulerItems::focusIn(const QFocusEvent& event) {
  const bool accessible = QAccessible::isActive();
  if (accessible) zirvAccessibleFocusEntering(m_widget, true);
  switch (event.reason()) {
    case Qt::TabFocusReason:
      m_cue = true;
      setCurrent(0);
      break;
    case Qt::BacktabFocusReason:
      m_cue = true;
      setCurrent(count() - 1);
      break;
    case Qt::ShortcutFocusReason:
      m_cue = true;
      break;
    case Qt::MouseFocusReason:
      m_cue = false;
      break;
    default:  // a window coming back, a popup closing: as the last input left it
      break;
  }
  updateFrame();
  if (accessible) zirvAccessibleFocusEntering(m_widget, false);
}

void QZirvRulerItems::focusOut() {
  updateFrame();
  zirvAccessibleFocusLeft(m_widget);
}

// The item a press takes becomes current: a tab stop before the markers it overlaps. An
// unreadable entry leaves the current item as it was; the press itself reports it.
void QZirvRulerItems::mousePress(QPoint p) {
  m_cue = false;
  updateFrame();
  m_pressedTab = -1;
  try {
    const zirv::THitInfo hit = m_ruler.HitTest(p.x(), p.y());
    if (hit.Tab >= 0)
      setCurrent(kMarkers + hit.Tab);
    else if (hit.First)
      setCurrent(0);
    else if (hit.Left)
      setCurrent(1);
    else if (hit.Right)
      setCurrent(2);
    m_pressedTab = hit.Tab >= 0 ? m_current : -1;
    m_pressedCount = count();
  } catch (...) {
  }
}

// A tab dragged off the ruler went at a move; one that stayed is found again by its text.
void QZirvRulerItems::followCurrentTab(const std::function<void()>& release) {
  const int pressed = m_pressedTab;
  m_pressedTab = -1;
  std::string text;
  guardedOr("QZirvRuler: mouse release", 0, [&] {
    if (pressed >= 0 && pressed == m_current && count() == m_pressedCount)
      text = entryText(pressed);
    return 0;
  });
  release();
  guardedOr("QZirvRuler: mouse release", 0, [&] {
    if (pressed >= 0 && pressed == m_current) refind(text, pressed);
    return 0;
  });
}

// The frame's outline, one pixel outside the rectangle a press would take; empty when no frame
// is shown.
QRect QZirvRulerItems::frameRect() const {
  if (!m_cue || !m_widget.hasFocus()) return {};
  const QRect r = guardedOr("QZirvRuler: focus frame", QRect(), [&] { return rect(m_current); });
  // Held to a little more than the widget: an item far off the strip (its columns go to the ends
  // of the integers) overflows nothing here, and what shows of its frame is the same.
  const QRect shown = r.intersected(m_widget.rect().adjusted(-4, -4, 4, 4));
  return shown.isEmpty() ? QRect() : shown.adjusted(-1, -1, 1, 1);
}

// Every change of the frame (the item moved, another is current, the focus came or went, the
// list changed) repaints all of the old frame and all of the new one. A logical pixel more on
// every side holds the device pixels a fractional ratio rounds the frame's lines to.
void QZirvRulerItems::updateFrame() {
  const QRect now = frameRect();
  if (now == m_frame) return;
  QRegion damage;
  if (!m_frame.isNull()) damage += m_frame.adjusted(-1, -1, 1, 1);
  if (!now.isNull()) damage += now.adjusted(-1, -1, 1, 1);
  m_frame = now;
  m_widget.update(damage);
}

// Drawn by the Qt layer over the classic picture, only while the ruler has the focus and the
// last input was not the mouse's: a frame in the palette's highlight colour just outside the
// rectangle a press would take, so that the glyph itself stays as it is. The styles' own focus
// frames are too faint on a 26-pixel strip to find a marker by. A frame found elsewhere than
// last asked for (a change nothing told of) asks for its own repaint.
void QZirvRulerItems::paintFocus(QPainter& painter) {
  const QRect r = frameRect();
  if (r != m_frame) updateFrame();
  if (r.isNull()) return;
  const QColor colour = m_widget.palette().color(QPalette::Highlight);
  for (const QRectF& edge : zirvFocusFrameEdges(r, painter.device()->devicePixelRatioF()))
    painter.fillRect(edge, colour);
}

// Lines drawn with a pen land on the device pixels that the painter's clip, which Qt rounds from
// the repainted region, lets the rasteriser choose at a fractional ratio: the edges are filled
// rectangles on whole device pixels instead, the same whatever part of them is repainted.
std::array<QRectF, 4> zirvFocusFrameEdges(const QRect& frame, qreal ratio) {
  const auto device = [ratio](int logical) { return std::lround(logical * ratio); };
  const qreal left = device(frame.left()) / ratio;
  const qreal top = device(frame.top()) / ratio;
  const qreal right = (device(frame.right() + 1) - 1) / ratio;  // the last column's left
  const qreal bottom = (device(frame.bottom() + 1) - 1) / ratio;
  const qreal pixel = 1 / ratio;
  return {QRectF(left, top, right + pixel - left, pixel),
          QRectF(left, bottom, right + pixel - left, pixel),
          QRectF(left, top, pixel, bottom + pixel - top),
          QRectF(right, top, pixel, bottom + pixel - top)};
}

// Values are compared with what assistive technology was last told; a change in the number of
// items is a change of structure.
void QZirvRulerItems::stateChanged() {
  guardedOr("QZirvRuler: accessibility", 0, [&] {
    if (m_current >= count()) setCurrent(count() - 1);
    updateFrame();
    if (!QAccessible::isActive()) return 0;
    const std::vector<double> now = values();
    if (now.size() != m_shownValues.size()) zirvAccessibleItemsChanged(m_widget);
    for (std::size_t i = 0; i < std::min(now.size(), m_shownValues.size()); ++i)
      if (now[i] != m_shownValues[i]) zirvAccessibleValueChanged(m_widget, int(i), now[i]);
    m_shownValues = now;
    return 0;
  });
}

// What assistive technology finds when it comes is where its events start from.
void QZirvRulerItems::accessibilityActiveChanged(bool active) {
  m_shownValues = active ? guardedOr("QZirvRuler: accessibility", std::vector<double>(),
                                     [&] { return values(); })
                         : std::vector<double>();
}

}  // namespace zirv::qt
