// SPDX-License-Identifier: MIT
// The Qt canvas against the platform's rules: colours from the palette, spans at device pixel
// ratios, the text font and cells, and whole rulers pixel for pixel against the headless canvas.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <ZirvRuler/Headless.h>
#include <ZirvRuler/QZirvRulerCore.h>
#include <ZirvRuler/QZirvRulerRender.h>
#include <ZirvRuler/QtCanvas.h>
#include <ZirvRuler/ZirvRul01.h>
#include "PixelCanvas.h"
#include "RecordingCanvas.h"

namespace {

using namespace zirv;

// Every role a different colour, so that a colour taken from the wrong role shows.
QPalette distinctPalette() {
  QPalette p;
  const std::vector<std::pair<QPalette::ColorRole, QRgb>> roles = {
      {QPalette::Window, 0xFFE0E0D0},     {QPalette::Base, 0xFFFFFEF0},
      {QPalette::Button, 0xFFC8C4BC},     {QPalette::Dark, 0xFF807060},
      {QPalette::Light, 0xFFF4F8FC},      {QPalette::Mid, 0xFFA0A8B0},
      {QPalette::Midlight, 0xFFD8D0E0},   {QPalette::Shadow, 0xFF302820},
      {QPalette::WindowText, 0xFF102030}, {QPalette::Text, 0xFF203040}};
  for (const auto& [role, rgb] : roles)
    p.setColor(role, QColor::fromRgb(rgb));
  return p;
}

QImage blankImage(int width, int height, qreal ratio, QRgb fill = 0xFFFFFFFF) {
  QImage image(width, height, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(fill);
  return image;
}

TEST(QtCanvasColours, SystemColoursComeFromThePaletteAndPlainOnesAreBGR) {
  const QPalette palette = distinctPalette();
  struct Case {
    TColor color;
    QRgb expected;
  };
  const Case cases[] = {
      {clWindow, palette.color(QPalette::Base).rgb()},
      {clBtnFace, palette.color(QPalette::Button).rgb()},
      {clBtnShadow, palette.color(QPalette::Dark).rgb()},
      {clBtnHighlight, palette.color(QPalette::Light).rgb()},
      {clWindowText, palette.color(QPalette::WindowText).rgb()},
      {clBlack, 0xFF000000},
      {clWhite, 0xFFFFFFFF},
      {0x00332211, qRgb(0x11, 0x22, 0x33)},
  };
  QImage image = blankImage(4, 4, 1);
  zirv::QtCanvas canvas(image, palette);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "colour 0x" << c.color);
    EXPECT_EQ(zirv::QtCanvas::rgb(c.color, palette), c.expected);
    EXPECT_EQ(canvas.rgb(c.color), c.expected);
  }
}

TEST(QtCanvasColours, TheUsualLightPalettesGiveAWhiteStrip) {
  EXPECT_EQ(zirv::QtCanvas::rgb(clWindow, QPalette()), 0xFFFFFFFF);
}

// The canvas keeps the palette's colours from one paint to the next while the palette stays the
// same; a palette changed in between, or another one, is taken up by the next begin().
TEST(QtCanvasColours, APaletteChangedBetweenPaintsIsTakenUp) {
  QImage image = blankImage(4, 4, 1);
  QPalette palette = distinctPalette();
  zirv::QtCanvas canvas(image, palette);
  canvas.Brush.Color = clWindow;
  canvas.FillRect(Rect(0, 0, 4, 4));
  EXPECT_EQ(image.pixel(1, 1), palette.color(QPalette::Base).rgb());

  palette.setColor(QPalette::Base, QColor::fromRgb(0xFF204060));
  canvas.begin(image, palette);
  canvas.FillRect(Rect(0, 0, 4, 4));
  EXPECT_EQ(image.pixel(1, 1), 0xFF204060);

  canvas.begin(image, QPalette());
  canvas.FillRect(Rect(0, 0, 4, 4));
  EXPECT_EQ(image.pixel(1, 1), QPalette().color(QPalette::Base).rgb());
}

TEST(QtCanvasText, ArialResolvesToLiberationSansWithFivePixelDigits) {
  QImage image = blankImage(50, 26, 1);
  zirv::QtCanvas canvas(image, QPalette());
  canvas.Font.Name = "Arial";
  canvas.Font.Size = 7;
  // Without fonts-liberation2 fontconfig falls back to DejaVu Sans, six pixels a digit.
  EXPECT_EQ(QFontInfo(canvas.textFont()).family(), "Liberation Sans");
  EXPECT_EQ(canvas.textFont().pixelSize(), 9);
  EXPECT_EQ(canvas.TextWidth("1"), 5);
  EXPECT_EQ(canvas.TextWidth("10"), 10);
  EXPECT_EQ(canvas.TextWidth("100"), 15);
  EXPECT_EQ(canvas.TextWidth("1234567890"), 50);
  EXPECT_EQ(canvas.TextWidth(""), 0);
  EXPECT_EQ(canvas.textHeight(), 10);
}

// Texts are found again through a small table keyed by their length and last characters: texts
// that share a key must still get their own widths and cells.
TEST(QtCanvasText, TextsThatShareAKeyKeepTheirOwnWidths) {
  QImage image = blankImage(60, 26, 1, 0xFF808080);
  zirv::QtCanvas canvas(image, QPalette());
  canvas.Font.Name = "Arial";
  canvas.Font.Size = 7;
  canvas.Brush.Color = clWhite;
  const Integer narrow = canvas.TextWidth("112");
  const Integer wide = canvas.TextWidth("W12");
  ASSERT_NE(narrow, wide);
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(canvas.TextWidth("112"), narrow);
    EXPECT_EQ(canvas.TextWidth("W12"), wide);
  }
  canvas.TextWidth("112");
  canvas.TextOut(0, 0, "W12");  // the cell of the text drawn, not of the one measured before
  for (int x = 0; x < 60; ++x)
    EXPECT_EQ(image.pixel(x, 9) != 0xFF808080, x < wide) << x;
}

// A logical pixel covers the device pixels from floor(x * ratio) to floor((x + 1) * ratio).
TEST(QtCanvasSpans, ARectangleCoversItsDevicePixelsAtEveryRatio) {
  struct Case {
    qreal ratio;
    TRect logical;
    QRect device;  // left, top, width, height
  };
  const Case cases[] = {
      {1.0, Rect(1, 1, 3, 2), QRect(1, 1, 2, 1)},
      {2.0, Rect(1, 1, 3, 2), QRect(2, 2, 4, 2)},
      {1.5, Rect(1, 1, 3, 2), QRect(1, 1, 3, 2)},
      {1.5, Rect(2, 2, 3, 3), QRect(3, 3, 1, 1)},
      {1.5, Rect(0, 0, 8, 6), QRect(0, 0, 12, 9)},         // the whole surface
      {2.0, Rect(-5, -5, 100, 100), QRect(0, 0, 16, 12)},  // clipped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "ratio " << c.ratio << " rect " << c.logical.Left << "," << c.logical.Top << ","
                 << c.logical.Right << "," << c.logical.Bottom);
    const int side = static_cast<int>(8 * c.ratio);
    QImage image = blankImage(side, static_cast<int>(6 * c.ratio), c.ratio);
    zirv::QtCanvas canvas(image, QPalette());
    canvas.Brush.Color = 0x000000FF;  // red
    canvas.FillRect(c.logical);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        ASSERT_EQ(image.pixel(x, y), c.device.contains(x, y) ? 0xFFFF0000 : 0xFFFFFFFF)
            << "device pixel " << x << "," << y;
  }
}

// FillRects fills what FillRect of each does, inverted and clipped rectangles included, every
// width of the narrow rows' stores among them.
TEST(QtCanvasSpans, ManyRectanglesAtOnceFillWhatEachDoes) {
  const std::vector<TRect> rects = {Rect(0, 0, 1, 3),   Rect(2, 1, 4, 2),    Rect(5, 0, 8, 1),
                                    Rect(9, 2, 13, 5),  Rect(1, 6, 9, 8),    Rect(12, 8, 2, 6),
                                    Rect(30, 3, 26, 1), Rect(-3, 9, 60, 11), Rect(14, 0, 21, 4),
                                    Rect(22, 4, 54, 7)};
  QImage each = blankImage(48, 12, 1);
  QImage atOnce = each.copy();
  zirv::QtCanvas one(each, QPalette());
  one.Brush.Color = 0x000000FF;
  for (const TRect& r : rects)
    one.FillRect(r);
  zirv::QtCanvas batch(atOnce, QPalette());
  batch.Brush.Color = 0x000000FF;
  batch.FillRects(rects);
  EXPECT_EQ(atOnce, each);
  EXPECT_EQ(each.pixel(11, 8), 0xFFFF0000);   // the inverted 12,8,2,6: columns 3..12, rows 7..8
  EXPECT_EQ(each.pixel(27, 2), 0xFFFF0000);   // the inverted 30,3,26,1: columns 27..30, rows 2..3
  EXPECT_EQ(each.pixel(47, 10), 0xFFFF0000);  // clipped at the right edge
}

// Rectangles, lines and polygons of every width from a pixel to the whole surface, and outside it,
// fill the device pixels of the headless canvas's pixels in their colours, at ratio 1, and at 2
// the rectangles and vertical lines; the surfaces are compared after every figure, before the
// next one can cover a fault.
TEST(QtCanvasBlocks, RandomFiguresPaintThePixelsOfTheHeadlessCanvas) {
  constexpr int kWidth = 70;
  constexpr int kHeight = 12;
  const QPalette palette = distinctPalette();
  const std::array<TColor, 4> colours = {clBlack, clWindow, clBtnShadow, 0x00336699};
  std::mt19937 random(20240612);
  std::uniform_int_distribution<Integer> x(-10, kWidth + 10);
  std::uniform_int_distribution<Integer> y(-3, kHeight + 3);
  std::uniform_int_distribution<std::size_t> colour(0, colours.size() - 1);
  for (const qreal ratio : {1.0, 2.0}) {
    TPixelCanvas expected(kWidth, kHeight, clBtnFace);
    QImage image = blankImage(static_cast<int>(kWidth * ratio), static_cast<int>(kHeight * ratio),
                              ratio, zirv::QtCanvas::rgb(clBtnFace, palette));
    zirv::QtCanvas canvas(image, palette);
    for (int figure = 0; figure < 400; ++figure) {
      const TColor c = colours[colour(random)];
      const Integer x0 = x(random), y0 = y(random), x1 = x(random), y1 = y(random);
      const std::array points{Point(x0, y0), Point(x1, y0), Point(x1, y1), Point(x0, y1 / 2)};
      // Above ratio 1 sloped lines and polygons are drawn at device resolution, not as blocks.
      if (ratio != 1 && figure % 4 >= 2) continue;
      for (TCanvas* target : {static_cast<TCanvas*>(&expected), static_cast<TCanvas*>(&canvas)}) {
        target->Brush.Color = target->Pen.Color = c;
        switch (figure % 4) {
          case 0:
            target->FillRect(Rect(x0, y0, x1, y1));
            break;
          case 1:  // vertical
            target->MoveTo(x0, y0);
            target->LineTo(x0, y1);
            break;
          case 2:  // horizontal, then sloped
            target->MoveTo(x0, y0);
            target->LineTo(x1, y0);
            target->LineTo(x0, y1);
            break;
          default:
            target->Polygon(points);
            break;
        }
      }
      for (int dy = 0; dy < image.height(); ++dy)
        for (int dx = 0; dx < image.width(); ++dx) {
          const TColor want =
              expected.Pixel(static_cast<Integer>(dx / ratio), static_cast<Integer>(dy / ratio));
          ASSERT_EQ(image.pixel(dx, dy), zirv::QtCanvas::rgb(want, palette))
              << "ratio " << ratio << ", figure " << figure << " from " << x0 << "," << y0 << " to "
              << x1 << "," << y1 << ", device pixel " << dx << "," << dy;
        }
    }
  }
}

class QtCanvasTextCell : public testing::Test {
 protected:
  QtCanvasTextCell() : image(blankImage(40, 20, 1, 0xFF808080)), canvas(image, QPalette()) {
    canvas.Font.Name = "Arial";
    canvas.Font.Size = 7;
    canvas.Font.Color = 0x000000FF;  // red glyphs
    canvas.Brush.Color = clWhite;
  }

  // Pixels in Cells are the white brush or red glyph coverage over it, with glyphs in each cell;
  // every other pixel is untouched.
  void expectCells(const std::vector<QRect>& cells) const {
    std::vector<int> glyphPixels(cells.size());
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        const auto cell = std::find_if(cells.begin(), cells.end(),
                                       [&](const QRect& c) { return c.contains(x, y); });
        if (cell == cells.end()) {
          ASSERT_EQ(p, 0xFF808080) << "outside the cells at " << x << "," << y;
          continue;
        }
        if (p == 0xFFFFFFFF) continue;
        ++glyphPixels[static_cast<std::size_t>(cell - cells.begin())];
        // Coverage between the brush and the font colour: red stays full, the rest fades.
        ASSERT_EQ(qRed(p), 255) << x << "," << y;
        ASSERT_EQ(qGreen(p), qBlue(p)) << x << "," << y;
      }
    for (const int n : glyphPixels)
      EXPECT_GT(n, 5);
  }

  QImage image;
  zirv::QtCanvas canvas;
};

// The cell is the text's width by ascent plus descent, filled with the brush; the glyphs stand
// inside it in the font colour.
TEST_F(QtCanvasTextCell, TextStandsOnACellOfTheBrushColour) {
  canvas.TextOut(3, 4, "10");
  expectCells({QRect(3, 4, 10, 10)});
}

TEST_F(QtCanvasTextCell, TextAcrossTheEdgeIsClipped) {
  canvas.TextOut(-3, -2, "10");
  canvas.TextOut(33, 14, "10");
  expectCells({QRect(-3, -2, 10, 10), QRect(33, 14, 10, 10)});
}

TEST_F(QtCanvasTextCell, ACachedTextDrawsTheSamePixels) {
  canvas.TextOut(3, 4, "12");
  const QImage first = image.copy();
  image.fill(0xFF808080);
  canvas.begin(image, QPalette());
  canvas.TextOut(3, 4, "12");
  EXPECT_EQ(image, first);
}

TEST_F(QtCanvasTextCell, TextOffTheSurfaceTouchesNothing) {
  const QImage before = image.copy();
  canvas.TextOut(-100, 4, "10");
  canvas.TextOut(INT_MAX - 3, 4, "10");
  canvas.TextOut(INT_MIN, INT_MIN, "10");
  canvas.TextOut(3, INT_MAX - 1, "10");
  canvas.TextOut(41, 4, "10");
  EXPECT_EQ(image, before);
}

// ---- Whole rulers ----------------------------------------------------------------------------

// A text as the canvas draws every text, and drew every number at ratios that are not whole:
// the whole text drawn by Qt in black on a transparent image of the cell's device size with two
// device pixels' room around it, from its left edge and its ascent; on Image, the cell filled
// with Paper (but where it shows Ink, with KeepInk), then the coverage blended in Ink over it.
void drawWholeText(QImage& image, zirv::QtCanvas& canvas, Integer x, Integer y,
                   const std::string& text, QRgb paper, QRgb ink, bool keepInk) {
  const qreal ratio = image.devicePixelRatio();
  const int width = canvas.TextWidth(text);
  const int height = canvas.textHeight();
  const QFont font = canvas.textFont();
  const int pad = static_cast<int>(std::ceil(2 * ratio));
  QImage glyphs(static_cast<int>(std::ceil(width * ratio)) + 2 * pad,
                static_cast<int>(std::ceil(height * ratio)) + 2 * pad,
                QImage::Format_ARGB32_Premultiplied);
  glyphs.fill(Qt::transparent);
  glyphs.setDevicePixelRatio(ratio);
  {
    QPainter painter(&glyphs);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(pad / ratio, pad / ratio + QFontMetrics(font).ascent()),
                     QString::fromStdString(text));
  }
  const auto device = [ratio](Integer logical) {
    return static_cast<int>(std::floor(logical * ratio));
  };
  for (int dy = device(y); dy < device(y + height); ++dy)
    for (int dx = device(x); dx < device(x + width); ++dx)
      if (image.rect().contains(dx, dy) && !(keepInk && image.pixel(dx, dy) == ink))
        image.setPixel(dx, dy, paper);
  const auto mix = [](QRgb over, QRgb under, std::uint32_t a) {
    QRgb out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const std::uint32_t v =
          ((over >> shift) & 0xFF) * a + ((under >> shift) & 0xFF) * (255 - a) + 128;
      out |= ((v + (v >> 8)) >> 8) << shift;
    }
    return out;
  };
  for (int gy = 0; gy < glyphs.height(); ++gy)
    for (int gx = 0; gx < glyphs.width(); ++gx) {
      const auto a = static_cast<std::uint32_t>(qAlpha(glyphs.pixel(gx, gy)));
      const int dx = device(x) + gx - pad;
      const int dy = device(y) + gy - pad;
      if (a == 0 || !image.rect().contains(dx, dy)) continue;
      image.setPixel(dx, dy, a == 255 ? ink : mix(ink, image.pixel(dx, dy), a));
    }
}

// Numbers at ratios that are not whole are composed of their digits, each drawn at its place:
// pixel for pixel the whole text that Qt draws, in plain and in ruler colours (where the cell
// leaves the ink of a line across it standing), at every phase of the device grid, with the
// numbers drawn before it and a line of ink under it.
TEST(QtCanvasText, NumbersAtRatiosThatAreNotWholeAreTheWholeTextsPixelForPixel) {
  const std::string numbers[] = {"1",     "7",        "10",       "2048",
                                 "99999", "31415926", "80808080", "1234567890123456"};
  for (const qreal ratio : {1.25, 1.5, 1.75, 2.5}) {
    for (const auto colours : {zirv::QtCanvas::PlainColours, zirv::QtCanvas::RulerColours}) {
      for (const Integer x : {0, 1, 2, 3}) {
        SCOPED_TRACE(testing::Message()
                     << "ratio " << ratio << ", colours " << colours << ", x " << x);
        QImage image = blankImage(static_cast<int>(100 * ratio), static_cast<int>(14 * ratio),
                                  ratio, 0xFF808080);
        zirv::QtCanvas canvas;
        canvas.begin(image, QPalette(), colours);
        canvas.Font.Name = "Arial";
        canvas.Font.Size = 7;
        canvas.Font.Color = clBlack;
        canvas.Brush.Color = clBlack;
        canvas.FillRect(Rect(0, 2, 100, 3));  // a line of ink across the cells
        QImage expected = image.copy();
        canvas.Brush.Color = clWindow;
        const QRgb paper = canvas.rgb(clWindow);
        const QRgb ink = canvas.rgb(clBlack);
        const bool keepInk = colours == zirv::QtCanvas::RulerColours;
        Integer at = x - 6;  // the first ones across the left edge
        for (const std::string& number : numbers) {
          canvas.TextOut(at, 1, number);
          drawWholeText(expected, canvas, at, 1, number, paper, ink, keepInk);
          at += 3;  // each one over most of the one before, as on a coarse scale
        }
        ASSERT_EQ(canvas.TextWidth("1234567890123456"), 80);
        EXPECT_TRUE(image == expected);
      }
    }
  }
}

struct RulerCase {
  const char* name;
  Integer width;
  std::function<void(TZirvRuler&)> setUp;
};

void fourStyles(TZirvRuler& r, bool styles) {
  r.SetEnableTabStyles(styles);
  TStringList tabs;
  tabs.AddObject(IntToHex(1440, 8), tsLeft);
  tabs.AddObject(IntToHex(2160, 8), tsCenter);
  tabs.AddObject(IntToHex(2880, 8), tsRight);
  tabs.AddObject(IntToHex(3600, 8), tsDecimal);
  tabs.AddObject(IntToHex(0, 8), tsLeft);  // at the zero point: not drawn
  r.SetTabList(tabs);
}

const std::vector<RulerCase>& rulerCases() {
  static const std::vector<RulerCase> cases = {
      {"defaults", 400, [](TZirvRuler&) {}},
      {"inches from 0", 400, [](TZirvRuler& r) { r.SetLeftOffset(0); }},
      {"centimetres", 400,
       [](TZirvRuler& r) {
         r.SetLeftOffset(0);
         r.SetUnit(rlCm);
       }},
      {"16 twips per pixel", 400,
       [](TZirvRuler& r) {
         r.SetLeftOffset(0);
         r.SetTwPPix(16);
       }},
      {"indents and four styles", 500,
       [](TZirvRuler& r) {
         r.SetLeftOffset(10);
         r.SetIndents({-18, 36, 36});
         fourStyles(r, true);
       }},
      {"styles disabled", 500,
       [](TZirvRuler& r) {
         r.SetLeftOffset(10);
         fourStyles(r, false);
       }},
      {"scrolled", 500,
       [](TZirvRuler& r) {
         r.SetLeftOffset(10);
         r.SetIndents({0, 72, 18});
         fourStyles(r, true);
         r.SetScroll(60);
       }},
      {"ruler narrower than the widget", 500,
       [](TZirvRuler& r) {
         r.SetLeftOffset(20);
         r.SetRulerWidth(230);
       }},
      {"twips mode, default tabs every centimetre", 450,
       [](TZirvRuler& r) {
         r.SetUseRichEdit(false);
         r.SetUnit(rlCm);
         r.SetDefTabPos(567);
         r.SetLeftOffset(300);
       }},
      {"narrow", 64, [](TZirvRuler&) {}},
      // More than the canvas takes one by one: their union, with glyphs on every column.
      {"crowded tabs", 500,
       [](TZirvRuler& r) {
         r.SetLeftOffset(10);
         r.SetEnableTabStyles(true);
         TStringList tabs;
         for (int i = 0; i < 300; ++i)
           tabs.AddObject(IntToHex(-100 + i * 29, 8), static_cast<TObjectSlot>(i % 5));
         r.SetTabList(tabs);
       }},
  };
  return cases;
}

class PaintedRuler {
 public:
  explicit PaintedRuler(const RulerCase& c) : host(ruler) {
    host.SetClientWidth(c.width);
    c.setUp(ruler);
  }
  TZirvRuler ruler{nullptr};
  THeadlessHost host;
};

struct TextCell {
  QRect rect;
  TColor brush;
};

std::vector<TextCell> textCells(const TPixelCanvas& pixels) {
  std::vector<TextCell> cells;
  for (const auto& t : pixels.Texts())
    cells.push_back(
        {QRect(t.X, t.Y, pixels.Advance() * static_cast<int>(t.Text.size()), pixels.CellHeight()),
         t.BrushColor});
  return cells;
}

bool inCell(const std::vector<TextCell>& cells, int x, int y) {
  return std::any_of(cells.begin(), cells.end(),
                     [&](const TextCell& c) { return c.rect.contains(x, y); });
}

class QtCanvasRuler : public testing::TestWithParam<std::size_t> {
 protected:
  const RulerCase& rulerCase() const { return rulerCases()[GetParam()]; }
};

// Every pixel outside the text cells is the headless canvas's colour, resolved from the palette;
// each cell shows its text on the brush colour, at the width the headless canvas assumes.
TEST_P(QtCanvasRuler, PaintsThePixelsOfTheHeadlessCanvas) {
  for (const QPalette& palette : {QPalette(), distinctPalette()}) {
    PaintedRuler expected(rulerCase());
    TPixelCanvas pixels(rulerCase().width, 26);
    expected.host.Paint(pixels);

    PaintedRuler actual(rulerCase());
    const QImage image = renderZirvRuler(actual.ruler, QSize(rulerCase().width, 26), 1, palette);
    ASSERT_EQ(image.size(), QSize(rulerCase().width, 26));

    const auto cells = textCells(pixels);
    int mismatches = 0;
    for (int y = 0; y < 26; ++y)
      for (int x = 0; x < rulerCase().width; ++x) {
        if (inCell(cells, x, y)) continue;
        const QRgb want =
            zirv::QtCanvas::rgb(pixels.Pixel(x, y), palette, zirv::QtCanvas::RulerColours);
        if (image.pixel(x, y) != want && ++mismatches <= 5)
          ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << image.pixel(x, y)
                        << " instead of " << want << " ('"
                        << TPixelCanvas::Symbol(pixels.Pixel(x, y)) << "')";
      }
    EXPECT_EQ(mismatches, 0);

    zirv::QtCanvas canvas;
    for (const auto& t : pixels.Texts()) {
      canvas.Font = t.Font;
      EXPECT_EQ(canvas.TextWidth(t.Text), pixels.TextWidth(t.Text)) << t.Text;
    }
    for (const auto& cell : cells) {
      int drawn = 0;
      const QRgb brush = zirv::QtCanvas::rgb(cell.brush, palette);
      for (int y = cell.rect.top(); y <= cell.rect.bottom(); ++y)
        for (int x = cell.rect.left(); x <= cell.rect.right(); ++x)
          if (image.rect().contains(x, y) && image.pixel(x, y) != brush) ++drawn;
      EXPECT_GT(drawn, 4) << "no glyphs in the cell at " << cell.rect.x() << "," << cell.rect.y();
    }
  }
}

// At 2 every logical pixel outside the text cells is a solid block of device pixels in
// the colour it has at ratio 1: no smoothing, no seams. Glyphs hinted at another pixel size can
// reach a device pixel past their cell, so the cells are widened by a logical pixel here. The
// markers are drawn at device resolution (their slanted edges step by one device pixel), so their
// boxes are left out, and so is 1.5, where one-pixel lines are two device pixels thick.
TEST_P(QtCanvasRuler, IsCrispAtHigherRatios) {
  PaintedRuler reference(rulerCase());
  TPixelCanvas pixels(rulerCase().width, 26);
  reference.host.Paint(pixels);
  auto cells = textCells(pixels);
  for (auto& cell : cells)
    cell.rect.adjust(-1, 0, 1, 0);
  TRecordingCanvas recording;
  reference.host.Paint(recording);
  for (const TCanvasCall& call : recording.Calls())
    if (call.Kind == TCanvasCallKind::Polygon) {
      QRect box;
      for (const TPoint& p : call.Points)
        box |= QRect(p.X, p.Y, 1, 1);
      cells.push_back({box, clBtnFace});
    }
  const QImage one = renderZirvRuler(reference.ruler, QSize(rulerCase().width, 26), 1, QPalette());

  for (const qreal ratio : {2.0}) {
    SCOPED_TRACE(testing::Message() << "ratio " << ratio);
    PaintedRuler scaled(rulerCase());
    const QImage image =
        renderZirvRuler(scaled.ruler, QSize(rulerCase().width, 26), ratio, QPalette());
    const QSize device(static_cast<int>(std::ceil(rulerCase().width * ratio)),
                       static_cast<int>(std::ceil(26 * ratio)));
    ASSERT_EQ(image.size(), device);
    ASSERT_EQ(image.devicePixelRatio(), ratio);
    int mismatches = 0;
    for (int y = 0; y < 26; ++y)
      for (int x = 0; x < rulerCase().width; ++x) {
        if (inCell(cells, x, y)) continue;
        const int dx0 = static_cast<int>(x * ratio), dx1 = static_cast<int>((x + 1) * ratio);
        const int dy0 = static_cast<int>(y * ratio), dy1 = static_cast<int>((y + 1) * ratio);
        for (int dy = dy0; dy < dy1; ++dy)
          for (int dx = dx0; dx < dx1; ++dx)
            if (image.pixel(dx, dy) != one.pixel(x, y) && ++mismatches <= 5)
              ADD_FAILURE() << "logical " << x << "," << y << " device " << dx << "," << dy;
      }
    EXPECT_EQ(mismatches, 0);
  }
}

// The paint writes the background only where it draws nothing, and a paint of some columns only
// those columns: both give the pixels of a paint over a surface filled with the background first.
TEST_P(QtCanvasRuler, PaintsWhatAPaintOverTheErasedSurfaceGives) {
  for (const qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
    for (const QPalette& palette : {QPalette(), distinctPalette()}) {
      SCOPED_TRACE(testing::Message() << "ratio " << ratio);
      PaintedRuler ruler(rulerCase());
      const QSize size(rulerCase().width, 26);
      QImage expected(zirvDeviceSize(size, ratio), QImage::Format_RGB32);
      expected.setDevicePixelRatio(ratio);
      expected.fill(zirv::QtCanvas::rgb(zirv::clBtnFace, palette));
      zirv::QtCanvas canvas;
      canvas.begin(expected, palette, zirv::QtCanvas::RulerColours);
      ruler.host.Paint(canvas);

      QImage image = renderZirvRuler(ruler.ruler, size, ratio, palette);
      EXPECT_EQ(image, expected);
      // Columns painted again over a picture of something else: the two stay apart from it.
      for (const auto& [left, right] : {std::pair{0, 9}, std::pair{30, 95}, std::pair{40, 64}}) {
        image.fill(Qt::red);
        paintZirvRulerColumns(ruler.ruler, canvas, image, palette, left, right);
        const auto device = [ratio](int x) { return static_cast<int>(std::floor(x * ratio)); };
        const int end = right >= rulerCase().width ? image.width() : device(right);
        int mismatches = 0;
        for (int y = 0; y < image.height(); ++y)
          for (int x = 0; x < image.width(); ++x) {
            const bool inside = x >= device(left) && x < end;
            const QRgb want = inside ? expected.pixel(x, y) : qRgb(255, 0, 0);
            if (image.pixel(x, y) != want && ++mismatches <= 3)
              ADD_FAILURE() << "columns " << left << ".." << right << ": device pixel " << x << ","
                            << y;
          }
        EXPECT_EQ(mismatches, 0);
      }
    }
  }
}

// One canvas paints the ruler again and again, as the widget's does: from the second paint of an
// unchanged scale on it shows the scale it kept. Every paint, of all columns or some, must give
// the pixels of a fresh canvas's.
TEST_P(QtCanvasRuler, AKeptScaleShownAgainPaintsWhatAFreshCanvasPaints) {
  for (const qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
    SCOPED_TRACE(testing::Message() << "ratio " << ratio);
    PaintedRuler ruler(rulerCase());
    const QSize size(rulerCase().width, 26);
    QPalette palette;
    zirv::QtCanvas canvas;
    QImage image;
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"first", [] {}},
        {"second", [] {}},
        {"third", [] {}},
        {"indents",
         [&] {
           ruler.ruler.SetIndents({36, 18, 72});
         }},
        {"a tab", [&] { ruler.ruler.GetTabList().AddObject(IntToHex(1800, 8), tsCenter); }},
        {"scroll", [&] { ruler.ruler.SetScroll(ruler.ruler.GetScroll() + 7); }},
        {"same scroll", [] {}},
        {"again", [] {}},
        {"palette", [&] { palette = distinctPalette(); }},
        {"same palette", [] {}},
        {"again", [] {}},
        {"units", [&] { ruler.ruler.SetUnit(ruler.ruler.Units() == rlInch ? rlCm : rlInch); }},
        {"same units", [] {}},
        {"again", [] {}},
    };
    for (const auto& [name, change] : steps) {
      SCOPED_TRACE(name);
      change();
      paintZirvRuler(ruler.ruler, canvas, image, ratio, palette);
      const QImage expected = renderZirvRuler(ruler.ruler, size, ratio, palette);
      ASSERT_EQ(image, expected);
      for (const auto& [left, right] : {std::pair{0, 9}, std::pair{30, 95}}) {
        QImage columns = expected.copy();
        columns.fill(Qt::red);
        paintZirvRulerColumns(ruler.ruler, canvas, columns, palette, left, right);
        const auto device = [ratio](int x) { return static_cast<int>(std::floor(x * ratio)); };
        for (int y = 0; y < columns.height(); ++y)
          for (int x = device(left); x < std::min(device(right), columns.width()); ++x)
            ASSERT_EQ(columns.pixel(x, y), expected.pixel(x, y))
                << "columns " << left << ".." << right << ": device pixel " << x << "," << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rulers, QtCanvasRuler, testing::Range<std::size_t>(0, rulerCases().size()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                           std::string name = rulerCases()[info.param].name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

}  // namespace
