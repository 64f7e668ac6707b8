// SPDX-License-Identifier: MIT
// The picture helpers and the zirv-render tool: device sizes, PNG files and the tool's picture.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <ZirvRuler/QZirvRuler.h>
#include <ZirvRuler/QZirvRulerCore.h>
#include <ZirvRuler/QZirvRulerRender.h>

namespace {

// Checks the picture helpers from the size they compute to the file they write, then the
// command-line tool against the widget. Device sizes are compared case by case, and a rendered
// ruler is saved, read back and compared pixel for pixel. Where ZIRV_RENDER_PROGRAM is defined,
// the tool runs as a separate process, and its PNG must equal a picture rendered here from a ruler
// given the same settings.
struct DeviceSizeCase {
  QSize logical;
  qreal ratio;
  QSize device;
};

TEST(ZirvDeviceSize, CoversTheSurfaceAndKeepsToTheUsableRatios) {
  // Each side is capped on its own: 100000 becomes 65536 while the height stays 26. An empty width
  // stays 0 instead of being raised to 1.
  const DeviceSizeCase cases[] = {
      {{480, 26}, 1, {480, 26}},       {{480, 26}, 2, {960, 52}},
      {{401, 26}, 1.25, {502, 33}},                                    // 501.25 x 32.5, rounded up
      {{480, 26}, 0, {480, 26}},                                       // no ratio: 1
      {{480, 26}, qQNaN(), {480, 26}}, {{480, 26}, 100, {7680, 416}},  // held at 16
      {{100000, 26}, 1, {65536, 26}},                                  // held at the largest side
      {{0, 26}, 2, {0, 52}},
  };
  for (const DeviceSizeCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.logical.width() << "x" << c.logical.height() << " at " << c.ratio);
    EXPECT_EQ(zirvDeviceSize(c.logical, c.ratio), c.device);
  }
}

TEST(SaveZirvRulerPng, WritesAFileThatReadsBackAndReportsAFailure) {
  QZirvRuler ruler;
  ruler.resize(300, 26);
  const QImage image = renderZirvRuler(ruler, 1);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath("ruler.png");
  QString error = "untouched";
  ASSERT_TRUE(saveZirvRulerPng(image, file, &error));
  EXPECT_EQ(error.toStdString(), "untouched");
  // QImage equality compares the format too, and the PNG reader picks its own, so the image read
  // back is converted first.
  EXPECT_EQ(QImage(file).convertToFormat(QImage::Format_RGB32), image);

  // The folder "missing" does not exist and must not be created, so the save fails and now
  // replaces the text in error.
  EXPECT_FALSE(saveZirvRulerPng(image, dir.filePath("missing/ruler.png"), &error));
  EXPECT_EQ(error.toStdString(), "No such file or directory");
  EXPECT_FALSE(saveZirvRulerPng(image, dir.filePath("missing/ruler.png")));  // no error wanted
}

#ifdef ZIRV_RENDER_PROGRAM
// The tool's picture is the widget's with the same settings.
TEST(ZirvRenderTool, DrawsTheRulerItIsToldTo) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath("ruler.png");
  QProcess tool;
  tool.start(QStringLiteral(ZIRV_RENDER_PROGRAM),
             {"--width", "300", "--units", "cm", "--left-offset", "10", "--indents", "-18,36,36",
              "--styles", "--tab", "72:right", "--tab", "108:decimal", "--dpr", "2", file});
  // False for a tool that could not be started as well as for one still running after 30 seconds.
  ASSERT_TRUE(tool.waitForFinished(30000));
  EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

  QZirvRuler ruler;
  ruler.resize(300, 26);
  ruler.setUnits(QZirvRuler::Centimetres);
  ruler.setLeftOffset(10);
  ruler.setIndents({-18, 36, 36});
  ruler.setEnableTabStyles(true);
  ruler.setTabStops({{72, QZirvRuler::RightTab}, {108, QZirvRuler::DecimalTab}});
  ruler.setPalette(QGuiApplication::palette());
  const QImage expected = renderZirvRuler(ruler, 2);
  const QImage written = QImage(file).convertToFormat(QImage::Format_RGB32);
  // 300 x 26 at ratio 2. A wrong size stops the test here, before the pixels are compared.
  ASSERT_EQ(written.size(), QSize(600, 52));
  EXPECT_EQ(written, expected.convertToFormat(QImage::Format_RGB32));
}

#endif

}  // namespace
