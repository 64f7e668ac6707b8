// SPDX-License-Identifier: MIT
#include "QZirvRulerInteraction.h"

#include <QActionGroup>
#include <QApplication>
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
#include <optional>
#include <string>
#include <utility>

#include <ZirvRuler/ZirvRulFeedback.h>
#include "QZirvRulerHost.h"
#include "QZirvRulerItems.h"
#include "QtEntryGuard.h"
#include "RulerReadout.h"

namespace zirv::qt {

namespace {

using zirv::Integer;

QRect toQRect(const zirv::TRect& r) {
  return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
}

QPoint clientPoint(const QMouseEvent& event) {
  return QPoint(zirvMessageCoordinate(event.position().x()),
                zirvMessageCoordinate(event.position().y()));
}

// The mode is a plain field that only chooses the units of the accessors.
void setStoredIndents(zirv::TZirvRuler& ruler, const zirv::TIndents& indents) {
  const bool richEdit = ruler.UseRichEdit();
  ruler.SetUseRichEdit(false);
  ruler.SetIndents(indents);
  ruler.SetUseRichEdit(richEdit);
}

// The style the tab menu ticks for an entry: none for a slot that names none of the four (the
// widget's styles are the core's, value for value).
std::optional<QZirvRuler::TabStyle> namedStyle(const zirv::TZirvRuler& ruler, Integer index) {
  const zirv::TObjectSlot style = zirv::TabStyleOf(ruler.GetTabList().GetObject(index));
  if (style > zirv::tsDecimal) return std::nullopt;
  return static_cast<QZirvRuler::TabStyle>(style);
}

// The core's line translated, its length's number in Locale.
QString lineText(const zirv::TFeedbackLine& line, const QLocale& locale) {
  const QString format = zirvTranslated(line.Format);
  if (!line.Length) return format;
  const QString length =
      zirvTranslated(line.Length->Format).arg(zirvHundredthsText(line.Length->Hundredths, locale));
  return line.Name ? format.arg(zirvTranslated(line.Name), length) : format.arg(length);
}

QString feedbackText(const zirv::TFeedbackLines& lines, const QLocale& locale) {
  QStringList texts;
  for (const zirv::TFeedbackLine& line : lines)
    texts << lineText(line, locale);
  return texts.join(u'\n');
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

// What the readout's text is made of: while it reads the same, so would the text.
struct QZirvRulerInteraction::ReadoutSource {
  zirv::TIndents indents;  // as stored
  Integer tab = -1;        // the dragged tab, -1 once it left the ruler
  std::string entry;       // its entry and slot
  zirv::TObjectSlot slot = 0;
  zirv::TRLUnit units = zirv::rlInch;
  bool tabStyles = false;
  QLocale locale;
  friend bool operator==(const ReadoutSource&, const ReadoutSource&) = default;
};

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
  // What the readout shows, and what it was made of.
  QString readout;
  ReadoutSource readoutSource;

  bool drags() const { return zirv::TZirvRulerFeedback::Drags(hit); }
};

QZirvRulerInteraction::QZirvRulerInteraction(QZirvRuler& widget, zirv::TZirvRuler& ruler,
                                             SendMouse send)
    : m_widget(widget), m_ruler(ruler), m_send(std::move(send)) {
  m_widget.setMouseTracking(true);
  m_widget.installEventFilter(this);
  m_hoverTimer.setSingleShot(true);
  m_hoverTimer.setInterval(0);
  connect(&m_hoverTimer, &QTimer::timeout, this, [this] {
    zirv::qt::guarded("QZirvRuler: hover", [this] { highlight(m_pendingPointer); });
  });
}

QZirvRulerInteraction::~QZirvRulerInteraction() {
  watchKeys(false);
}

// The event handlers run these through the Qt layer's guard, whose recovery forgets the gesture.
void QZirvRulerInteraction::press(const QMouseEvent& event, bool secondClick) {
  hover(std::nullopt);  // no highlight while the button is down
  m_gesture = std::make_unique<Gesture>();
  Gesture& g = *m_gesture;
  g.secondClick = secondClick;
  const QPoint p = clientPoint(event);
  g.hit = m_ruler.HitTest(p.x(), p.y());
  g.tabRect = toQRect(m_ruler.TabHitRectOf(g.hit.Tab));
  g.indents = m_ruler.StoredIndents();
  g.tabs = m_ruler.GetTabList();
  // Escape has to reach the ruler while the text editor keeps the focus.
  if (!g.hit.Empty()) watchKeys(true);
  m_send(zirv::WM_LBUTTONDOWN, event, 0);
}

void QZirvRulerInteraction::move(const QMouseEvent& event) {
  if (m_gesture && m_gesture->cancelled) return;
  if (!m_gesture) {
    m_send(zirv::WM_MOUSEMOVE, event, 0);  // the ruler ignores it outside a gesture
    if (event.buttons() == Qt::NoButton) hover(clientPoint(event));
    return;
  }
  // A list the host replaced between two moves: the drag goes on with the entry at the dragged
  // index, and ends as a cancel that keeps the host's list where there is none.
  if (lostDraggedTab()) {
    endLostDrag();
    return;
  }
  const QZirvRuler::Indents indents = m_widget.indents();
  const Integer tab = m_ruler.DraggedTab();
  // An entry that cannot be read makes the move itself fail, after what the branches before the
  // tab's have moved, and the move reports it.
  Integer tabPosition = 0;
  try {
    if (tab >= 0) tabPosition = m_ruler.GetTabPos(tab);
  } catch (...) {
  }
  const bool fine = event.modifiers() & Qt::AltModifier;
  m_send(zirv::WM_MOUSEMOVE, event, fine ? zirv::MK_FINEMOVE : 0);
  reportMove(indents, tab, tabPosition);
  if (m_gesture && !m_gesture->cancelled && lostDraggedTab()) {  // replaced by a slot of the move
    endLostDrag();
    return;
  }
  if (m_gesture && m_gesture->drags() && m_readoutEnabled)
    showReadout(event.globalPosition().toPoint());
}

void QZirvRulerInteraction::release(const QMouseEvent& event) {
  const std::unique_ptr<Gesture> g = std::move(m_gesture);
  const QPointer<QZirvRuler> alive(&m_widget);
  if (!g || !g->cancelled) {
    if (g && g->drags()) hideReadout();
    watchKeys(false);
    m_send(zirv::WM_LBUTTONUP, event, 0);
    if (!alive) return;
    if (g && g->drags()) emit m_widget.dragFinished();
    if (!alive) return;
    if (g && g->secondClick) reportDoubleClick(*g, clientPoint(event));
    if (!alive) return;
  }
  const QPoint p = clientPoint(event);
  hover(m_widget.rect().contains(p) ? std::optional<QPoint>(p) : std::nullopt);
}

// Escape: the indents and the tab stops go back to the press, the ruler ends its gesture, and the
// moves and the release still to come do nothing. The ruler's cancel tells the host what the
// moves changed; with the press's state back there is nothing to tell.
void QZirvRulerInteraction::cancel() {
  Gesture& g = *m_gesture;
  g.cancelled = true;
  setStoredIndents(m_ruler, g.indents);
  m_ruler.GetTabList() = g.tabs;
  endCancelled();
}

bool QZirvRulerInteraction::lostDraggedTab() const {
  return m_gesture && m_gesture->hit.Tab >= 0 && m_ruler.DraggedTab() >= m_ruler.GetTabCount();
}

// The host's list stays, and so do the indents a marker pressed with the tab was moved to, of
// which the host hears as at a release.
void QZirvRulerInteraction::endLostDrag() {
  m_gesture->cancelled = true;
  const bool indentsMoved = m_ruler.StoredIndents() != m_gesture->indents;
  endCancelled();
  if (indentsMoved) emit m_widget.indentsChanged(m_widget.indents());
}

void QZirvRulerInteraction::endCancelled() {
  {
    const QSignalBlocker quiet(m_widget);
    zirv::TMessage message{zirv::WM_CANCELMODE};
    m_ruler.Dispatch(message);
  }
  watchKeys(false);
  hideReadout();
  emit m_widget.dragCancelled();
}

void QZirvRulerInteraction::reportMove(const QZirvRuler::Indents& indentsBefore, Integer tab,
                                       Integer tabPositionBefore) {
  const QPointer<QZirvRuler> alive(&m_widget);
  if (zirv::TZirvRulerFeedback::TakesMarker(m_gesture->hit)) {
    const QZirvRuler::Indents now = m_widget.indents();
    if (now != indentsBefore) {
      m_gesture->changed = true;
      emit m_widget.indentsChanging(now);
    }
  }
  if (!alive || !m_gesture || tab < 0) return;  // a slot may end the gesture or the widget
  if (m_ruler.DraggedTab() < 0) {
    m_gesture->changed = true;
    emit m_widget.tabRemoving(tab);
    return;
  }
  const Integer position = m_ruler.GetTabPos(tab);
  if (position != tabPositionBefore) {
    m_gesture->changed = true;
    emit m_widget.tabMoving(tab, position);
  }
}

// Most moves of a drag snap to where the one before left the item: then the text would be the same,
// and the readout stays as it stands. A drag goes back and forth over a few values: the picture
// of each is drawn once in the gesture and shown again from what the readout keeps, found by what
// its text was made of, so that building and drawing a text is left to new values.
void QZirvRulerInteraction::showReadout(QPoint globalPos) {
  Gesture& g = *m_gesture;
  ReadoutSource source = readoutSource();
  if (!g.readout.isEmpty() && source == g.readoutSource && m_readout && m_readout->isVisible())
    return;
  if (!m_readout) m_readout = std::make_unique<RulerReadout>(m_widget);
  if (m_readoutSources.size() != m_readout->keptCount()) m_readoutSources.clear();
  for (std::size_t i = m_readoutSources.size(); i-- > 0;) {
    if (m_readoutSources[i].first == source) {
      g.readoutSource = std::move(source);
      g.readout = m_readoutSources[i].second;
      m_readout->showPicture(i, globalPos);
      return;
    }
  }
  g.readout = readout();
  g.readoutSource = source;
  if (g.readout.isEmpty()) return;
  if (m_readout->keptCount() >= RulerReadout::kKept) {
    m_readout->dismiss();
    m_readoutSources.clear();
  }
  const std::size_t picture = m_readout->keep(g.readout);
  m_readoutSources.emplace_back(std::move(source), g.readout);
  m_readout->showPicture(picture, globalPos);
}

void QZirvRulerInteraction::hideReadout() {
  if (m_readout) m_readout->dismiss();
  m_readoutSources.clear();
}

QZirvRulerInteraction::ReadoutSource QZirvRulerInteraction::readoutSource() const {
  ReadoutSource source;
  source.indents = m_ruler.StoredIndents();
  source.tab = m_ruler.DraggedTab();
  if (source.tab >= 0) {
    const zirv::TStringList& list = m_ruler.GetTabList();
    source.entry = list.Get(source.tab);
    source.slot = list.GetObject(source.tab);
  }
  source.units = m_ruler.Units();
  source.tabStyles = m_widget.enableTabStyles();
  source.locale = m_widget.locale();
  return source;
}

// The readout goes with the setting, not at the next move.
void QZirvRulerInteraction::setReadoutEnabled(bool on) {
  if (on == m_readoutEnabled) return;
  m_readoutEnabled = on;
  if (!m_gesture || !m_gesture->drags()) return;
  if (!on) hideReadout();
  m_gesture->readout.clear();
}

// What the drag moves, with the value it has now, in the widget's locale.
QString QZirvRulerInteraction::readout() const {
  return feedbackText(zirv::TZirvRulerFeedback(m_ruler).Readout(m_gesture->hit), m_widget.locale());
}

QString QZirvRulerInteraction::describe(QPoint pos) const {
  const auto style = static_cast<zirv::TObjectSlot>(m_widget.newTabStyle());
  return feedbackText(zirv::TZirvRulerFeedback(m_ruler).Describe(pos.x(), pos.y(), style),
                      m_widget.locale());
}

// A second click that did what a click does (it did not become a drag) is a double click.
void QZirvRulerInteraction::reportDoubleClick(const Gesture& g, QPoint releasedAt) {
  if (g.changed) return;
  if (g.hit.First)
    emit m_widget.indentDoubleClicked(QZirvRuler::FirstLineMarker);
  else if (g.hit.Left)
    emit m_widget.indentDoubleClicked(QZirvRuler::LeftMarker);
  else if (g.hit.Right)
    emit m_widget.indentDoubleClicked(QZirvRuler::RightMarker);
  else if (g.hit.Tab >= 0 && g.tabRect.contains(releasedAt))
    emit m_widget.tabDoubleClicked(g.hit.Tab);
}

// The cursor follows the pointer at once, the highlight at the next turn of the event loop: the
// move that Qt makes up just before a press (at a place the pointer was not known to be) draws
// nothing then, since the press takes the highlight away first.
void QZirvRulerInteraction::hover(std::optional<QPoint> pos) {
  m_hoverTimer.stop();
  if (!pos) {
    highlight(std::nullopt);
    return;
  }
  if (cursorAt(*pos) == zirv::fcSizeWE)
    m_widget.setCursor(Qt::SizeHorCursor);
  else
    m_widget.unsetCursor();
  m_pendingPointer = *pos;
  m_hoverTimer.start();
}

// Each change repaints only what the highlight covered and covers now.
void QZirvRulerInteraction::highlight(std::optional<QPoint> pos) {
  m_pointer = pos;
  const QRegion items = pos ? readableItemsAt(*pos) : QRegion();
  if (items == m_highlighted) return;
  m_widget.update(m_highlighted + items);
  m_highlighted = items;
}

// Where the host made a tab entry unreadable the pointer shows nothing, neither cursor nor
// highlight: the paint reports the entry, and the pointer would report it again at every move.
zirv::TFeedbackCursor QZirvRulerInteraction::cursorAt(QPoint pos) const {
  try {
    return zirv::TZirvRulerFeedback(m_ruler).Cursor(pos.x(), pos.y());
  } catch (...) {
    return zirv::fcDefault;
  }
}

QRegion QZirvRulerInteraction::readableItemsAt(QPoint pos) const {
  try {
    return itemsAt(pos);
  } catch (...) {
    return QRegion();
  }
}

// The hit rectangles of the markers and the tab stop that a press at pos would take.
QRegion QZirvRulerInteraction::itemsAt(QPoint pos) const {
  QRegion items;
  for (const zirv::TRect& r : zirv::TZirvRulerFeedback(m_ruler).ItemRects(pos.x(), pos.y()))
    items += toQRect(r);
  return items;
}

// Drawn afresh from the pointer, so that an item the host moved under a still pointer is
// highlighted where it is now.
void QZirvRulerInteraction::paint(QPainter& painter) {
  const QRegion before = m_highlighted;
  m_highlighted = QRegion();
  if (m_pointer && !m_gesture) m_highlighted = readableItemsAt(*m_pointer);
  // The widget repaints only what changed in the ruler's picture, which need not reach all of
  // where the tint stood (a tab's hit rectangle is wider than its glyph): that is asked for here.
  if (m_highlighted != before) m_widget.update(before + m_highlighted);
  if (m_highlighted.isEmpty()) return;
  QColor tint = m_widget.palette().color(QPalette::Highlight);
  tint.setAlpha(zirv::TZirvRulerFeedback::kHighlightAlpha);
  for (const QRect& r : m_highlighted)
    painter.fillRect(r, tint);
}

// After an error in a mouse event the ruler's gesture ends where it stands: the widget forgets it.
void QZirvRulerInteraction::forgetGesture() {
  if (m_gesture && m_gesture->drags()) hideReadout();
  m_gesture.reset();
  watchKeys(false);
}

bool QZirvRulerInteraction::showTabMenu(QPoint pos) {
  const zirv::THitInfo hit = m_ruler.HitTest(pos.x(), pos.y());
  if (hit.Tab < 0) return false;
  const std::string entry = m_ruler.GetTabList().Get(hit.Tab);
  auto* menu = new QMenu(&m_widget);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const QPointer<QZirvRuler> widget(&m_widget);
  zirv::TZirvRuler* ruler = &m_ruler;
  // Each action finds its entry again: the list may have changed while the menu was open.
  const auto edit = [widget, ruler, entry](auto change) {
    return [widget, ruler, entry, change] {
      if (!widget) return;
      zirv::qt::guarded("QZirvRuler: tab menu", [&] {
        const Integer index = entryOf(ruler->GetTabList(), entry);
        if (index < 0) return;
        change(ruler->GetTabList(), index);
        ruler->Invalidate();
        zirv::qt::RulerParts::host(*widget).tabsEdited();
      });
    };
  };
  if (m_ruler.EnableTabStyles()) {
    auto* styles = new QActionGroup(menu);
    const std::optional<QZirvRuler::TabStyle> current = namedStyle(m_ruler, hit.Tab);
    for (const QZirvRuler::TabStyle style : {QZirvRuler::LeftTab, QZirvRuler::RightTab,
                                             QZirvRuler::CenterTab, QZirvRuler::DecimalTab}) {
      QAction* action = menu->addAction(QZirvRuler::tabStyleName(style));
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
  menu->popup(m_widget.mapToGlobal(pos));
  return true;
}

// The application's key events while a gesture is open, wherever the focus is, rather than a
// keyboard grab (which takes the whole keyboard on X11 and which some platforms refuse).
void QZirvRulerInteraction::watchKeys(bool on) {
  if (on == m_watchingKeys || !qApp) return;
  m_watchingKeys = on;
  if (on)
    qApp->installEventFilter(this);
  else
    qApp->removeEventFilter(this);
}

bool QZirvRulerInteraction::eventFilter(QObject* watched, QEvent* event) {
  bool taken = false;
  zirv::qt::guarded("QZirvRuler: pointer feedback",
                    [&] { taken = filterKey(*event) || (watched == &m_widget && filter(*event)); });
  return taken;
}

// Escape cancels the gesture; no shortcut of the window takes it first.
bool QZirvRulerInteraction::filterKey(QEvent& event) {
  if (event.type() != QEvent::KeyPress && event.type() != QEvent::ShortcutOverride) return false;
  if (static_cast<QKeyEvent&>(event).key() != Qt::Key_Escape || !m_gesture || m_gesture->cancelled)
    return false;
  if (event.type() == QEvent::ShortcutOverride) {
    event.accept();
    return true;
  }
  cancel();
  return true;
}

bool QZirvRulerInteraction::filter(QEvent& event) {
  switch (event.type()) {
    case QEvent::ToolTip: {
      if (m_gesture) return true;  // the readout speaks during a drag
      const auto& help = static_cast<QHelpEvent&>(event);
      const QString text = describe(help.pos());
      if (text.isEmpty()) {
        QToolTip::hideText();
        event.ignore();
      } else {
        // Over an item the tip goes when the pointer leaves it, so that the next one is named.
        QToolTip::showText(help.globalPos(), text, &m_widget, itemsAt(help.pos()).boundingRect());
      }
      return true;
    }
    case QEvent::Leave:
      hover(std::nullopt);
      return false;
    default:
      return false;
  }
}

}  // namespace zirv::qt
