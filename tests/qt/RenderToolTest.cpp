// SPDX-License-Identifier: MIT
// zirv-render as a user runs it: options it refuses, and a picture it cannot write whole.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <ostream>

namespace {

// Runs zirv-render as a child process and judges it by its exit status, its error text and what it
// leaves on disk. Each test builds its files in a temporary folder of its own, calls render() with
// a command line, then looks at the folder again. Status 0 stands for a picture written, 1 for a
// write that failed and 2 for arguments or files the tool refuses. The helpers below make devices,
// pipes and links, and record what a path is, so that a test can tell whether the tool replaced
// it.
struct Outcome {
  // Stays -1 when the tool did not start, hung or crashed, which matches none of the statuses the
  // tests expect.
  int status = -1;
  QString errors;
};

// The tool with Arguments; FileSizeLimit bytes, when given, limit what it may write.
Outcome render(const QStringList& arguments, rlim_t fileSizeLimit = RLIM_INFINITY) {
  QProcess process;
  process.setProgram(QStringLiteral(ZIRV_RENDER_PROGRAM));
  process.setArguments(arguments);
  // The modifier runs in the child between fork and exec, so the limit binds the tool and not the
  // test process.
  process.setChildProcessModifier([fileSizeLimit] {
    // Soft and hard limit are set alike, so an unprivileged tool cannot raise its own limit again.
    // RLIM_INFINITY leaves the size unlimited.
    const rlimit limit{fileSizeLimit, fileSizeLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
  });
  process.start();
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) return {};
  return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
}

// Gives an empty array for a file that cannot be opened, so a missing picture fails the signature
// checks like a damaged one.
QByteArray contentsOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class RenderToolTest : public ::testing::Test {
 protected:
  QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }
  // GoogleTest builds a new fixture for each test, so no test sees another's files; the folder is
  // removed with the fixture.
  QTemporaryDir folder;
};

TEST_F(RenderToolTest, RefusesAnOptionOutOfRangeWithStatusTwoAndWritesNothing) {
  struct Row {
    QStringList options;
    const char* says;
  };
  // Lengths are held against a signed 32-bit count of twips, at most 2147483647. At 15 twips per
  // pixel, 143165577 pixels are 2147483655 twips, 8 too many; at 20 twips per point, 107374183
  // points are 2147483660. In "107374180,0,10" each number fits, but the first and third together
  // make 107374190, which does not. The ratio 0.06 lies just under 1/16, which is 0.0625.
  const Row rows[] = {
      {{"--dpr", "nan"}, "--dpr: a ratio from 1/16 to 16, not \"nan\""},
      {{"--dpr", "inf"}, "--dpr: a ratio from 1/16 to 16, not \"inf\""},
      {{"--dpr", "0"}, "--dpr: a ratio from 1/16 to 16, not \"0\""},
      {{"--dpr", "-2"}, "--dpr: a ratio from 1/16 to 16, not \"-2\""},
      {{"--dpr", "0.06"}, "--dpr: a ratio from 1/16 to 16, not \"0.06\""},
      {{"--dpr", "17"}, "--dpr: a ratio from 1/16 to 16, not \"17\""},
      {{"--twips-per-pixel", "0"}, "--twips-per-pixel: 1 to 1440, not 0"},
      {{"--twips-per-pixel", "-15"}, "--twips-per-pixel: 1 to 1440, not -15"},
      {{"--twips-per-pixel", "1441"}, "--twips-per-pixel: 1 to 1440, not 1441"},
      {{"--left-offset", "143165577"},
       "--left-offset: 143165577 is beyond the ruler's range (2147483655 twips)"},
      {{"--twips-per-pixel", "1440", "--scroll", "-1491309"}, "--scroll: -1491309 is beyond"},
      {{"--tab", "107374183"}, "--tab: 107374183 is beyond the ruler's range (2147483660 twips)"},
      {{"--indents", "-107374183,0,0"}, "--indents: -107374183 is beyond"},
      {{"--indents", "107374180,0,10"}, "--indents: 107374190 is beyond"},
      {{"--twips", "--def-tab-pos", "0"}, "--def-tab-pos: above 0, not 0"},
      {{"--width", "0"}, "--width: 1 to 65536 pixels"},
      {{"--no-such-option"}, "Unknown option 'no-such-option'"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.options.join(' ').toStdString());
    const Outcome run = render(row.options + QStringList{path("ruler.png")});
    EXPECT_EQ(run.status, 2);
    // Looks for the text anywhere in the output, since some rows give only the start of the
    // message.
    EXPECT_TRUE(run.errors.contains(QStringLiteral("zirv-render: ") + QString::fromUtf8(row.says)))
        << run.errors.toStdString();
    EXPECT_FALSE(QFile::exists(path("ruler.png")));
  }
  // Just inside each range.
  const Outcome run =
      render({"--dpr", "16", "--twips-per-pixel", "1", "--left-offset", "2147483647", "--tab",
              "107374182", "--indents", "107374182,-107374182,0", path("ruler.png")});
  // At 1 twip per pixel the offset is exactly 2147483647 twips, and 107374182 points are
  // 2147483640, 7 below the limit.
  EXPECT_EQ(run.status, 0) << run.errors.toStdString();
  EXPECT_TRUE(contentsOf(path("ruler.png")).startsWith("\x89PNG"));
}

// A file size limit makes the write fail as a full disk does (EFBIG rather than ENOSPC).
TEST_F(RenderToolTest, AWriteThatFailsExitsWithStatusOneAndKeepsTheOldPicture) {
  const QString picture = path("ruler.png");
  ASSERT_EQ(render({"--width", "40", picture}).status, 0);
  const QByteArray old = contentsOf(picture);
  ASSERT_TRUE(old.startsWith("\x89PNG"));

  // The picture is 8000 x 104 device pixels, too much for 256 bytes even when compressed. The
  // options themselves are valid, so only the write can fail.
  const Outcome run = render({"--width", "2000", "--dpr", "4", picture}, 256);
  // Going over the limit also raises SIGXFSZ, which ends a process by default. render() would then
  // give -1, so status 1 shows that the tool outlived the signal and reported the error.
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.errors.contains(QStringLiteral("zirv-render: ") + picture + ": File too large"))
      << run.errors.toStdString();
  // The old bytes can only survive if the target is not truncated before the new picture is
  // complete.
  EXPECT_EQ(contentsOf(picture), old);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"ruler.png"}))
      << "no temporary file is left behind";
}

// What a path is, its links not followed: the kind, and for a device its numbers.
struct Kind {
  // Zero means that lstat failed, as for a path that does not exist; no real file type has that
  // value.
  mode_t type = 0;
  dev_t device = 0;
  friend bool operator==(const Kind&, const Kind&) = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails. The type is in
// octal, as the S_IF constants are usually written.
void PrintTo(const Kind& k, std::ostream* os) {
  *os << "{type " << std::oct << k.type << std::dec << ", device " << k.device << "}";
}

Kind kindOf(const QString& path) {
  struct stat status {};
  // With stat instead of lstat a link would be reported as its target, and a link loop would fail
  // with ELOOP.
  if (::lstat(QFile::encodeName(path).constData(), &status) != 0) return {};
  return {status.st_mode & S_IFMT, S_ISCHR(status.st_mode) ? status.st_rdev : 0};
}

bool makeNode(const QString& path, mode_t type, dev_t device = 0) {
  return ::mknod(QFile::encodeName(path).constData(), type | 0666, device) == 0;
}

// The target is stored as plain text and need not exist, which is why symlinkTo(at, at) can make a
// loop.
bool symlinkTo(const QString& target, const QString& path) {
  return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0;
}

// Special files are made in the test's own folder, never taken from /dev: the device nodes have
// the numbers of /dev/full and /dev/zero (mknod needs root; without it those rows are skipped).
// The tool refuses each as its output, says why, and leaves it as it was; for --palette it reads
// only a regular file of a palette's size and text.
TEST_F(RenderToolTest, WritesOnlyARegularFileAndReadsAPaletteOnlyFromOne) {
  struct Row {
    const char* name;
    std::function<bool(const QString& at)> make;  // false: this machine cannot make it
    bool asPalette;
    const char* says;
  };
  // Returns a maker for the table's make field. The bytes are captured by value because the maker
  // is called after text() has returned.
  const auto text = [](const QByteArray& bytes) {
    return [bytes](const QString& at) {
      QFile file(at);
      return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
  };
  // The oversized palette ends in a valid Base line, so its 65550 bytes are the only ground for
  // refusing it. The "not text" row passes the length 16 because the array would otherwise end at
  // the first NUL; that count takes in the literal's own terminator. The bytes FF and FE never
  // occur in UTF-8.
  const Row rows[] = {
      {"device", [](const QString& at) { return makeNode(at, S_IFCHR, makedev(1, 7)); }, false,
       "it is a device, not a file"},
      {"fifo", [](const QString& at) { return makeNode(at, S_IFIFO); }, false,
       "it is a named pipe, not a file"},
      {"loop", [](const QString& at) { return symlinkTo(at, at); }, false,
       "it is a symbolic link that leads back to itself in a loop"},
      {"link to a device",
       [](const QString& at) {
         return makeNode(at + "-full", S_IFCHR, makedev(1, 7)) && symlinkTo(at + "-full", at);
       },
       false, "it is a device, not a file"},
      {"folder", [](const QString& at) { return QDir().mkdir(at); }, false,
       "it is a folder, not a file"},
      {"palette device", [](const QString& at) { return makeNode(at, S_IFCHR, makedev(1, 5)); },
       true, "it is a device, not a file"},
      {"palette fifo", [](const QString& at) { return makeNode(at, S_IFIFO); }, true,
       "it is a named pipe, not a file"},
      {"palette loop", [](const QString& at) { return symlinkTo(at, at); }, true,
       "it is a symbolic link that leads back to itself in a loop"},
      {"palette too large", text(QByteArray(65536, ';') + "\nBase=#000000\n"), true,
       "larger than the 65536 bytes a palette file may have"},
      {"palette not text", text(QByteArray("Base=#000000\n\0\x01", 16)), true, "not a text file"},
      {"palette not UTF-8", text("Base=#000000 \xff\xfe\n"), true, "not a text file"},
      {"palette empty", text(""), true, "no ROLE=COLOUR line, not a palette"},
      {"palette of comments", text("; nothing\n\n; else\n"), true,
       "no ROLE=COLOUR line, not a palette"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A folder per row, so that the listing at the end shows only what this row made or left
    // behind.
    const QString rowFolder = path(QString::fromUtf8(row.name));
    ASSERT_TRUE(QDir().mkdir(rowFolder));
    const QString special = rowFolder + "/special";
    if (!row.make(special)) {
      std::printf("[ SKIPPED  ] %s: cannot be made here (mknod needs root)\n", row.name);
      continue;
    }
    const Kind before = kindOf(special);
    // For a palette row the special file is the input, and the output is an ordinary new path that
    // must not appear.
    const QString output = row.asPalette ? rowFolder + "/ruler.png" : special;
    const QStringList palette = row.asPalette ? QStringList{"--palette", special} : QStringList{};
    const Outcome run = render(palette + QStringList{"--width", "40", output});
    EXPECT_EQ(run.status, 2);
    const QString says = row.asPalette ? QStringLiteral("zirv-render: --palette: ") + special
                                       : QStringLiteral("zirv-render: ") + special;
    EXPECT_TRUE(run.errors.contains(says + ": " + QString::fromUtf8(row.says)))
        << run.errors.toStdString();
    // Compares type and device number, so a device or link replaced by a regular file would show.
    EXPECT_EQ(kindOf(special), before) << "left as it was";
    QStringList expected{"special"};
    // Only the link to a device has this second node, the link's target.
    if (kindOf(special + "-full").type != 0) expected.append("special-full");
    // Without QDir::System the listing would leave out pipes, devices and links that lead nowhere.
    EXPECT_EQ(QDir(rowFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              expected)
        << "nothing written, no temporary file left behind";
  }
  // A palette file of roles, and a link to it, are read; a link to a regular file is written.
  ASSERT_TRUE(text("; dark\nBase=#202020\r\nText = white\n")(path("palette.txt")));
  ASSERT_TRUE(symlinkTo(path("palette.txt"), path("palette-link")));
  ASSERT_TRUE(text("old")(path("old.png")));
  ASSERT_TRUE(symlinkTo(path("old.png"), path("ruler-link.png")));
  // The palette mixes a comment, a CRLF line end and spaces around the equals sign, all of which
  // the tool must accept.
  const Outcome run = render({"--palette", path("palette-link"), path("ruler-link.png")});
  EXPECT_EQ(run.status, 0) << run.errors.toStdString();
  // Reads the target by its own name: had the tool replaced the link with a new file, old.png
  // would still hold "old".
  EXPECT_TRUE(contentsOf(path("old.png")).startsWith("\x89PNG"));
}

}  // namespace
