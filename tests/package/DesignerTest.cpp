// SPDX-License-Identifier: MIT
// Qt Designer's own form editor, headless: it loads the package, places the ruler from the
// plugin's description, edits properties as its property editor does and saves the form, which
// then loads back with the same values. Built only where Designer's components library is found.
#ifdef ZIRV_WITH_DESIGNER_COMPONENTS

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUiLoader>
#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QDesignerWidgetBoxInterface>
#include <QtDesigner/QDesignerWidgetDataBaseInterface>
#include <QtDesigner/QExtensionManager>
#include <memory>

#include <ZirvRuler/QZirvRuler.h>

namespace {

// One form editor for the program: Designer's core keeps global state and is never torn down.
// Its settings and widget box file go to a scratch home, never the user's.
QDesignerFormEditorInterface* designer() {
  static QTemporaryDir home;
  static QDesignerFormEditorInterface* const core = [] {
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    QDir plugins(QStringLiteral(ZIRVCMP_PLUGIN_DIR));
    plugins.cdUp();  // Designer looks in <library path>/designer
    QCoreApplication::addLibraryPath(plugins.absolutePath());
    QDesignerFormEditorInterface* created = QDesignerComponents::createFormEditor(qApp);
    QDesignerComponents::initializeResources();
    new QDesignerIntegration(created, qApp);
    QDesignerComponents::initializePlugins(created);
    created->setWidgetBox(QDesignerComponents::createWidgetBox(created, nullptr));
    created->widgetBox()->load();
    return created;
  }();
  return core;
}

// The widget box's entries on the page "ZirvComps".
QList<QDesignerWidgetBoxInterface::Widget> palettePage() {
  QList<QDesignerWidgetBoxInterface::Widget> entries;
  const QDesignerWidgetBoxInterface& box = *designer()->widgetBox();
  for (int c = 0; c < box.categoryCount(); ++c) {
    const QDesignerWidgetBoxInterface::Category category = box.category(c);
    if (category.name() != u"ZirvComps") continue;
    for (int i = 0; i < category.widgetCount(); ++i)
      entries.append(category.widget(i));
  }
  return entries;
}

// A form with the ruler as Designer drops it from the widget box: the entry's widget element.
QString formWithRuler() {
  const QList<QDesignerWidgetBoxInterface::Widget> entries = palettePage();
  if (entries.isEmpty()) return {};
  const QString dom = entries.front().domXml();
  const qsizetype begin = dom.indexOf(u"<widget");
  const qsizetype end = dom.lastIndexOf(u"</widget>") + 9;
  return QStringLiteral(
             "<ui version=\"4.0\"><class>Form</class>"
             "<widget class=\"QWidget\" name=\"Form\">%1</widget></ui>")
      .arg(dom.mid(begin, end - begin));
}

TEST(Designer, WidgetBoxShowsTheRulerAloneOnItsPage) {
  const QList<QDesignerWidgetBoxInterface::Widget> entries = palettePage();
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(entries.front().name(), "TZirvRuler");
  EXPECT_TRUE(entries.front().domXml().contains(u"class=\"QZirvRuler\""));

  const QDesignerWidgetDataBaseInterface& db = *designer()->widgetDataBase();
  const int index = db.indexOfClassName(QStringLiteral("QZirvRuler"));
  ASSERT_GE(index, 0);
  EXPECT_TRUE(db.item(index)->isCustom());
  EXPECT_EQ(db.item(index)->group(), "ZirvComps");
  EXPECT_EQ(db.item(index)->includeFile(), "ZirvRuler/QZirvRuler.h");
}

class DesignerForm : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString form = formWithRuler();
    ASSERT_FALSE(form.isEmpty()) << "Designer did not load the package";
    window.reset(designer()->formWindowManager()->createFormWindow(nullptr));
    QByteArray bytes = form.toUtf8();
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    QString error;
    ASSERT_TRUE(window->setContents(&buffer, &error)) << error.toStdString();
    ruler = window->mainContainer()->findChild<QZirvRuler*>(QStringLiteral("zirvRuler"));
    ASSERT_NE(ruler, nullptr);
    sheet = qt_extension<QDesignerPropertySheetExtension*>(designer()->extensionManager(), ruler);
    ASSERT_NE(sheet, nullptr);
  }

  // What the property editor does when the user types a value.
  void edit(const char* name, const QVariant& value) {
    const int index = sheet->indexOf(QString::fromLatin1(name));
    ASSERT_GE(index, 0) << name;
    sheet->setProperty(index, value);
    sheet->setChanged(index, true);
  }

  // The saved form, loaded as an application loads it.
  std::unique_ptr<QWidget> saveAndLoad() {
    QByteArray saved = window->contents().toUtf8();
    QBuffer buffer(&saved);
    EXPECT_TRUE(buffer.open(QIODevice::ReadOnly));
    QUiLoader loader;
    loader.clearPluginPaths();
    loader.addPluginPath(QStringLiteral(ZIRVCMP_PLUGIN_DIR));
    std::unique_ptr<QWidget> form(loader.load(&buffer));
    EXPECT_NE(form, nullptr) << loader.errorString().toStdString();
    return form;
  }

  static const QZirvRuler* rulerOf(const QWidget& form) {
    return form.findChild<const QZirvRuler*>(QStringLiteral("zirvRuler"));
  }

  std::unique_ptr<QDesignerFormWindowInterface> window;
  QZirvRuler* ruler = nullptr;
  QDesignerPropertySheetExtension* sheet = nullptr;
};

TEST_F(DesignerForm, PropertyEditorShowsThePublishedPropertiesAtTheirInitialValues) {
  struct Row {
    const char* name;
    QVariant value;
  };
  const Row rows[] = {{"leftOffset", 0},          {"rulerWidth", 0},     {"useRichEdit", true},
                      {"enableTabStyles", false}, {"twipsPerPixel", 15}, {"defTabPos", 720}};
  for (const Row& row : rows) {
    const int index = sheet->indexOf(QString::fromLatin1(row.name));
    ASSERT_GE(index, 0) << row.name;
    EXPECT_TRUE(sheet->isVisible(index)) << row.name;
    EXPECT_FALSE(sheet->isChanged(index)) << row.name << " would be saved with a new form";
    EXPECT_EQ(sheet->property(index), row.value) << row.name;
  }
  EXPECT_FALSE(sheet->isVisible(sheet->indexOf(QStringLiteral("scroll"))))
      << "the scroll amount belongs to the host, not to the form";
  EXPECT_EQ(ruler->height(), 26);
}

TEST_F(DesignerForm, SavedFormLoadsBackWithTheEditedValues) {
  edit("leftOffset", 12);
  edit("rulerWidth", 480);
  edit("units", QVariant::fromValue(QZirvRuler::Centimetres));
  edit("enableTabStyles", true);

  const std::unique_ptr<QWidget> form = saveAndLoad();
  ASSERT_NE(form, nullptr);
  const QZirvRuler* loaded = rulerOf(*form);
  ASSERT_NE(loaded, nullptr) << "the saved form has no QZirvRuler";
  EXPECT_EQ(loaded->leftOffset(), 12);
  EXPECT_EQ(loaded->rulerWidth(), 480);
  EXPECT_EQ(loaded->units(), QZirvRuler::Centimetres);
  EXPECT_TRUE(loaded->enableTabStyles());
}

// Designer saves, and uic and QUiLoader restore, properties in declaration order. Restored before
// the scale, a leftOffset of 12 at 12 twips per pixel would come back as 15.
TEST_F(DesignerForm, SavedFormKeepsOffsetAndWidthAtAnotherScale) {
  edit("twipsPerPixel", 12);
  edit("leftOffset", 12);
  edit("rulerWidth", 480);

  const std::unique_ptr<QWidget> form = saveAndLoad();
  ASSERT_NE(form, nullptr);
  const QZirvRuler* loaded = rulerOf(*form);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->twipsPerPixel(), 12);
  EXPECT_EQ(loaded->leftOffset(), 12);
  EXPECT_EQ(loaded->rulerWidth(), 480);
}

}  // namespace

#endif  // ZIRV_WITH_DESIGNER_COMPONENTS
