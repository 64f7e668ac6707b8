// SPDX-License-Identifier: MIT
#include "QZirvRulerItems.h"

#include <QCoreApplication>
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
#include <cstdint>
#include <optional>
#include <utility>

#include <ZirvRuler/QZirvRuler.h>
#include "QZirvRulerAccessible.h"
#include "QtEntryGuard.h"

namespace zirv::qt {

namespace {

using zirv::Integer;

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

// The items' commands by Qt's keys.
std::optional<zirv::TItemCommand> commandOf(int key) {
  switch (key) {
    case Qt::Key_Left:
      return zirv::icStepLeft;
    case Qt::Key_Right:
      return zirv::icStepRight;
    case Qt::Key_Home:
      return zirv::icToStart;
    case Qt::Key_End:
      return zirv::icToEnd;
    case Qt::Key_Up:
      return zirv::icPrevious;
    case Qt::Key_Down:
      return zirv::icNext;
    case Qt::Key_Insert:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return zirv::icInsertTab;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
      return zirv::icRemoveTab;
    case Qt::Key_Space:
      return zirv::icCycleStyle;
    default:
      return std::nullopt;
  }
}

}  // namespace

QString zirvTranslated(const char* text) {
  return QCoreApplication::translate(zirv::kItemsTextContext, text);
}

// Hundredths divided by 100 give the nearest double, which two decimals show exactly.
QString zirvHundredthsText(std::int64_t hundredths, const QLocale& locale) {
  return locale.toString(static_cast<double>(hundredths) / 100, 'f', 2);
}

QZirvRulerItems::QZirvRulerItems(QZirvRuler& widget, zirv::TZirvRuler& ruler, Send send)
    : zirv::TZirvRulerItems(ruler, std::move(send)), m_widget(widget) {
  QAccessible::installActivationObserver(this);
  accessibilityActiveChanged(QAccessible::isActive());
}

QZirvRulerItems::~QZirvRulerItems() {
  QAccessible::removeActivationObserver(this);
}

bool QZirvRulerItems::PointerGestureUnderWay() const {
  return mouseGestureUnderWay();
}

void QZirvRulerItems::CurrentChanged(int index) {
  updateFrame();
  emit m_widget.currentItemChanged(index);
  if (QAccessible::isActive() && m_widget.hasFocus()) zirvAccessibleItemFocus(m_widget, index);
}

// Assistive technology hears what a removal took, then the item that is current after it; a
// new tab stop, current now, is named with its place; a style's click that renamed the stop
// gives the item anew.
void QZirvRulerItems::EditStarting(zirv::TItemCommand command, int index) {
  if (command == zirv::icRemoveTab) {
    m_removed = QZirvRuler::tr("%1 at %2 removed").arg(name(index), spokenValue(index));
    m_countBefore = count();
    m_accessibleEdit = QAccessible::isActive();
    if (m_accessibleEdit) zirvAccessibleHoldFocus(m_widget, true);
  } else if (command == zirv::icCycleStyle) {
    m_nameBefore = name(index);
  }
}

void QZirvRulerItems::EditDone(zirv::TItemCommand command, int index) {
  switch (command) {
    case zirv::icInsertTab:
      if (QAccessible::isActive()) zirvAccessibleItemFocus(m_widget, current());
      break;
    case zirv::icRemoveTab:
      updateFrame();
      if (m_accessibleEdit) {
        zirvAccessibleHoldFocus(m_widget, false);
        if (count() < m_countBefore) zirvAccessibleAnnounce(m_widget, m_removed);
        zirvAccessibleItemFocus(m_widget, current());
      }
      break;
    case zirv::icCycleStyle:
      updateFrame();  // the glyph, and with it the frame, may have changed its place
      if (QAccessible::isActive() && index < count() && name(index) != m_nameBefore)
        zirvAccessibleItemReplaced(m_widget, index);
      break;
    default:
      break;
  }
}

// ---- Names and values ---------------------------------------------------------------------------

QString QZirvRulerItems::name(int index) const {
  if (const char* marker = MarkerName(index)) return zirvTranslated(marker);
  if (!isTab(index)) return {};
  return zirvTranslated(kTabNameFormat)
      .arg(QZirvRuler::tabStyleName(static_cast<QZirvRuler::TabStyle>(TabStyle(index))))
      .arg(index - kMarkers + 1);
}

QString QZirvRulerItems::valueText(int index) const {
  if (index < 0 || index >= count()) return {};
  return zirvTranslated(ValueFormat()).arg(zirvHundredthsText(Hundredths(index)));
}

QString QZirvRulerItems::spokenValue(int index) const {
  if (index < 0 || index >= count()) return {};
  QString number = zirvHundredthsText(Hundredths(index));
  const QChar point = QLocale().decimalPoint().front();
  while (number.contains(point) && number.endsWith(u'0'))
    number.chop(1);
  if (number.endsWith(point)) number.chop(1);
  return zirvTranslated(SpokenFormat(index)).arg(number);
}

QRect QZirvRulerItems::rect(int index) const {
  const zirv::TRect r = ItemRect(index);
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

// ---- The widget's events ------------------------------------------------------------------------

bool QZirvRulerItems::keyPress(QKeyEvent& event) {
  if (mouseGestureUnderWay()) return false;
  const Qt::KeyboardModifiers mods = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                          Qt::AltModifier | Qt::MetaModifier);
  if (mods & (Qt::ControlModifier | Qt::MetaModifier)) return false;  // shortcuts of the window
  const std::optional<zirv::TItemCommand> command = commandOf(event.key());
  if (!command) return false;
  const bool fine = (mods & Qt::AltModifier) != 0;
  const bool handled = guardedOr("QZirvRuler: key", false, [&] { return Command(*command, fine); });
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
  const int to = current() + (next ? 1 : -1);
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
  try {
    Press(p.x(), p.y());
  } catch (...) {
  }
}

// A tab dragged off the ruler went at a move; one that stayed is found again by its text.
void QZirvRulerItems::followCurrentTab(const std::function<void()>& release) {
  guardedOr("QZirvRuler: mouse release", 0, [&] {
    BeforeRelease();
    return 0;
  });
  release();
  guardedOr("QZirvRuler: mouse release", 0, [&] {
    AfterRelease();
    return 0;
  });
}

// The frame's outline, one pixel outside the rectangle a press would take; empty when no frame
// is shown.
QRect QZirvRulerItems::frameRect() const {
  if (!m_cue || !m_widget.hasFocus()) return {};
  const QRect r = guardedOr("QZirvRuler: focus frame", QRect(), [&] { return rect(current()); });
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
    if (current() >= count()) setCurrent(count() - 1);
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
