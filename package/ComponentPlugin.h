// SPDX-License-Identifier: MIT
// One registered component class as Qt Designer sees it.
#pragma once

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include "ZirvCmp.h"

class ComponentPlugin : public QObject, public QDesignerCustomWidgetInterface {
  Q_OBJECT
  Q_INTERFACES(QDesignerCustomWidgetInterface)

 public:
  ComponentPlugin(ComponentClass component, QString page, QString packageDescription,
                  QObject* parent);

  // Designer's name is the C++ class name: uic writes it into generated code. The widget box
  // shows the component's own name instead (domXml's displayname).
  QString name() const override;
  QString group() const override;
  QString toolTip() const override;
  QString whatsThis() const override;
  QString includeFile() const override;
  QIcon icon() const override;
  bool isContainer() const override;
  QWidget* createWidget(QWidget* parent) override;
  bool isInitialized() const override;
  void initialize(QDesignerFormEditorInterface* core) override;
  QString domXml() const override;

 private:
  ComponentClass component_;
  QString page_;
  QString packageDescription_;
  bool initialized_ = false;
};
