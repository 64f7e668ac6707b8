// SPDX-License-Identifier: MIT
// zirvcmp: the design-time package of the Zirv components, as a Qt Designer plugin.
//
// The package serves Qt Designer only: applications link zirv::qt and never load it. Designer
// creates the package once; its constructor runs the registration units, and Designer then asks it
// for the widgets that they registered and shows them in the widget box.
#pragma once

#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <functional>

class QWidget;

// What a registration unit says about one component class.
struct ComponentClass {
  // The component's own name: the widget box entry, the tool tip and the default object name.
  QString name;
  // The C++ class that Designer instantiates and uic writes into generated code.
  QString className;
  QString includeFile;
  // A 16-colour bitmap in the resources; its bottom-left pixel's colour is transparent.
  QString iconResource;
  QString description;
  QSize initialSize;
  std::function<QWidget*(QWidget* parent)> create;
};

class ZirvCmpPackage : public QObject, public QDesignerCustomWidgetCollectionInterface {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface" FILE
                        "zirvcmp.json")
  Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

 public:
  explicit ZirvCmpPackage(QObject* parent = nullptr);

  static QString description();

  // Puts the classes on a palette page, which Designer shows as a group of its widget box.
  void registerComponents(const QString& page, const QList<ComponentClass>& classes);

  QList<QDesignerCustomWidgetInterface*> customWidgets() const override;

 private:
  QList<QDesignerCustomWidgetInterface*> components_;  // each one a QObject child of the package
};
