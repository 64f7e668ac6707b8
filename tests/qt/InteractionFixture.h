// SPDX-License-Identifier: MIT
// A ruler in a window for the interaction tests: real Qt events through the window system.
#pragma once

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <ostream>

#include <ZirvRuler/QZirvRuler.h>

inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

// A 400-pixel ruler at (0, 40) of a 600 x 120 window, so that a drag can leave the ruler without
// leaving the window. Zero point at column 20 (300 twips), so that column 20 + 8n is n eighths of
// an inch; painted once, so that the strip is known to the press.
class InteractionTest : public testing::Test {
 protected:
  InteractionTest() : ruler(new QZirvRuler(&window)) {
    window.resize(600, 120);
    ruler->setGeometry(0, 40, 400, 26);
    ruler->setLeftOffset(20);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    ruler->repaint();
  }

  void press(QPoint p, Qt::KeyboardModifiers keys = {}) {
    QTest::mousePress(ruler, Qt::LeftButton, keys, p);
  }
  void move(QPoint p) { QTest::mouseMove(ruler, p); }
  void release(QPoint p, Qt::KeyboardModifiers keys = {}) {
    QTest::mouseRelease(ruler, Qt::LeftButton, keys, p);
  }
  void click(QPoint p) { QTest::mouseClick(ruler, Qt::LeftButton, {}, p); }

  QWidget window;
  QZirvRuler* ruler;  // owned by the window
  QSignalSpy indentsSpy{ruler, &QZirvRuler::indentsChanged};
  QSignalSpy tabsSpy{ruler, &QZirvRuler::tabsChanged};
};
