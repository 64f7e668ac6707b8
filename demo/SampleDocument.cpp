// SPDX-License-Identifier: MIT
#include "SampleDocument.h"

#include <QCoreApplication>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace Sample {

namespace {

// Document pixels at 96 per inch.
constexpr qreal kInch = 96;

// Lengths are in document pixels, and firstLine counts from left, so a negative value makes a
// hanging indent: paragraph(96, -48, 0) starts the first line at 48 and the others at 96.
QTextBlockFormat paragraph(qreal left, qreal firstLine, qreal right, qreal spaceAfter = 8) {
  QTextBlockFormat format;
  format.setLeftMargin(left);
  format.setTextIndent(firstLine);
  format.setRightMargin(right);
  format.setBottomMargin(spaceAfter);
  return format;
}

QTextCharFormat text(qreal points = 11, bool bold = false, bool italic = false) {
  QTextCharFormat format;
  format.setFontPointSize(points);
  format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(italic);
  return format;
}

}  // namespace

// Replaces whatever the document holds. The blocks must come out in the order of the header's
// paragraph numbers, so a paragraph added in between shifts the constants after it.
void write(QTextDocument& document) {
  document.clear();
  QTextCursor cursor(&document);
  cursor.beginEditBlock();

  QTextBlockFormat title = paragraph(0, 0, 0, 12);
  title.setAlignment(Qt::AlignHCenter);
  // A cleared document still has one empty block. The title formats that block instead of
  // inserting one, which makes it number 0.
  cursor.setBlockFormat(title);
  cursor.insertText(
      QCoreApplication::translate("SampleDocument", "A ruler for the paragraph under the cursor"),
      text(16, true));

  // The character format is passed with each new block because the cursor would otherwise go on in
  // the title's bold 16 points.
  cursor.insertBlock(paragraph(0, kInch / 2, 0), text());
  cursor.insertText(QCoreApplication::translate(
      "SampleDocument",
      "This paragraph indents its first line. Put the cursor in any paragraph and "
      "the ruler above shows its indents: the first-line marker at the top, the left and right "
      "markers at the bottom. Drag them with the mouse, and the paragraph follows."));

  cursor.insertBlock(paragraph(kInch, -kInch / 2, 0), text());
  cursor.insertText(QCoreApplication::translate(
      "SampleDocument",
      "Hanging indent: the first line begins half an inch to the left of the other lines, "
      "which start an inch in, the way a glossary or a numbered list sets out its entries."));

  cursor.insertBlock(paragraph(kInch * 3 / 4, 0, kInch * 3 / 4), text(11, false, true));
  cursor.insertText(QCoreApplication::translate(
      "SampleDocument",
      "A quotation stands three quarters of an inch in from both edges. Drag the right marker "
      "and the lines wrap at the new edge."));

  // Only tab characters separate the columns, and no stops are set here, so the columns follow the
  // default spacing until the user adds some.
  const QStringList table = {
      QCoreApplication::translate("SampleDocument", "Fruit\tOrigin\tBoxes\tPrice\tGrade"),
      QCoreApplication::translate("SampleDocument", "Apples\tNormandy\t12\t0.45\tA"),
      QCoreApplication::translate("SampleDocument", "Pears\tAnjou\t7\t1.20\tB"),
      QCoreApplication::translate("SampleDocument", "Cherries\tC\u00E9ret\t250\t12.75\tA+"),
      QCoreApplication::translate("SampleDocument", "Quinces\tLimousin\t3\t3.6\tC"),
  };
  for (const QString& line : table) {
    // The heading is recognised by its text and set bold. Two pixels after each line instead of
    // eight keep the rows together.
    cursor.insertBlock(paragraph(0, 0, 0, 2), text(11, line == table.front()));
    cursor.insertText(line);
  }
  cursor.endEditBlock();
  // Comes after the edit block is closed, so that undo cannot take the sample away, and the fresh
  // document does not count as modified.
  document.clearUndoRedoStacks();
  document.setModified(false);
}

}  // namespace Sample
