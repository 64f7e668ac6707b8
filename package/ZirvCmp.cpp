// SPDX-License-Identifier: MIT
#include "ZirvCmp.h"

#include "ComponentPlugin.h"
#include "ZirvRuler.h"

// Runs the registration unit during construction, so the list that customWidgets returns is
// already filled once the package exists.
ZirvCmpPackage::ZirvCmpPackage(QObject* parent) : QObject(parent) {
  ZirvRuler::Register(*this);
}

QString ZirvCmpPackage::description() {
  return QStringLiteral("Composants Zirv");
}

void ZirvCmpPackage::registerComponents(const QString& page, const QList<ComponentClass>& classes) {
  // Each plugin keeps its own copy of the record, so the caller's list may be temporary.
  for (const ComponentClass& component : classes)
    components_.append(new ComponentPlugin(component, page, description(), this));
}

QList<QDesignerCustomWidgetInterface*> ZirvCmpPackage::customWidgets() const {
  return components_;
}
