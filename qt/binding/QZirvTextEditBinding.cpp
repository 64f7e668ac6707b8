// SPDX-License-Identifier: MIT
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
#include <functional>
#include <optional>
#include <vector>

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

// The ruler's styles as Qt's tab types; a decimal stop aligns on a delimiter.
struct StyleType {
  QZirvRuler::TabStyle style;
  QTextOption::TabType type;
};
constexpr StyleType kTabTypes[] = {{QZirvRuler::LeftTab, QTextOption::LeftTab},
                                   {QZirvRuler::RightTab, QTextOption::RightTab},
                                   {QZirvRuler::CenterTab, QTextOption::CenterTab},
                                   {QZirvRuler::DecimalTab, QTextOption::DelimiterTab}};

QTextOption::TabType tabType(QZirvRuler::TabStyle style) {
  for (const StyleType& entry : kTabTypes)
    if (entry.style == style) return entry.type;
  return QTextOption::LeftTab;
}

QZirvRuler::TabStyle tabStyle(QTextOption::TabType type) {
  for (const StyleType& entry : kTabTypes)
    if (entry.type == type) return entry.style;
  return QZirvRuler::LeftTab;
}

// The text's left edge in the document: the root frame's margin, border and padding.
qreal leftInset(const QTextFrameFormat& frame) {
  return frame.leftMargin() + frame.border() + frame.padding();
}

// A dotted line one pixel wide down the viewport, over the text; it takes no mouse events, and
// moving it repaints only the two columns it leaves and covers.
class GuideLine final : public QWidget {
  Q_OBJECT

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
    zirv::qt::guarded("QZirvTextEditBinding: guide line paint", [this] {
      QPainter painter(this);
      const QColor colour = palette().color(QPalette::Text);
      for (int y = 0; y < height(); y += 2)
        painter.fillRect(0, y, 1, 1, colour);
    });
  }
};

// Whole points of a length in document pixels at Dpi. Loops over a paragraph's tab stops ask the
// layout for its resolution once, not once a stop.
int wholePointsAt(qreal pixels, qreal dpi) {
  return wholeNumber(pixels * 72.0 / dpi);
}

qreal firstLineStart(const QTextBlockFormat& format) {
  return format.leftMargin() + format.textIndent();
}

// A paragraph's tab stops as Qt keeps them, one QVariant per Tab: what tabPositions() reads and
// setTabPositions() writes, each with a copy of the whole list that a paragraph of many thousand
// stops does not need.
QVariantList tabVariants(const QTextBlockFormat& format) {
  return qvariant_cast<QVariantList>(format.property(QTextFormat::TabPositions));
}

Tab tabOf(const QVariant& variant) {
  return qvariant_cast<Tab>(variant);
}

// Qt looks for the first stop beyond the pen: the list must be in position order.
void setTabVariants(QTextBlockFormat& format, QVariantList tabs, bool inOrder) {
  if (tabs.isEmpty()) {
    format.clearProperty(QTextFormat::TabPositions);
    return;
  }
  if (!inOrder) {
    std::vector<Tab> sorted;
    sorted.reserve(static_cast<std::size_t>(tabs.size()));
    for (const QVariant& tab : std::as_const(tabs))
      sorted.push_back(tabOf(tab));
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Tab& a, const Tab& b) { return a.position < b.position; });
    for (qsizetype i = 0; i < tabs.size(); ++i)
      tabs[i] = QVariant::fromValue(sorted[static_cast<std::size_t>(i)]);
  }
  format.setProperty(QTextFormat::TabPositions, tabs);
}

// Appends Tab, noting whether the list stays in position order.
void appendTab(QVariantList& tabs, const Tab& tab, bool& inOrder, qreal& last) {
  if (!tabs.isEmpty() && tab.position < last) inOrder = false;
  last = tab.position;
  tabs.append(QVariant::fromValue(tab));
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
    : QObject(parent), m_ruler(ruler), m_edit(edit) {
  Q_ASSERT(ruler && edit);
  m_ruler->setUseRichEdit(true);
  connect(m_ruler, &QZirvRuler::indentsChanged, this, &QZirvTextEditBinding::applyRulerEdit);
  connect(m_ruler, &QZirvRuler::tabsChanged, this, &QZirvTextEditBinding::applyRulerEdit);
  connect(m_ruler, &QZirvRuler::indentsChanging, this, [this](const QZirvRuler::Indents& indents) {
    zirv::qt::guarded("QZirvTextEditBinding: guide line", [&] { guideIndents(indents); });
  });
  connect(m_ruler, &QZirvRuler::tabMoving, this, [this](int, int position) {
    zirv::qt::guarded("QZirvTextEditBinding: guide line", [&] { guideTab(position); });
  });
  for (const auto end : {&QZirvRuler::dragFinished, &QZirvRuler::dragCancelled})
    connect(m_ruler, end, this, &QZirvTextEditBinding::hideGuide);
  // A cancel puts back the indents and stops of the press, which the paragraph may no longer
  // have: something else changed it, or moved the cursor to another one, during the drag.
  connect(m_ruler, &QZirvRuler::dragCancelled, this, &QZirvTextEditBinding::showParagraph);
  connect(m_ruler, &QZirvRuler::tabRemoving, this, &QZirvTextEditBinding::hideGuide);
  connect(m_edit, &QTextEdit::cursorPositionChanged, this, &QZirvTextEditBinding::showParagraph);
  // The editor's text control tells of an undo or a redo once its cursor stands where the
  // operation put it, through its micro focus (QTextEdit has no signal of its own for that).
  for (QObject* child : m_edit->children())
    if (qstrcmp(child->metaObject()->className(), "QWidgetTextControl") == 0)
      connect(child, SIGNAL(microFocusChanged()), this, SLOT(showParagraph()));
  connect(m_edit, &QTextEdit::selectionChanged, this, &QZirvTextEditBinding::showParagraph);
  connect(m_edit->horizontalScrollBar(), &QScrollBar::valueChanged, this,
          &QZirvTextEditBinding::updateGeometry);
  for (QObject* watched : {static_cast<QObject*>(m_ruler), static_cast<QObject*>(m_edit),
                           static_cast<QObject*>(m_edit->viewport())})
    watched->installEventFilter(this);
  refresh();
}

QZirvTextEditBinding::~QZirvTextEditBinding() {
  delete m_guide;
  if (m_ruler) m_ruler->removeEventFilter(this);
  if (m_edit) {
    m_edit->removeEventFilter(this);
    m_edit->viewport()->removeEventFilter(this);
  }
}

QZirvRuler* QZirvTextEditBinding::ruler() const {
  return m_ruler;
}

QTextEdit* QZirvTextEditBinding::textEdit() const {
  return m_edit;
}

void QZirvTextEditBinding::refresh() {
  attachDocument();
  updateGeometry();
  showParagraph();
}

// A document laid out for another device (a printer) has that device's pixels; otherwise the
// layout uses the screen's logical pixels, as the editor does.
qreal QZirvTextEditBinding::dpi() const {
  if (m_document)
    if (const QPaintDevice* device = m_document->documentLayout()->paintDevice())
      return device->logicalDpiX();
  return m_edit ? m_edit->logicalDpiX() : 96.0;
}

int QZirvTextEditBinding::wholePoints(qreal pixels) const {
  return wholePointsAt(pixels, dpi());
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
        if (watched == m_ruler || watched == m_edit || (m_edit && watched == m_edit->viewport()))
          updateGeometry();
        break;
      // A double click on an empty line moves the editor's cursor there without telling: the
      // paragraph is read again once the click is handled.
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonRelease:
        if (m_edit && watched == m_edit->viewport()) showParagraphSoon();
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
  if (!m_edit || m_edit->document() == m_document) return;
  for (const QMetaObject::Connection& c : std::as_const(m_documentConnections))
    disconnect(c);
  m_documentConnections.clear();
  m_document = m_edit->document();
  // Typing, undo and redo change paragraphs (and with them the margins) without moving the
  // cursor to another paragraph. An undo or a redo puts the editor's cursor in its place only
  // after the document has told of the change, and tells nothing when the cursor's position stays
  // the same number (a selection that undo takes away): the paragraph is read again once the
  // operation is done, as well as now.
  m_documentConnections.append(connect(m_document, &QTextDocument::contentsChanged, this, [this] {
    updateGeometry();
    showParagraph();
    showParagraphSoon();
  }));
  m_documentConnections.append(connect(m_document->documentLayout(),
                                       &QAbstractTextDocumentLayout::documentSizeChanged, this,
                                       &QZirvTextEditBinding::updateGeometry));
}

// The zero point lies at the text's left edge: the viewport's place on the ruler plus the
// document's left margin. The ruler spans the width the text is laid out in.
void QZirvTextEditBinding::updateGeometry() {
  zirv::qt::guarded("QZirvTextEditBinding: geometry", [this] { updateGeometryNow(); });
}

void QZirvTextEditBinding::updateGeometryNow() {
  if (!m_ruler || !m_edit || !m_document) return;
  const QWidget& viewport = *m_edit->viewport();
  const QWidget* window = m_ruler->window();
  const int viewportX =
      window == viewport.window()
          ? viewport.mapTo(window, QPoint()).x() - m_ruler->mapTo(window, QPoint()).x()
          : viewport.mapToGlobal(QPoint()).x() - m_ruler->mapToGlobal(QPoint()).x();
  const QTextFrameFormat frame = m_document->rootFrame()->frameFormat();
  const qreal left = leftInset(frame);
  const qreal right = frame.rightMargin() + frame.border() + frame.padding();
  const qreal layoutWidth = m_document->textWidth() > 0
                                ? m_document->textWidth()
                                : m_document->documentLayout()->documentSize().width();

  m_ruler->setTwipsPerPixel(std::max(1, wholeNumber(1440.0 / dpi())));
  m_ruler->setLeftOffset(viewportX + wholeNumber(left));
  // 0 would mean "up to the ruler's right edge", which is not where the text ends.
  m_ruler->setRulerWidth(std::max(1, wholeNumber(layoutWidth - left - right)));
  m_ruler->setScroll(m_edit->horizontalScrollBar()->value());
  // The ruler's ticks under the strip are the text's default tab stops.
  const qreal tabDistance = m_ruler->defTabPos() * dpi() / 1440.0;
  if (m_edit->tabStopDistance() != tabDistance) m_edit->setTabStopDistance(tabDistance);
}

void QZirvTextEditBinding::showParagraph() {
  zirv::qt::guarded("QZirvTextEditBinding: showing the paragraph", [this] { showParagraphNow(); });
}

// Once, however often asked before the event loop comes back.
void QZirvTextEditBinding::showParagraphSoon() {
  if (m_paragraphQueued) return;
  m_paragraphQueued = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        m_paragraphQueued = false;
        showParagraph();
      },
      Qt::QueuedConnection);
}

void QZirvTextEditBinding::showParagraphNow() {
  if (m_writing || !m_ruler || !m_edit) return;
  attachDocument();
  const QTextBlock block = m_edit->document()->findBlock(m_edit->textCursor().selectionStart());
  const QTextBlockFormat format = block.blockFormat();
  const qreal first = firstLineStart(format);
  const Positions positions{wholePoints(format.leftMargin()), wholePoints(first),
                            wholePoints(format.rightMargin())};
  const QList<QZirvRuler::TabStop> stops = stopsOf(format);

  m_ruler->setIndents(positions.indents());
  // A list a host made unreadable through the core (tabStops() leaves the unreadable entries out
  // and reports them) cannot be compared: the paragraph's stops replace it.
  QList<QZirvRuler::TabStop> shown = m_ruler->tabStops();
  if (shown.size() != m_ruler->tabCount() || shown != stops) {
    m_ruler->setTabStops(stops);
    shown = m_ruler->tabStops();
  }
  // Kept as the ruler holds them (sorted; without styles when they are disabled), so that only a
  // mouse edit makes a difference.
  m_shownIndents = m_ruler->indents();
  m_shownStops = shown;
}

// Nothing is written when the ruler's tab stops cannot be read.
void QZirvTextEditBinding::applyRulerEdit() {
  zirv::qt::guarded("QZirvTextEditBinding: writing the ruler's edit",
                    [this] { applyRulerEditNow(); });
}

void QZirvTextEditBinding::applyRulerEditNow() {
  if (m_writing || !m_ruler || !m_edit) return;
  const Positions before = Positions::of(m_shownIndents);
  const Positions after = Positions::of(m_ruler->indents());
  const QList<QZirvRuler::TabStop> stops = m_ruler->tabStops();
  if (stops.size() != m_ruler->tabCount())
    return;  // an unreadable entry, which tabStops() reported
  const bool tabsEdited = stops != m_shownStops;
  if (before == after && !tabsEdited) return;  // a press that moved nothing

  writeSelected([&](QTextBlockFormat& format) {
    const qreal oldFirstLine = firstLineStart(format);
    writeIndents(format, before, after);
    writeTabs(format, oldFirstLine, tabsEdited ? &stops : nullptr, m_ruler->enableTabStyles());
  });
}

// One undo step over the selected paragraphs; the ruler then shows the paragraph again.
void QZirvTextEditBinding::writeSelected(const std::function<void(QTextBlockFormat&)>& write) {
  QTextCursor cursor = m_edit->textCursor();
  {
    m_writing = true;
    cursor.beginEditBlock();
    const auto done = qScopeGuard([&] {
      cursor.endEditBlock();
      m_writing = false;
    });
    for (const QTextBlock& block : selectedBlocks(cursor)) {
      QTextBlockFormat format = block.blockFormat();
      write(format);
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
  const QVariantList old = tabVariants(format);
  QVariantList tabs;
  bool inOrder = true;
  qreal last = 0;
  if (!stops) {
    if (firstLine == oldFirstLine) return;
    tabs.reserve(old.size());
    for (const QVariant& variant : old) {
      Tab tab = tabOf(variant);
      tab.position += oldFirstLine - firstLine;
      appendTab(tabs, tab, inOrder, last);
    }
  } else {
    // Each of the paragraph's stops stands for one of the ruler's: the first not yet taken, in
    // the paragraph's order, at the same whole points and, where styles count, of the same
    // style. Looked up in a sorted copy, so that a paragraph of many thousand stops costs a sort
    // and no search through the list for every stop.
    struct Keyed {
      int points;
      int style;
      qsizetype index;  // in the paragraph's list
    };
    const auto byKey = [](const Keyed& a, const Keyed& b) {
      return a.points != b.points ? a.points < b.points : a.style < b.style;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(static_cast<std::size_t>(old.size()));
    const qreal resolution = dpi();
    for (qsizetype i = 0; i < old.size(); ++i) {
      const Tab tab = tabOf(old[i]);
      keyed.push_back({wholePointsAt(oldFirstLine + tab.position, resolution),
                       stylesCount ? int(tabStyle(tab.type)) : 0, i});
    }
    if (!std::is_sorted(keyed.begin(), keyed.end(), byKey))  // a paragraph's stops mostly are
      std::stable_sort(keyed.begin(), keyed.end(), byKey);   // each key's stops in their order
    std::vector<std::size_t> taken(keyed.size(), 0);         // per key, at its first stop
    tabs.reserve(stops->size());
    // The ruler's stops come in position order: each search gallops on from where the last one
    // ended, which makes the whole walk linear.
    auto hint = keyed.begin();
    for (const QZirvRuler::TabStop& stop : *stops) {
      const Keyed wanted{stop.position, stylesCount ? int(stop.style) : 0, 0};
      auto low = hint != keyed.begin() && byKey(*(hint - 1), wanted) ? hint : keyed.begin();
      auto high = low;
      for (std::ptrdiff_t step = 1; high != keyed.end() && byKey(*high, wanted); step *= 2) {
        low = high + 1;
        high = keyed.end() - low > step ? low + step : keyed.end();
      }
      const auto first = std::lower_bound(low, high, wanted, byKey);
      hint = first;
      const auto at = static_cast<std::size_t>(first - keyed.begin());
      const std::size_t next = at + (at < taken.size() ? taken[at] : 0);
      if (next < keyed.size() && !byKey(wanted, keyed[next]) && !byKey(keyed[next], wanted)) {
        ++taken[at];
        Tab tab = tabOf(old[keyed[next].index]);
        tab.position += oldFirstLine - firstLine;
        appendTab(tabs, tab, inOrder, last);
      } else {
        const QChar delimiter = stop.style == QZirvRuler::DecimalTab ? QChar(u'.') : QChar();
        appendTab(tabs, Tab(pixels(stop.position) - firstLine, tabType(stop.style), delimiter),
                  inOrder, last);
      }
    }
  }
  setTabVariants(format, std::move(tabs), inOrder);  // as the ruler's stops mostly are in order
}

void QZirvTextEditBinding::applyTabStops(const QList<QZirvRuler::TabStop>& stops) {
  if (m_writing || !m_ruler || !m_edit) return;
  writeSelected(
      [&](QTextBlockFormat& format) { writeTabs(format, firstLineStart(format), &stops, true); });
}

bool QZirvTextEditBinding::showGuideLine() const {
  return m_showGuideLine;
}

void QZirvTextEditBinding::setShowGuideLine(bool show) {
  if (show == m_showGuideLine) return;
  m_showGuideLine = show;
  if (!show) hideGuide();
  emit showGuideLineChanged(show);
}

// The indent the drag moves is the one that differs from the paragraph's; a marker brought back
// to its place keeps its line there. A left marker moves the first line along: the body wins.
void QZirvTextEditBinding::guideIndents(const QZirvRuler::Indents& indents) {
  enum { Body, FirstLine, Right };
  const Positions before = Positions::of(m_shownIndents);
  const Positions now = Positions::of(indents);
  if (now.body != before.body)
    m_guidedIndent = Body;
  else if (now.first != before.first)
    m_guidedIndent = FirstLine;
  else if (now.right != before.right)
    m_guidedIndent = Right;
  switch (m_guidedIndent) {
    case Body:
      showGuideAt(pixels(now.body));
      break;
    case FirstLine:
      showGuideAt(pixels(now.first));
      break;
    case Right:
      // The binding gave the ruler the text's width in whole pixels.
      showGuideAt(m_ruler->rulerWidth() - pixels(now.right));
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
  if (!m_showGuideLine || !m_edit || !m_document) return;
  const qreal edge = leftInset(m_document->rootFrame()->frameFormat());
  const int x = wholeNumber(edge + fromTextEdge) - m_edit->horizontalScrollBar()->value();
  if (!m_guide) m_guide = new GuideLine(m_edit->viewport());
  static_cast<GuideLine*>(m_guide.data())->place(x);
}

// Hiding a widget raises nothing.
void QZirvTextEditBinding::hideGuide() {
  m_guidedIndent = -1;
  if (m_guide) m_guide->hide();
}

QList<QZirvRuler::TabStop> QZirvTextEditBinding::paragraphTabStops() const {
  if (!m_edit) return {};
  return stopsOf(
      m_edit->document()->findBlock(m_edit->textCursor().selectionStart()).blockFormat());
}

// From the text's left edge, as the ruler places them; Qt counts from the first line's start.
QList<QZirvRuler::TabStop> QZirvTextEditBinding::stopsOf(const QTextBlockFormat& format) const {
  const qreal first = firstLineStart(format);
  const QVariantList tabs = tabVariants(format);
  const qreal resolution = dpi();
  QList<QZirvRuler::TabStop> stops(tabs.size());
  QZirvRuler::TabStop* stop = stops.data();
  for (const QVariant& variant : tabs) {
    const Tab tab = tabOf(variant);
    *stop++ = {wholePointsAt(first + tab.position, resolution), tabStyle(tab.type)};
  }
  return stops;
}

#include "QZirvTextEditBinding.moc"
