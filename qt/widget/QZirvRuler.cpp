// SPDX-License-Identifier: MIT
#include <ZirvRuler/QZirvRuler.h>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QResizeEvent>

#include "QZirvRulerHost.h"
#include "QtEntryGuard.h"

using zirv::Integer;
using zirv::qt::Defaults;
using zirv::qt::fromCore;
using zirv::qt::messageCoordinate;
using zirv::qt::styleOf;
using zirv::qt::toCore;

QZirvRuler::QZirvRuler(QWidget* parent) : QWidget(parent), d(std::make_unique<Host>(*this)) {
  d->notifyChanges();  // the initial values, before any signal is connected
}

QZirvRuler::~QZirvRuler() = default;

int QZirvRuler::leftOffset() const {
  return d->ruler.GetLeftOffset();
}
void QZirvRuler::setLeftOffset(int value) {
  d->ruler.SetLeftOffset(value);
  d->notifyChanges();
}
void QZirvRuler::resetLeftOffset() {
  setLeftOffset(Defaults::LeftOffset);
}

int QZirvRuler::rulerWidth() const {
  return d->ruler.GetRulerWidth();
}
void QZirvRuler::setRulerWidth(int value) {
  d->ruler.SetRulerWidth(value);
  d->notifyChanges();
}

QZirvRuler::Units QZirvRuler::units() const {
  return static_cast<Units>(d->ruler.Units());
}
void QZirvRuler::setUnits(Units value) {
  d->ruler.SetUnit(value == Centimetres ? zirv::rlCm : zirv::rlInch);
  d->notifyChanges();
}

bool QZirvRuler::useRichEdit() const {
  return d->ruler.UseRichEdit();
}
// Only the units of the interface change: nothing on the screen does.
void QZirvRuler::setUseRichEdit(bool value) {
  d->ruler.SetUseRichEdit(value);
  d->notifyChanges();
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
  d->notifyChanges();
}
void QZirvRuler::resetEnableTabStyles() {
  setEnableTabStyles(Defaults::EnableTabStyles);
}

int QZirvRuler::twipsPerPixel() const {
  return d->ruler.TwipsPerPixel();
}
void QZirvRuler::setTwipsPerPixel(int value) {
  d->ruler.SetTwPPix(value);
  d->notifyChanges();
}
void QZirvRuler::resetTwipsPerPixel() {
  setTwipsPerPixel(Defaults::TwipsPerPixel);
}

int QZirvRuler::defTabPos() const {
  return d->ruler.DefTabPos();
}
void QZirvRuler::setDefTabPos(int value) {
  d->ruler.SetDefTabPos(value);
  d->notifyChanges();
}
void QZirvRuler::resetDefTabPos() {
  setDefTabPos(Defaults::DefTabPos);
}

int QZirvRuler::scroll() const {
  return d->ruler.GetScroll();
}
void QZirvRuler::setScroll(int value) {
  d->ruler.SetScroll(value);
  d->notifyChanges();
}

QZirvRuler::Indents QZirvRuler::indents() const {
  return fromCore(d->ruler.GetIndents());
}
void QZirvRuler::setIndents(const Indents& value) {
  d->ruler.SetIndents(toCore(value));
  d->notifyChanges();
}

int QZirvRuler::tabCount() const {
  return d->ruler.GetTabCount();
}

QList<QZirvRuler::TabStop> QZirvRuler::tabStops() const {
  return zirv::qt::guarded("QZirvRuler::tabStops",
                           [&] {
                             QList<TabStop> stops = d->currentStops();
                             d->reportUnreadable("QZirvRuler::tabStops");
                             return stops;
                           })
      .value_or(QList<TabStop>());  // no memory even for the readable ones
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
  d->notifyChanges();
}

void QZirvRuler::clearTabs() {
  d->ruler.ClearTabs();
  d->notifyChanges();
}

QZirvRuler::TabStyle QZirvRuler::newTabStyle() const {
  return d->newTabStyle;
}
QZirvRuler::TabStyle QZirvRuler::nextTabStyle(TabStyle style) {
  return styleOf(zirv::NextTabStyle(static_cast<zirv::TObjectSlot>(style)));
}

// The core's name, translated; a value outside the enumeration is named as a left tab, as it acts.
QString QZirvRuler::tabStyleName(TabStyle style) {
  const zirv::TTabStyle core =
      style >= LeftTab && style <= DecimalTab ? static_cast<zirv::TTabStyle>(style) : zirv::tsLeft;
  return QCoreApplication::translate(zirv::kItemsTextContext,
                                     zirv::TZirvRulerItems::TabStyleName(core));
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
  zirv::qt::guarded("QZirvRuler::setCurrentItem", [&] { d->items.setCurrent(index); });
}
QString QZirvRuler::itemName(int index) const {
  return zirv::qt::guarded("QZirvRuler::itemName", [&] { return d->items.name(index); })
      .value_or(QString());
}
QString QZirvRuler::itemValueText(int index) const {
  return zirv::qt::guarded("QZirvRuler::itemValueText", [&] { return d->items.valueText(index); })
      .value_or(QString());
}
QRect QZirvRuler::itemRect(int index) const {
  if (index < 0 || index >= itemCount()) return {};
  return zirv::qt::guarded("QZirvRuler::itemRect", [&] { return d->items.rect(index); })
      .value_or(QRect());
}

int QZirvRuler::columnOf(int position) const {
  return d->ruler.TwipsColumn(d->ruler.PositionToTwips(position));
}
int QZirvRuler::twipsPerUnit() const {
  return d->ruler.UnitLength();
}
int QZirvRuler::twipsPerPoint() {
  return zirv::kTwipsPerPoint;
}

zirv::qt::QZirvRulerItems& zirv::qt::RulerParts::items(QZirvRuler& ruler) {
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
