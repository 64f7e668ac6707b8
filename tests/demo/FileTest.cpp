// SPDX-License-Identifier: MIT
// Opening and saving: indents and tab stops survive a save and reopen; a file that cannot be
// read, or a save that fails, says so and changes nothing.
#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cctype>
#include <csignal>
#include <functional>
#include <optional>

#include "EditorFixture.h"
#include "HtmlNesting.h"
#include "RulerGestures.h"

namespace {

using Tab = QTextOption::Tab;
using Marker = RulerGestures::Marker;

// An unreadable file and an empty one both come back as an empty array. A comparison with earlier
// contents therefore means something just where those were not empty, which
// FailedSaveReportsAndLosesNothing asserts first.
QByteArray contentsOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because gtest's ASSERT macros leave a function with a plain return. A failure here
// is recorded and ends this helper, while the calling test runs on.
void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

class FileTest : public EditorTest {
 protected:
  // Joins names without touching the disk, so it serves equally for files still to be written and
  // for ones meant to be missing.
  QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }

  // Paragraphs with indents and tab stops of every kind, some of them made on the ruler.
  void writeFormattedDocument() {
    window.setTabStylesEnabled(true);
    // After the text come the left margin, the first line's indent and the right margin, then the
    // stops. The fractions 10.5 and 90.25 are exact in binary, so the reopened values can be
    // compared with plain equality.
    write({{"Heading"},
           {"a\tb\tc",
            10.5,
            -5,
            7,
            {Tab(50, QTextOption::RightTab), Tab(90.25, QTextOption::DelimiterTab, u',')}},
           {"x\ty", 48, 24, 24}});
    // The gestures change the paragraph that holds the cursor. placeCursorIn also waits for the
    // ruler to settle, so that the points computed next belong to its final place.
    placeCursorIn(2);
    const QPoint left = RulerGestures::markerPoint(ruler(), Marker::Left);
    RulerGestures::drag(ruler(), left, left + QPoint(24, 0));
    RulerGestures::click(ruler(), RulerGestures::stripPoint(ruler(), 216));
    // Index 0 is the stop the click before has just made: write() gave this paragraph none of its
    // own.
    RulerGestures::click(ruler(), RulerGestures::tabPoint(ruler(), 0));  // to a right stop
    // Leaves the heading as the current paragraph, so a later click on the ruler's strip, as in
    // the failing saves, puts its stop there.
    placeCursorIn(0);
  }

  // gtest builds a new fixture for every test, so no two share a folder. QTemporaryDir deletes it
  // with its contents when the fixture goes.
  QTemporaryDir folder;
};

TEST_F(FileTest, SaveAndReopenKeepsIndentsAndTabStops) {
  writeFormattedDocument();
  const QString file = path("formatted.html");
  ASSERT_EQ(window.saveFile(file), std::nullopt);
  EXPECT_FALSE(document().isModified());
  EXPECT_EQ(window.currentFile(), file);

  // A second window starts without the first one's document, so what it shows after the open has
  // come from the file. It needs tab styles turned on as well, for the two rulers' stops are
  // compared below, style included.
  EditorWindow reopened;
  reopened.setTabStylesEnabled(true);
  ASSERT_EQ(reopened.openFile(file), std::nullopt);
  QTextDocument& copy = *reopened.editor()->document();
  // Fatal, since the loop below pairs the paragraphs of both documents by number.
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
  // Looks at the document that was saved, not the copy. Had the click missed the ruler, both
  // documents would agree on having no stop and the loop above would pass without testing one.
  EXPECT_EQ(format(2).tabPositions().size(), 1) << "the stop made on the ruler was saved";

  // The rulers are compared with both cursors in the paragraph that was edited on the ruler.
  // placeCursorIn moves the fixture's own window, so the second window's cursor is set by hand.
  reopened.editor()->setTextCursor(QTextCursor(copy.findBlockByNumber(2)));
  placeCursorIn(2);
  EXPECT_EQ(reopened.ruler()->indents(), ruler().indents());
  EXPECT_EQ(reopened.ruler()->tabStops(), ruler().tabStops());
}

TEST_F(FileTest, OdfExportWritesAnOpenDocumentThatIsNeverReopened) {
  writeFormattedDocument();
  // Set by hand so that an export which wrongly cleared the flag would show below.
  document().setModified(true);
  const QString odt = path("formatted.odt");
  ASSERT_EQ(window.exportOdf(odt), std::nullopt);
  // An OpenDocument file is a ZIP package, which begins with these four bytes. Its media type is
  // stored uncompressed near the start, so the next check finds it in the raw bytes without
  // unpacking anything.
  EXPECT_TRUE(contentsOf(odt).startsWith("PK\x03\x04"));
  EXPECT_TRUE(contentsOf(odt).contains("application/vnd.oasis.opendocument.text"));
  EXPECT_TRUE(document().isModified()) << "an export is not a save";
  EXPECT_TRUE(window.currentFile().isEmpty());
}

// Each case: a file, what the message says about it.
TEST_F(FileTest, FileThatCannotBeReadLeavesTheDocumentAsItWas) {
  // Saving before the document is rewritten gives the window a current file and leaves a valid
  // page on disk, half of which becomes cut.html. Every refused open below has to keep good.html
  // as the current file.
  ASSERT_EQ(window.saveFile(path("good.html")), std::nullopt);
  const QByteArray good = contentsOf(path("good.html"));
  writeFormattedDocument();
  document().setModified(true);
  const QString before = document().toHtml();
  ASSERT_EQ(window.exportOdf(path("document.odt")), std::nullopt);

  // The name will say HTML while the contents begin as a PNG image does. The length is passed
  // because the bytes are data, and the zeros appended next could not come from a plain C string.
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
  // The name does double duty: it is the file to open and a text the message has to contain. The
  // second column is a fragment, so the rest of the wording is free to change.
  const Row rows[] = {{"missing.html", "does not exist"},
                      {"picture.html", "not a text document"},
                      {"cut.html", "cut short"},
                      {"empty.html", "empty"},
                      {"notes.html", "not an HTML document"},
                      {"folder.html", "folder"},
                      {"document.odt", "cannot read"}};
  // Nothing is reset between rows. All of them are held to the same earlier state, so damage done
  // by one open shows up in the rows after it too.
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
  // With IgnoreSignal false the signal gets its default action, which ends the process: the code
  // under test has to ignore it.
  explicit FileSizeLimit(rlim_t bytes, bool ignoreSignal = true) {
    // Keeps both the soft and the hard limit for the destructor. The limit holds for the whole
    // process and any regular file it writes, so an object of this class should live no longer
    // than the save it surrounds.
    getrlimit(RLIMIT_FSIZE, &saved_);
    // The signal's handling is settled before the limit is lowered, so no write can meet the limit
    // under the old handler. Both branches return that handler for the destructor.
    previous_ = ignoreSignal ? std::signal(SIGXFSZ, SIG_IGN) : std::signal(SIGXFSZ, SIG_DFL);
    rlimit limit = saved_;
    // Lowers the soft limit alone. An unprivileged process may raise that again up to the hard
    // limit, but could not undo a lowered hard one.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // Undone in the reverse order: the limit goes first, so the old handler is back in force when
    // no write can exceed the small limit any more.
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  // A copy would restore the limit and the handler a second time, possibly in the middle of
  // another object's life.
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
  // The full disk is played by a limit of 512 bytes, so the page has to be longer than that or the
  // save would simply succeed.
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
      // Lives for this branch alone: the old limit is back before the assertions run, so whatever
      // gtest writes about a failure is not cut off.
      const FileSizeLimit limit(512);
      error = window.saveFile(row.target);
    } else {
      error = window.saveFile(row.target);
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->startsWith("Cannot save")) << error->toStdString();
    // Checked after every row, including those that aim elsewhere: a failed save under another
    // name may touch neither the earlier file nor the window's idea of its current file.
    EXPECT_EQ(contentsOf(file), onDisk) << "the saved file is untouched";
    EXPECT_EQ(document().toHtml(), before);
    EXPECT_TRUE(document().isModified());
    EXPECT_EQ(window.currentFile(), file);
  }
  // The filter leaves directories out, so folder.html, made above, does not appear in the list.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"kept.html"}))
      << "no temporary file is left behind";
}

// lstat looks at the entry itself and does not follow links. A pipe that a save had replaced with
// a regular file or a link would thus no longer count.
bool isFifo(const QString& path) {
  struct stat status {};
  return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}
// Holds for character devices, the kind that /dev/null and the node from deviceIn are. As above, a
// link to a device is not one itself.
bool isDevice(const QString& path) {
  struct stat status {};
  return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISCHR(status.st_mode);
}

// A device node of the test's own where it may make one (as root: a copy of /dev/null, which a
// faulty save then replaces instead of the real one), /dev/null itself otherwise.
QString deviceIn(const QString& folder) {
  const QString node = QDir(folder).filePath("null-device");
  // Making a device node takes a privilege that ordinary users lack, so a failure here is expected
  // and leads to the fallback rather than to a failed test.
  if (::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0) return node;
  return QStringLiteral("/dev/null");
}

// Depth counts repetitions of the opening text, not elements. With "<div>" and 2 it gives two divs
// inside <html> and <body>, four elements deep; a table's opening text adds three elements at a
// time.
QString nested(const QString& open, const QString& close, int depth) {
  return "<html><body>" + open.repeated(depth) + "x" + close.repeated(depth) + "</body></html>";
}

// Each case: what the file is, what the message says; the document stays as it was.
TEST_F(FileTest, HostileFileIsRefusedAndLeavesTheDocumentAsItWas) {
  ASSERT_EQ(window.saveFile(path("good.html")), std::nullopt);
  writeFormattedDocument();
  document().setModified(true);
  const QString before = document().toHtml();

  // A plain blocking open of a pipe for reading waits until someone opens it for writing, which
  // nobody does here. The kind of file has to be found out first, or the test would hang.
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.html")).constData(), 0600), 0);
  const auto link = [this](const QString& target, const QString& name) {
    ASSERT_TRUE(QFile::link(target, path(name))) << name.toStdString();
  };
  // Neither this device nor the next one ever reports an end of file, so reading until the end
  // would not finish.
  link("/dev/zero", "zero.html");
  link("/dev/urandom", "random.html");
  // A symbolic link may name a target that does not exist yet, which is what lets the two links of
  // the loop be made one after the other.
  link(path("loop-b.html"), "loop-a.html");
  link(path("loop-a.html"), "loop-b.html");
  link(path("gone.html"), "dangling.html");
  const QString table = QStringLiteral("<table><tr><td>"), endTable = "</td></tr></table>";
  // With 3000 tables of three elements the page breaks both nesting limits, and the message
  // expected below is the one about tables. The next page, with 13, is a single table beyond the
  // limit of 12.
  writeBytes(path("tables.html"), nested(table, endTable, 3000).toUtf8());
  writeBytes(path("tables13.html"), nested(table, endTable, 13).toUtf8());
  writeBytes(path("divs.html"), nested("<div>", "</div>", 1001).toUtf8());
  writeBytes(path("bold.html"), nested("<b>", "</b>", 100000).toUtf8());
  {
    QFile huge(path("huge.html"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // One byte more than 64 MB. Resizing sets the length without writing the contents, which keeps
    // the test quick.
    ASSERT_TRUE(huge.resize(64 * 1024 * 1024 + 1));
  }

  struct Row {
    QString file;
    const char* says;
  };
  const Row rows[] = {
      {path("pipe.html"), "it is a named pipe, not a file"},
      {"/dev/zero", "it is a device, not a file"},
      {path("zero.html"), "it is a device, not a file"},
      {path("random.html"), "it is a device, not a file"},
      {path("loop-a.html"), "it is a symbolic link that leads back to itself in a loop"},
      {path("dangling.html"), "it is a symbolic link to a file that does not exist"},
      {path("tables.html"),
       "its tables are nested more than 12 deep, more than this editor can lay out"},
      {path("tables13.html"),
       "its tables are nested more than 12 deep, more than this editor can lay out"},
      {path("divs.html"),
       "its elements are nested more than 1000 deep, more than this editor can lay out"},
      {path("bold.html"),
       "its elements are nested more than 1000 deep, more than this editor can lay out"},
      {path("huge.html"), "it is larger than the 64 MB this editor opens"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file.toStdString());
    const std::optional<QString> error = window.openFile(row.file);
    ASSERT_TRUE(error.has_value());
    // The whole message is compared, not a fragment. The name in it is the last part of the path
    // that was asked for, so a link is reported as zero.html and not by the device it leads to.
    EXPECT_EQ(error->toStdString(),
              QStringLiteral("Cannot open \u201C%1\u201D: %2.")
                  .arg(QFileInfo(row.file).fileName(), QString::fromUtf8(row.says))
                  .toStdString());
    EXPECT_EQ(document().toHtml(), before);
    EXPECT_TRUE(document().isModified());
    EXPECT_EQ(window.currentFile(), path("good.html"));
  }
}

// Documents at the limits, and markup that leaves end tags out, open as usual.
TEST_F(FileTest, DocumentsWithinTheNestingLimitsOpen) {
  const QString table = QStringLiteral("<table><tr><td>"), endTable = "</td></tr></table>";
  // A new <p>, <li>, <td> or <tr> implicitly ends the open one before it, so these runs stay
  // shallow; counting every unclosed tag as a level would pass 1000. The divs in the script and in
  // the comment are text, not elements.
  const QString unclosed = "<html><body>" + QStringLiteral("<p>para").repeated(1500) + "<ul>" +
                           QStringLiteral("<li>item").repeated(1500) + "</ul><table>" +
                           QStringLiteral("<tr><td>a<td>b").repeated(500) + "</table>" +
                           "<script>" + QStringLiteral("<div>").repeated(2000) + "</script><!-- " +
                           QStringLiteral("<div>").repeated(2000) + " --></body></html>";
  const std::pair<const char*, QString> files[] = {
      {"tables12.html", nested(table, endTable, 12)},
      {"divs1000.html", nested("<div>", "</div>", 998)},  // with <html> and <body>: 1000
      {"unclosed.html", unclosed},
  };
  for (const auto& [name, html] : files) {
    SCOPED_TRACE(name);
    writeBytes(path(name), html.toUtf8());
    EXPECT_EQ(window.openFile(path(name)), std::nullopt);
    EXPECT_EQ(window.currentFile(), path(name));
  }
}

// The open's estimate of Qt's layout, in milliseconds: cells, paragraphs and characters but white
// space, each by what its layout costs and twice over for every table around it; a cell of an
// outermost table counts all its layouts at once; nothing outside tables counts.
TEST(HtmlLayoutEstimate, WeighsWhatTablesHoldByTheirDepth) {
  const QString table = QStringLiteral("<table><tr><td>"), endTable = "</td></tr></table>";
  // The notes beside the rows are in microseconds, the expected values in milliseconds. A cell
  // costs 60 in an outermost table and 12 × 2^depth in a nested one, a paragraph 8 and a character
  // 0.375, both times 2^depth. For 12 tables the nested cells add 12 × (4 + 8 + … + 4096) = 98,256
  // and the character 0.375 × 4096 = 1,536; with the outermost 60 that makes 99,852, or 99.852 ms.
  const std::pair<QString, double> rows[] = {
      {"<p>plain text</p>" + QStringLiteral("<p>x").repeated(1000), 0},
      {"<table><tr><td>ab cd</td></tr></table>", 0.063},                // 60 + 4 × 0.375 × 2
      {"<table><tr><td><p>x</p></td></tr></table>", 0.07675},           // + 8 × 2 + 0.375 × 2
      {nested(table, endTable, 2), 0.1095},                             // 60 + 12 × 4 + 0.375 × 4
      {nested(table, endTable, 12), 99.852},                            // 60 + 12 × 8,188 + 1,536
      {"<table>\n  <tr>\n    <td>x</td>\n  </tr>\n</table>", 0.06075},  // indented markup
      {"<table><tr><td>a<td>b</table>", 0.1215},                        // end tags left out
      {"<table><tr><td><!-- <td><td> --><script>xxxx</script>y</td></tr></table>", 0.06075},
      {"<table><tr><td>" + QStringLiteral("<table><tr><td>x</td></tr></table>").repeated(10) +
           "</td></tr></table>",
       0.555},  // 60 + 10 × (12 × 4 + 0.375 × 4)
  };
  for (const auto& [html, milliseconds] : rows) {
    SCOPED_TRACE(html.left(80).toStdString());
    // Allows for the last bits lost in summing fractions, where plain equality could fail.
    EXPECT_DOUBLE_EQ(HtmlNesting::layoutMilliseconds(html), milliseconds);
  }
}

// Documents that Qt takes over a second to lay out are refused before it sees them, whatever
// their depth: many chains of nested tables one after another or side by side, wide ones, long
// text deep down, a long table; the document stays as it was. Ordinary ones open.
TEST_F(FileTest, DocumentsBeyondASecondOfLayoutAreRefusedAndOrdinaryOnesOpen) {
  ASSERT_EQ(window.saveFile(path("good.html")), std::nullopt);
  writeFormattedDocument();
  const QString before = document().toHtml();
  const QString table = QStringLiteral("<table><tr><td>"), endTable = "</td></tr></table>";
  // Every level is a one-row table whose last cell holds the next level, after columns - 1 cells
  // with a "y". With one column that filler is empty and the result is a plain chain around the
  // leaf.
  const auto chain = [&](int depth, int columns, const QString& leaf) {
    const QString open =
        "<table><tr>" + QStringLiteral("<td>y</td>").repeated(columns - 1) + "<td>";
    return open.repeated(depth) + leaf + endTable.repeated(depth);
  };
  const auto page = [](const QString& body) { return "<html><body>" + body + "</body></html>"; };
  const auto grid = [](int rows, int columns) {
    return "<table border=\"1\">" +
           ("<tr>" + QStringLiteral("<td>cell text 12.50</td>").repeated(columns) + "</tr>")
               .repeated(rows) +
           "</table>";
  };
  // 20,000 characters, of which 16,000 are not white space and so count in the estimate.
  const QString words = QStringLiteral("word ").repeated(4000);
  struct Row {
    const char* name;
    QString html;
    bool opens;
  };
  // By the weights in the estimate's test, a 12-deep chain costs about 0.1 s: a hundred come to 10
  // s, two to 0.2 s. The sixteen side by side reach 1.6 s, since the table around them makes their
  // 11 levels 12. The deep text takes 16,000 × 0.375 µs × 2^8, or 1.54 s, while five times as much
  // text in one outermost cell takes 0.06 s. The long table has 36,000 cells of 69.75 µs, about
  // 2.5 s; with 300 rows it is 0.13 s.
  const Row rows[] = {
      {"chains.html", page(chain(12, 1, "x").repeated(100)), false},  // 8.7 s
      {"wide-chains.html", page(chain(12, 8, "x").repeated(30)), false},
      {"side-by-side.html",
       page("<table><tr>" + ("<td>" + chain(11, 1, "x") + "</td>").repeated(16) + "</tr></table>"),
       false},                                              // 1.4 s
      {"deep-text.html", page(chain(8, 1, words)), false},  // 20,000 characters
      {"long-table.html", page(grid(6000, 6)), false},
      {"two-chains.html", page(chain(12, 1, "x").repeated(2)), true},
      {"table.html", page(grid(300, 6)), true},
      {"deep-table.html", page(chain(3, 1, grid(20, 4))), true},
      {"text-in-a-cell.html", page(chain(1, 1, words.repeated(5))), true},
      {"paragraphs-in-a-cell.html",
       page(table + QStringLiteral("<p>A paragraph of a few words.</p>").repeated(1000) + endTable),
       true},
  };
  for (const Row& row : rows) {  // the refused ones first, while the document is the one saved
    SCOPED_TRACE(row.name);
    writeBytes(path(row.name), row.html.toUtf8());
    const std::optional<QString> error = window.openFile(path(row.name));
    if (row.opens) {
      EXPECT_EQ(error, std::nullopt);
      EXPECT_EQ(window.currentFile(), path(row.name));
      // An open that succeeds replaces the document, so the checks below against the earlier one
      // do not apply.
      continue;
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->toStdString(),
              QStringLiteral("Cannot open \u201C%1\u201D: its tables hold more than this editor "
                             "can lay out in a second.")
                  .arg(row.name)
                  .toStdString());
    EXPECT_EQ(document().toHtml(), before);
    EXPECT_EQ(window.currentFile(), path("good.html"));
  }
}

// Runs Body with the file system treating the test as an unprivileged user where it runs as
// root, for whom no permission is ever missing.
void withoutPrivileges(const std::function<void()>& body) {
  const bool root = ::geteuid() == 0;
  // On Linux this changes the identity used for file access by the calling thread alone, and
  // leaving 0 also drops root's power to override permissions. The process stays root otherwise,
  // which lets the last line switch back.
  if (root) ::setfsuid(65534);
  body();
  if (root) ::setfsuid(0);
}

// Each case: what the target is, what the message says; nothing is replaced, nothing is lost.
TEST_F(FileTest, HostileSaveTargetIsRefusedAndLosesNothing) {
  writeFormattedDocument();
  const QString file = path("kept.html");
  ASSERT_EQ(window.saveFile(file), std::nullopt);
  const QByteArray onDisk = contentsOf(file);
  RulerGestures::click(ruler(), RulerGestures::stripPoint(ruler(), 360));  // a change to save
  ASSERT_TRUE(document().isModified());
  const QString before = document().toHtml();

  ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.html")).constData(), 0600), 0);
  const QString device = deviceIn(folder.path());
  ASSERT_TRUE(QFile::link(device, path("device-link.html")));
  ASSERT_TRUE(QFile::link(path("loop-b.html"), path("loop-a.html")));
  ASSERT_TRUE(QFile::link(path("loop-a.html"), path("loop-b.html")));
  ASSERT_TRUE(QDir(folder.path()).mkdir("locked"));
  // The file may be written by anyone, but its folder accepts no new entries. Overwriting in place
  // would work, whereas writing a new file beside it and swapping the two cannot. The old contents
  // have to be written before the folder is locked.
  const QString locked = path("locked/writable.html");
  writeBytes(locked, "<html><body>old</body></html>");
  ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0666), 0);
  // Undone at the end of the test, because an ordinary user could not otherwise remove the file
  // inside when the temporary folder is deleted.
  ASSERT_EQ(::chmod(QFile::encodeName(path("locked")).constData(), 0555), 0);
  // QTemporaryDir makes its folder accessible to its owner alone. Without this, the save under
  // another identity would fail at the outer folder and not at the locked one.
  ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);

  struct Row {
    QString target;
    const char* says;
    // Two of the cases need special conditions around the save, so each row brings its own way of
    // calling it.
    std::function<std::optional<QString>(const QString&)> save;
  };
  const auto plainly = [this](const QString& target) { return window.saveFile(target); };
  const Row rows[] = {
      {path("pipe.html"), "it is a named pipe, not a file", plainly},
      {device, "it is a device, not a file", plainly},
      {path("device-link.html"), "it is a device, not a file", plainly},
      {path("loop-a.html"), "it is a symbolic link that leads back to itself in a loop", plainly},
      {file, "File too large",
       [this](const QString& target) {
         // The signal has its default action here, so if the editor did not ignore it the whole
         // test program would end instead of reporting a failure.
         const FileSizeLimit limit(512, false);  // the editor itself ignores the signal
         return window.saveFile(target);
       }},
      {locked,
       "the folder \u201Clocked\u201D is not writable, and a save writes the new file there "
       "before it replaces the old one",
       [this](const QString& target) {
         std::optional<QString> error;
         // The body returns nothing, so the result travels out through the captured variable.
         withoutPrivileges([&] { error = window.saveFile(target); });
         return error;
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.target.toStdString());
    const std::optional<QString> error = row.save(row.target);
    ASSERT_TRUE(error.has_value());
    // Compares the start of the message up to "Nothing was" and leaves the rest of that sentence
    // open.
    EXPECT_TRUE(
        error->startsWith(QStringLiteral("Cannot save \u201C%1\u201D: %2. Nothing was")
                              .arg(QFileInfo(row.target).fileName(), QString::fromUtf8(row.says))))
        << error->toStdString();
    EXPECT_EQ(document().toHtml(), before);
    EXPECT_TRUE(document().isModified());
    EXPECT_EQ(window.currentFile(), file);
  }
  // A save that works by swapping files could report an error and still have put a regular file in
  // the target's place, so the kinds of the targets are checked as well as the contents.
  EXPECT_TRUE(isFifo(path("pipe.html")));
  EXPECT_TRUE(isDevice(device));
  EXPECT_EQ(contentsOf(file), onDisk);
  EXPECT_EQ(contentsOf(locked), "<html><body>old</body></html>");
  ::chmod(QFile::encodeName(path("locked")).constData(), 0755);
}

// A number in exponent form: a digit, "e", an optional sign, a digit.
bool hasExponent(const QByteArray& text) {
  // Answers false past the end of the text, so the look-ahead by one or two characters below needs
  // no bounds checks of its own.
  const auto digit = [&](qsizetype i) { return i < text.size() && std::isdigit(text[i]); };
  // Starts at 1 because a digit has to come before the "e". In "1e-05" the "e" is at 1, the sign
  // at 2 and a digit at 3, so it matches; the "e" in "left" has no digit before it and does not.
  for (qsizetype i = 1; i < text.size(); ++i)
    if (text[i] == 'e' && digit(i - 1) &&
        (digit(i + 1) ||
         ((text.mid(i + 1, 1) == "+" || text.mid(i + 1, 1) == "-") && digit(i + 2))))
      return true;
  return false;
}

// Indents far beyond the ruler come back within the range the editor keeps; every other value
// comes back exactly, and no number of the file has an exponent.
TEST_F(FileTest, ExtremeIndentsComeBackInTheKeptRange) {
  // Together the rows cross the range of ±100000 on both sides, lie just inside it at 99999.5 and
  // stand exactly on its ends. The 1e-5 is small enough for common number formatting to choose an
  // exponent, and the stop at 250000 lies beyond the range kept for indents.
  write({{"a", 0, -1e6},
         {"b", 99999.5, -0.25, 5e6},
         {"c", -3e7, 123456.75},
         {"d", 0, 1e-5, 0, {Tab(2.5e5, QTextOption::LeftTab)}},
         {"e", 100000, -100000, -100000}});
  const QString file = path("extreme.html");
  ASSERT_EQ(window.saveFile(file), std::nullopt);
  EXPECT_FALSE(hasExponent(contentsOf(file)));

  EditorWindow reopened;
  ASSERT_EQ(reopened.openFile(file), std::nullopt);
  struct Margins {
    qreal left, firstLine, right;
  };
  // In the order left, first line, right. Values out of range come back as the nearest end: -1e6
  // as -100000, 5e6 and 123456.75 as 100000, -3e7 as -100000.
  const Margins expected[] = {{0, -100000, 0},
                              {99999.5, -0.25, 100000},
                              {-100000, 100000, 0},
                              {0, 1e-5, 0},
                              {100000, -100000, -100000}};
  const QTextDocument& copy = *reopened.editor()->document();
  ASSERT_EQ(copy.blockCount(), 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const QTextBlockFormat read = copy.findBlockByNumber(i).blockFormat();
    EXPECT_EQ(read.leftMargin(), expected[i].left);
    EXPECT_EQ(read.textIndent(), expected[i].firstLine);
    EXPECT_EQ(read.rightMargin(), expected[i].right);
  }
  // The stop returns at 250000, unchanged: the range applies to the indents and not to tab
  // positions.
  EXPECT_EQ(copy.findBlockByNumber(3).blockFormat().tabPositions(),
            QList<Tab>({Tab(2.5e5, QTextOption::LeftTab)}));
  EXPECT_EQ(format(0).textIndent(), -1e6) << "the open document itself is left as it is";
}

}  // namespace
