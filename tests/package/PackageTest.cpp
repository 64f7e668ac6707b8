// SPDX-License-Identifier: MIT
// The design-time package as Qt Designer meets it: the plugin, its one widget, the palette image,
// and a form with a ruler read back through QUiLoader and through uic.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QPluginLoader>
#include <QUiLoader>
#include <QXmlStreamReader>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <cstdint>
#include <memory>

#include <ZirvRuler/QZirvRuler.h>
#include "ui_RulerForm.h"
#include "ui_RulerForm03.h"

namespace {

// The loader stays alive for the whole program: unloading a Designer plugin is never safe, and
// the palette image is a resource of the plugin, present only while it is loaded.
QDesignerCustomWidgetCollectionInterface* package() {
  static QPluginLoader loader(QStringLiteral(ZIRVCMP_PLUGIN));
  if (!loader.load()) ADD_FAILURE() << loader.errorString().toStdString();
  return qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader.instance());
}

QJsonObject packageMetaData() {
  return QPluginLoader(QStringLiteral(ZIRVCMP_PLUGIN)).metaData().value("MetaData").toObject();
}

TEST(Package, OffersExactlyOneWidgetOnThePalettePage) {
  QDesignerCustomWidgetCollectionInterface* collection = package();
  ASSERT_NE(collection, nullptr);
  const QList<QDesignerCustomWidgetInterface*> widgets = collection->customWidgets();
  ASSERT_EQ(widgets.size(), 1);
  const QDesignerCustomWidgetInterface& ruler = *widgets.front();

  // uic writes name() into generated code: it has to be the C++ class.
  EXPECT_EQ(ruler.name(), "QZirvRuler");
  EXPECT_EQ(ruler.group(), "ZirvComps");
  EXPECT_EQ(ruler.toolTip(), "TZirvRuler");
  EXPECT_TRUE(ruler.whatsThis().contains("Composants Zirv"));
  EXPECT_EQ(ruler.includeFile(), "ZirvRuler/QZirvRuler.h");
  EXPECT_FALSE(ruler.isContainer());

  const QJsonObject meta = packageMetaData();
  EXPECT_EQ(meta.value("name").toString(), "zirvcmp");
  EXPECT_EQ(meta.value("description").toString(), "Composants Zirv");
  EXPECT_TRUE(meta.value("designOnly").toBool());
}

TEST(Package, IconIsThePaletteImageWithATransparentBackground) {
  ASSERT_NE(package(), nullptr);
  const QIcon icon = package()->customWidgets().front()->icon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_TRUE(icon.availableSizes().contains(QSize(24, 24)));
  const QImage image = icon.pixmap(QSize(24, 24)).toImage();
  ASSERT_EQ(image.size(), QSize(24, 24));
  EXPECT_EQ(image.pixelColor(0, 23).alpha(), 0) << "the bottom-left colour is the transparent one";
  EXPECT_EQ(image.pixelColor(1, 5), QColor(Qt::black)) << "the strip's border stays opaque";
}

// The widget box shows the component's name, a new instance is named after it, and it starts at
// the ruler's fixed height.
TEST(Package, DomXmlNamesTheComponentAndPlacesARuler) {
  ASSERT_NE(package(), nullptr);
  QXmlStreamReader xml(package()->customWidgets().front()->domXml());
  QString displayName, widgetClass, objectName;
  int height = -1;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"ui") {
      displayName = xml.attributes().value("displayname").toString();
    } else if (xml.name() == u"widget") {
      widgetClass = xml.attributes().value("class").toString();
      objectName = xml.attributes().value("name").toString();
    } else if (xml.name() == u"height") {
      height = xml.readElementText().toInt();
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_EQ(displayName, "TZirvRuler");
  EXPECT_EQ(widgetClass, "QZirvRuler");
  EXPECT_EQ(objectName, "zirvRuler");
  EXPECT_EQ(height, 26);
}

TEST(Package, CreatesTheRulerWidget) {
  ASSERT_NE(package(), nullptr);
  const std::unique_ptr<QWidget> widget(package()->customWidgets().front()->createWidget(nullptr));
  ASSERT_NE(widget, nullptr);
  EXPECT_NE(qobject_cast<QZirvRuler*>(widget.get()), nullptr)
      << "created a " << widget->metaObject()->className();
  EXPECT_EQ(widget->height(), 26);
}

std::uint32_t le(const QByteArray& b, int at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i)
    v = v << 8 | static_cast<std::uint8_t>(b.at(at + i));
  return v;
}

// Read field by field from the bytes, so that an image that Qt would still display (another
// depth, compression, a shorter colour table) fails.
TEST(Package, PaletteImageIsA24By24SixteenColourBitmap) {
  ASSERT_NE(package(), nullptr);
  QFile file(QStringLiteral(":/TZIRVRULER"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bmp = file.readAll();
  ASSERT_GE(bmp.size(), 14 + 40);

  EXPECT_EQ(bmp.left(2), "BM");
  EXPECT_EQ(le(bmp, 2, 4), static_cast<std::uint32_t>(bmp.size())) << "bfSize";
  const std::uint32_t pixelsAt = le(bmp, 10, 4);
  EXPECT_EQ(le(bmp, 14, 4), 40u) << "a BITMAPINFOHEADER";
  EXPECT_EQ(le(bmp, 18, 4), 24u) << "biWidth";
  const auto height = static_cast<std::int32_t>(le(bmp, 22, 4));
  EXPECT_TRUE(height == 24 || height == -24) << "biHeight " << height;
  EXPECT_EQ(le(bmp, 26, 2), 1u) << "biPlanes";
  EXPECT_EQ(le(bmp, 28, 2), 4u) << "biBitCount";
  EXPECT_EQ(le(bmp, 30, 4), 0u) << "biCompression (BI_RGB)";
  const std::uint32_t coloursUsed = le(bmp, 46, 4);
  EXPECT_TRUE(coloursUsed == 16 || coloursUsed == 0) << "biClrUsed " << coloursUsed;
  EXPECT_EQ(pixelsAt, 14u + 40u + 16u * 4u) << "a 16-entry colour table before the pixels";
  constexpr std::uint32_t rowBytes = 12;  // 24 pixels of 4 bits, already a multiple of 4 bytes
  EXPECT_GE(static_cast<std::uint32_t>(bmp.size()), pixelsAt + 24 * rowBytes);

  const QImage image = QImage::fromData(bmp, "BMP");
  EXPECT_EQ(image.size(), QSize(24, 24));
  EXPECT_EQ(image.colorCount(), 16);
}

// The form sets every property that the loaders must carry over, each to a value other than the
// one a new ruler has.
void expectFormValues(const QZirvRuler& ruler) {
  const QZirvRuler fresh;
  EXPECT_EQ(ruler.leftOffset(), 12);
  EXPECT_EQ(ruler.rulerWidth(), 480);
  EXPECT_EQ(ruler.units(), QZirvRuler::Centimetres);
  EXPECT_TRUE(ruler.enableTabStyles());
  EXPECT_NE(fresh.leftOffset(), ruler.leftOffset());
  EXPECT_NE(fresh.rulerWidth(), ruler.rulerWidth());
  EXPECT_NE(fresh.units(), ruler.units());
  EXPECT_NE(fresh.enableTabStyles(), ruler.enableTabStyles());
}

TEST(Form, LoadsThroughQUiLoaderWithThePlugin) {
  QUiLoader loader;
  loader.clearPluginPaths();  // only this build's plugin, never one installed elsewhere
  loader.addPluginPath(QStringLiteral(ZIRVCMP_PLUGIN_DIR));
  EXPECT_TRUE(loader.availableWidgets().contains("QZirvRuler"));

  QFile form(QStringLiteral(ZIRV_RULER_FORM));
  ASSERT_TRUE(form.open(QIODevice::ReadOnly));
  const std::unique_ptr<QWidget> widget(loader.load(&form));
  ASSERT_NE(widget, nullptr) << loader.errorString().toStdString();
  const auto* found = widget->findChild<QWidget*>("zirvRuler");
  ASSERT_NE(found, nullptr);
  // Without the plugin QUiLoader makes a plain QWidget and keeps the values as dynamic
  // properties, so the class decides, not the values.
  ASSERT_STREQ(found->metaObject()->className(), "QZirvRuler");
  const auto* ruler = qobject_cast<const QZirvRuler*>(found);
  ASSERT_NE(ruler, nullptr);
  expectFormValues(*ruler);
}

TEST(Form, LoadsThroughUic) {
  QWidget host;
  Ui::RulerForm ui;
  ui.setupUi(&host);
  ASSERT_NE(ui.zirvRuler, nullptr);
  expectFormValues(*ui.zirvRuler);
}

// A form of 0.3 loads into this version with the values it stored, each read back as 0.3 read it
// (twips mode: the offset and the width in twips).
void expectForm03Values(const QZirvRuler& ruler) {
  EXPECT_FALSE(ruler.useRichEdit());
  EXPECT_EQ(ruler.twipsPerPixel(), 12);
  EXPECT_EQ(ruler.leftOffset(), 90);
  EXPECT_EQ(ruler.rulerWidth(), 7200);
  EXPECT_EQ(ruler.units(), QZirvRuler::Centimetres);
  EXPECT_TRUE(ruler.enableTabStyles());
  EXPECT_EQ(ruler.defTabPos(), 567);
  EXPECT_EQ(ruler.newTabStyle(), QZirvRuler::DecimalTab);
  EXPECT_FALSE(ruler.isDragReadoutEnabled());
}

TEST(Form03, LoadsThroughQUiLoaderWithEveryStoredValue) {
  QUiLoader loader;
  loader.clearPluginPaths();
  loader.addPluginPath(QStringLiteral(ZIRVCMP_PLUGIN_DIR));
  QFile form(QStringLiteral(ZIRV_RULER_FORM_03));
  ASSERT_TRUE(form.open(QIODevice::ReadOnly));
  const std::unique_ptr<QWidget> widget(loader.load(&form));
  ASSERT_NE(widget, nullptr) << loader.errorString().toStdString();
  const auto* ruler = widget->findChild<QZirvRuler*>("zirvRuler");
  ASSERT_NE(ruler, nullptr);
  expectForm03Values(*ruler);
}

TEST(Form03, LoadsThroughUicWithEveryStoredValue) {
  QWidget host;
  Ui::RulerForm03 ui;
  ui.setupUi(&host);
  ASSERT_NE(ui.zirvRuler, nullptr);
  expectForm03Values(*ui.zirvRuler);
}

}  // namespace
