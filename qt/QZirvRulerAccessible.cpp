// SPDX-License-Identifier: MIT
#include "QZirvRulerAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>
#include <vector>

#include <ZirvRuler/QZirvRuler.h>
#include "QZirvRulerItems.h"
#include "QtEntryGuard.h"

namespace {

// Doubles as the key that doAction() compares with, so it stays untranslated;
// localizedActionName() gives the text to show.
const QString& deleteAction() {
  static const QString name = QStringLiteral("Delete");
  return name;
}

// Calls from assistive technology arrive from Qt's event loop: the core's errors end there.
template <class F, class R>
R guarded(R fallback, F&& f) {
  // zirv::qt::guarded() yields an empty optional when the call raised an error, and the caller's
  // fallback takes its place. The fallback also fixes the result type R, which is why edits whose
  // result is dropped still pass false.
  return zirv::qt::guarded("QZirvRuler: accessibility", std::forward<F>(f))
      .value_or(std::move(fallback));
}

// One marker or tab stop. It names its item by index, as the ruler orders them; an index past
// the items is no longer valid.
class ItemAccessible final : public QAccessibleInterface,
                             public QAccessibleValueInterface,
                             public QAccessibleActionInterface {
 public:
  // The index is a place in the order, not an identity: once the tab stop at index 4 is removed,
  // this object speaks for whatever item has moved to 4.
  ItemAccessible(QZirvRuler* ruler, int index) : m_ruler(ruler), m_index(index) {}

  // The pointer is tested first because items() dereferences it. The other methods test isValid()
  // before they call items(), and a new one must do the same.
  bool isValid() const override { return m_ruler && m_index < items().count(); }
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
    // The item's rectangle is in widget coordinates and is moved to the screen below. After an
    // error the fallback has no size, so childAt() cannot hit it.
    const QRect r = guarded(QRect(), [&] { return items().rect(m_index); });
    return QRect(m_ruler->mapToGlobal(r.topLeft()), r.size());
  }
  // An adjustable, as Qt's own sliders are.
  QAccessible::Role role() const override { return QAccessible::Slider; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    s.focusable = true;
    // The items are no widgets and hold no keyboard focus of their own: the ruler holds it, and
    // its current item is the one reported.
    s.focused = m_ruler->hasFocus() && items().current() == m_index;
    // An item scrolled out of the ruler's area is reported as invisible but stays valid and keeps
    // its place among the children.
    s.invisible = !m_ruler->isVisible() || !m_ruler->rect().intersects(items().rect(m_index));
    s.offscreen = s.invisible;
    return s;
  }
  // Each base lies at its own address within the object, so the cast has to name the wanted one
  // before the pointer becomes a void pointer.
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  // Positions on the scale, in inches or centimetres as the ruler shows them.
  QVariant currentValue() const override { return number(&QZirvRulerItems::value); }
  QVariant minimumValue() const override { return number(&QZirvRulerItems::minimum); }
  QVariant maximumValue() const override { return number(&QZirvRulerItems::maximum); }
  QVariant minimumStepSize() const override {
    return isValid() ? QVariant(items().step()) : QVariant();
  }
  void setCurrentValue(const QVariant& value) override {
    if (!isValid() || !value.canConvert<double>()) return;
    guarded(false, [&] { return items().setValue(m_index, value.toDouble()); });
  }

  QStringList actionNames() const override {
    QStringList names{increaseAction(), decreaseAction(), setFocusAction()};
    if (isValid() && items().isTab(m_index)) names.append(deleteAction());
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
  // The same edits as the keys.
  void doAction(const QString& name) override {
    if (!isValid()) return;
    // Each edit returns at once and nothing here reads the object afterwards. If a removal leads
    // to zirvAccessibleItemsChanged(), trim() can delete this very item: with five items, removing
    // index 4 leaves four, and trim(4) drops the entry at 4.
    guarded(false, [&] {
      QZirvRulerItems& it = items();
      if (name == increaseAction()) return it.stepBy(m_index, +1);
      if (name == decreaseAction()) return it.stepBy(m_index, -1);
      if (name == deleteAction()) return it.removeTab(m_index);
      if (name == setFocusAction()) {
        // The item is made current before the ruler takes the focus, so that the focus arrives on
        // this item and not on the previous one.
        it.setCurrent(m_index);
        m_ruler->setFocus(Qt::OtherFocusReason);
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
  // Position, minimum and maximum share this path: an invalid item or an error gives an empty
  // QVariant, not a zero that would read as a real position.
  QVariant number(double (QZirvRulerItems::*f)(int) const) const {
    if (!isValid()) return {};
    return guarded(QVariant(), [&] { return QVariant((items().*f)(m_index)); });
  }

  QPointer<QZirvRuler> m_ruler;
  int m_index;
};

// The ruler: a group of adjustables. Qt has no role of a ruler; its sliders are the items.
class RulerAccessible final : public QAccessibleWidget {
 public:
  explicit RulerAccessible(QZirvRuler* ruler)
      : QAccessibleWidget(ruler, QAccessible::Grouping), m_ruler(ruler) {}
  // Qt deletes the interface as the widget goes, when the widget's own parts are gone already:
  // only the children's registrations are touched here.
  ~RulerAccessible() override { trim(0); }

  QString text(QAccessible::Text t) const override {
    // A name the host gave the widget wins; the general one fills in only when there is none.
    if (t == QAccessible::Name && m_ruler && m_ruler->accessibleName().isEmpty())
      return QCoreApplication::translate("QZirvRuler", "Ruler");
    return QAccessibleWidget::text(t);
  }
  int childCount() const override {
    return m_ruler ? guarded(0, [&] { return zirvRulerItems(*m_ruler).count(); }) : 0;
  }
  QAccessibleInterface* child(int index) const override {
    // This also turns away an index of -1, so focusChild() can pass on the current item unchecked.
    if (index < 0 || index >= childCount()) return nullptr;
    // Entries are made on demand and 0 marks one not yet registered: child(3) on an empty list
    // makes four entries, of which 0 to 2 stay 0.
    if (std::size_t(index) >= m_ids.size()) m_ids.resize(index + 1, 0);
    // Registering hands the object to Qt's cache, which owns it until trim() deletes it by its id.
    // Later calls return the same object, which the pointer comparison in indexOfChild() relies
    // on.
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
    // Going backwards lets the item with the higher index win where rectangles overlap.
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

  // Forgets the children past Count: their items are gone.
  void trim(int count) {
    // Entries go from the end, so the remaining ones keep their index and id: with six entries,
    // trim(4) deletes 5 and then 4. A negative count empties the list.
    while (m_ids.size() > std::size_t(std::max(count, 0))) {
      if (m_ids.back()) QAccessible::deleteAccessibleInterface(m_ids.back());
      m_ids.pop_back();
    }
  }

 private:
  QPointer<QZirvRuler> m_ruler;
  // Mutable because child() is const in Qt's interface yet registers children as they are asked
  // for.
  mutable std::vector<QAccessible::Id> m_ids;
};

QAccessibleInterface* rulerFactory(const QString& className, QObject* object) {
  // Qt also tries the names of the base classes, so a subclass of QZirvRuler gets this interface
  // too. A null result leaves the object to other factories.
  if (className == QLatin1String("QZirvRuler") && object && object->isWidgetType())
    return new RulerAccessible(static_cast<QZirvRuler*>(object));
  return nullptr;
}

QAccessibleInterface* itemInterface(QZirvRuler& ruler, int index) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&ruler);
  return iface ? iface->child(index) : nullptr;
}

}  // namespace

void installZirvRulerAccessibility() {
  // The static's initializer runs once per process, so the factory is installed a single time
  // however many rulers are created.
  static const bool installed = [] {
    QAccessible::installFactory(rulerFactory);
    return true;
  }();
  (void)installed;
}

void zirvAccessibleItemFocus(QZirvRuler& ruler, int index) {
  // Without the keyboard focus a change of the current item is no change of focus, and announcing
  // it would draw a screen reader away from the widget in use.
  if (!ruler.hasFocus()) return;
  if (QAccessibleInterface* item = itemInterface(ruler, index)) {
    QAccessibleEvent event(item, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
  }
}

void zirvAccessibleValueChanged(QZirvRuler& ruler, int index, double value) {
  if (QAccessibleInterface* item = itemInterface(ruler, index)) {
    QAccessibleValueChangeEvent event(item, value);
    QAccessible::updateAccessibility(&event);
  }
}

void zirvAccessibleItemsChanged(QZirvRuler& ruler) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&ruler);
  if (!iface) return;
  // Stale children go before the event is sent, so that a client answering it by reading the
  // children meets none past the end. Added items need nothing here, as child() registers them
  // when asked. The cast is checked because another factory may have supplied the interface.
  if (auto* rulerIface = dynamic_cast<RulerAccessible*>(iface))
    rulerIface->trim(iface->childCount());
  QAccessibleEvent event(&ruler, QAccessible::ObjectReorder);
  QAccessible::updateAccessibility(&event);
}
