// SPDX-License-Identifier: MIT
#include "QZirvRulerAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <algorithm>
#include <vector>

#include <ZirvRuler/QZirvRuler.h>
#include "QZirvRulerItems.h"
#include "QtEntryGuard.h"
#include "RulerParts.h"
#include "RulerReadout.h"

namespace zirv::qt {

namespace {

const QString& deleteAction() {
  static const QString name = QStringLiteral("Delete");
  return name;
}

// Calls from assistive technology arrive from Qt's event loop: the core's errors end there.
template <class F, class R>
R guarded(R fallback, F&& f) {
  return zirv::qt::guarded("QZirvRuler: accessibility", std::forward<F>(f))
      .value_or(std::move(fallback));
}

// One marker or tab stop. It names its item by index, as the ruler orders them. Once its item is
// gone, or has become another (a tab stop with another style, a list that gained or lost an
// entry), the interface is detached: it stays registered, and every call on it answers as an
// invalid object would, for as long as the ruler's interface lives (the last few thousand
// detached), so that a client holding it (across the very call that removed its item, for one)
// never calls into a freed object.
//
// Its role is a spin box's, with the value as text: the value interface carries no text on this
// platform's bridge, and a screen reader speaks a slider's value as a bare number, with the
// decimals of its step, while it speaks a spin box's displayed text ("1.38 inches").
class ItemAccessible final : public QAccessibleInterface,
                             public QAccessibleValueInterface,
                             public QAccessibleActionInterface,
                             public QAccessibleTextInterface {
 public:
  ItemAccessible(QZirvRuler* ruler, int index) : m_ruler(ruler), m_index(index) {}

  void detach() { m_detached = true; }
  // Its item went: valid once more, for the event that says so.
  void setGoing(bool going) { m_going = going; }
  bool isValid() const override {
    if (m_detached || !m_ruler) return false;
    return m_going || m_index < guarded(
                                    0, [&] { return items().count(); });
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return isValid() ? parent()->window() : nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return !m_detached && m_ruler ? QAccessible::queryAccessibleInterface(m_ruler.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    return guarded(QString(), [&] {
      switch (t) {
        case QAccessible::Name:
          return items().name(m_index);
        case QAccessible::Value:
          return items().valueText(m_index);
        default:
          return QString();
      }
    });
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = guarded(QRect(), [&] { return items().rect(m_index); });
    return QRect(m_ruler->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override { return QAccessible::SpinBox; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    s.focusable = true;
    s.readOnly = true;  // the text only shows the value
    s.focused = m_ruler->hasFocus() && items().current() == m_index;
    s.invisible = !m_ruler->isVisible() || !m_ruler->rect().intersects(guarded(
                                               QRect(), [&] { return items().rect(m_index); }));
    s.offscreen = s.invisible;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return nullptr;
  }

  // Positions on the scale, in inches or centimetres as the ruler shows them.
  QVariant currentValue() const override { return number(&QZirvRulerItems::value); }
  QVariant minimumValue() const override { return number(&QZirvRulerItems::minimum); }
  QVariant maximumValue() const override { return number(&QZirvRulerItems::maximum); }
  QVariant minimumStepSize() const override {
    return isValid() ? guarded(QVariant(), [&] { return QVariant(items().step()); }) : QVariant();
  }
  void setCurrentValue(const QVariant& value) override {
    if (!isValid() || !value.canConvert<double>()) return;
    const int index = m_index;
    const QPointer<QZirvRuler> ruler = m_ruler;
    guarded(false, [&] { return zirvRulerItems(*ruler).setValue(index, value.toDouble()); });
  }

  // The spoken value as read-only text.
  QString text(int start, int end) const override {
    const QString all = spoken();
    start = std::clamp(start, 0, int(all.size()));
    end = end < 0 ? int(all.size()) : std::clamp(end, start, int(all.size()));
    return all.mid(start, end - start);
  }
  int characterCount() const override { return int(spoken().size()); }
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

  QStringList actionNames() const override {
    if (!isValid()) return {};
    QStringList names{increaseAction(), decreaseAction(), setFocusAction()};
    if (guarded(false, [&] { return items().isTab(m_index); })) names.append(deleteAction());
    return names;
  }
  QString localizedActionName(const QString& name) const override {
    if (name == deleteAction()) return QCoreApplication::translate("QZirvRuler", "Delete");
    return QAccessibleActionInterface::localizedActionName(name);
  }
  QString localizedActionDescription(const QString& name) const override {
    if (name == deleteAction())
      return QCoreApplication::translate("QZirvRuler", "Removes the tab stop");
    return QAccessibleActionInterface::localizedActionDescription(name);
  }
  // The same edits as the keys. The edit may detach this interface: nothing of it is read after.
  void doAction(const QString& name) override {
    if (!isValid()) return;
    const int index = m_index;
    const QPointer<QZirvRuler> ruler = m_ruler;
    guarded(false, [&] {
      QZirvRulerItems& it = zirvRulerItems(*ruler);
      if (name == increaseAction()) return it.stepBy(index, +1);
      if (name == decreaseAction()) return it.stepBy(index, -1);
      if (name == deleteAction()) return it.removeTab(index);
      if (name == setFocusAction()) {
        it.setCurrent(index);
        ruler->setFocus(Qt::OtherFocusReason);
      }
      return true;
    });
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    if (name == increaseAction()) return {QStringLiteral("Right")};
    if (name == decreaseAction()) return {QStringLiteral("Left")};
    if (name == deleteAction()) return {QStringLiteral("Delete")};
    return {};
  }

 private:
  QZirvRulerItems& items() const { return zirvRulerItems(*m_ruler); }
  QVariant number(double (QZirvRulerItems::*f)(int) const) const {
    if (!isValid()) return {};
    return guarded(QVariant(), [&] { return QVariant((items().*f)(m_index)); });
  }
  QString spoken() const {
    if (!isValid()) return {};
    return guarded(QString(), [&] { return items().spokenValue(m_index); });
  }

  QPointer<QZirvRuler> m_ruler;
  int m_index;
  bool m_detached = false;
  bool m_going = false;
};

// What the ruler says once, outside its items (an item that went): a notification, which a
// screen reader reads as it shows.
class AnnouncementAccessible final : public QAccessibleInterface {
 public:
  explicit AnnouncementAccessible(QZirvRuler* ruler) : m_ruler(ruler) {}
  void setText(const QString& text) { m_text = text; }

  bool isValid() const override { return m_ruler; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return m_ruler ? QAccessible::queryAccessibleInterface(m_ruler.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? m_text : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return {}; }

 private:
  QPointer<QZirvRuler> m_ruler;
  QString m_text;
};

// The ruler: a group of adjustables. Qt has no role of a ruler; its spin boxes are the items.
class RulerAccessible final : public QAccessibleWidget {
 public:
  explicit RulerAccessible(QZirvRuler* ruler)
      : QAccessibleWidget(ruler, QAccessible::Grouping), m_ruler(ruler) {}
  // Qt deletes the interface as the widget goes, when the widget's own parts are gone already:
  // only the children's registrations are touched here.
  ~RulerAccessible() override {
    detach(0);
    for (const QAccessible::Id id : m_detached)
      QAccessible::deleteAccessibleInterface(id);
    if (m_announcement) QAccessible::deleteAccessibleInterface(m_announcement);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && m_ruler && m_ruler->accessibleName().isEmpty())
      return QCoreApplication::translate("QZirvRuler", "Ruler");
    return QAccessibleWidget::text(t);
  }
  int childCount() const override {
    return m_ruler ? guarded(0, [&] { return zirvRulerItems(*m_ruler).count(); }) : 0;
  }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    if (std::size_t(index) >= m_ids.size()) m_ids.resize(index + 1, 0);
    if (!m_ids[index])
      m_ids[index] = QAccessible::registerAccessibleInterface(new ItemAccessible(m_ruler, index));
    return QAccessible::accessibleInterface(m_ids[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t i = 0; i < m_ids.size(); ++i)
      if (m_ids[i] && QAccessible::accessibleInterface(m_ids[i]) == child) return int(i);
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = childCount() - 1; i >= 0; --i) {
      QAccessibleInterface* c = child(i);
      if (c && c->rect().contains(x, y)) return c;
    }
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    if (!m_ruler || !m_ruler->hasFocus()) return nullptr;
    return child(zirvRulerItems(*m_ruler).current());
  }

  // Detaches the children from From on: their items are gone or are others now. The next query
  // makes new ones. Announced tells clients of each that goes.
  void detach(int from, bool announced = false) {
    while (m_ids.size() > std::size_t(std::max(from, 0))) {
      if (const QAccessible::Id id = m_ids.back()) {
        if (auto* item = static_cast<ItemAccessible*>(QAccessible::accessibleInterface(id))) {
          if (announced) {
            item->setGoing(true);
            QAccessibleEvent event(item, QAccessible::ObjectDestroyed);
            QAccessible::updateAccessibility(&event);
            item->setGoing(false);
          }
          item->detach();
        }
        bury(id);
      }
      m_ids.pop_back();
    }
  }
  // Detaches the child at Index alone.
  void replace(int index) {
    if (index < 0 || std::size_t(index) >= m_ids.size() || !m_ids[index]) return;
    if (auto* item = static_cast<ItemAccessible*>(QAccessible::accessibleInterface(m_ids[index])))
      item->detach();
    bury(m_ids[index]);
    m_ids[index] = 0;
  }

  // The focus event for the item at Index, once for each object that takes it.
  void postFocus(int index) {
    if (m_held) return;  // posted once the entry or the edit is done
    QAccessibleInterface* item = child(index);
    if (!item || m_ids[index] == m_focused) return;
    m_focused = m_ids[index];
    QAccessibleEvent event(item, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
  }
  void forgetFocus() { m_focused = 0; }

  void setEntering(bool entering) { m_held = entering; }

  void announce(const QString& text) {
    if (!m_announcement)
      m_announcement =
          QAccessible::registerAccessibleInterface(new AnnouncementAccessible(m_ruler));
    auto* iface =
        static_cast<AnnouncementAccessible*>(QAccessible::accessibleInterface(m_announcement));
    iface->setText(text);
    QAccessibleEvent event(iface, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
  }

 private:
  // A detached interface stays registered while the ruler's does, within a bound: past it the
  // oldest half goes, each long detached (clients of the platform's bridge hold ids, which then
  // find nothing, never a freed object).
  void bury(QAccessible::Id id) {
    m_detached.push_back(id);
    if (m_detached.size() <= 2 * kDetachedKept) return;
    const auto oldest = m_detached.begin() + std::ptrdiff_t(kDetachedKept);
    for (auto it = m_detached.begin(); it != oldest; ++it)
      QAccessible::deleteAccessibleInterface(*it);
    m_detached.erase(m_detached.begin(), oldest);
  }
  static constexpr std::size_t kDetachedKept = 4096;

  QPointer<QZirvRuler> m_ruler;
  mutable std::vector<QAccessible::Id> m_ids;
  std::vector<QAccessible::Id> m_detached;
  QAccessible::Id m_announcement = 0;
  QAccessible::Id m_focused = 0;  // the item last announced as focused
  bool m_held = false;
};

QAccessibleInterface* rulerFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("QZirvRuler") && object && object->isWidgetType())
    return new RulerAccessible(static_cast<QZirvRuler*>(object));
  if (className == QLatin1String("zirv::qt::RulerReadout"))
    return zirv::qt::zirvReadoutAccessible(object);
  return nullptr;
}

QAccessibleInterface* itemInterface(QZirvRuler& ruler, int index) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&ruler);
  return iface ? iface->child(index) : nullptr;
}

RulerAccessible* rulerInterface(QZirvRuler& ruler) {
  return dynamic_cast<RulerAccessible*>(QAccessible::queryAccessibleInterface(&ruler));
}

}  // namespace

void installZirvRulerAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(rulerFactory);
    return true;
  }();
  (void)installed;
}

void zirvAccessibleItemFocus(QZirvRuler& ruler, int index) {
  if (!ruler.hasFocus()) return;
  if (RulerAccessible* iface = rulerInterface(ruler)) iface->postFocus(index);
}

void zirvAccessibleValueChanged(QZirvRuler& ruler, int index, double value) {
  if (QAccessibleInterface* item = itemInterface(ruler, index)) {
    QAccessibleValueChangeEvent event(item, value);
    QAccessible::updateAccessibility(&event);
  }
}

// The tab stops' children name other entries now: they are detached, the markers stay. Each that
// went and each that came is posted as an object destroyed or created, which Qt's bridge sends as
// well-formed children-changed events (its event for a reorder reaches no client: libatspi
// rejects its signature).
void zirvAccessibleItemsChanged(QZirvRuler& ruler) {
  RulerAccessible* iface = rulerInterface(ruler);
  if (!iface) return;
  iface->detach(QZirvRulerItems::kMarkers, true);
  for (int i = QZirvRulerItems::kMarkers; i < iface->childCount(); ++i) {
    if (QAccessibleInterface* item = iface->child(i)) {
      QAccessibleEvent event(item, QAccessible::ObjectCreated);
      QAccessible::updateAccessibility(&event);
    }
  }
}

void zirvAccessibleFocusEntering(QZirvRuler& ruler, bool entering) {
  RulerAccessible* iface = rulerInterface(ruler);
  if (!iface) return;
  iface->setEntering(entering);
  if (entering) {
    iface->forgetFocus();
    return;
  }
  const QPointer<QZirvRuler> alive(&ruler);
  QMetaObject::invokeMethod(
      &ruler,
      [alive] {
        if (!alive || !QAccessible::isActive()) return;
        zirv::qt::guarded("QZirvRuler: accessibility", [&] {
          zirvAccessibleItemFocus(*alive, zirvRulerItems(*alive).current());
        });
      },
      Qt::QueuedConnection);
}

void zirvAccessibleHoldFocus(QZirvRuler& ruler, bool hold) {
  if (RulerAccessible* iface = rulerInterface(ruler)) iface->setEntering(hold);
}

void zirvAccessibleFocusLeft(QZirvRuler& ruler) {
  if (RulerAccessible* iface = rulerInterface(ruler)) {
    iface->setEntering(false);
    iface->forgetFocus();
  }
}

void zirvAccessibleItemReplaced(QZirvRuler& ruler, int index) {
  RulerAccessible* iface = rulerInterface(ruler);
  if (!iface) return;
  iface->replace(index);
  zirvAccessibleItemFocus(ruler, index);
}

void zirvAccessibleAnnounce(QZirvRuler& ruler, const QString& text) {
  if (RulerAccessible* iface = rulerInterface(ruler)) iface->announce(text);
}

}  // namespace zirv::qt
