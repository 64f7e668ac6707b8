// SPDX-License-Identifier: MIT
// The demo's window, shown on the offscreen screen, with paragraphs of the test's own making.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <ostream>
#include <utility>

#include <ZirvRuler/QZirvRuler.h>
#include "EditorWindow.h"
#include "RulerGestures.h"

inline void PrintTo(const QZirvRuler::Indents& i, std::ostream* os) {
  *os << "{left " << i.leftIndent << ", right " << i.rightIndent << ", first " << i.firstIndent
      << "}";
}
inline void PrintTo(const QZirvRuler::TabStop& t, std::ostream* os) {
  *os << "{" << t.position << " pt, style " << t.style << "}";
}

// A paragraph's format in document pixels.
struct Paragraph {
  Paragraph(QString text, qreal left = 0, qreal firstLine = 0, qreal right = 0,
            QList<QTextOption::Tab> tabs = {})
      : text(std::move(text)),
        left(left),
        firstLine(firstLine),
        right(right),
        tabs(std::move(tabs)) {}

  QString text;
  qreal left;
  qreal firstLine;  // the first line's indent, relative to the left margin
  qreal right;
  QList<QTextOption::Tab> tabs;
};

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  QTextEdit& edit() { return *window.editor(); }
  QZirvRuler& ruler() { return *window.ruler(); }
  QTextDocument& document() { return *window.editor()->document(); }

  void write(const QList<Paragraph>& paragraphs) {
    document().clear();
    QTextCursor cursor(&document());
    for (const Paragraph& p : paragraphs) {
      if (&p != &paragraphs.front()) cursor.insertBlock();
      QTextBlockFormat format;
      format.setLeftMargin(p.left);
      format.setTextIndent(p.firstLine);
      format.setRightMargin(p.right);
      if (!p.tabs.isEmpty()) format.setTabPositions(p.tabs);
      cursor.setBlockFormat(format);
      cursor.insertText(p.text);
    }
    placeCursorIn(0);
  }

  QTextBlockFormat format(int paragraph) {
    return document().findBlockByNumber(paragraph).blockFormat();
  }

  void placeCursorIn(int paragraph) {
    edit().setTextCursor(QTextCursor(document().findBlockByNumber(paragraph)));
    settle();
  }

  void selectParagraphs(int first, int last) {
    QTextCursor cursor(document().findBlockByNumber(first));
    const QTextBlock end = document().findBlockByNumber(last);
    cursor.setPosition(end.position() + end.length() - 1, QTextCursor::KeepAnchor);
    edit().setTextCursor(cursor);
    settle();
  }

  // Layout and geometry changes arrive as posted events: waits until the ruler stands over the
  // text, as the binding places it.
  void settle() {
    EXPECT_TRUE(QTest::qWaitFor([this] { return rulerOverText(); }, 2000))
        << "the ruler does not follow the text";
  }

  // The zero point at the text's left edge (the viewport's place plus the document margin), the
  // scale scrolled with the editor and as wide as the text is laid out.
  bool rulerOverText() {
    const int margin = qRound(document().documentMargin());
    const qreal laidOut = document().textWidth() > 0
                              ? document().textWidth()
                              : document().documentLayout()->documentSize().width();
    return ruler().leftOffset() == onRuler(QPoint(0, 0)).x() + margin &&
           ruler().scroll() == edit().horizontalScrollBar()->value() &&
           ruler().rulerWidth() == qRound(laidOut) - 2 * margin;
  }

  // A viewport point of the editor in the ruler's coordinates.
  QPoint onRuler(QPoint viewportPoint) {
    return ruler().mapFromGlobal(edit().viewport()->mapToGlobal(viewportPoint));
  }

  // The x, in the ruler's coordinates, where the character at position starts.
  int textColumn(int paragraph, int position) {
    QTextCursor cursor(document().findBlockByNumber(paragraph));
    cursor.setPosition(cursor.block().position() + position);
    return onRuler(edit().cursorRect(cursor).topLeft()).x();
  }

  EditorWindow window;
};
