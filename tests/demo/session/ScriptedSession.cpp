// SPDX-License-Identifier: MIT
#include "ScriptedSession.h"

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QWindow>
#include <cstdio>
#include <utility>

#include <ZirvRuler/QZirvRuler.h>
#include "EditorWindow.h"
#include "RulerGestures.h"
#include "SampleDocument.h"
#include "TabsDialog.h"

namespace {

using RulerGestures::Marker;

// Positions in points; an eighth of an inch (the inch grid's step) is 9 points, 12 pixels.
constexpr int kEighth = 9;

QTextBlockFormat formatOf(const QTextEdit& edit, int paragraph) {
  return edit.document()->findBlockByNumber(paragraph).blockFormat();
}

}  // namespace

ScriptedSession::ScriptedSession(EditorWindow& window, QString screenshotFolder)
    : window_(window), folder_(std::move(screenshotFolder)) {}

int ScriptedSession::run() {
  window_.show();
  if (!QTest::qWaitForWindowExposed(&window_)) {
    std::fprintf(stderr, "zirv-demo: the window was never shown\n");
    return 1;
  }
  if (!QDir().mkpath(folder_)) {
    std::fprintf(stderr, "zirv-demo: cannot create %s\n", qPrintable(folder_));
    return 1;
  }
  window_.setUnits(QZirvRuler::Inches);
  setIndentsByDragging();
  setTableTabs();
  placeCursorIn(Sample::kTableFirst + 2);
  screenshot(QStringLiteral("demo-inch.png"));
  showInteraction();
  window_.setUnits(QZirvRuler::Centimetres);
  placeCursorIn(Sample::kFirstLineIndent);
  screenshot(QStringLiteral("demo-cm.png"));
  window_.setUnits(QZirvRuler::Inches);
  editWithKeys();
  screenshot(QStringLiteral("demo-keyboard.png"));

  for (const QString& failure : std::as_const(failures_))
    std::fprintf(stderr, "zirv-demo: FAILED: %s\n", qPrintable(failure));
  std::printf("Screenshots of the scripted session:\n");
  for (const QString& path : std::as_const(written_))
    std::printf("  %s\n", qPrintable(path));
  std::fflush(stdout);
  window_.editor()->document()->setModified(false);  // nothing to ask about when it closes
  return failures_.isEmpty() ? 0 : 1;
}

// The first-line paragraph: the left marker carries the first line with it, the first-line
// marker moves alone, the right marker pulls the right edge in.
void ScriptedSession::setIndentsByDragging() {
  QZirvRuler& ruler = *window_.ruler();
  const QTextEdit& edit = *window_.editor();
  placeCursorIn(Sample::kFirstLineIndent);
  const QTextBlockFormat before = formatOf(edit, Sample::kFirstLineIndent);

  const QPoint left = RulerGestures::markerPoint(ruler, Marker::Left);
  RulerGestures::drag(ruler, left, left + QPoint(3 * kEighth * 4 / 3, 0));
  QTextBlockFormat now = formatOf(edit, Sample::kFirstLineIndent);
  check(now.leftMargin() == before.leftMargin() + 36 && now.textIndent() == before.textIndent(),
        QStringLiteral("dragging the left marker 3/8 in moves the paragraph 36 px"));

  const QPoint first = RulerGestures::markerPoint(ruler, Marker::FirstLine);
  RulerGestures::drag(ruler, first, first - QPoint(2 * kEighth * 4 / 3, 0));
  now = formatOf(edit, Sample::kFirstLineIndent);
  check(now.textIndent() == before.textIndent() - 24,
        QStringLiteral("dragging the first-line marker 1/4 in back indents the first line 24 px "
                       "less"));

  const QPoint right = RulerGestures::markerPoint(ruler, Marker::Right);
  RulerGestures::drag(ruler, right, right - QPoint(6 * kEighth * 4 / 3, 0));
  now = formatOf(edit, Sample::kFirstLineIndent);
  check(now.rightMargin() == before.rightMargin() + 72,
        QStringLiteral("dragging the right marker 3/4 in pulls the right edge in by 72 px"));
}

// The table's lines, all selected: a left stop for the origin, a right one for the number of
// boxes, a decimal one for the price and a centred one for the grade. A fifth stop is made and
// dragged off the ruler again.
void ScriptedSession::setTableTabs() {
  QZirvRuler& ruler = *window_.ruler();
  window_.setTabStylesEnabled(true);
  selectParagraphs(Sample::kTableFirst, Sample::kTableLast);

  struct Stop {
    int points;
    int clicks;  // after the one that makes it: each cycles left, right, centre, decimal
    QTextOption::TabType type;
  };
  const Stop stops[] = {{10 * kEighth, 0, QTextOption::LeftTab},
                        {22 * kEighth, 1, QTextOption::RightTab},
                        {28 * kEighth, 3, QTextOption::DelimiterTab},
                        {36 * kEighth, 2, QTextOption::CenterTab}};
  const auto indexOf = [&ruler](int points) {
    const QList<QZirvRuler::TabStop> tabs = ruler.tabStops();
    for (int i = 0; i < tabs.size(); ++i)
      if (tabs[i].position == points) return i;
    return -1;
  };
  for (const Stop& stop : stops) {
    RulerGestures::click(ruler, RulerGestures::stripPoint(ruler, stop.points));
    for (int i = 0; i < stop.clicks && indexOf(stop.points) >= 0; ++i)
      RulerGestures::click(ruler, RulerGestures::tabPoint(ruler, indexOf(stop.points)));
  }
  constexpr int kExtra = 46 * kEighth;
  RulerGestures::click(ruler, RulerGestures::stripPoint(ruler, kExtra));
  check(indexOf(kExtra) >= 0, QStringLiteral("a click on the strip makes a tab stop"));
  if (indexOf(kExtra) >= 0) {
    const QPoint on = RulerGestures::tabPoint(ruler, indexOf(kExtra));
    RulerGestures::drag(ruler, on, QPoint(on.x(), ruler.height() + 20));
  }

  for (int paragraph = Sample::kTableFirst; paragraph <= Sample::kTableLast; ++paragraph) {
    const QList<QTextOption::Tab> tabs = formatOf(*window_.editor(), paragraph).tabPositions();
    bool same = tabs.size() == std::ssize(stops);
    for (qsizetype i = 0; same && i < tabs.size(); ++i)
      same = tabs[i].position == stops[i].points * 4.0 / 3.0 && tabs[i].type == stops[i].type &&
             (tabs[i].type != QTextOption::DelimiterTab || tabs[i].delimiter == u'.');
    check(same, QStringLiteral("table line %1 has the four tab stops in their styles, and not the "
                               "one dragged off")
                    .arg(paragraph - Sample::kTableFirst + 1));
  }
}

// The table again, from the keyboard: the menu's shortcut takes the focus from the text to the
// ruler, Down goes from the first-line marker past the other two to the first tab stop, Right
// moves it an eighth of an inch. The ruler stays focused for the screenshot, the tab stop framed.
void ScriptedSession::editWithKeys() {
  QZirvRuler& ruler = *window_.ruler();
  selectParagraphs(Sample::kTableFirst, Sample::kTableLast);
  window_.editor()->setFocus(Qt::OtherFocusReason);  // from the text, as a user comes
  QTest::keyClick(&window_, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
  check(ruler.hasFocus(), QStringLiteral("Ctrl+Shift+R gives the ruler the focus"));
  ruler.setCurrentItem(0);
  for (int i = 0; i < 3; ++i)
    QTest::keyClick(&ruler, Qt::Key_Down);
  QTest::keyClick(&ruler, Qt::Key_Right);
  const QList<QTextOption::Tab> tabs =
      formatOf(*window_.editor(), Sample::kTableFirst).tabPositions();
  check(ruler.currentItem() == 3 && !tabs.isEmpty() && tabs[0].position == 11 * kEighth * 4.0 / 3,
        QStringLiteral("Right moves the first tab stop of the table an eighth of an inch"));
}

// Tooltips are windows of their own: each shot shows the window with the tips over it.
void ScriptedSession::showInteraction() {
  QZirvRuler& ruler = *window_.ruler();
  const QTextEdit& edit = *window_.editor();
  placeCursorIn(Sample::kTableFirst + 2);
  const QTextBlockFormat before = formatOf(edit, Sample::kTableFirst + 2);

  const QPoint marker = RulerGestures::markerPoint(ruler, Marker::Left);
  QTest::mouseMove(&ruler, marker);
  QHelpEvent help(QEvent::ToolTip, marker, ruler.mapToGlobal(marker));
  QApplication::sendEvent(&ruler, &help);
  screenshot(QStringLiteral("interaction-hover.png"));

  const QPoint tab = RulerGestures::tabPoint(ruler, 1);
  QTest::mousePress(&ruler, Qt::LeftButton, {}, tab);
  for (int step = 1; step <= 4; ++step)
    QTest::mouseMove(&ruler, tab + QPoint(step * 8, 0));
  screenshot(QStringLiteral("interaction-drag.png"));
  QTest::keyClick(window_.windowHandle(), Qt::Key_Escape);
  QTest::mouseRelease(&ruler, Qt::LeftButton, {}, tab + QPoint(32, 0));
  check(formatOf(edit, Sample::kTableFirst + 2).tabPositions() == before.tabPositions(),
        QStringLiteral("Escape during a tab's drag leaves the paragraph's stops as they were"));

  TabsDialog* dialog = window_.openTabsDialog(1);
  QCoreApplication::processEvents();
  saveShot(dialog->grab(), QStringLiteral("tabs-dialog.png"));
  check(dialog->stops().size() == 4, QStringLiteral("the Tabs dialog lists the four stops"));
  dialog->reject();
  window_.activateWindow();  // the dialog had it; the window's shortcuts want it back
  check(QTest::qWaitForWindowActive(&window_), QStringLiteral("the window is active again"));
  QTest::mouseMove(window_.editor()->viewport(), QPoint(200, 200));  // the pointer leaves
  QCoreApplication::processEvents();
}

void ScriptedSession::screenshot(const QString& name) {
  QCoreApplication::processEvents();
  QPixmap shot = window_.grab();
  QPainter painter(&shot);
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible() && top->inherits("QTipLabel"))
      painter.drawPixmap(top->mapToGlobal(QPoint()) - window_.mapToGlobal(QPoint()), top->grab());
  // The ruler's drag readout is a window of its own, drawn into its own backing store.
  for (QWindow* top : QGuiApplication::topLevelWindows())
    if (top->isVisible() && top->objectName() == u"qt_zirv_drag_readout")
      painter.drawPixmap(top->position() - window_.mapToGlobal(QPoint()),
                         top->screen()->grabWindow(top->winId()));
  painter.end();
  saveShot(shot, name);
}

void ScriptedSession::saveShot(const QPixmap& shot, const QString& name) {
  const QString path = QDir(folder_).absoluteFilePath(name);
  const bool saved = shot.save(path);
  check(saved, QStringLiteral("writing %1").arg(path));
  if (saved) written_.append(path);
}

void ScriptedSession::placeCursorIn(int paragraph) {
  QTextEdit& edit = *window_.editor();
  edit.setTextCursor(QTextCursor(edit.document()->findBlockByNumber(paragraph)));
  QCoreApplication::processEvents();
}

void ScriptedSession::selectParagraphs(int first, int last) {
  QTextEdit& edit = *window_.editor();
  QTextCursor cursor(edit.document()->findBlockByNumber(first));
  const QTextBlock end = edit.document()->findBlockByNumber(last);
  cursor.setPosition(end.position() + end.length() - 1, QTextCursor::KeepAnchor);
  edit.setTextCursor(cursor);
  QCoreApplication::processEvents();
}

void ScriptedSession::check(bool ok, const QString& what) {
  if (!ok) failures_.append(what);
}
