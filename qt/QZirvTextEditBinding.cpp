#include <ZirvRuler/QZirvTextEditBinding.h>

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPaintDevice>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <algorithm>
#include <cmath>
#include <optional>

#include "QtEntryGuard.h"

namespace {

using Tab = QTextOption::Tab;

// Far beyond any page, and small enough that the ruler's twips (20 per point) and pixels stay
// inside 32 bits: a document may say anything, the ruler must not overflow on it.
constexpr qreal kLimit = 1e6;

int wholeNumber(qreal value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::clamp(std::round(value), -kLimit, kLimit));
}

QTextOption::TabType tabType(QZirvRuler::TabStyle style) {
  switch (style) {
    case QZirvRuler::RightTab:
      return QTextOption::RightTab;
    case QZirvRuler::CenterTab:
      return QTextOption::CenterTab;
    case QZirvRuler::DecimalTab:
      return QTextOption::DelimiterTab;
    case QZirvRuler::LeftTab:
      break;
  }
  return QTextOption::LeftTab;
}

QZirvRuler::TabStyle tabStyle(QTextOption::TabType type) {
  switch (type) {
    case QTextOption::RightTab:
      return QZirvRuler::RightTab;
    case QTextOption::CenterTab:
      return QZirvRuler::CenterTab;
    case QTextOption::DelimiterTab:
      return QZirvRuler::DecimalTab;
    case QTextOption::LeftTab:
      break;
  }
  return QZirvRuler::LeftTab;
}

// The text's left edge in the document: the root frame's margin, border and padding.
qreal leftInset(const QTextFrameFormat& frame) {
  return frame.leftMargin() + frame.border() + frame.padding();
}

// A dotted line one pixel wide down the viewport, over the text; it takes no mouse events, and
// moving it repaints only the two columns it leaves and covers.
class GuideLine final : public QWidget {
 public:
  explicit GuideLine(QWidget* viewport) : QWidget(viewport) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }
  void place(int x) {
    setGeometry(x, 0, 1, parentWidget()->height());
    raise();
    show();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QColor colour = palette().color(QPalette::Text);
    for (int y = 0; y < height(); y += 2)
      painter.fillRect(0, y, 1, 1, colour);
  }
};

qreal firstLineStart(const QTextBlockFormat& format) {
  return format.leftMargin() + format.textIndent();
}

// The paragraphs a selection touches. One that the selection only reaches at its very start
// (a selection of whole lines ends there) is not taken in.
QList<QTextBlock> selectedBlocks(const QTextCursor& cursor) {
  const QTextDocument& document = *cursor.document();
  QTextBlock block = document.findBlock(cursor.selectionStart());
  QTextBlock last = document.findBlock(cursor.selectionEnd());
  if (cursor.hasSelection() && last != block && cursor.selectionEnd() == last.position())
    last = last.previous();
  QList<QTextBlock> blocks;
  for (; block.isValid(); block = block.next()) {
    blocks.append(block);
    if (block == last) break;
  }
  return blocks;
}

}  // namespace

// The three indents as positions in points: the body and the first line from the zero point,
// the right edge inside the end of the text.
struct QZirvTextEditBinding::Positions {
  int body = 0;
  int first = 0;
  int right = 0;

  static Positions of(const QZirvRuler::Indents& indents) {
    return {indents.firstIndent + indents.leftIndent, indents.firstIndent, indents.rightIndent};
  }
  QZirvRuler::Indents indents() const { return {body - first, right, first}; }
  friend bool operator==(const Positions&, const Positions&) = default;
};

QZirvTextEditBinding::QZirvTextEditBinding(QZirvRuler* ruler, QTextEdit* edit, QObject* parent)
    : QObject(parent), ruler_(ruler), edit_(edit) {
  Q_ASSERT(ruler && edit);
  ruler_->setUseRichEdit(true);
  connect(ruler_, &QZirvRuler::indentsChanged, this, &QZirvTextEditBinding::applyRulerEdit);
  connect(ruler_, &QZirvRuler::tabsChanged, this, &QZirvTextEditBinding::applyRulerEdit);
  connect(ruler_, &QZirvRuler::indentsChanging, this, [this](const QZirvRuler::Indents& indents) {
    zirv::qt::guarded("QZirvTextEditBinding: guide line", [&] { guideIndents(indents); });
  });
  connect(ruler_, &QZirvRuler::tabMoving, this, [this](int, int position) {
    zirv::qt::guarded("QZirvTextEditBinding: guide line", [&] { guideTab(position); });
  });
  for (const auto end : {&QZirvRuler::dragFinished, &QZirvRuler::dragCancelled})
    connect(ruler_, end, this, &QZirvTextEditBinding::hideGuide);
  connect(ruler_, &QZirvRuler::tabRemoving, this, &QZirvTextEditBinding::hideGuide);
  connect(edit_, &QTextEdit::cursorPositionChanged, this, &QZirvTextEditBinding::showParagraph);
  connect(edit_, &QTextEdit::selectionChanged, this, &QZirvTextEditBinding::showParagraph);
  connect(edit_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
          &QZirvTextEditBinding::updateGeometry);
  for (QObject* watched : {static_cast<QObject*>(ruler_), static_cast<QObject*>(edit_),
                           static_cast<QObject*>(edit_->viewport())})
    watched->installEventFilter(this);
  refresh();
}

QZirvTextEditBinding::~QZirvTextEditBinding() {
  delete guide_;
  if (ruler_) ruler_->removeEventFilter(this);
  if (edit_) {
    edit_->removeEventFilter(this);
    edit_->viewport()->removeEventFilter(this);
  }
}

QZirvRuler* QZirvTextEditBinding::ruler() const {
  return ruler_;
}

QTextEdit* QZirvTextEditBinding::textEdit() const {
  return edit_;
}

void QZirvTextEditBinding::refresh() {
  attachDocument();
  updateGeometry();
  showParagraph();
}

// A document laid out for another device (a printer) has that device's pixels; otherwise the
// layout uses the screen's logical pixels, as the editor does.
qreal QZirvTextEditBinding::dpi() const {
  if (document_)
    if (const QPaintDevice* device = document_->documentLayout()->paintDevice())
      return device->logicalDpiX();
  return edit_ ? edit_->logicalDpiX() : 96.0;
}

int QZirvTextEditBinding::wholePoints(qreal pixels) const {
  return wholeNumber(pixels * 72.0 / dpi());
}

qreal QZirvTextEditBinding::pixels(int points) const {
  return points * dpi() / 72.0;
}

bool QZirvTextEditBinding::eventFilter(QObject* watched, QEvent* event) {
  zirv::qt::guarded("QZirvTextEditBinding: event filter", [&] {
    switch (event->type()) {
      case QEvent::Resize:
      case QEvent::Move:
      case QEvent::Show:
      case QEvent::ParentChange:
        if (watched == ruler_ || watched == edit_ || (edit_ && watched == edit_->viewport()))
          updateGeometry();
        break;
      default:
        break;
    }
  });
  return QObject::eventFilter(watched, event);
}

// QTextEdit tells nobody when it is given another document; the binding notices the next time
// the cursor moves or refresh() is called.
void QZirvTextEditBinding::attachDocument() {
  if (!edit_ || edit_->document() == document_) return;
  for (const QMetaObject::Connection& c : std::as_const(documentConnections_))
    disconnect(c);
  documentConnections_.clear();
  document_ = edit_->document();
  // Typing, undo and redo change paragraphs (and with them the margins) without moving the
  // cursor to another paragraph.
  documentConnections_.append(connect(document_, &QTextDocument::contentsChanged, this, [this] {
    updateGeometry();
    showParagraph();
  }));
  documentConnections_.append(connect(document_->documentLayout(),
                                      &QAbstractTextDocumentLayout::documentSizeChanged, this,
                                      &QZirvTextEditBinding::updateGeometry));
}

// The zero point lies at the text's left edge: the viewport's place on the ruler plus the
// document's left margin. The ruler spans the width the text is laid out in.
void QZirvTextEditBinding::updateGeometry() {
  zirv::qt::guarded("QZirvTextEditBinding: geometry", [this] { updateGeometryNow(); });
}

void QZirvTextEditBinding::updateGeometryNow() {
  if (!ruler_ || !edit_ || !document_) return;
  const QWidget& viewport = *edit_->viewport();
  const QWidget* window = ruler_->window();
  const int viewportX =
      window == viewport.window()
          ? viewport.mapTo(window, QPoint()).x() - ruler_->mapTo(window, QPoint()).x()
          : viewport.mapToGlobal(QPoint()).x() - ruler_->mapToGlobal(QPoint()).x();
  const QTextFrameFormat frame = document_->rootFrame()->frameFormat();
  const qreal left = leftInset(frame);
  const qreal right = frame.rightMargin() + frame.border() + frame.padding();
  const qreal layoutWidth = document_->textWidth() > 0
                                ? document_->textWidth()
                                : document_->documentLayout()->documentSize().width();

  ruler_->setTwipsPerPixel(std::max(1, wholeNumber(1440.0 / dpi())));
  ruler_->setLeftOffset(viewportX + wholeNumber(left));
  // 0 would mean "up to the ruler's right edge", which is not where the text ends.
  ruler_->setRulerWidth(std::max(1, wholeNumber(layoutWidth - left - right)));
  ruler_->setScroll(edit_->horizontalScrollBar()->value());
  // The ruler's ticks under the strip are the text's default tab stops.
  const qreal tabDistance = ruler_->defTabPos() * dpi() / 1440.0;
  if (edit_->tabStopDistance() != tabDistance) edit_->setTabStopDistance(tabDistance);
}

void QZirvTextEditBinding::showParagraph() {
  zirv::qt::guarded("QZirvTextEditBinding: showing the paragraph", [this] { showParagraphNow(); });
}

void QZirvTextEditBinding::showParagraphNow() {
  if (writing_ || !ruler_ || !edit_) return;
  attachDocument();
  const QTextBlock block = edit_->document()->findBlock(edit_->textCursor().selectionStart());
  const QTextBlockFormat format = block.blockFormat();
  const qreal first = firstLineStart(format);
  const Positions positions{wholePoints(format.leftMargin()), wholePoints(first),
                            wholePoints(format.rightMargin())};
  QList<QZirvRuler::TabStop> stops;
  for (const Tab& tab : format.tabPositions())
    stops.append({wholePoints(first + tab.position), tabStyle(tab.type)});

  ruler_->setIndents(positions.indents());
  // A list the host made unreadable through ruler() cannot be compared: the paragraph's stops
  // replace it.
  const bool shown = zirv::qt::guarded("QZirvTextEditBinding: reading the ruler's tab stops", [&] {
                       return ruler_->tabStops() == stops;
                     }).value_or(false);
  if (!shown) ruler_->setTabStops(stops);
  // Kept as the ruler holds them (sorted; without styles when they are disabled), so that only a
  // mouse edit makes a difference.
  shownIndents_ = ruler_->indents();
  shownStops_ = ruler_->tabStops();
}

// Nothing is written when the ruler's tab stops cannot be read.
void QZirvTextEditBinding::applyRulerEdit() {
  zirv::qt::guarded("QZirvTextEditBinding: writing the ruler's edit",
                    [this] { applyRulerEditNow(); });
}

void QZirvTextEditBinding::applyRulerEditNow() {
  if (writing_ || !ruler_ || !edit_) return;
  const Positions before = Positions::of(shownIndents_);
  const Positions after = Positions::of(ruler_->indents());
  const QList<QZirvRuler::TabStop> stops = ruler_->tabStops();
  const bool tabsEdited = stops != shownStops_;
  if (before == after && !tabsEdited) return;  // a press that moved nothing

  QTextCursor cursor = edit_->textCursor();
  {
    writing_ = true;
    cursor.beginEditBlock();
    const auto done = qScopeGuard([&] {
      cursor.endEditBlock();
      writing_ = false;
    });
    for (const QTextBlock& block : selectedBlocks(cursor)) {
      QTextBlockFormat format = block.blockFormat();
      const qreal oldFirstLine = firstLineStart(format);
      writeIndents(format, before, after);
      writeTabs(format, oldFirstLine, tabsEdited ? &stops : nullptr, ruler_->enableTabStyles());
      QTextCursor(block).setBlockFormat(format);
    }
  }
  showParagraphNow();
  emit paragraphsEdited();
}

// Only what the edit moved is written; each paragraph keeps the rest of its own format. A drag
// of the left marker moves the body and the first line together, which leaves the paragraph's
// own first-line indent as it was.
void QZirvTextEditBinding::writeIndents(QTextBlockFormat& format, const Positions& before,
                                        const Positions& after) const {
  const qreal oldLeft = format.leftMargin();
  const qreal left = after.body != before.body ? pixels(after.body) : oldLeft;
  if (after.first - after.body != before.first - before.body) {
    const qreal first =
        after.first != before.first ? pixels(after.first) : oldLeft + format.textIndent();
    format.setTextIndent(first - left);
  }
  format.setLeftMargin(left);
  if (after.right != before.right) format.setRightMargin(pixels(after.right));
}

// stops: the ruler's new tab stops, or null when they did not change. The stops stay where the
// ruler shows them while the first line moves; a stop the ruler did not touch keeps the
// paragraph's exact position, type and delimiter.
void QZirvTextEditBinding::writeTabs(QTextBlockFormat& format, qreal oldFirstLine,
                                     const QList<QZirvRuler::TabStop>* stops,
                                     bool stylesCount) const {
  const qreal firstLine = firstLineStart(format);
  QList<Tab> old = format.tabPositions();
  QList<Tab> tabs;
  if (!stops) {
    if (firstLine == oldFirstLine) return;
    for (Tab tab : std::as_const(old)) {
      tab.position += oldFirstLine - firstLine;
      tabs.append(tab);
    }
  } else {
    for (const QZirvRuler::TabStop& stop : *stops) {
      const auto same = std::find_if(old.begin(), old.end(), [&](const Tab& tab) {
        return wholePoints(oldFirstLine + tab.position) == stop.position &&
               (!stylesCount || tabStyle(tab.type) == stop.style);
      });
      if (same != old.end()) {
        Tab tab = *same;
        tab.position += oldFirstLine - firstLine;
        tabs.append(tab);
        old.erase(same);  // each of the paragraph's stops stands for one of the ruler's
      } else {
        const QChar delimiter = stop.style == QZirvRuler::DecimalTab ? QChar(u'.') : QChar();
        tabs.append(Tab(pixels(stop.position) - firstLine, tabType(stop.style), delimiter));
      }
    }
  }
  // Qt looks for the first stop beyond the pen: the list must be in position order.
  std::stable_sort(tabs.begin(), tabs.end(),
                   [](const Tab& a, const Tab& b) { return a.position < b.position; });
  if (tabs.isEmpty())
    format.clearProperty(QTextFormat::TabPositions);
  else
    format.setTabPositions(tabs);
}

void QZirvTextEditBinding::applyTabStops(const QList<QZirvRuler::TabStop>& stops) {
  if (writing_ || !ruler_ || !edit_) return;
  QTextCursor cursor = edit_->textCursor();
  {
    writing_ = true;
    cursor.beginEditBlock();
    const auto done = qScopeGuard([&] {
      cursor.endEditBlock();
      writing_ = false;
    });
    for (const QTextBlock& block : selectedBlocks(cursor)) {
      QTextBlockFormat format = block.blockFormat();
      writeTabs(format, firstLineStart(format), &stops, true);
      QTextCursor(block).setBlockFormat(format);
    }
  }
  showParagraphNow();
  emit paragraphsEdited();
}

bool QZirvTextEditBinding::showGuideLine() const {
  return showGuideLine_;
}

void QZirvTextEditBinding::setShowGuideLine(bool show) {
  if (show == showGuideLine_) return;
  showGuideLine_ = show;
  if (!show) hideGuide();
  emit showGuideLineChanged(show);
}

// The indent the drag moves is the one that differs from the paragraph's; a marker brought back
// to its place keeps its line there. A left marker moves the first line along: the body wins.
void QZirvTextEditBinding::guideIndents(const QZirvRuler::Indents& indents) {
  enum { Body, FirstLine, Right };
  const Positions before = Positions::of(shownIndents_);
  const Positions now = Positions::of(indents);
  if (now.body != before.body)
    guidedIndent_ = Body;
  else if (now.first != before.first)
    guidedIndent_ = FirstLine;
  else if (now.right != before.right)
    guidedIndent_ = Right;
  switch (guidedIndent_) {
    case Body:
      showGuideAt(pixels(now.body));
      break;
    case FirstLine:
      showGuideAt(pixels(now.first));
      break;
    case Right:
      // The binding gave the ruler the text's width in whole pixels.
      showGuideAt(ruler_->rulerWidth() - pixels(now.right));
      break;
    default:
      break;
  }
}

void QZirvTextEditBinding::guideTab(int position) {
  showGuideAt(pixels(position));
}

// fromTextEdge: document pixels from the text's left edge, where the ruler's zero point is.
void QZirvTextEditBinding::showGuideAt(qreal fromTextEdge) {
  if (!showGuideLine_ || !edit_ || !document_) return;
  const qreal edge = leftInset(document_->rootFrame()->frameFormat());
  const int x = wholeNumber(edge + fromTextEdge) - edit_->horizontalScrollBar()->value();
  if (!guide_) guide_ = new GuideLine(edit_->viewport());
  static_cast<GuideLine*>(guide_.data())->place(x);
}

// Hiding a widget raises nothing.
void QZirvTextEditBinding::hideGuide() {
  guidedIndent_ = -1;
  if (guide_) guide_->hide();
}
