// SPDX-License-Identifier: MIT
// zirv-render as a user runs it: options it refuses, and a picture it cannot write whole.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct Outcome {
  int status = -1;
  QString errors;
};

// The tool with Arguments; FileSizeLimit bytes, when given, limit what it may write.
Outcome render(const QStringList& arguments, rlim_t fileSizeLimit = RLIM_INFINITY) {
  QProcess process;
  process.setProgram(QStringLiteral(ZIRV_RENDER_PROGRAM));
  process.setArguments(arguments);
  process.setChildProcessModifier([fileSizeLimit] {
    const rlimit limit{fileSizeLimit, fileSizeLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
  });
  process.start();
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) return {};
  return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
}

QByteArray contentsOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class RenderToolTest : public ::testing::Test {
 protected:
  QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }
  QTemporaryDir folder;
};

TEST_F(RenderToolTest, RefusesAnOptionOutOfRangeWithStatusTwoAndWritesNothing) {
  struct Row {
    QStringList options;
    const char* says;
  };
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
    EXPECT_TRUE(run.errors.contains(QStringLiteral("zirv-render: ") + QString::fromUtf8(row.says)))
        << run.errors.toStdString();
    EXPECT_FALSE(QFile::exists(path("ruler.png")));
  }
  // Just inside each range.
  const Outcome run =
      render({"--dpr", "16", "--twips-per-pixel", "1", "--left-offset", "2147483647", "--tab",
              "107374182", "--indents", "107374182,-107374182,0", path("ruler.png")});
  EXPECT_EQ(run.status, 0) << run.errors.toStdString();
  EXPECT_TRUE(contentsOf(path("ruler.png")).startsWith("\x89PNG"));
}

// A file size limit makes the write fail as a full disk does (EFBIG rather than ENOSPC).
TEST_F(RenderToolTest, AWriteThatFailsExitsWithStatusOneAndKeepsTheOldPicture) {
  const QString picture = path("ruler.png");
  ASSERT_EQ(render({"--width", "40", picture}).status, 0);
  const QByteArray old = contentsOf(picture);
  ASSERT_TRUE(old.startsWith("\x89PNG"));

  const Outcome run = render({"--width", "2000", "--dpr", "4", picture}, 256);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.errors.contains(QStringLiteral("zirv-render: ") + picture + ": File too large"))
      << run.errors.toStdString();
  EXPECT_EQ(contentsOf(picture), old);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"ruler.png"}))
      << "no temporary file is left behind";
}

}  // namespace
