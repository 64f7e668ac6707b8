// SPDX-License-Identifier: MIT
// The library's translations as a program gets them: loaded by the library itself for the locale
// of the environment, which this program makes German before it creates its application (a
// locale needs no glibc locale data: Qt reads the variables), replaced and removed through
// QZirvRuler's functions, and left out with ZIRV_NO_TRANSLATIONS (ctest runs the program once
// with it, see CMakeLists.txt).
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <memory>
#include <ostream>

#include <ZirvRuler/QZirvRuler.h>

inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

namespace {

bool translationsOff() {
  return !qEnvironmentVariableIsEmpty("ZIRV_NO_TRANSLATIONS");
}

// A no-break space, as the translations put it between a number and its unit.
const QString nbsp = QStringLiteral("\u00A0");

// A 400-pixel ruler, zero point at column 20, so that column 20 + 8n is n eighths of an inch; the
// left indent at 1.25 in (its marker's hit rectangle 136 to 144, rows 14 to 25), a tab stop at
// 1 in (hit rectangle 114 to 119, rows 11 to 15).
class Translations : public testing::Test {
 protected:
  Translations() : ruler(new QZirvRuler(&window)) {
    window.resize(600, 120);
    ruler->setGeometry(0, 40, 400, 26);
    ruler->setLeftOffset(20);
    ruler->setIndents({0, 18, 90});
    ruler->setTabStops({{72, QZirvRuler::LeftTab}});
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    ruler->repaint();
  }

  QString accessibleName(int child) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(ruler);
    if (!iface) return QStringLiteral("(no interface)");
    if (child < 0) return iface->text(QAccessible::Name);
    QAccessibleInterface* item = iface->child(child);
    return item ? item->text(QAccessible::Name) : QStringLiteral("(no child)");
  }
  QString accessibleValue(int child) {
    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(ruler)->child(child);
    return item ? item->text(QAccessible::Value) : QStringLiteral("(no child)");
  }
  QString toolTipAt(QPoint p) {
    QHelpEvent help(QEvent::ToolTip, p, ruler->mapToGlobal(p));
    QApplication::sendEvent(ruler, &help);
    return help.isAccepted() ? QToolTip::text() : QString();
  }

  QWidget window;
  QZirvRuler* ruler;  // owned by the window
};

// Each test leaves the translations of the locale loaded, as the library loaded them.
class GermanLocale : public Translations {
 protected:
  ~GermanLocale() override {
    if (!translationsOff()) QZirvRuler::loadTranslations();
  }
};

using TranslationsOff = Translations;

TEST_F(GermanLocale, GivesGermanAccessibleNamesValuesAndTooltips) {
  if (translationsOff()) GTEST_SKIP() << "translations switched off";
  ASSERT_EQ(QLocale().language(), QLocale::German) << "the environment has no German locale";
  EXPECT_EQ(accessibleName(-1), "Lineal");
  EXPECT_EQ(accessibleName(0), "Erstzeileneinzug");
  EXPECT_EQ(accessibleName(1), "Linker Einzug");
  EXPECT_EQ(accessibleName(2), "Rechter Einzug");
  EXPECT_EQ(accessibleName(3), "Linksbündiger Tabstopp 1");
  QAccessibleActionInterface* actions =
      QAccessible::queryAccessibleInterface(ruler)->child(3)->actionInterface();
  ASSERT_NE(actions, nullptr);
  EXPECT_EQ(actions->localizedActionName(QStringLiteral("Delete")), "Löschen");
  EXPECT_EQ(actions->localizedActionDescription(QStringLiteral("Delete")), "Entfernt den Tabstopp");
  EXPECT_EQ(accessibleValue(1), "1,25" + nbsp + "Zoll");
  EXPECT_EQ(toolTipAt({140, 20}), "Linker Einzug: 1,25" + nbsp + "Zoll");
  EXPECT_EQ(toolTipAt({116, 13}), "Linksbündiger Tabstopp: 1,00" + nbsp + "Zoll");
  EXPECT_EQ(toolTipAt({60, 8}), "Klicken, um einen linksbündigen Tabstopp hinzuzufügen");
  ruler->setUnits(QZirvRuler::Centimetres);  // 1800 twips of 567 a centimetre
  EXPECT_EQ(accessibleValue(1), "3,17" + nbsp + "Zentimeter");
  EXPECT_EQ(toolTipAt({140, 20}), "Linker Einzug: 3,17" + nbsp + "cm");
}

// The application can switch to another language, or back to English, at any time.
TEST_F(GermanLocale, LoadTranslationsReplacesThemAndUnloadRemovesThem) {
  if (translationsOff()) GTEST_SKIP() << "translations switched off";
  EXPECT_TRUE(QZirvRuler::loadTranslations(QLocale(QLocale::French, QLocale::France)));
  EXPECT_EQ(accessibleName(1), "Retrait gauche");
  EXPECT_EQ(ruler->itemName(3), "Tabulation gauche 1");
  EXPECT_EQ(toolTipAt({140, 20}), "Retrait gauche" + nbsp + ": 1,25" + nbsp + "po");
  QZirvRuler::unloadTranslations();
  EXPECT_EQ(accessibleName(1), "Left indent");
  EXPECT_EQ(toolTipAt({140, 20}), "Left indent: 1,25 in");  // the numbers follow the locale
  // English is the library's own language: nothing to load, and nothing stays loaded.
  EXPECT_FALSE(QZirvRuler::loadTranslations(QLocale(QLocale::English, QLocale::UnitedStates)));
  EXPECT_EQ(accessibleName(1), "Left indent");
  EXPECT_TRUE(QZirvRuler::loadTranslations());
  EXPECT_EQ(accessibleName(1), "Linker Einzug");
}

// Run with ZIRV_NO_TRANSLATIONS=1 in the same German environment.
TEST_F(TranslationsOff, LeavesTheEnglishTextsWithTheLocalesNumbers) {
  if (!translationsOff()) GTEST_SKIP() << "ctest runs this with ZIRV_NO_TRANSLATIONS=1";
  ASSERT_EQ(QLocale().language(), QLocale::German) << "the environment has no German locale";
  EXPECT_EQ(accessibleName(1), "Left indent");
  EXPECT_EQ(accessibleValue(1), "1,25 inches");
  EXPECT_EQ(toolTipAt({140, 20}), "Left indent: 1,25 in");
}

}  // namespace

// The German environment, then the application the library loads its translations in.
int main(int argc, char* argv[]) {
  qputenv("LC_ALL", "de_DE.UTF-8");
  qputenv("LANG", "de_DE.UTF-8");
  qputenv("LANGUAGE", "de");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  const auto app = std::make_unique<QApplication>(argc, argv);
  return RUN_ALL_TESTS();
}
