// SPDX-License-Identifier: MIT
// A user's program: a QTextEdit with the ruler above it, joined by QZirvTextEditBinding. It sets
// indents and styled tab stops on the ruler and on a paragraph, reads them back, grabs the window
// and exits non-zero on any difference. Built outside the tree by run.sh, against an installed
// package, as a subproject and through pkg-config.
#include <QApplication>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextOption>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

#include <ZirvRuler/QZirvRuler.h>
#include <ZirvRuler/QZirvTextEditBinding.h>

namespace {

int failures = 0;

QString text(const QZirvRuler::Indents& i) {
  return QStringLiteral("{%1, %2, %3}").arg(i.leftIndent).arg(i.rightIndent).arg(i.firstIndent);
}

QString text(const QList<QZirvRuler::TabStop>& stops) {
  QStringList parts;
  for (const QZirvRuler::TabStop& stop : stops)
    parts << QStringLiteral("%1:%2").arg(stop.position).arg(static_cast<int>(stop.style));
  return "{" + parts.join(", ") + "}";
}

QString text(qreal value) {
  return QString::number(value);
}

template <typename T>
void expect(const char* what, const T& actual, const T& expected) {
  if (actual == expected) return;
  ++failures;
  std::fprintf(stderr, "zirv-consumer: %s: got %s, expected %s\n", what, qPrintable(text(actual)),
               qPrintable(text(expected)));
}

void expectTrue(const char* what, bool condition) {
  if (condition) return;
  ++failures;
  std::fprintf(stderr, "zirv-consumer: %s\n", what);
}

bool hasColour(const QImage& image, QRgb colour) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xffffff) == (colour & 0xffffff)) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);

  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* ruler = new QZirvRuler(&window);
  auto* edit = new QTextEdit(&window);
  layout->addWidget(ruler);
  layout->addWidget(edit);
  edit->setPlainText(QStringLiteral("Item\tPrice\nApples\t12.50"));
  QZirvTextEditBinding binding(ruler, edit);

  // Set through the ruler, as the README shows: the styles are kept only with tab styles on. The
  // properties' NOTIFY signals hear the setters; the edit signal tabsChanged does not.
  QList<QZirvRuler::TabStop> notified;
  int edits = 0;
  QObject::connect(ruler, &QZirvRuler::tabStopsValueChanged,
                   [&](const QList<QZirvRuler::TabStop>& stops) { notified = stops; });
  QObject::connect(ruler, &QZirvRuler::tabsChanged,
                   [&](const QList<QZirvRuler::TabStop>&) { ++edits; });
  ruler->setEnableTabStyles(true);
  ruler->setIndents({18, 36, 36});
  ruler->setTabStops({{72, QZirvRuler::LeftTab}, {144, QZirvRuler::DecimalTab}});
  expect("notified tab stops", notified,
         QList<QZirvRuler::TabStop>{{72, QZirvRuler::LeftTab}, {144, QZirvRuler::DecimalTab}});
  expect("edits heard", qreal(edits), qreal(0));
  expect("ruler indents", ruler->indents(), QZirvRuler::Indents{18, 36, 36});
  expect("ruler tab stops", ruler->tabStops(),
         QList<QZirvRuler::TabStop>{{72, QZirvRuler::LeftTab}, {144, QZirvRuler::DecimalTab}});

  // Set on the paragraph: the binding shows it on the ruler, in points (96 pixels per inch):
  // body at 24 px, first line 24 px further right, right margin 48 px, tabs from the first line.
  expect("binding dpi", binding.dpi(), qreal(96));
  QTextBlockFormat format;
  format.setLeftMargin(24);
  format.setTextIndent(24);
  format.setRightMargin(48);
  format.setTabPositions({QTextOption::Tab(48, QTextOption::LeftTab),
                          QTextOption::Tab(144, QTextOption::DelimiterTab, QChar('.'))});
  QTextCursor cursor(edit->document());
  cursor.setBlockFormat(format);
  edit->setTextCursor(cursor);
  binding.refresh();
  const QZirvRuler::Indents paragraphIndents{-18, 36, 36};
  const QList<QZirvRuler::TabStop> paragraphStops{{72, QZirvRuler::LeftTab},
                                                  {144, QZirvRuler::DecimalTab}};
  expect("paragraph indents on the ruler", ruler->indents(), paragraphIndents);
  expect("paragraph tab stops on the ruler", ruler->tabStops(), paragraphStops);

  window.resize(640, 240);
  window.show();
  QApplication::processEvents();
  expect("ruler height", ruler->height(), 26);
  expect("indents after showing", ruler->indents(), paragraphIndents);
  expect("tab stops after showing", ruler->tabStops(), paragraphStops);

  const QPixmap shot = window.grab();
  expectTrue("the window grabs", !shot.isNull() && shot.width() >= 640);
  const QImage strip = ruler->grab().toImage();
  expectTrue("the ruler paints its white strip", hasColour(strip, qRgb(255, 255, 255)));
  expectTrue("the ruler paints black ticks and markers", hasColour(strip, qRgb(0, 0, 0)));
  if (argc > 1 && !shot.save(QString::fromLocal8Bit(argv[1]))) {
    ++failures;
    std::fprintf(stderr, "zirv-consumer: cannot write %s\n", argv[1]);
  }

  if (failures > 0) return 1;
  std::printf("zirv-consumer: the ruler and the binding read back what was set\n");
  return 0;
}
