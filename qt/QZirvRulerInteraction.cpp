#include "QZirvRulerInteraction.h"

#include <QActionGroup>
#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QStringList>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <ZirvRuler/SysUtils.h>
#include "QtEntryGuard.h"

namespace {

using zirv::Integer;

QRect toQRect(const zirv::TRect& r) {
  return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
}

QPoint clientPoint(const QMouseEvent& event) {
  return QPoint(zirvMessageCoordinate(event.position().x()),
                zirvMessageCoordinate(event.position().y()));
}

// The indents as they are stored (twips), whatever the unit mode: the mode is a plain field that
// only chooses the units of the accessors.
zirv::TIndents storedIndents(zirv::TZirvRuler& ruler) {
  const bool richEdit = ruler.UseRichEdit();
  ruler.SetUseRichEdit(false);
  const zirv::TIndents indents = ruler.GetIndents();
  ruler.SetUseRichEdit(richEdit);
  return indents;
}

void setStoredIndents(zirv::TZirvRuler& ruler, const zirv::TIndents& indents) {
  const bool richEdit = ruler.UseRichEdit();
  ruler.SetUseRichEdit(false);
  ruler.SetIndents(indents);
  ruler.SetUseRichEdit(richEdit);
}

// The style a press treats the entry as: every stop is a left one while styles are disabled.
QZirvRuler::TabStyle pressStyle(const zirv::TZirvRuler& ruler, Integer index) {
  if (!ruler.EnableTabStyles()) return QZirvRuler::LeftTab;
  switch (ruler.GetTabList().GetObject(index) & 0xFF) {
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

QString styleName(QZirvRuler::TabStyle style) {
  switch (style) {
    case QZirvRuler::RightTab:
      return QZirvRuler::tr("Right tab");
    case QZirvRuler::CenterTab:
      return QZirvRuler::tr("Centre tab");
    case QZirvRuler::DecimalTab:
      return QZirvRuler::tr("Decimal tab");
    case QZirvRuler::LeftTab:
      break;
  }
  return QZirvRuler::tr("Left tab");
}

QString clickToAdd(QZirvRuler::TabStyle style) {
  switch (style) {
    case QZirvRuler::RightTab:
      return QZirvRuler::tr("Click to add a right tab");
    case QZirvRuler::CenterTab:
      return QZirvRuler::tr("Click to add a centre tab");
    case QZirvRuler::DecimalTab:
      return QZirvRuler::tr("Click to add a decimal tab");
    case QZirvRuler::LeftTab:
      break;
  }
  return QZirvRuler::tr("Click to add a left tab");
}

bool takesMarker(const zirv::THitInfo& hit) {
  return hit.First || hit.Left || hit.Right;
}

// The entry holding this text, or -1: menus and dialogs outlive the index they were opened on.
Integer entryOf(const zirv::TStringList& list, const std::string& text) {
  for (Integer i = 0; i < list.Count(); ++i)
    if (list.Get(i) == text) return i;
  return -1;
}

}  // namespace

Integer zirvMessageCoordinate(qreal logical) {
  if (!std::isfinite(logical)) return 0;
  return static_cast<Integer>(std::clamp(std::floor(logical), -32768.0, 32767.0));
}

// One left-button gesture as the widget saw its press.
struct QZirvRulerInteraction::Gesture {
  zirv::THitInfo hit;
  bool secondClick = false;
  bool cancelled = false;  // by Escape: the rest of the gesture does nothing
  bool changed = false;    // a move changed a value or took the tab off the ruler
  QRect tabRect;           // the pressed tab's hit rectangle
  // The state of the press, which Escape restores.
  zirv::TIndents indents;
  zirv::TStringList tabs;

  bool drags() const { return takesMarker(hit) || hit.Tab >= 0; }
};

QZirvRulerInteraction::QZirvRulerInteraction(QZirvRuler& widget, zirv::TZirvRuler& ruler,
                                             SendMouse send)
    : widget_(widget), ruler_(ruler), send_(std::move(send)) {
  widget_.setMouseTracking(true);
  widget_.installEventFilter(this);
  hoverTimer_.setSingleShot(true);
  hoverTimer_.setInterval(0);
  connect(&hoverTimer_, &QTimer::timeout, this, [this] {
    zirv::qt::guarded("QZirvRuler: hover", [this] { highlight(pendingPointer_); });
  });
}

QZirvRulerInteraction::~QZirvRulerInteraction() = default;

// The event handlers run these through the Qt layer's guard, whose recovery forgets the gesture.
void QZirvRulerInteraction::press(const QMouseEvent& event, bool secondClick) {
  hover(std::nullopt);  // no highlight while the button is down
  gesture_ = std::make_unique<Gesture>();
  Gesture& g = *gesture_;
  g.secondClick = secondClick;
  const QPoint p = clientPoint(event);
  g.hit = ruler_.HitTest(p.x(), p.y());
  g.tabRect = toQRect(ruler_.TabHitRectOf(g.hit.Tab));
  g.indents = storedIndents(ruler_);
  g.tabs = ruler_.GetTabList();
  // Escape has to reach the ruler while the text editor keeps the focus.
  if (!g.hit.Empty()) widget_.grabKeyboard();
  send_(zirv::WM_LBUTTONDOWN, event, 0);
}

void QZirvRulerInteraction::move(const QMouseEvent& event) {
  if (gesture_ && gesture_->cancelled) return;
  if (!gesture_) {
    send_(zirv::WM_MOUSEMOVE, event, 0);  // the ruler ignores it outside a gesture
    if (event.buttons() == Qt::NoButton) hover(clientPoint(event));
    return;
  }
  const QZirvRuler::Indents indents = widget_.indents();
  const Integer tab = ruler_.DraggedTab();
  // An entry that cannot be read makes the move itself fail, after what the branches before the
  // tab's have moved, and the move reports it.
  Integer tabPosition = 0;
  try {
    if (tab >= 0) tabPosition = ruler_.GetTabPos(tab);
  } catch (...) {
  }
  const bool fine = event.modifiers() & Qt::AltModifier;
  send_(zirv::WM_MOUSEMOVE, event, fine ? zirv::MK_FINEMOVE : 0);
  reportMove(indents, tab, tabPosition);
  if (gesture_ && gesture_->drags()) showReadout(event.globalPosition().toPoint());
}

void QZirvRulerInteraction::release(const QMouseEvent& event) {
  const std::unique_ptr<Gesture> g = std::move(gesture_);
  const QPointer<QZirvRuler> alive(&widget_);
  if (!g || !g->cancelled) {
    if (g && g->drags()) QToolTip::hideText();
    if (QWidget::keyboardGrabber() == &widget_) widget_.releaseKeyboard();
    send_(zirv::WM_LBUTTONUP, event, 0);
    if (!alive) return;
    if (g && g->drags()) emit widget_.dragFinished();
    if (!alive) return;
    if (g && g->secondClick) reportDoubleClick(*g, clientPoint(event));
    if (!alive) return;
  }
  const QPoint p = clientPoint(event);
  hover(widget_.rect().contains(p) ? std::optional<QPoint>(p) : std::nullopt);
}

// Escape: the indents and the tab stops go back to the press, the ruler ends its gesture, and the
// moves and the release still to come do nothing. The ruler's cancel tells the host what the
// moves changed; with the press's state back there is nothing to tell.
void QZirvRulerInteraction::cancel() {
  Gesture& g = *gesture_;
  g.cancelled = true;
  setStoredIndents(ruler_, g.indents);
  ruler_.GetTabList() = g.tabs;
  {
    const QSignalBlocker quiet(widget_);
    zirv::TMessage message{zirv::WM_CANCELMODE};
    ruler_.Dispatch(message);
  }
  if (QWidget::keyboardGrabber() == &widget_) widget_.releaseKeyboard();
  QToolTip::hideText();
  emit widget_.dragCancelled();
}

void QZirvRulerInteraction::reportMove(const QZirvRuler::Indents& indentsBefore, Integer tab,
                                       Integer tabPositionBefore) {
  const QPointer<QZirvRuler> alive(&widget_);
  if (takesMarker(gesture_->hit)) {
    const QZirvRuler::Indents now = widget_.indents();
    if (now != indentsBefore) {
      gesture_->changed = true;
      emit widget_.indentsChanging(now);
    }
  }
  if (!alive || !gesture_ || tab < 0) return;  // a slot may end the gesture or the widget
  if (ruler_.DraggedTab() < 0) {
    gesture_->changed = true;
    emit widget_.tabRemoving(tab);
    return;
  }
  const Integer position = ruler_.GetTabPos(tab);
  if (position != tabPositionBefore) {
    gesture_->changed = true;
    emit widget_.tabMoving(tab, position);
  }
}

void QZirvRulerInteraction::showReadout(QPoint globalPos) {
  const QString text = readout();
  if (!text.isEmpty()) QToolTip::showText(globalPos, text, &widget_);
}

// What the drag moves, with the value it has now.
QString QZirvRulerInteraction::readout() const {
  const zirv::THitInfo& hit = gesture_->hit;
  QStringList lines;
  const zirv::TIndents stored = storedIndents(ruler_);
  if (hit.First)
    lines << QZirvRuler::tr("First-line indent: %1")
                 .arg(length(zirv::WrapAdd(stored.LeftIndent, stored.FirstIndent)));
  if (hit.Left) lines << QZirvRuler::tr("Left indent: %1").arg(length(stored.LeftIndent));
  if (hit.Right) lines << QZirvRuler::tr("Right indent: %1").arg(length(stored.RightIndent));
  if (hit.Tab >= 0 && !takesMarker(hit)) {
    const Integer tab = ruler_.DraggedTab();
    lines << (tab >= 0 ? tabDescription(tab) : QZirvRuler::tr("Release to remove the tab"));
  }
  return lines.join(u'\n');
}

QString QZirvRulerInteraction::describe(QPoint pos) const {
  const zirv::THitInfo hit = ruler_.HitTest(pos.x(), pos.y());
  QStringList lines;
  const zirv::TIndents stored = storedIndents(ruler_);
  if (hit.First)
    lines << QZirvRuler::tr("First-line indent: %1")
                 .arg(length(zirv::WrapAdd(stored.LeftIndent, stored.FirstIndent)));
  if (hit.Left) lines << QZirvRuler::tr("Left indent: %1").arg(length(stored.LeftIndent));
  if (hit.Right) lines << QZirvRuler::tr("Right indent: %1").arg(length(stored.RightIndent));
  if (hit.Tab >= 0) lines << tabDescription(hit.Tab);
  // On a marker the release makes no tab, even where the marker lies in the strip.
  if (hit.NewTab && !takesMarker(hit))
    lines << clickToAdd(ruler_.EnableTabStyles() ? widget_.newTabStyle() : QZirvRuler::LeftTab);
  return lines.join(u'\n');
}

QString QZirvRulerInteraction::tabDescription(Integer index) const {
  const Integer twips = zirv::HexToInt(ruler_.GetTabList().Get(index));
  return QZirvRuler::tr("%1: %2").arg(styleName(pressStyle(ruler_, index)), length(twips));
}

// In the ruler's unit, with two decimals in the widget's locale.
QString QZirvRulerInteraction::length(Integer twips) const {
  const QString value =
      widget_.locale().toString(static_cast<double>(twips) / ruler_.UnitLength(), 'f', 2);
  return ruler_.Units() == zirv::rlInch ? QZirvRuler::tr("%1 in").arg(value)
                                        : QZirvRuler::tr("%1 cm").arg(value);
}

// A second click that did what a click does (it did not become a drag) is a double click.
void QZirvRulerInteraction::reportDoubleClick(const Gesture& g, QPoint releasedAt) {
  if (g.changed) return;
  if (g.hit.First)
    emit widget_.indentDoubleClicked(QZirvRuler::FirstLineMarker);
  else if (g.hit.Left)
    emit widget_.indentDoubleClicked(QZirvRuler::LeftMarker);
  else if (g.hit.Right)
    emit widget_.indentDoubleClicked(QZirvRuler::RightMarker);
  else if (g.hit.Tab >= 0 && g.tabRect.contains(releasedAt))
    emit widget_.tabDoubleClicked(g.hit.Tab);
}

// The cursor follows the pointer at once, the highlight at the next turn of the event loop: the
// move that Qt makes up just before a press (at a place the pointer was not known to be) draws
// nothing then, since the press takes the highlight away first.
void QZirvRulerInteraction::hover(std::optional<QPoint> pos) {
  hoverTimer_.stop();
  if (!pos) {
    highlight(std::nullopt);
    return;
  }
  if (readableItemsAt(*pos).isEmpty())
    widget_.unsetCursor();
  else
    widget_.setCursor(Qt::SizeHorCursor);
  pendingPointer_ = *pos;
  hoverTimer_.start();
}

// Each change repaints only what the highlight covered and covers now.
void QZirvRulerInteraction::highlight(std::optional<QPoint> pos) {
  pointer_ = pos;
  const QRegion items = pos ? readableItemsAt(*pos) : QRegion();
  if (items == highlighted_) return;
  widget_.update(highlighted_ + items);
  highlighted_ = items;
}

// Where the host made a tab entry unreadable the pointer shows nothing: the paint reports the
// entry, and the pointer would report it again at every move.
QRegion QZirvRulerInteraction::readableItemsAt(QPoint pos) const {
  try {
    return itemsAt(pos);
  } catch (...) {
    return QRegion();
  }
}

// The hit rectangles of the markers and the tab stop that a press at pos would take.
QRegion QZirvRulerInteraction::itemsAt(QPoint pos) const {
  const zirv::THitInfo hit = ruler_.HitTest(pos.x(), pos.y());
  QRegion items;
  if (hit.First) items += toQRect(ruler_.FirstRect());
  if (hit.Left) items += toQRect(ruler_.LeftRect());
  if (hit.Right) items += toQRect(ruler_.RightRect());
  if (hit.Tab >= 0) items += toQRect(ruler_.TabHitRectOf(hit.Tab));
  return items;
}

// Drawn afresh from the pointer, so that an item the host moved under a still pointer is
// highlighted where it is now.
void QZirvRulerInteraction::paint(QPainter& painter) {
  highlighted_ = QRegion();
  if (!pointer_ || gesture_) return;
  highlighted_ = readableItemsAt(*pointer_);
  QColor tint = widget_.palette().color(QPalette::Highlight);
  tint.setAlpha(72);
  for (const QRect& r : highlighted_)
    painter.fillRect(r, tint);
}

// After an error in a mouse event the ruler's gesture ends where it stands: the widget forgets it.
void QZirvRulerInteraction::forgetGesture() {
  gesture_.reset();
  if (QWidget::keyboardGrabber() == &widget_) widget_.releaseKeyboard();
}

bool QZirvRulerInteraction::showTabMenu(QPoint pos) {
  const zirv::THitInfo hit = ruler_.HitTest(pos.x(), pos.y());
  if (hit.Tab < 0) return false;
  const std::string entry = ruler_.GetTabList().Get(hit.Tab);
  auto* menu = new QMenu(&widget_);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const QPointer<QZirvRuler> widget(&widget_);
  zirv::TZirvRuler* ruler = &ruler_;
  // Each action finds its entry again: the list may have changed while the menu was open.
  const auto edit = [widget, ruler, entry](auto change) {
    return [widget, ruler, entry, change] {
      if (!widget) return;
      zirv::qt::guarded("QZirvRuler: tab menu", [&] {
        const Integer index = entryOf(ruler->GetTabList(), entry);
        if (index < 0) return;
        change(ruler->GetTabList(), index);
        ruler->Invalidate();
        emit widget->tabsChanged();
      });
    };
  };
  if (ruler_.EnableTabStyles()) {
    auto* styles = new QActionGroup(menu);
    const QZirvRuler::TabStyle current = pressStyle(ruler_, hit.Tab);
    for (const QZirvRuler::TabStyle style : {QZirvRuler::LeftTab, QZirvRuler::RightTab,
                                             QZirvRuler::CenterTab, QZirvRuler::DecimalTab}) {
      QAction* action = menu->addAction(styleName(style));
      action->setCheckable(true);
      action->setChecked(style == current);
      styles->addAction(action);
      QObject::connect(action, &QAction::triggered, menu,
                       edit([style](zirv::TStringList& list, Integer index) {
                         list.PutObject(index, static_cast<zirv::TObjectSlot>(style));
                       }));
    }
    menu->addSeparator();
  }
  QAction* remove = menu->addAction(QZirvRuler::tr("Remove"));
  QObject::connect(remove, &QAction::triggered, menu,
                   edit([](zirv::TStringList& list, Integer index) { list.Delete(index); }));
  menu->popup(widget_.mapToGlobal(pos));
  return true;
}

bool QZirvRulerInteraction::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &widget_) return false;
  bool taken = false;
  zirv::qt::guarded("QZirvRuler: pointer feedback", [&] { taken = filter(*event); });
  return taken;
}

bool QZirvRulerInteraction::filter(QEvent& event) {
  switch (event.type()) {
    case QEvent::ToolTip: {
      if (gesture_) return true;  // the readout speaks during a drag
      const auto& help = static_cast<QHelpEvent&>(event);
      const QString text = describe(help.pos());
      if (text.isEmpty()) {
        QToolTip::hideText();
        event.ignore();
      } else {
        // Over an item the tip goes when the pointer leaves it, so that the next one is named.
        QToolTip::showText(help.globalPos(), text, &widget_, itemsAt(help.pos()).boundingRect());
      }
      return true;
    }
    case QEvent::Leave:
      hover(std::nullopt);
      return false;
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent&>(event).key() == Qt::Key_Escape && gesture_ &&
          !gesture_->cancelled && !gesture_->hit.Empty()) {
        cancel();
        return true;
      }
      return false;
    default:
      return false;
  }
}
