// SPDX-License-Identifier: MIT
#include "QZirvRulerHost.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>

#include <ZirvRuler/QZirvRulerCore.h>
#include <ZirvRuler/QZirvRulerRender.h>
#include "QZirvRulerAccessible.h"
#include "QtEntryGuard.h"

using zirv::Integer;
using zirv::qt::fromCore;
using zirv::qt::keysOf;
using zirv::qt::messageCoordinate;
using zirv::qt::RulerDamage;

QZirvRuler::Host::Host(QZirvRuler& widget)
    : items(widget, ruler,
            [this](zirv::Cardinal msg, Integer x, Integer y, bool fine) {
              return sendGesture(msg, x, y, fine);
            }),
      m_widget(widget) {
  // The core sized itself before it had a window; the widget starts at that size.
  m_widget.resize(ruler.Width(), ruler.Height());
  m_widget.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_widget.setAttribute(Qt::WA_OpaquePaintEvent);
  m_widget.setFocusPolicy(Qt::StrongFocus);
  zirv::qt::installZirvRulerAccessibility();
  applyStyle();
  ruler.AttachHost(this);
  ruler.SetOnIndentsChange([this](zirv::TObject&, zirv::TIndents indents) {
    emit m_widget.indentsChanged(fromCore(indents));
    notifyChanges();
  });
  ruler.SetOnTabsChange([this](zirv::TObject&) {
    styleCreatedTab();
    tabsEdited();
  });
  interaction = std::make_unique<zirv::qt::QZirvRulerInteraction>(
      m_widget, ruler, [this](zirv::Cardinal msg, const QMouseEvent& event, zirv::WPARAM keys) {
        sendMouse(msg, event, keys);
      });
}

QZirvRuler::Host::~Host() {
  ruler.AttachHost(nullptr);
}

zirv::TRect QZirvRuler::Host::WindowRect() const {
  const QRect g = m_widget.geometry();
  return zirv::Rect(g.x(), g.y(), g.x() + g.width(), g.y() + g.height());
}

// Qt holds the height within the fixed height; a visible widget gets its resize event, and so
// the core its WM_SIZE, before setGeometry returns.
void QZirvRuler::Host::MoveWindow(Integer X, Integer Y, Integer Width, Integer Height, bool) {
  m_widget.setGeometry(X, Y, std::max(Width, 0), std::max(Height, 0));
}

// While a button is down, Qt's implicit grab already sends the moves and the release outside the
// widget to it, and the ruler only captures at a press; an explicit grab (which some platforms
// refuse) is left for a capture taken with no button down. The event's own buttons count too: a
// synthetic event sent straight to the widget leaves QGuiApplication::mouseButtons() empty. The
// offscreen and minimal platforms have no pointer to grab, and say so on every attempt.
void QZirvRuler::Host::SetCapture() {
  const QString platform = QGuiApplication::platformName();
  if (m_captured || items.inGesture() || !m_widget.isVisible() ||
      (QGuiApplication::mouseButtons() | m_eventButtons) != Qt::NoButton ||
      platform == u"offscreen" || platform == u"minimal")
    return;
  m_widget.grabMouse();
  m_captured = true;
}

void QZirvRuler::Host::ReleaseCapture() {
  if (!m_captured) return;
  m_widget.releaseMouse();
  m_captured = false;
}

void QZirvRuler::Host::applyStyle() {
  if (ruler.ControlStyle() & zirv::csFixedHeight) {
    m_widget.setFixedHeight(ruler.Height());
  } else {
    m_widget.setMinimumHeight(0);
    m_widget.setMaximumHeight(QWIDGETSIZE_MAX);
  }
}

zirv::LRESULT QZirvRuler::Host::send(zirv::TMessage message) {
  ruler.Dispatch(message);
  return message.Result;
}

void QZirvRuler::Host::sendMouse(zirv::Cardinal msg, const QMouseEvent& event, zirv::WPARAM keys) {
  const QPointF p = event.position();
  const QScopedValueRollback<Qt::MouseButtons> dispatching(m_eventButtons, event.buttons());
  send(zirv::MouseMessage(msg, messageCoordinate(p.x()), messageCoordinate(p.y()),
                          keysOf(event.buttons()) | keys));
}

void QZirvRuler::Host::cancelGesture() {
  interaction->forgetGesture();
  send(zirv::TMessage{zirv::WM_CANCELMODE});
}

// The widget's own steps around the core's press and release (the style of a created tab) run
// for the keyboard's gestures as for the mouse's.
bool QZirvRuler::Host::sendGesture(zirv::Cardinal msg, Integer x, Integer y, bool fine) {
  return zirv::qt::guarded(
      "QZirvRuler: keyboard edit",
      [&] {
        if (msg == zirv::WM_LBUTTONDOWN) notePress(QPointF(x, y));
        if (msg == zirv::WM_LBUTTONUP) noteRelease();
        zirv::WPARAM keys = msg == zirv::WM_LBUTTONUP ? 0 : zirv::MK_LBUTTON;
        if (fine) keys |= zirv::MK_FINEMOVE;
        send(zirv::MouseMessage(msg, x, y, keys));
      },
      [this] { cancelGesture(); });
}

RulerDamage::Surface QZirvRuler::Host::surface() const {
  const qreal ratio = zirv::QtCanvas::usableRatio(m_widget.devicePixelRatioF());
  return RulerDamage::Surface{zirvDeviceSize(QSize(ruler.Width(), ruler.Height()), ratio), ratio,
                              m_widget.palette().cacheKey()};
}

// The core asks for a repaint of everything; only the columns that changed are asked of Qt.
// It asks from inside any setter of the widget, which throws nothing: after an error the
// whole widget is repainted, and the paint draws the ruler again from scratch.
void QZirvRuler::Host::Invalidate() {
  zirv::qt::guarded(
      "QZirvRuler: repaint",
      [this] {
        items.stateChanged();
        const RulerDamage::Surface now = surface();
        if (!m_damage.compare(ruler, now)) {
          m_widget.update();
          return;
        }
        for (const RulerDamage::Span& span : m_damage.spans())
          m_widget.update(columnsOnScreen(span, now.ratio));
      },
      [this] {
        m_damage.forget();
        m_widget.update();
      });
}

// At a ratio that is not whole, Qt rounds a logical rectangle to the nearest device pixels, which
// can leave out part of a device column that a logical column shares with its neighbour: a
// column more on either side covers it (the buffer is up to date there too).
QRect QZirvRuler::Host::columnsOnScreen(const RulerDamage::Span& span, qreal ratio) const {
  const int margin = ratio == std::floor(ratio) ? 0 : 1;
  return QRect(span.left - margin, 0, span.right - span.left + 2 * margin, m_widget.height());
}

// Whatever asked for this paint (the core, Qt, a window uncovered, a host's own update()), the
// buffer is first brought up to the ruler as it is now, in the columns that changed, then the
// event's region is copied to the screen. Changed columns outside the region, which no repaint
// was asked for (a tab list written through TabList), are asked for now, so that the screen
// never keeps a stale column once the events are done. After an error the buffer is painted
// whole the next time.
void QZirvRuler::Host::paint(const QRegion& region) {
  zirv::qt::guarded(
      "QZirvRuler: paint", [&] { updateBuffer(region); }, [this] { m_damage.forget(); });
  QPainter painter(&m_widget);
  painter.drawImage(QPoint(0, 0), m_buffer);  // the painter is clipped to the event's region
  interaction->paint(painter);
  items.paintFocus(painter);
}

void QZirvRuler::Host::updateBuffer(const QRegion& region) {
  const RulerDamage::Surface now = surface();
  if (!m_damage.compare(ruler, now)) {
    m_damage.forget();
    paintZirvRuler(ruler, m_canvas, m_buffer, now.ratio, m_widget.palette());
    m_damage.adopt(ruler, now);
    updateOutside(region, m_widget.rect());
    return;
  }
  // Once after the layout changed the whole buffer is painted again, the same pixels outside the
  // changed columns, so that the canvas keeps the scale for the frames that follow.
  if (m_canvas.wantsWholePaint())
    paintZirvRuler(ruler, m_canvas, m_buffer, now.ratio, m_widget.palette());
  else
    for (const RulerDamage::Span& span : m_damage.spans())
      paintZirvRulerColumns(ruler, m_canvas, m_buffer, m_widget.palette(), span.left, span.right);
  m_damage.adopt(ruler, now);
  for (const RulerDamage::Span& span : m_damage.spans())
    updateOutside(region, columnsOnScreen(span, now.ratio));
}

// Asks for the part of Rect that Region leaves out. Usually one rectangle of the region holds it
// (the region is what Invalidate asked for), which is tested without building regions.
void QZirvRuler::Host::updateOutside(const QRegion& region, const QRect& rect) {
  for (const QRect& r : region)
    if (r.contains(rect)) return;
  m_widget.update(QRegion(rect).subtracted(region));
}

// Only a press on the strip that takes no marker ends in a new tab: a marker's release acts on
// the list's first entry instead.
void QZirvRuler::Host::notePress(QPointF p) {
  try {
    const zirv::THitInfo hit = ruler.HitTest(messageCoordinate(p.x()), messageCoordinate(p.y()));
    m_pressAddsTab = hit.NewTab && !hit.First && !hit.Left && !hit.Right;
  } catch (...) {
    m_pressAddsTab = false;  // the press itself reports the unreadable entry
  }
}

void QZirvRuler::Host::noteRelease() {
  if (m_pressAddsTab) m_tabsBeforeRelease = ruler.GetTabList();
}

// The created tab is the one entry the list did not hold before the release; a click on a
// position already present adds none, and the stop there keeps its style.
void QZirvRuler::Host::styleCreatedTab() {
  if (!m_pressAddsTab) return;
  m_pressAddsTab = false;
  if (!ruler.EnableTabStyles() || newTabStyle == QZirvRuler::LeftTab) return;
  zirv::TStringList& list = ruler.GetTabList();
  for (Integer i = 0; i < list.Count(); ++i) {
    bool known = false;
    for (Integer j = 0; j < m_tabsBeforeRelease.Count() && !known; ++j)
      known = m_tabsBeforeRelease.Get(j) == list.Get(i);
    if (known) continue;
    list.PutObject(i, static_cast<zirv::TObjectSlot>(newTabStyle));
    m_widget.update();
    return;
  }
}

void QZirvRuler::Host::readStops() {
  const zirv::TStringList& list = ruler.GetTabList();
  ruler.GetTabPositions(stops.positions);
  QList<QZirvRuler::TabStop> read(list.Count());
  QZirvRuler::TabStop* stop = read.data();
  for (Integer i = 0; i < list.Count(); ++i)
    stop[i] = {stops.positions[static_cast<std::size_t>(i)], zirv::qt::styleOf(list.GetObject(i))};
  stops = {std::move(read),
           std::move(stops.positions),
           list.ChangeCount(),
           ruler.UseRichEdit(),
           true,
           {}};
}

// After readStops() met an unreadable entry, which it has reported: each entry is read alone.
void QZirvRuler::Host::readReadableStops() {
  const zirv::TStringList& list = ruler.GetTabList();
  QList<QZirvRuler::TabStop> read;
  read.reserve(list.Count());
  for (Integer i = 0; i < list.Count(); ++i) {
    try {
      read.append({ruler.GetTabPos(i), zirv::qt::styleOf(list.GetObject(i))});
    } catch (const zirv::EConvertError&) {
      // Left out; readStops() reported the list's first unreadable entry.
    }
  }
  stops = {std::move(read), {}, list.ChangeCount(), ruler.UseRichEdit(), true, {}};
}

QZirvRuler::Host::Values QZirvRuler::Host::values() {
  return Values{m_widget.leftOffset(),
                m_widget.rulerWidth(),
                m_widget.units(),
                m_widget.useRichEdit(),
                m_widget.enableTabStyles(),
                m_widget.twipsPerPixel(),
                m_widget.defTabPos(),
                m_widget.scroll(),
                m_widget.tabCount(),
                m_widget.indents(),
                currentStops()};
}

// The values notified last are compared with the values now; a slot that changes a value again
// notifies that change itself, against the values read here.
// Called from the widget's setters, which throw nothing: an error of a slot, or no memory for
// the values, is reported and the notification ends there.
void QZirvRuler::Host::notifyChanges() {
  zirv::qt::guarded("QZirvRuler: notification", [this] { notifyChangesNow(); });
}

void QZirvRuler::Host::notifyChangesNow() {
  Values now = values();
  const Values was = std::exchange(m_notified, now);
  QZirvRuler& w = m_widget;
  if (now.leftOffset != was.leftOffset) emit w.leftOffsetChanged(now.leftOffset);
  if (now.rulerWidth != was.rulerWidth) emit w.rulerWidthChanged(now.rulerWidth);
  if (now.units != was.units) emit w.unitsChanged(now.units);
  if (now.useRichEdit != was.useRichEdit) emit w.useRichEditChanged(now.useRichEdit);
  if (now.enableTabStyles != was.enableTabStyles)
    emit w.enableTabStylesChanged(now.enableTabStyles);
  if (now.twipsPerPixel != was.twipsPerPixel) emit w.twipsPerPixelChanged(now.twipsPerPixel);
  if (now.defTabPos != was.defTabPos) emit w.defTabPosChanged(now.defTabPos);
  if (now.scroll != was.scroll) emit w.scrollChanged(now.scroll);
  if (now.tabCount != was.tabCount) emit w.tabCountChanged(now.tabCount);
  if (now.indents != was.indents) emit w.indentsValueChanged(now.indents);
  if (now.stops != was.stops) emit w.tabStopsValueChanged(now.stops);
}

void QZirvRuler::Host::tabsEdited() {
  emit m_widget.tabsChanged(m_widget.tabStops());
  notifyChanges();
}

// Kept while the list and the unit mode stay as they were: a host that reads the stops at every
// edit and again to show them (the text edit binding) reads a long list once, and a list with an
// unreadable entry is reported once, at its first reading through tabStops(), however often the
// widget's own notifications read it.
const QList<QZirvRuler::TabStop>& QZirvRuler::Host::currentStops() {
  if (stops.valid && stops.change == ruler.GetTabList().ChangeCount() &&
      stops.richEdit == ruler.UseRichEdit())
    return stops.stops;
  stops.valid = false;
  stops.unreported.clear();
  try {
    readStops();
  } catch (const std::exception& e) {
    std::string why = e.what();
    readReadableStops();
    stops.unreported = std::move(why);
  }
  return stops.stops;
}

void QZirvRuler::Host::reportUnreadable(const char* where) {
  if (stops.unreported.empty()) return;
  qCWarning(zirv::qt::lcZirvRuler, "%s: %s", where, stops.unreported.c_str());
  stops.unreported.clear();
}
