// SPDX-License-Identifier: MIT
/// \class QZirvTextEditBinding ZirvRuler/QZirvTextEditBinding.h <ZirvRuler/QZirvTextEditBinding.h>
/// \brief A QZirvRuler above a QTextEdit, as a word processor's ruler.
///
/// The ruler shows the paragraph under the cursor (the first one of a selection): its left margin,
/// first-line indent, right margin and tab stops, counted from the text's left edge over the width
/// of the text, and its scale follows the editor's horizontal scrolling. Every mouse edit on the
/// ruler is written to the selected paragraphs as one undo step. The ruler itself never touches
/// the editor: the binding is the host that carries the values between them. It also gives the
/// editor the ruler's default tab spacing, so that the ticks under the strip are where text goes.
///
/// The binding puts the ruler in rich-edit mode (indents and tab stops in points). Qt keeps them in
/// document pixels; a value the ruler did not change is written back as it was, so that the
/// conversion to whole points never wears a paragraph down.
///
/// Qt measures a tab stop from the start of the line it is on, the ruler from the text's left
/// edge. The binding converts with the start of the paragraph's first line, so that tabbed text on
/// the first line stands under the ruler's stops; Qt lays out a wrapped line from its own start.
///
/// Errors in what the binding does for Qt's signals and events are reported (qWarning, category
/// "zirv.ruler") and go no further. A ruler whose tab list the host made unreadable shows the
/// paragraph's stops again at the next cursor move; a mouse edit that cannot be read is not
/// written.
///
/// While a marker or a tab stop is dragged, a dotted guide line runs down the editor's viewport
/// at the column the paragraph's edge or stop will get (showGuideLine, on by default).
#pragma once

#include <ZirvRuler/WidgetsExport.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

#include <ZirvRuler/QZirvRuler.h>

class QTextBlockFormat;
class QTextDocument;
class QTextEdit;

class ZIRV_WIDGETS_EXPORT QZirvTextEditBinding : public QObject {
  Q_OBJECT
  /// Whether a dotted guide line runs down the editor's viewport during a drag, at the column the
  /// paragraph's edge or stop will get; on by default. showGuideLineChanged() fires when it
  /// changes.
  Q_PROPERTY(
      bool showGuideLine READ showGuideLine WRITE setShowGuideLine NOTIFY showGuideLineChanged)

 public:
  /// Neither widget is owned, and neither may be null. The binding takes over the ruler's geometry
  /// and unit mode.
  QZirvTextEditBinding(QZirvRuler* ruler, QTextEdit* edit, QObject* parent = nullptr);
  ~QZirvTextEditBinding() override;

  /// The ruler this binding drives (null once it is destroyed).
  QZirvRuler* ruler() const;
  /// The editor this binding drives (null once it is destroyed).
  QTextEdit* textEdit() const;

  /// Reads the paragraph and the layout into the ruler again. The binding follows the cursor,
  /// the document's changes, scrolling and resizing by itself; call this after switching the
  /// ruler's tab styles, whose glyphs then show the paragraph's own styles.
  void refresh();

  /// Document pixels per inch, the resolution that converts them to points (usually 96).
  qreal dpi() const;

  /// \see showGuideLine
  bool showGuideLine() const;
  /// Sets showGuideLine; fires showGuideLineChanged() when it changes. Turned off during a drag,
  /// the line goes at once.
  void setShowGuideLine(bool show);

  /// Gives the selected paragraphs these tab stops (positions in points from the text's left
  /// edge, as the ruler shows them; the styles as given, also while the ruler shows none) as one
  /// undo step, for a host's own tab dialog. A stop the paragraph has already keeps its exact
  /// position and delimiter.
  void applyTabStops(const QList<QZirvRuler::TabStop>& stops);
  /// The tab stops of the paragraph under the cursor (the first one of a selection) in the same
  /// terms, with the paragraph's own styles also while the ruler shows none.
  QList<QZirvRuler::TabStop> paragraphTabStops() const;

 signals:
  /// A mouse edit on the ruler has been written to the selected paragraphs.
  void paragraphsEdited();
  /// showGuideLine is now \a show.
  void showGuideLineChanged(bool show);

 protected:
  /// Follows the ruler's, the editor's and its viewport's moves and resizes; lets every event
  /// through.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private Q_SLOTS:
  // A slot by name, for the editor's text control, whose class Qt keeps private.
  void showParagraph();

 private:
  struct Positions;

  /// The slots Qt calls run through the Qt layer's error guard (errors are reported with qWarning
  /// in the category "zirv.ruler", never passed to Qt); the ...Now() functions are their bodies.
  void attachDocument();
  void updateGeometry();
  void updateGeometryNow();
  void showParagraphNow();
  void showParagraphSoon();
  void applyRulerEdit();
  void applyRulerEditNow();
  void writeIndents(QTextBlockFormat& format, const Positions& before,
                    const Positions& after) const;
  void writeTabs(QTextBlockFormat& format, qreal oldFirstLine,
                 const QList<QZirvRuler::TabStop>* stops, bool stylesCount) const;
  void writeSelected(const std::function<void(QTextBlockFormat&)>& write);
  QList<QZirvRuler::TabStop> stopsOf(const QTextBlockFormat& format) const;
  void guideIndents(const QZirvRuler::Indents& indents);
  void guideTab(int position);
  void showGuideAt(qreal fromTextEdge);
  void hideGuide();

  int wholePoints(qreal pixels) const;
  qreal pixels(int points) const;

  QPointer<QZirvRuler> m_ruler;
  QPointer<QTextEdit> m_edit;
  QPointer<QTextDocument> m_document;
  QList<QMetaObject::Connection> m_documentConnections;
  /// What the ruler held after the binding last wrote it: a mouse edit is the difference.
  QZirvRuler::Indents m_shownIndents;
  QList<QZirvRuler::TabStop> m_shownStops;
  bool m_writing = false;
  bool m_showGuideLine = true;
  bool m_paragraphQueued = false;  ///< a read of the paragraph waits for the event loop
  QPointer<QWidget> m_guide;       ///< a child of the viewport, over the text
  int m_guidedIndent = -1;         ///< the indent a marker drag moves: body, first line or right
};
