// SPDX-License-Identifier: MIT
#include <ZirvRuler/QZirvRuler.h>

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <ZirvRuler/QZirvRulerRender.h>
#include <ZirvRuler/QtCanvas.h>
#include "QZirvRulerAccessible.h"
#include "QZirvRulerInteraction.h"
#include "QZirvRulerItems.h"

#include "QtEntryGuard.h"
#include "RulerDamage.h"

namespace {

using zirv::Integer;

// The declared defaults of the stored form; a reset writes them through the writers.
using Defaults = zirv::TZirvRulerDefaults;

Integer messageCoordinate(qreal logical) {
  return zirvMessageCoordinate(logical);
}

zirv::WPARAM keysOf(Qt::MouseButtons buttons) {
  zirv::WPARAM keys = 0;
  if (buttons & Qt::LeftButton) keys |= zirv::MK_LBUTTON;
  if (buttons & Qt::RightButton) keys |= zirv::MK_RBUTTON;
  return keys;
}

QZirvRuler::Indents fromCore(const zirv::TIndents& v) {
  return QZirvRuler::Indents{v.LeftIndent, v.RightIndent, v.FirstIndent};
}

zirv::TIndents toCore(const QZirvRuler::Indents& v) {
  return zirv::TIndents{v.leftIndent, v.rightIndent, v.firstIndent};
}

// The style the low byte of a tab entry's slot names; anything else is a left tab, as the glyphs
// show it.
QZirvRuler::TabStyle styleOf(zirv::TObjectSlot slot) {
  switch (zirv::TabStyleOf(slot)) {
    case zirv::tsRight:
      return QZirvRuler::RightTab;
    case zirv::tsCenter:
      return QZirvRuler::CenterTab;
    case zirv::tsDecimal:
      return QZirvRuler::DecimalTab;
    default:
      return QZirvRuler::LeftTab;
  }
}

}  // namespace

// The menu set with setPopupMenu(), as the core's popup menu.
class ZirvQMenu final : public zirv::TPopupMenu {
 public:
  ZirvQMenu(QWidget& widget, QMenu* menu) : TPopupMenu(nullptr), m_widget(widget), m_menu(menu) {}
  void Popup(zirv::TCustomControl&, Integer X, Integer Y) override {
    if (m_menu) m_menu->popup(m_widget.mapToGlobal(QPoint(X, Y)));
  }
  QMenu* menu() const { return m_menu; }

 private:
  QWidget& m_widget;
  QPointer<QMenu> m_menu;
};

// The window system for the core: geometry, repaints and capture of the widget.
class QZirvRuler::Host final : public zirv::IControlHost {
 public:
  explicit Host(QZirvRuler& widget);
  ~Host() override;
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  zirv::TRect WindowRect() const override;
  void MoveWindow(Integer X, Integer Y, Integer Width, Integer Height, bool Repaint) override;
  void Invalidate() override;
  void SetCapture() override;
  void ReleaseCapture() override;
  void StyleChanged() override { applyStyle(); }

  // Delivers Message to the ruler. The event handlers run these through zirv::qt::guarded():
  // the ruler's errors (a tab entry the host made unreadable) cannot travel through Qt's event
  // loop, they are reported and the event ends there.
  zirv::LRESULT send(zirv::TMessage message);
  void sendMouse(zirv::Cardinal msg, const QMouseEvent& event, zirv::WPARAM keys = 0);
  // After an error in a mouse event: the ruler's gesture ends where it stands and the pointer is
  // let go, so that the next press starts afresh.
  void cancelGesture();
  // A key's gesture, sent the way the mouse's is; false when an error ended it.
  bool sendGesture(zirv::Cardinal msg, Integer x, Integer y, bool fine);
  // On an error the picture keeps what was drawn before it; the next paint draws the ruler again.
  void paint(const QRegion& region);
  void setMenu(QMenu* menu);
  QMenu* menu() const;

  // A click on the strip creates a tab stop at its release; the widget then gives it the style
  // of the tab-type selector.
  void notePress(QPointF p);
  void noteRelease();

  zirv::TZirvRuler ruler{nullptr};
  // The tab stops as tabStops() last read them, and what they were read from.
  struct Stops {
    QList<QZirvRuler::TabStop> stops;
    std::vector<Integer> positions;
    std::uint64_t change = 0;
    bool richEdit = false;
    bool valid = false;
  } stops;
  QZirvRuler::TabStyle newTabStyle = QZirvRuler::LeftTab;
  std::unique_ptr<QZirvRulerInteraction> interaction;
  QZirvRulerItems items;

 private:
  void applyStyle();
  void styleCreatedTab();
  RulerDamage::Surface surface() const;
  QRect columnsOnScreen(const RulerDamage::Span& span, qreal ratio) const;
  void updateBuffer(const QRegion& region);
  void updateOutside(const QRegion& region, const QRect& rect);

  QZirvRuler& m_widget;
  QtCanvas m_canvas;
  // The ruler's own picture, nothing drawn over it: what m_damage says it shows.
  QImage m_buffer;
  RulerDamage m_damage;
  std::unique_ptr<ZirvQMenu> m_menu;
  bool m_captured = false;
  Qt::MouseButtons m_eventButtons;  // of the mouse event being dispatched
  bool m_pressAddsTab = false;
  zirv::TStringList m_tabsBeforeRelease;
};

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
  installZirvRulerAccessibility();
  applyStyle();
  ruler.AttachHost(this);
  ruler.SetOnIndentsChange([this](zirv::TObject&, zirv::TIndents indents) {
    emit m_widget.indentsChanged(fromCore(indents));
  });
  ruler.SetOnTabsChange([this](zirv::TObject&) {
    styleCreatedTab();
    emit m_widget.tabsChanged();
  });
  interaction = std::make_unique<QZirvRulerInteraction>(
      m_widget, ruler, [this](zirv::Cardinal msg, const QMouseEvent& event, zirv::WPARAM keys) {
        sendMouse(msg, event, keys);
      });
}

QZirvRuler::Host::~Host() {
  ruler.SetPopupMenu(nullptr);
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
  const qreal ratio = QtCanvas::usableRatio(m_widget.devicePixelRatioF());
  return RulerDamage::Surface{zirvDeviceSize(QSize(ruler.Width(), ruler.Height()), ratio), ratio,
                              m_widget.palette().cacheKey()};
}

// The core asks for a repaint of everything; only the columns that changed are asked of Qt.
void QZirvRuler::Host::Invalidate() {
  items.stateChanged();
  const RulerDamage::Surface now = surface();
  if (!m_damage.compare(ruler, now)) {
    m_widget.update();
    return;
  }
  for (const RulerDamage::Span& span : m_damage.spans())
    m_widget.update(columnsOnScreen(span, now.ratio));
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

void QZirvRuler::Host::setMenu(QMenu* menu) {
  m_menu = menu ? std::make_unique<ZirvQMenu>(m_widget, menu) : nullptr;
  ruler.SetPopupMenu(m_menu.get());
}

// Only while the core shows the menu set here: a host may have given the core its own.
QMenu* QZirvRuler::Host::menu() const {
  return m_menu && ruler.PopupMenu() == m_menu.get() ? m_menu->menu() : nullptr;
}

QZirvRuler::QZirvRuler(QWidget* parent) : QWidget(parent), d(std::make_unique<Host>(*this)) {}

QZirvRuler::~QZirvRuler() = default;

int QZirvRuler::leftOffset() const {
  return d->ruler.GetLeftOffset();
}
void QZirvRuler::setLeftOffset(int value) {
  d->ruler.SetLeftOffset(value);
}
void QZirvRuler::resetLeftOffset() {
  setLeftOffset(Defaults::LeftOffset);
}

int QZirvRuler::rulerWidth() const {
  return d->ruler.GetRulerWidth();
}
void QZirvRuler::setRulerWidth(int value) {
  d->ruler.SetRulerWidth(value);
}

QZirvRuler::Units QZirvRuler::units() const {
  return static_cast<Units>(d->ruler.Units());
}
void QZirvRuler::setUnits(Units value) {
  d->ruler.SetUnit(value == Centimetres ? zirv::rlCm : zirv::rlInch);
}

bool QZirvRuler::useRichEdit() const {
  return d->ruler.UseRichEdit();
}
// Only the units of the interface change: nothing on the screen does.
void QZirvRuler::setUseRichEdit(bool value) {
  d->ruler.SetUseRichEdit(value);
}
void QZirvRuler::resetUseRichEdit() {
  setUseRichEdit(Defaults::UseRichEdit);
}

bool QZirvRuler::enableTabStyles() const {
  return d->ruler.EnableTabStyles();
}
// The core writes the field and leaves the repaint to whoever changes it; the glyphs' shapes
// depend on it, so the widget repaints.
void QZirvRuler::setEnableTabStyles(bool value) {
  if (value == enableTabStyles()) return;
  d->ruler.SetEnableTabStyles(value);
  update();
}
void QZirvRuler::resetEnableTabStyles() {
  setEnableTabStyles(Defaults::EnableTabStyles);
}

int QZirvRuler::twipsPerPixel() const {
  return d->ruler.TwipsPerPixel();
}
void QZirvRuler::setTwipsPerPixel(int value) {
  d->ruler.SetTwPPix(value);
}
void QZirvRuler::resetTwipsPerPixel() {
  setTwipsPerPixel(Defaults::TwipsPerPixel);
}

int QZirvRuler::defTabPos() const {
  return d->ruler.DefTabPos();
}
void QZirvRuler::setDefTabPos(int value) {
  d->ruler.SetDefTabPos(value);
}
void QZirvRuler::resetDefTabPos() {
  setDefTabPos(Defaults::DefTabPos);
}

int QZirvRuler::scroll() const {
  return d->ruler.GetScroll();
}
void QZirvRuler::setScroll(int value) {
  d->ruler.SetScroll(value);
}

QZirvRuler::Indents QZirvRuler::indents() const {
  return fromCore(d->ruler.GetIndents());
}
void QZirvRuler::setIndents(const Indents& value) {
  d->ruler.SetIndents(toCore(value));
}

int QZirvRuler::tabCount() const {
  return d->ruler.GetTabCount();
}

// Kept while the list and the unit mode stay as they were: a host that reads the stops at every
// edit and again to show them (the text edit binding) reads a long list once.
QList<QZirvRuler::TabStop> QZirvRuler::tabStops() const {
  const zirv::TStringList& list = d->ruler.GetTabList();
  Host::Stops& read = d->stops;
  if (read.valid && read.change == list.ChangeCount() && read.richEdit == d->ruler.UseRichEdit())
    return read.stops;
  read.valid = false;
  d->ruler.GetTabPositions(read.positions);
  QList<TabStop> stops(list.Count());
  TabStop* stop = stops.data();
  for (Integer i = 0; i < list.Count(); ++i)
    stop[i] = TabStop{read.positions[static_cast<std::size_t>(i)], styleOf(list.GetObject(i))};
  read = {std::move(stops), std::move(read.positions), list.ChangeCount(), d->ruler.UseRichEdit(),
          true};
  return read.stops;
}

// The entries are built as the core's list holds them (twips in hexadecimal, the style in the
// slot) and handed over whole, so that the core sorts them and drops the styles when they are
// disabled, as it does for any list assigned to it.
void QZirvRuler::setTabStops(const QList<TabStop>& stops) {
  zirv::TStringList list;
  for (const TabStop& stop : stops) {
    list.AddObject(zirv::TabEntryText(d->ruler.PositionToTwips(stop.position)),
                   static_cast<zirv::TObjectSlot>(stop.style));
  }
  d->ruler.SetTabList(list);
}

void QZirvRuler::clearTabs() {
  d->ruler.ClearTabs();
}

QZirvRuler::TabStyle QZirvRuler::newTabStyle() const {
  return d->newTabStyle;
}
QZirvRuler::TabStyle QZirvRuler::nextTabStyle(TabStyle style) {
  return styleOf(zirv::NextTabStyle(static_cast<zirv::TObjectSlot>(style)));
}

QString QZirvRuler::tabStyleName(TabStyle style) {
  switch (style) {
    case RightTab:
      return tr("Right tab");
    case CenterTab:
      return tr("Centre tab");
    case DecimalTab:
      return tr("Decimal tab");
    case LeftTab:
      break;
  }
  return tr("Left tab");
}

void QZirvRuler::setNewTabStyle(TabStyle style) {
  if (style == d->newTabStyle) return;
  d->newTabStyle = style;
  emit newTabStyleChanged(style);
}

bool QZirvRuler::isDragReadoutEnabled() const {
  return d->interaction->readoutEnabled();
}
void QZirvRuler::setDragReadoutEnabled(bool on) {
  if (on == isDragReadoutEnabled()) return;
  d->interaction->setReadoutEnabled(on);
  emit dragReadoutEnabledChanged(on);
}

QMenu* QZirvRuler::popupMenu() const {
  return d->menu();
}
void QZirvRuler::setPopupMenu(QMenu* menu) {
  d->setMenu(menu);
}

zirv::TZirvRuler& QZirvRuler::ruler() {
  return d->ruler;
}
const zirv::TZirvRuler& QZirvRuler::ruler() const {
  return d->ruler;
}

QSize QZirvRuler::sizeHint() const {
  return QSize(400, d->ruler.Height());
}
QSize QZirvRuler::minimumSizeHint() const {
  return QSize(0, d->ruler.Height());
}

void QZirvRuler::paintEvent(QPaintEvent* event) {
  zirv::qt::guarded("QZirvRuler: paint", [&] { d->paint(event->region()); });
}

void QZirvRuler::mousePressEvent(QMouseEvent* event) {
  zirv::qt::guarded(
      "QZirvRuler: mouse press",
      [&] {
        if (event->button() == Qt::LeftButton) {
          d->items.mousePress(event->position().toPoint());
          d->notePress(event->position());
          d->interaction->press(*event, false);
        } else if (event->button() == Qt::RightButton) {
          d->sendMouse(zirv::WM_RBUTTONDOWN, *event);
        } else {
          QWidget::mousePressEvent(event);
        }
      },
      [this] { d->cancelGesture(); });
}

void QZirvRuler::mouseMoveEvent(QMouseEvent* event) {
  zirv::qt::guarded(
      "QZirvRuler: mouse move", [&] { d->interaction->move(*event); },
      [this] { d->cancelGesture(); });
}

void QZirvRuler::mouseReleaseEvent(QMouseEvent* event) {
  zirv::qt::guarded(
      "QZirvRuler: mouse release",
      [&] {
        if (event->button() == Qt::LeftButton) {
          d->items.followCurrentTab([&] {
            d->noteRelease();
            d->interaction->release(*event);
          });
        } else if (event->button() == Qt::RightButton) {
          d->sendMouse(zirv::WM_RBUTTONUP, *event);
        } else {
          QWidget::mouseReleaseEvent(event);
        }
      },
      [this] { d->cancelGesture(); });
}

// The second press of a double click is a press for the ruler, so that two quick clicks do what
// two slow ones do; the base control still hears of the double click.
void QZirvRuler::mouseDoubleClickEvent(QMouseEvent* event) {
  zirv::qt::guarded(
      "QZirvRuler: double click",
      [&] {
        if (event->button() == Qt::LeftButton) {
          d->notePress(event->position());
          d->interaction->press(*event, true);
          d->sendMouse(zirv::WM_LBUTTONDBLCLK, *event);
        } else if (event->button() == Qt::RightButton) {
          d->sendMouse(zirv::WM_RBUTTONDBLCLK, *event);
        } else {
          QWidget::mouseDoubleClickEvent(event);
        }
      },
      [this] { d->cancelGesture(); });
}

void QZirvRuler::resizeEvent(QResizeEvent* event) {
  zirv::qt::guarded("QZirvRuler: resize", [&] {
    d->send(zirv::SizeMessage(event->size().width(), event->size().height()));
  });
}

// The base control shows the ruler's popup menu; without one a tab stop offers its own, and
// elsewhere (or after an error) the event goes on to the parent.
void QZirvRuler::contextMenuEvent(QContextMenuEvent* event) {
  event->ignore();
  zirv::qt::guarded("QZirvRuler: context menu", [&] {
    const QPoint p = event->pos();
    const zirv::LRESULT shown = d->send(zirv::MouseMessage(
        zirv::WM_CONTEXTMENU, messageCoordinate(p.x()), messageCoordinate(p.y())));
    event->setAccepted(shown != 0 || d->interaction->showTabMenu(p));
  });
}

int QZirvRuler::itemCount() const {
  return d->items.count();
}
int QZirvRuler::currentItem() const {
  return d->items.current();
}
void QZirvRuler::setCurrentItem(int index) {
  d->items.setCurrent(index);
}
QString QZirvRuler::itemName(int index) const {
  return d->items.name(index);
}
// An unreadable tab entry raises here, as in tabStops().
QString QZirvRuler::itemValueText(int index) const {
  return d->items.valueText(index);
}

QZirvRulerItems& zirvRulerItems(QZirvRuler& ruler) {
  return ruler.d->items;
}

void QZirvRuler::keyPressEvent(QKeyEvent* event) {
  zirv::qt::guarded("QZirvRuler: key", [&] {
    if (!d->items.keyPress(*event)) QWidget::keyPressEvent(event);
  });
}

// QWidget's own handlers would repaint the whole ruler; only the focus frame changes, and only
// while it is shown.
void QZirvRuler::focusInEvent(QFocusEvent* event) {
  zirv::qt::guarded("QZirvRuler: focus in", [&] { d->items.focusIn(*event); });
}

void QZirvRuler::focusOutEvent(QFocusEvent*) {
  zirv::qt::guarded("QZirvRuler: focus out", [&] { d->items.focusOut(); });
}

bool QZirvRuler::focusNextPrevChild(bool next) {
  const std::optional<bool> inside =
      zirv::qt::guarded("QZirvRuler: focus chain", [&] { return d->items.focusNextPrev(next); });
  return inside.value_or(false) || QWidget::focusNextPrevChild(next);
}

void QZirvRuler::changeEvent(QEvent* event) {
  zirv::qt::guarded("QZirvRuler: change", [&] {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) update();
    QWidget::changeEvent(event);
  });
}
