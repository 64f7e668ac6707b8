// Opening and saving: indents and tab stops survive a save and reopen; a file that cannot be
// read, or a save that fails, says so and changes nothing.
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <optional>

#include "EditorFixture.h"
#include "RulerGestures.h"

namespace {

using Tab = QTextOption::Tab;
using Marker = RulerGestures::Marker;

QByteArray contentsOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

class FileTest : public EditorTest {
 protected:
  QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }

  // Paragraphs with indents and tab stops of every kind, some of them made on the ruler.
  void writeFormattedDocument() {
    window.setTabStylesEnabled(true);
    write({{"Heading"},
           {"a\tb\tc",
            10.5,
            -5,
            7,
            {Tab(50, QTextOption::RightTab), Tab(90.25, QTextOption::DelimiterTab, u',')}},
           {"x\ty", 48, 24, 24}});
    placeCursorIn(2);
    const QPoint left = RulerGestures::markerPoint(ruler(), Marker::Left);
    RulerGestures::drag(ruler(), left, left + QPoint(24, 0));
    RulerGestures::click(ruler(), RulerGestures::stripPoint(ruler(), 216));
    RulerGestures::click(ruler(), RulerGestures::tabPoint(ruler(), 0));  // to a right stop
    placeCursorIn(0);
  }

  QTemporaryDir folder;
};

TEST_F(FileTest, SaveAndReopenKeepsIndentsAndTabStops) {
  writeFormattedDocument();
  const QString file = path("formatted.html");
  ASSERT_EQ(window.saveFile(file), std::nullopt);
  EXPECT_FALSE(document().isModified());
  EXPECT_EQ(window.currentFile(), file);

  EditorWindow reopened;
  reopened.setTabStylesEnabled(true);
  ASSERT_EQ(reopened.openFile(file), std::nullopt);
  QTextDocument& copy = *reopened.editor()->document();
  ASSERT_EQ(copy.blockCount(), document().blockCount());
  for (int i = 0; i < document().blockCount(); ++i) {
    SCOPED_TRACE(i);
    const QTextBlockFormat saved = format(i);
    const QTextBlockFormat read = copy.findBlockByNumber(i).blockFormat();
    EXPECT_EQ(read.leftMargin(), saved.leftMargin());
    EXPECT_EQ(read.textIndent(), saved.textIndent());
    EXPECT_EQ(read.rightMargin(), saved.rightMargin());
    EXPECT_EQ(read.tabPositions(), saved.tabPositions());
    EXPECT_EQ(copy.findBlockByNumber(i).text(), document().findBlockByNumber(i).text());
  }
  EXPECT_EQ(format(2).tabPositions().size(), 1) << "the stop made on the ruler was saved";

  reopened.editor()->setTextCursor(QTextCursor(copy.findBlockByNumber(2)));
  placeCursorIn(2);
  EXPECT_EQ(reopened.ruler()->indents(), ruler().indents());
  EXPECT_EQ(reopened.ruler()->tabStops(), ruler().tabStops());
}

TEST_F(FileTest, OdfExportWritesAnOpenDocumentThatIsNeverReopened) {
  writeFormattedDocument();
  document().setModified(true);
  const QString odt = path("formatted.odt");
  ASSERT_EQ(window.exportOdf(odt), std::nullopt);
  EXPECT_TRUE(contentsOf(odt).startsWith("PK\x03\x04"));
  EXPECT_TRUE(contentsOf(odt).contains("application/vnd.oasis.opendocument.text"));
  EXPECT_TRUE(document().isModified()) << "an export is not a save";
  EXPECT_TRUE(window.currentFile().isEmpty());
}

// Each case: a file, what the message says about it.
TEST_F(FileTest, FileThatCannotBeReadLeavesTheDocumentAsItWas) {
  ASSERT_EQ(window.saveFile(path("good.html")), std::nullopt);
  const QByteArray good = contentsOf(path("good.html"));
  writeFormattedDocument();
  document().setModified(true);
  const QString before = document().toHtml();
  ASSERT_EQ(window.exportOdf(path("document.odt")), std::nullopt);

  QByteArray binary("\x89PNG\r\n\x1a\n", 8);
  binary.append(QByteArray(64, '\0'));
  writeBytes(path("picture.html"), binary);
  writeBytes(path("cut.html"), good.left(good.size() / 2));
  writeBytes(path("empty.html"), {});
  writeBytes(path("notes.html"), "just some words, no markup\n");
  ASSERT_TRUE(QDir(folder.path()).mkdir("folder.html"));

  struct Row {
    const char* file;
    const char* says;
  };
  const Row rows[] = {{"missing.html", "does not exist"},
                      {"picture.html", "not a text document"},
                      {"cut.html", "cut short"},
                      {"empty.html", "empty"},
                      {"notes.html", "not an HTML document"},
                      {"folder.html", "folder"},
                      {"document.odt", "cannot read"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    const std::optional<QString> error = window.openFile(path(row.file));
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->contains(QString::fromLatin1(row.file))) << error->toStdString();
    EXPECT_TRUE(error->contains(QString::fromLatin1(row.says))) << error->toStdString();
    EXPECT_EQ(document().toHtml(), before);
    EXPECT_TRUE(document().isModified());
    EXPECT_EQ(window.currentFile(), path("good.html"));
  }
}

// A file size limit makes every write beyond it fail as a full disk does (EFBIG instead of
// ENOSPC), which works for any user; the signal it raises is ignored for the while.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

TEST_F(FileTest, FailedSaveReportsAndLosesNothing) {
  writeFormattedDocument();
  const QString file = path("kept.html");
  ASSERT_EQ(window.saveFile(file), std::nullopt);
  const QByteArray onDisk = contentsOf(file);
  ASSERT_GT(onDisk.size(), 512);
  RulerGestures::click(ruler(), RulerGestures::stripPoint(ruler(), 360));  // a change to save
  ASSERT_TRUE(document().isModified());
  const QString before = document().toHtml();
  ASSERT_TRUE(QDir(folder.path()).mkdir("folder.html"));

  struct Row {
    const char* what;
    QString target;
    bool diskFull;
  };
  const Row rows[] = {{"a folder that does not exist", path("missing/kept.html"), false},
                      {"a folder in the file's place", path("folder.html"), false},
                      {"a full disk", file, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::optional<QString> error;
    if (row.diskFull) {
      const FileSizeLimit limit(512);
      error = window.saveFile(row.target);
    } else {
      error = window.saveFile(row.target);
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->startsWith("Cannot save")) << error->toStdString();
    EXPECT_EQ(contentsOf(file), onDisk) << "the saved file is untouched";
    EXPECT_EQ(document().toHtml(), before);
    EXPECT_TRUE(document().isModified());
    EXPECT_EQ(window.currentFile(), file);
  }
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"kept.html"}))
      << "no temporary file is left behind";
}

}  // namespace
