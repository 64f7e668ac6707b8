// SPDX-License-Identifier: MIT
// The widget asks for an explicit mouse grab only where one is needed and the platform has one, so
// that synthetic events on the offscreen platform print no refusal at a press.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <ZirvRuler/QZirvRuler.h>

namespace {

int grabWarnings = 0;
QtMessageHandler previousHandler = nullptr;

void countGrabWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.contains(u"grabbing the mouse"_qs))
    ++grabWarnings;
  else
    previousHandler(type, context, text);
}

void send(QWidget& widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
          QPointF at) {
  QMouseEvent event(type, at, widget.mapToGlobal(at), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &event);
}

TEST(WidgetGrab, SyntheticPressesAndDragsAskForNoGrab) {
  QZirvRuler ruler;
  ruler.resize(400, 26);
  ruler.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ruler));
  grabWarnings = 0;
  previousHandler = qInstallMessageHandler(countGrabWarnings);
  for (int i = 0; i < 50; ++i) {
    const QPointF strip(100 + i, 8), marker(5, 20);
    for (const QPointF at : {strip, marker}) {
      send(ruler, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
      send(ruler, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, at + QPointF(3, 0));
      send(ruler, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at + QPointF(3, 0));
    }
  }
  qInstallMessageHandler(previousHandler);
  EXPECT_EQ(grabWarnings, 0);
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

}  // namespace
