// SPDX-License-Identifier: MIT
// zirv-render: writes a PNG of a ruler with the given settings, without a display.
//
//   zirv-render [options] OUTPUT.png
//
// Settings are those of the widget, in rich-edit units (pixels for the geometry, points for
// indents and tab stops) unless --twips is given. Example:
//   zirv-render --width 500 --units cm --indents 36,18,-18 --styles
//               --tab 72:left --tab 144:center --tab 216:right --tab 288:decimal ruler.png
//   zirv-render --palette high-contrast-dark --dpr 1.5 ruler.png
//
// Exit status: 0 when the picture was written, 2 for an option or value it refuses (nothing is
// written), 1 when writing fails (a full disk; an existing OUTPUT.png is then left as it was).
// OUTPUT.png is a regular file, a link to one or a new path: a device node, a FIFO, a folder or a
// link that loops is refused (status 2) and left as it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QPalette>
#include <QStringDecoder>
#include <QStringList>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <optional>

#include <ZirvRuler/QZirvRulerCore.h>
#include <ZirvRuler/QZirvRulerRender.h>
#include <ZirvRuler/ZirvRul01.h>
#include "QZirvPalettes.h"
#include "RegularFile.h"

namespace {

// A refused option or argument: a usage error, exit status 2.
struct Failure {
  QString message;
};

// The picture could not be written: exit status 1.
struct WriteFailure {
  QString message;
};

constexpr int kUsageError = 2;
constexpr int kWriteError = 1;

// A value times Factor where it fits the ruler's 32-bit twips, refused where it would wrap.
int scaled(int value, int factor, const QString& what) {
  const qint64 product = qint64{value} * factor;
  if (product < INT32_MIN || product > INT32_MAX)
    throw Failure{QStringLiteral("%1: %2 is beyond the ruler's range (%3 twips)")
                      .arg(what)
                      .arg(value)
                      .arg(product)};
  return static_cast<int>(product);
}

int pointsToTwips(int points, const QString& what) {
  return scaled(points, zirv::kTwipsPerPoint, what);
}

int toInt(const QString& text, const QString& what) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  if (!ok) throw Failure{QStringLiteral("%1: not a whole number: \"%2\"").arg(what, text)};
  return value;
}

zirv::TTabStyle toStyle(const QString& text) {
  const QString s = text.trimmed().toLower();
  if (s.isEmpty() || s == "left") return zirv::tsLeft;
  if (s == "right") return zirv::tsRight;
  if (s == "center" || s == "centre") return zirv::tsCenter;
  if (s == "decimal") return zirv::tsDecimal;
  throw Failure{
      QStringLiteral("--tab: unknown style \"%1\" (left, right, center, decimal)").arg(text)};
}

// "POSITION[:STYLE]"
void addTab(zirv::TStringList& list, const QString& text, bool twips) {
  const QStringList parts = text.split(':');
  if (parts.size() > 2)
    throw Failure{QStringLiteral("--tab: expected POSITION[:STYLE], got \"%1\"").arg(text)};
  const int position = toInt(parts[0], "--tab");
  const zirv::Integer inTwips = twips ? position : pointsToTwips(position, "--tab");
  list.AddObject(zirv::TabEntryText(inTwips), parts.size() == 2 ? toStyle(parts[1]) : zirv::tsLeft);
}

// "LEFT,RIGHT,FIRST" as the Indents property takes them; in points, each of them and the body's
// indent (left plus first) have to fit in twips.
zirv::TIndents toIndents(const QString& text, bool twips) {
  const QStringList parts = text.split(',');
  if (parts.size() != 3)
    throw Failure{QStringLiteral("--indents: expected LEFT,RIGHT,FIRST, got \"%1\"").arg(text)};
  const zirv::TIndents indents{toInt(parts[0], "--indents"), toInt(parts[1], "--indents"),
                               toInt(parts[2], "--indents")};
  if (!twips) {
    const qint64 body = qint64{indents.LeftIndent} + indents.FirstIndent;
    if (body < INT32_MIN || body > INT32_MAX)
      throw Failure{QStringLiteral("--indents: %1 is beyond the ruler's range").arg(text)};
    for (const int points :
         {indents.LeftIndent, indents.RightIndent, indents.FirstIndent, static_cast<int>(body)})
      pointsToTwips(points, "--indents");
  }
  return indents;
}

// The ratio of device pixels to logical ones: finite, from 1/16 to 16 (nan passes both
// comparisons, hence the explicit test).
double toRatio(const QString& text) {
  bool ok = false;
  const double ratio = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(ratio) || ratio < 1.0 / 16 || ratio > 16)
    throw Failure{QStringLiteral("--dpr: a ratio from 1/16 to 16, not \"%1\"").arg(text)};
  return ratio;
}

// Far more than the twenty-odd roles of a palette take, comments and all.
constexpr qint64 kLargestPalette = 64 * 1024;

// The palette file's text: a regular file (links followed), of at most kLargestPalette bytes of
// UTF-8. Checked on the open descriptor too, which cannot be swapped afterwards; a FIFO is opened
// without waiting for a writer.
QString paletteText(const QString& fileName) {
  const auto refuse = [&](const QString& why) {
    return Failure{QStringLiteral("--palette: %1: %2").arg(fileName, why)};
  };
  if (const auto why = zirv::qt::notARegularFile(fileName, zirv::qt::FileUse::Reading))
    throw refuse(*why);
  const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw refuse(qt_error_string(errno));
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    throw refuse(file.errorString());
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
    throw refuse(QStringLiteral("it is not a regular file"));
  const QByteArray bytes = file.read(kLargestPalette + 1);
  if (file.error() != QFileDevice::NoError) throw refuse(file.errorString());
  if (bytes.size() > kLargestPalette)
    throw refuse(
        QStringLiteral("larger than the %1 bytes a palette file may have").arg(kLargestPalette));
  QStringDecoder decoder(QStringConverter::Utf8);
  const QString text = decoder(bytes);
  if (decoder.hasError() || text.contains(QChar::Null))
    throw refuse(QStringLiteral("not a text file"));
  return text;
}

// "ROLE=COLOUR" lines, ROLE a QPalette::ColorRole name (Base, Text, Button, ...) and COLOUR
// anything QColor reads (#rrggbb, #aarrggbb, a colour name); blank lines and lines starting with
// ';' are skipped, and at least one role is given. Roles the file leaves out keep the light
// palette's colours.
QPalette readPalette(const QString& fileName) {
  const QStringList lines = paletteText(fileName).split(u'\n');
  QPalette palette = *zirvNamedPalette(u"light");
  const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
  int number = 0;
  int given = 0;
  for (const QString& text : lines) {
    ++number;
    const QString line = text.trimmed();
    if (line.isEmpty() || line.startsWith(';')) continue;
    const qsizetype equals = line.indexOf('=');
    bool known = false;
    const int role =
        equals > 0 ? roles.keyToValue(line.left(equals).trimmed().toLatin1().constData(), &known)
                   : -1;
    const QColor colour(line.mid(equals + 1).trimmed());
    if (!known || role == QPalette::NoRole || role >= QPalette::NColorRoles || !colour.isValid())
      throw Failure{QStringLiteral("--palette: %1:%2: expected ROLE=COLOUR, got \"%3\"")
                        .arg(fileName)
                        .arg(number)
                        .arg(line)};
    palette.setColor(static_cast<QPalette::ColorRole>(role), colour);
    ++given;
  }
  if (given == 0)
    throw Failure{
        QStringLiteral("--palette: %1: no ROLE=COLOUR line, not a palette").arg(fileName)};
  return palette;
}

// A name of zirvPaletteNames() or a file.
QPalette toPalette(const QCommandLineParser& args) {
  if (args.isSet("dark") && args.isSet("palette"))
    throw Failure{"--dark and --palette: give one of them"};
  if (args.isSet("dark")) return *zirvNamedPalette(u"dark");
  if (!args.isSet("palette")) return QGuiApplication::palette();
  const QString value = args.value("palette");
  if (const auto named = zirvNamedPalette(value)) return *named;
  // A link that loops or leads nowhere is a file name, and refused as one.
  if (const QFileInfo info(value); !info.exists() && !info.isSymLink())
    throw Failure{QStringLiteral("--palette: neither a file nor one of %1: \"%2\"")
                      .arg(zirvPaletteNames().join(", "), value)};
  return readPalette(value);
}

int run(const QCommandLineParser& args) {
  if (args.positionalArguments().size() != 1) throw Failure{"expected one output file name"};
  const QString output = args.positionalArguments().first();
  if (const auto why = zirv::qt::notARegularFile(output, zirv::qt::FileUse::Writing))
    throw Failure{output + ": " + *why};
  zirv::TZirvRuler ruler(nullptr);
  const bool twips = args.isSet("twips");
  ruler.SetUseRichEdit(!twips);
  // The scale first: the geometry below is converted with it.
  if (args.isSet("twips-per-pixel")) {
    // 1440 twips are an inch: from 1 (1440 pixels per inch) to 1440 (one pixel per inch).
    const int scale = toInt(args.value("twips-per-pixel"), "--twips-per-pixel");
    if (scale < 1 || scale > 1440)
      throw Failure{QStringLiteral("--twips-per-pixel: 1 to 1440, not %1").arg(scale)};
    ruler.SetTwPPix(scale);
  }
  // Pixels in rich-edit mode are held in twips, at the scale just set.
  const auto pixels = [&](const char* option) {
    const QString what = QStringLiteral("--") + QLatin1String(option);
    const int value = toInt(args.value(option), what);
    if (!twips) scaled(value, ruler.TwipsPerPixel(), what);
    return value;
  };
  const QString units = args.value("units").toLower();
  if (units == "cm")
    ruler.SetUnit(zirv::rlCm);
  else if (units != "inch")
    throw Failure{QStringLiteral("--units: inch or cm, not \"%1\"").arg(units)};
  if (args.isSet("left-offset")) ruler.SetLeftOffset(pixels("left-offset"));
  if (args.isSet("ruler-width")) ruler.SetRulerWidth(pixels("ruler-width"));
  if (args.isSet("scroll")) ruler.SetScroll(pixels("scroll"));
  if (args.isSet("def-tab-pos")) {
    if (!twips) throw Failure{"--def-tab-pos needs --twips"};
    const int spacing = toInt(args.value("def-tab-pos"), "--def-tab-pos");
    if (spacing < 1) throw Failure{QStringLiteral("--def-tab-pos: above 0, not %1").arg(spacing)};
    ruler.SetDefTabPos(spacing);
  }
  if (args.isSet("indents")) ruler.SetIndents(toIndents(args.value("indents"), twips));
  ruler.SetEnableTabStyles(args.isSet("styles"));
  zirv::TStringList tabs;
  for (const QString& tab : args.values("tab"))
    addTab(tabs, tab, twips);
  ruler.SetTabList(tabs);

  const int width = toInt(args.value("width"), "--width");
  if (width < 1 || width > 65536) throw Failure{"--width: 1 to 65536 pixels"};
  const double ratio = toRatio(args.value("dpr"));
  const QPalette palette = toPalette(args);
  const QImage image = renderZirvRuler(ruler, QSize(width, ruler.Height()), ratio, palette);
  QString error;
  if (!saveZirvRulerPng(image, output, &error)) throw WriteFailure{output + ": " + error};
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A picture needs fonts, not a screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QGuiApplication::setApplicationName("zirv-render");

  QCommandLineParser args;
  args.setApplicationDescription("Writes a PNG picture of a ZirvRuler with the given settings.");
  args.addHelpOption();
  args.addPositionalArgument("output", "The PNG file to write.");
  args.addOptions({
      {"width", "Width of the ruler in pixels (default 500).", "pixels", "500"},
      {"dpr", "Device pixel ratio of the picture, any from 1/16 to 16 such as 1.25 (default 1).",
       "ratio", "1"},
      {"units", "Scale: inch or cm (default inch).", "unit", "inch"},
      {"twips", "Give every value in twips instead of pixels and points."},
      {"left-offset", "Left offset of the scale's zero point (pixels).", "n"},
      {"ruler-width", "Width of the scale, 0 for the whole ruler (pixels).", "n"},
      {"scroll", "Horizontal scroll (pixels).", "n"},
      {"twips-per-pixel", "Screen scale (default 15: 96 pixels per inch).", "n"},
      {"def-tab-pos", "Spacing of the default tab ticks (twips, with --twips).", "n"},
      {"indents",
       "Indents as LEFT,RIGHT,FIRST in points: LEFT the body (every line but the first) "
       "relative to the first line, RIGHT the right indent, FIRST the first line from the "
       "zero point. With --twips, in twips as the ruler stores them: LEFT the body from the "
       "zero point, RIGHT the right indent, FIRST the first line relative to the body.",
       "l,r,f"},
      {"tab",
       "A tab stop at POSITION (points) with STYLE left, right, center or decimal; "
       "repeatable.",
       "position[:style]"},
      {"styles", "Draw tab stops in their styles (otherwise all as left tabs)."},
      {"dark", "Paint with the dark palette (the same as --palette dark)."},
      {"palette",
       "Paint with a named palette (light, dark, high-contrast-light, high-contrast-dark) or the "
       "palette in FILE, lines of ROLE=COLOUR such as Base=#2a2a2a (default: the system's).",
       "name|file"},
  });
  if (!args.parse(QCoreApplication::arguments())) {
    std::fprintf(stderr, "zirv-render: %s\n", qPrintable(args.errorText()));
    return kUsageError;
  }
  if (args.isSet("help")) args.showHelp(0);
  // Over a file size limit a write fails with EFBIG, reported like a full disk, instead of the
  // signal ending the program with the picture half written.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    return run(args);
  } catch (const Failure& f) {
    std::fprintf(stderr, "zirv-render: %s\n", qPrintable(f.message));
    return kUsageError;
  } catch (const WriteFailure& f) {
    std::fprintf(stderr, "zirv-render: %s\n", qPrintable(f.message));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zirv-render: %s\n", e.what());
  }
  return kWriteError;
}
