// SPDX-License-Identifier: MIT
#include "ComponentPlugin.h"

#include <QBitmap>
#include <QImage>
#include <QPixmap>
#include <utility>

// Answers Qt Designer's questions about one component from the ComponentClass record it took over
// at construction, so the same code serves whatever component is registered. Texts and icon are
// derived from that record on each call, and createWidget hands over to the record's own factory.
// The only state that changes later is the flag set by initialize.
ComponentPlugin::ComponentPlugin(ComponentClass component, QString page, QString packageDescription,
                                 QObject* parent)
    : QObject(parent),
      component_(std::move(component)),
      page_(std::move(page)),
      packageDescription_(std::move(packageDescription)) {}

QString ComponentPlugin::name() const {
  return component_.className;
}

QString ComponentPlugin::group() const {
  return page_;
}

QString ComponentPlugin::toolTip() const {
  return component_.name;
}

QString ComponentPlugin::whatsThis() const {
  return QStringLiteral("%1 (%2): %3")
      .arg(component_.name, packageDescription_, component_.description);
}

QString ComponentPlugin::includeFile() const {
  return component_.includeFile;
}

// Palette bitmaps have no alpha channel: the colour of the bottom-left pixel stands for
// transparent, as the form designer of the component's home platform reads them.
QIcon ComponentPlugin::icon() const {
  QPixmap picture(component_.iconResource);
  // A picture that fails to load gives an empty icon; without this return the sample below would
  // be taken at row -1.
  if (picture.isNull()) return {};
  const QColor transparent = picture.toImage().pixelColor(0, picture.height() - 1);
  // MaskInColor makes every pixel of the sampled colour transparent, wherever it lies in the
  // picture.
  picture.setMask(picture.createMaskFromColor(transparent, Qt::MaskInColor));
  return QIcon(picture);
}

bool ComponentPlugin::isContainer() const {
  return false;
}

QWidget* ComponentPlugin::createWidget(QWidget* parent) {
  return component_.create(parent);
}

bool ComponentPlugin::isInitialized() const {
  return initialized_;
}

void ComponentPlugin::initialize(QDesignerFormEditorInterface*) {
  initialized_ = true;
}

// New instances are named after the component without its type prefix: TZirvRuler -> zirvRuler.
QString ComponentPlugin::domXml() const {
  QString objectName = component_.name;
  // The size test keeps a component named just "T" from ending up with an empty object name; it
  // becomes "t".
  if (objectName.size() > 1 && objectName.startsWith(u'T')) objectName.remove(0, 1);
  if (!objectName.isEmpty()) objectName[0] = objectName[0].toLower();
  // The three strings fill %1 to %3 together; each later call fills the lowest marker left, so
  // width must come before height.
  return QStringLiteral(
             "<ui language=\"c++\" displayname=\"%1\">\n"
             " <widget class=\"%2\" name=\"%3\">\n"
             "  <property name=\"geometry\">\n"
             "   <rect><x>0</x><y>0</y><width>%4</width><height>%5</height></rect>\n"
             "  </property>\n"
             " </widget>\n"
             "</ui>\n")
      .arg(component_.name.toHtmlEscaped(), component_.className.toHtmlEscaped(), objectName)
      .arg(component_.initialSize.width())
      .arg(component_.initialSize.height());
}
