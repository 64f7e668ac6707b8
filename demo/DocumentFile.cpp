// SPDX-License-Identifier: MIT
#include "DocumentFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <memory>

#include "HtmlNesting.h"
#include "RegularFile.h"

namespace DocumentFile {

namespace {

using Tab = QTextOption::Tab;

constexpr qint64 kLargestFile = 64 * 1024 * 1024;
constexpr auto kRecordsMeta = "zirv-paragraphs";

QString displayName(const QString& path) {
  return QFileInfo(path).fileName();
}

QString cannotOpen(const QString& path, const QString& why) {
  return QCoreApplication::translate("DocumentFile", "Cannot open \u201C%1\u201D: %2.")
      .arg(displayName(path), why);
}

QString cannotSave(const QString& path, const QString& why) {
  return QCoreApplication::translate(
             "DocumentFile",
             "Cannot save \u201C%1\u201D: %2. Nothing was written over the file; the document "
             "is still open with all its changes.")
      .arg(displayName(path), why);
}

// Indents and margins are kept within this many pixels either way, about 26 metres at 96 dpi:
// far beyond anything the ruler shows, and short of the million from which Qt's HTML writes a
// number with an exponent (-1e+06px), which it then reads back as 0.
constexpr qreal kLargestIndent = 100000;

// Numbers in their shortest exact form, so that they read back as the same double, and without
// an exponent, which no reader of the record has to know.
QString exact(qreal value) {
  return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

// Qt's HTML writes a length in six significant digits and reads none back in exponent form.
bool htmlKeeps(qreal value) {
  const QString text = QString::number(value);
  return !text.contains(u'e') && text.toDouble() == value;
}

// Every paragraph's indents and margins within kLargestIndent.
void keepIndentsInRange(QTextDocument& document) {
  const auto outside = [](qreal v) { return std::abs(v) > kLargestIndent; };
  const auto inRange = [](qreal v) { return std::clamp(v, -kLargestIndent, kLargestIndent); };
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    QTextBlockFormat format = block.blockFormat();
    if (!outside(format.leftMargin()) && !outside(format.rightMargin()) &&
        !outside(format.textIndent()))
      continue;
    format.setLeftMargin(inRange(format.leftMargin()));
    format.setRightMargin(inRange(format.rightMargin()));
    format.setTextIndent(inRange(format.textIndent()));
    QTextCursor(block).setBlockFormat(format);
  }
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
  // the six digits that Qt writes, none of them in exponent form.
  bool needed() const {
    return !tabs.isEmpty() || left != std::round(left) || right != std::round(right) ||
           !htmlKeeps(left) || !htmlKeeps(right) || !htmlKeeps(firstLine);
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

// Qt's HTML writes a length below 0.0001 with an exponent (1e-05px), which it reads back as 0:
// the HTML gets 0 and the paragraph's record the length itself. (Lengths from a million on, the
// other exponents, are beyond kLargestIndent.)
void writeWithoutExponents(const QTextBlock& block) {
  const auto tiny = [](qreal v) { return v != 0 && std::abs(v) < 1e-4; };
  QTextBlockFormat format = block.blockFormat();
  if (!tiny(format.leftMargin()) && !tiny(format.rightMargin()) && !tiny(format.textIndent()))
    return;
  const auto written = [&](qreal v) { return tiny(v) ? 0.0 : v; };
  format.setLeftMargin(written(format.leftMargin()));
  format.setRightMargin(written(format.rightMargin()));
  format.setTextIndent(written(format.textIndent()));
  QTextCursor(block).setBlockFormat(format);
}

// Each paragraph that needs a record names it by its user state, which Qt's HTML keeps; the
// records go into a meta element of the head. Paragraphs whose records read the same share one,
// found by its text in a hash: a document of many thousand paragraphs saves in linear time.
QByteArray htmlWithRecords(const QTextDocument& document) {
  const std::unique_ptr<QTextDocument> copy(document.clone());
  keepIndentsInRange(*copy);
  QStringList texts;
  QHash<QString, qsizetype> indexOf;
  for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
    const ParagraphRecord record = ParagraphRecord::of(block.blockFormat());
    qsizetype index = -1;
    if (record.needed()) {
      const QString text = record.text();
      const auto known = indexOf.constFind(text);
      if (known != indexOf.constEnd()) {
        index = *known;
      } else {
        index = texts.size();
        indexOf.insert(text, index);
        texts.append(text);
      }
    }
    block.setUserState(static_cast<int>(index));
    writeWithoutExponents(block);
  }

  QByteArray html;
  QBuffer buffer(&html);
  buffer.open(QIODevice::WriteOnly);
  QTextDocumentWriter(&buffer, "html").write(copy.get());
  if (texts.isEmpty()) return html;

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
// gives only its tab stops. All in one edit block: the document shown in an editor lays itself
// out and tells its views once at the end, not after every paragraph.
void applyRecords(const QString& html, QTextDocument& document) {
  const QList<std::optional<ParagraphRecord>> records = recordsIn(html);
  QTextCursor edit(&document);
  edit.beginEditBlock();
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
  edit.endEditBlock();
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
  // Only a regular file, links followed: a FIFO would block the open, and a device such as
  // /dev/zero has no end. Checked on the open descriptor, which cannot be swapped afterwards.
  if (const std::optional<QString> why =
          zirv::qt::notARegularFile(path, zirv::qt::FileUse::Reading))
    return cannotOpen(path, *why);
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return cannotOpen(path, qt_error_string(errno));
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return cannotOpen(path, file.errorString());
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
    return cannotOpen(path,
                      QCoreApplication::translate("DocumentFile", "it is not a regular file"));
  // Never more than one byte past the limit, whatever the size said.
  const QByteArray bytes = file.read(kLargestFile + 1);
  if (file.error() != QFileDevice::NoError) return cannotOpen(path, file.errorString());
  if (bytes.size() > kLargestFile)
    return cannotOpen(path, QCoreApplication::translate(
                                "DocumentFile", "it is larger than the 64 MB this editor opens"));
  if (bytes.isEmpty())
    return cannotOpen(path, QCoreApplication::translate("DocumentFile", "the file is empty"));
  if (bytes.startsWith("PK\x03\x04"))
    return cannotOpen(path, QCoreApplication::translate(
                                "DocumentFile",
                                "it is an OpenDocument (zip) file, which this editor writes but "
                                "cannot read; open the HTML version instead"));

  QStringDecoder decoder(QStringConverter::encodingForHtml(bytes).value_or(QStringConverter::Utf8));
  const QString text = decoder(bytes);
  // The structure first: a file cut inside a character is cut short rather than not text.
  if (cutShort(text))
    return cannotOpen(
        path, QCoreApplication::translate(
                  "DocumentFile", "the document is cut short, it ends before its closing </html>"));
  if (decoder.hasError() || text.contains(QChar::Null))
    return cannotOpen(path,
                      QCoreApplication::translate("DocumentFile", "it is not a text document"));

  const bool plainText = info.suffix().compare(u"txt"_qs, Qt::CaseInsensitive) == 0;
  if (!plainText && !Qt::mightBeRichText(text))
    return cannotOpen(path,
                      QCoreApplication::translate("DocumentFile", "it is not an HTML document"));
  if (!plainText)
    if (const std::optional<QString> why = HtmlNesting::refusal(text))
      return cannotOpen(path, *why);

  // Everything that can fail has been checked: from here on the document is replaced.
  document.setBaseUrl(QUrl::fromLocalFile(info.absolutePath() + u'/'));
  if (plainText) {
    document.setPlainText(text);
  } else {
    document.setHtml(text);
    applyRecords(text, document);
    keepIndentsInRange(document);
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
      return cannotSave(path, QCoreApplication::translate(
                                  "DocumentFile", "Qt could not produce the OpenDocument text"));
  }

  // Only over a regular file (or a link to one): the rename below would put a file in the place
  // of a FIFO or a device node, and a link that loops leads nowhere.
  if (const std::optional<QString> why =
          zirv::qt::notARegularFile(path, zirv::qt::FileUse::Writing))
    return cannotSave(path, *why);
  // Over the file size limit a write then fails with EFBIG, reported like a full disk, instead of
  // the signal ending the editor with the edits.
  std::signal(SIGXFSZ, SIG_IGN);

  // Unbuffered, and every write checked: when a disk fills up, the system writes part of a
  // buffer and fails the rest, and Qt's buffered flush takes the part for the whole and commits
  // a file that is cut short.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    // The new text goes into a file beside the old one (the link's target) first, which needs
    // that folder writable even where the file itself is.
    const QFileInfo target(path);
    const QString folder =
        QFileInfo(target.exists() ? target.canonicalFilePath() : path).absolutePath();
    if (::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) !=
            0 &&
        (errno == EACCES || errno == EROFS))
      return cannotSave(
          path, QCoreApplication::translate("DocumentFile",
                                            "the folder \u201C%1\u201D is not writable, and a "
                                            "save writes the new file there before it replaces "
                                            "the old one")
                    .arg(QFileInfo(folder).fileName()));
    return cannotSave(path, file.errorString());
  }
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
