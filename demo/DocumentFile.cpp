#include "DocumentFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QUrl>
#include <cmath>
#include <memory>

namespace DocumentFile {

namespace {

using Tab = QTextOption::Tab;

constexpr qint64 kLargestFile = 64 * 1024 * 1024;
constexpr auto kRecordsMeta = "zirv-paragraphs";

QString displayName(const QString& path) {
  return QFileInfo(path).fileName();
}

QString cannotOpen(const QString& path, const QString& why) {
  return QStringLiteral("Cannot open \u201C%1\u201D: %2.").arg(displayName(path), why);
}

QString cannotSave(const QString& path, const QString& why) {
  return QStringLiteral(
             "Cannot save \u201C%1\u201D: %2. Nothing was written over the file; the document "
             "is still open with all its changes.")
      .arg(displayName(path), why);
}

// Numbers in their shortest exact form, so that they read back as the same double.
QString exact(qreal value) {
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

std::optional<qreal> number(const QString& text) {
  bool ok = false;
  const qreal value = text.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

// What Qt's HTML does not keep of a paragraph: its tab stops, its margins beyond whole pixels
// (it writes 10.5px and reads back 11) and its first-line indent beyond six digits.
struct ParagraphRecord {
  qreal left = 0;
  qreal firstLine = 0;
  qreal right = 0;
  QList<Tab> tabs;

  static ParagraphRecord of(const QTextBlockFormat& f) {
    return {f.leftMargin(), f.textIndent(), f.rightMargin(), f.tabPositions()};
  }
  // A paragraph that HTML keeps as it is needs no record: margins in whole pixels, an indent in
  // the six digits that Qt writes.
  bool needed() const {
    return !tabs.isEmpty() || left != std::round(left) || right != std::round(right) ||
           QString::number(firstLine).toDouble() != firstLine;
  }
  friend bool operator==(const ParagraphRecord&, const ParagraphRecord&) = default;

  // "left first right|tab tab ...", each tab its type letter, its position and, for a
  // delimiter tab, "/" and the delimiter's code in hexadecimal.
  QString text() const {
    static constexpr char kTypes[] = {'L', 'R', 'C', 'D'};
    QStringList tabTexts;
    for (const Tab& tab : tabs) {
      QString t = QChar::fromLatin1(kTypes[tab.type]) + exact(tab.position);
      if (tab.type == QTextOption::DelimiterTab)
        t += u'/' + QString::number(tab.delimiter.unicode(), 16);
      tabTexts.append(t);
    }
    return QStringList{exact(left), exact(firstLine), exact(right)}.join(u' ') + u'|' +
           tabTexts.join(u' ');
  }

  static std::optional<ParagraphRecord> fromText(const QString& text) {
    const QStringList parts = text.split(u'|');
    if (parts.size() != 2) return std::nullopt;
    const QStringList margins = parts.front().split(u' ');
    if (margins.size() != 3) return std::nullopt;
    const std::optional<qreal> left = number(margins[0]), first = number(margins[1]),
                               right = number(margins[2]);
    if (!left || !first || !right) return std::nullopt;
    ParagraphRecord record{*left, *first, *right, {}};
    for (const QString& t : parts.back().split(u' ', Qt::SkipEmptyParts)) {
      const qsizetype type = QStringLiteral("LRCD").indexOf(t.front());
      const QStringList fields = t.mid(1).split(u'/');
      const std::optional<qreal> position = number(fields.front());
      bool ok = fields.size() == 1;
      const QChar delimiter = fields.size() == 2 ? QChar(fields.back().toUShort(&ok, 16)) : QChar();
      if (type < 0 || !position || !ok) return std::nullopt;
      record.tabs.append(Tab(*position, static_cast<QTextOption::TabType>(type), delimiter));
    }
    return record;
  }
};

QString metaStart() {
  return QStringLiteral("<meta name=\"%1\" content=\"").arg(QLatin1String(kRecordsMeta));
}

// Each paragraph that needs a record names it by its user state, which Qt's HTML keeps; the
// records go into a meta element of the head.
QByteArray htmlWithRecords(const QTextDocument& document) {
  const std::unique_ptr<QTextDocument> copy(document.clone());
  QList<ParagraphRecord> records;
  for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
    const ParagraphRecord record = ParagraphRecord::of(block.blockFormat());
    qsizetype index = -1;
    if (record.needed()) {
      index = records.indexOf(record);
      if (index < 0) {
        index = records.size();
        records.append(record);
      }
    }
    block.setUserState(static_cast<int>(index));
  }

  QByteArray html;
  QBuffer buffer(&html);
  buffer.open(QIODevice::WriteOnly);
  QTextDocumentWriter(&buffer, "html").write(copy.get());
  if (records.isEmpty()) return html;

  QStringList texts;
  for (const ParagraphRecord& record : std::as_const(records))
    texts.append(record.text());
  const QByteArray meta = (metaStart() + texts.join(u';') + QStringLiteral("\" />")).toUtf8();
  const qsizetype head = html.indexOf("<head>");
  if (head >= 0) html.insert(head + 6, meta);
  return html;
}

// The element as htmlWithRecords() writes it.
QList<std::optional<ParagraphRecord>> recordsIn(const QString& html) {
  QList<std::optional<ParagraphRecord>> records;
  const QString start = metaStart();
  const qsizetype begin = html.indexOf(start);
  const qsizetype end = begin < 0 ? -1 : html.indexOf(u'"', begin + start.size());
  if (end < 0) return records;
  for (const QString& text : html.mid(begin + start.size(), end - begin - start.size()).split(u';'))
    records.append(ParagraphRecord::fromText(text));
  return records;
}

// A record whose margins no longer agree with the paragraph's (the file was edited elsewhere)
// gives only its tab stops.
void applyRecords(const QString& html, QTextDocument& document) {
  const QList<std::optional<ParagraphRecord>> records = recordsIn(html);
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const int index = block.userState();
    if (index < 0 || index >= records.size()) continue;
    block.setUserState(-1);
    if (!records[index]) continue;
    const ParagraphRecord& record = *records[index];
    QTextBlockFormat format = block.blockFormat();
    const bool agrees = std::abs(format.leftMargin() - record.left) <= 0.5 &&
                        std::abs(format.rightMargin() - record.right) <= 0.5 &&
                        std::abs(format.textIndent() - record.firstLine) <= 0.01;
    if (agrees) {
      format.setLeftMargin(record.left);
      format.setTextIndent(record.firstLine);
      format.setRightMargin(record.right);
    }
    if (record.tabs.isEmpty())
      format.clearProperty(QTextFormat::TabPositions);
    else
      format.setTabPositions(record.tabs);
    QTextCursor(block).setBlockFormat(format);
  }
}

// A document that begins as HTML and never closes its <html> element has lost its end.
bool cutShort(const QString& text) {
  const bool opens = text.contains(u"<html"_qs, Qt::CaseInsensitive) ||
                     text.trimmed().startsWith(u"<!doctype html"_qs, Qt::CaseInsensitive);
  return opens && !text.contains(u"</html>"_qs, Qt::CaseInsensitive);
}

}  // namespace

std::optional<QString> read(const QString& path, QTextDocument& document) {
  const QFileInfo info(path);
  if (!info.exists()) return cannotOpen(path, QStringLiteral("the file does not exist"));
  if (info.isDir()) return cannotOpen(path, QStringLiteral("it is a folder, not a file"));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return cannotOpen(path, file.errorString());
  if (file.size() > kLargestFile)
    return cannotOpen(path, QStringLiteral("it is larger than the 64 MB this editor opens"));
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return cannotOpen(path, file.errorString());
  if (bytes.isEmpty()) return cannotOpen(path, QStringLiteral("the file is empty"));
  if (bytes.startsWith("PK\x03\x04"))
    return cannotOpen(
        path, QStringLiteral("it is an OpenDocument (zip) file, which this editor writes but "
                             "cannot read; open the HTML version instead"));

  QStringDecoder decoder(QStringConverter::encodingForHtml(bytes).value_or(QStringConverter::Utf8));
  const QString text = decoder(bytes);
  // The structure first: a file cut inside a character is cut short rather than not text.
  if (cutShort(text))
    return cannotOpen(
        path, QStringLiteral("the document is cut short, it ends before its closing </html>"));
  if (decoder.hasError() || text.contains(QChar::Null))
    return cannotOpen(path, QStringLiteral("it is not a text document"));

  const bool plainText = info.suffix().compare(u"txt"_qs, Qt::CaseInsensitive) == 0;
  if (!plainText && !Qt::mightBeRichText(text))
    return cannotOpen(path, QStringLiteral("it is not an HTML document"));

  // Everything that can fail has been checked: from here on the document is replaced.
  document.setBaseUrl(QUrl::fromLocalFile(info.absolutePath() + u'/'));
  if (plainText) {
    document.setPlainText(text);
  } else {
    document.setHtml(text);
    applyRecords(text, document);
  }
  document.clearUndoRedoStacks();
  document.setModified(false);
  return std::nullopt;
}

std::optional<QString> write(const QTextDocument& document, const QString& path, Format format) {
  QByteArray bytes;
  if (format == Format::Html) {
    bytes = htmlWithRecords(document);
  } else {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!QTextDocumentWriter(&buffer, "odf").write(&document))
      return cannotSave(path, QStringLiteral("Qt could not produce the OpenDocument text"));
  }

  // Unbuffered, and every write checked: when a disk fills up, the system writes part of a
  // buffer and fails the rest, and Qt's buffered flush takes the part for the whole and commits
  // a file that is cut short.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    return cannotSave(path, file.errorString());
  for (qint64 written = 0; written < bytes.size();) {
    const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
    if (n <= 0) {
      const QString why = file.errorString();
      file.cancelWriting();
      return cannotSave(path, why);
    }
    written += n;
  }
  if (!file.commit()) return cannotSave(path, file.errorString());
  return std::nullopt;
}

}  // namespace DocumentFile
