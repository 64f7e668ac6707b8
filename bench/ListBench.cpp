// SPDX-License-Identifier: MIT
// Big tab lists from end to end: the core taking over a list in any order, the Qt binding writing
// a paragraph of 80,000 stops after a tab was dragged off the ruler, and the demo opening a file
// of 10,000 paragraph records into its editor. Each beside a baseline of the same run: a copy of
// the list, Qt handing out the paragraph's stops once, the same file read into a bare document.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPalette>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include <ZirvRuler/Headless.h>
#include <ZirvRuler/QZirvRuler.h>
#include <ZirvRuler/QZirvRulerCore.h>
#include <ZirvRuler/QZirvRulerRender.h>
#include <ZirvRuler/QtCanvas.h>
#include <ZirvRuler/ZirvRul01.h>
#include "Allocations.h"
#include "Baseline.h"
#include "BenchRegistry.h"
#include "DocumentFile.h"
#include "EditorWindow.h"
#include "RulerGestures.h"

namespace zirv::bench {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point Start, Clock::time_point Stop) {
  return std::chrono::duration<double>(Stop - Start).count();
}

// ---- The core taking over a list ----------------------------------------------------------------

enum class TOrder { Random, Descending };

TStringList Entries(int Count, TOrder Order) {
  std::vector<Integer> positions(static_cast<std::size_t>(Count));
  std::iota(positions.begin(), positions.end(), 0);
  for (Integer& p : positions)
    p = p * 20 - Count;  // negative ones too
  if (Order == TOrder::Random)
    std::shuffle(positions.begin(), positions.end(), std::mt19937(15));
  else
    std::reverse(positions.begin(), positions.end());
  TStringList list;
  for (const Integer p : positions)
    list.AddObject(IntToHex(p, 8), static_cast<TObjectSlot>(p & 3));
  return list;
}

// One assignment to a ruler whose list is not yet in sorted mode (a new one: the entries are
// copied and then sorted) or already is (each entry taken in order). x_copy: over a plain copy of
// the same list.
void SetTabList(benchmark::State& State, TOrder Order, bool AlreadySorted) {
  const TStringList source = Entries(static_cast<int>(State.range(0)), Order);
  double assign = 0;
  double copy = 0;
  for (auto _ : State) {
    auto ruler = std::make_unique<TZirvRuler>(nullptr);
    if (AlreadySorted) ruler->GetTabList().SetSorted(true);
    auto start = Clock::now();
    ruler->SetTabList(source);
    auto stop = Clock::now();
    State.SetIterationTime(Seconds(start, stop));
    assign += Seconds(start, stop);
    if (ruler->GetTabCount() != source.Count()) State.SkipWithError("entries were lost");

    start = Clock::now();
    TStringList plain(source);
    stop = Clock::now();
    benchmark::DoNotOptimize(plain.Count());
    copy += Seconds(start, stop);
  }
  State.counters["x_copy"] = assign / copy;
}

// ---- Painting a long list of which only a part is in view ---------------------------------------

// A 1920-pixel ruler with Count tabs of the four styles spread over Screens widths of it, so that
// a paint sees one Screens-th of them. x_fill: over QImage::fill of the same image, in
// alternation on the same image.
void PaintPart(benchmark::State& State) {
  constexpr int kWidth = 1920;
  const auto count = static_cast<int>(State.range(0));
  const auto screens = static_cast<int>(State.range(1));
  TZirvRuler ruler(nullptr);
  THeadlessHost host(ruler);
  host.SetClientWidth(kWidth);
  ruler.SetUseRichEdit(false);
  ruler.SetEnableTabStyles(true);
  TStringList tabs;
  const std::int64_t span = std::int64_t{kWidth} * ruler.TwipsPerPixel() * screens;
  for (int i = 0; i < count; ++i)
    tabs.AddObject(IntToHex(static_cast<Integer>(360 + span * i / count), 8),
                   static_cast<TObjectSlot>(i % 4));
  ruler.SetTabList(tabs);
  zirv::QtCanvas canvas;
  QImage image;
  const QPalette palette = QApplication::palette();
  const auto paint = [&] {
    paintZirvRuler(ruler, canvas, image, 1.0, palette);
    benchmark::DoNotOptimize(image.constBits());
  };
  paint();
  paint();  // the second keeps the scale for the paints after it
  const QRgb face = palette.color(QPalette::Button).rgb();
  const TAllocationScope allocations;
  for (auto _ : State)
    paint();
  State.counters["allocs/paint"] =
      static_cast<double>(allocations.Count()) / static_cast<double>(State.iterations());
  const auto [paintNs, fillNs] = InterleavedMeans(paint, [&] {
    image.fill(face);
    benchmark::DoNotOptimize(image.constBits());
  });
  State.counters["x_fill"] = paintNs / fillNs;
}

// ---- The binding: a drag off the ruler with 80,000 stops
// ------------------------------------------

QList<QTextOption::Tab> ManyTabs(int Count) {
  QList<QTextOption::Tab> tabs;
  for (int i = 0; i < Count; ++i)
    tabs.append(QTextOption::Tab(16 + i * 1.5, QTextOption::LeftTab));  // 1.125 points apart
  return tabs;
}

bool Exposed(QWidget& Widget) {
  Widget.show();
  return QTest::qWaitForWindowExposed(&Widget);
}

// The first tab stop pressed, dragged off the ruler and released there, through the window
// system as the user does it; the editor writes the paragraph's 79,999 others back. x_read: over
// Qt handing out the paragraph's 80,000 stops once (QTextBlockFormat::tabPositions), the least
// that anything reading the paragraph does.
void DragOff(benchmark::State& State) {
  const int count = static_cast<int>(State.range(0));
  EditorWindow window;
  if (!Exposed(window)) {
    State.SkipWithError("the window was never exposed");
    return;
  }
  QTextDocument& document = *window.editor()->document();
  document.setPlainText(QStringLiteral("\tOne paragraph with many tab stops."));
  QTextBlockFormat format;
  format.setTabPositions(ManyTabs(count));
  const auto restore = [&] {
    QTextCursor(document.begin()).setBlockFormat(format);
    window.editor()->setTextCursor(QTextCursor(document.begin()));
    QApplication::processEvents();
  };

  QZirvRuler& ruler = *window.ruler();
  double drag = 0;
  double qt = 0;
  for (auto _ : State) {
    restore();
    const QPoint from = RulerGestures::tabPoint(ruler, 0);
    auto start = Clock::now();
    RulerGestures::drag(ruler, from, QPoint(from.x(), -20));
    auto stop = Clock::now();
    State.SetIterationTime(Seconds(start, stop));
    drag += Seconds(start, stop);
    if (document.begin().blockFormat().tabPositions().size() != count - 1)
      State.SkipWithError("the paragraph did not lose its stop");

    start = Clock::now();
    benchmark::DoNotOptimize(format.tabPositions().size());
    stop = Clock::now();
    qt += Seconds(start, stop);
  }
  State.counters["read_ms"] = qt * 1e3 / static_cast<double>(State.iterations());
  State.counters["x_read"] = drag / qt;
}

// ---- The demo: opening a file of 10,000 paragraph records
// ------------------------------------------

// Every paragraph with a tab stop and a margin of its own, so that each needs its own record.
std::unique_ptr<QTextDocument> Paragraphs(int Count) {
  auto document = std::make_unique<QTextDocument>();
  QTextCursor cursor(document.get());
  for (int i = 0; i < Count; ++i) {
    if (i > 0) cursor.insertBlock();
    QTextBlockFormat format;
    format.setLeftMargin(i % 50 + 0.5);
    format.setTabPositions({QTextOption::Tab(100 + i * 0.25, QTextOption::LeftTab)});
    cursor.setBlockFormat(format);
    cursor.insertText(QStringLiteral("Paragraph %1\twith a tab").arg(i));
  }
  return document;
}

QString WriteFile(const QTemporaryDir& Folder, int Count) {
  const QString path = Folder.filePath(QStringLiteral("records.html"));
  if (DocumentFile::write(*Paragraphs(Count), path, DocumentFile::Format::Html)) return {};
  return path;
}

// The demo's save of the same document (x_html: over Qt's HTML writer alone, into memory).
void SaveFile(benchmark::State& State) {
  const QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("saved.html"));
  const std::unique_ptr<QTextDocument> document = Paragraphs(static_cast<int>(State.range(0)));
  double save = 0;
  double html = 0;
  for (auto _ : State) {
    auto start = Clock::now();
    const bool saved = !DocumentFile::write(*document, path, DocumentFile::Format::Html);
    auto stop = Clock::now();
    State.SetIterationTime(Seconds(start, stop));
    save += Seconds(start, stop);
    if (!saved) State.SkipWithError("the file was not saved");

    start = Clock::now();
    benchmark::DoNotOptimize(document->toHtml().size());
    stop = Clock::now();
    html += Seconds(start, stop);
  }
  State.counters["x_html"] = save / html;
}

// The editor's own open, into the document it shows (x_bare: over the same file read into a
// bare document).
void OpenFile(benchmark::State& State) {
  const QTemporaryDir folder;
  const QString path = WriteFile(folder, static_cast<int>(State.range(0)));
  EditorWindow window;
  if (path.isEmpty() || !Exposed(window)) {
    State.SkipWithError("no file or no window");
    return;
  }
  double open = 0;
  double bare = 0;
  for (auto _ : State) {
    auto start = Clock::now();
    const bool opened = !window.openFile(path);
    QApplication::processEvents();  // the editor lays out and repaints what it opened
    auto stop = Clock::now();
    State.SetIterationTime(Seconds(start, stop));
    open += Seconds(start, stop);
    if (!opened) State.SkipWithError("the file did not open");

    QTextDocument document;
    start = Clock::now();
    const bool read = !DocumentFile::read(path, document);
    stop = Clock::now();
    bare += Seconds(start, stop);
    if (!read) State.SkipWithError("the file did not read");
  }
  State.counters["x_bare"] = open / bare;
}

const TBenchRegistration kLists([] {
  for (const bool sorted : {false, true})
    for (const TOrder order : {TOrder::Random, TOrder::Descending}) {
      const std::string name = std::string("List/SetTabList/") +
                               (order == TOrder::Random ? "random" : "descending") +
                               (sorted ? "/into-sorted" : "/into-new");
      benchmark::RegisterBenchmark(name.c_str(), SetTabList, order, sorted)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->ArgName("entries")
          ->Arg(10000)
          ->Arg(100000)
          ->Iterations(10);
    }
  benchmark::RegisterBenchmark("List/Paint/part-in-view", PaintPart)
      ->ArgNames({"tabs", "screens"})
      ->Args({64, 1})
      ->Args({4096, 64})
      ->Args({100000, 1000})
      ->Args({100000, 50000});
  benchmark::RegisterBenchmark("List/Binding/drag-off", DragOff)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->ArgName("stops")
      ->Arg(80000)
      ->Iterations(5);
  benchmark::RegisterBenchmark("List/Demo/save", SaveFile)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->ArgName("records")
      ->Arg(10000)
      ->Iterations(3);
  benchmark::RegisterBenchmark("List/Demo/open", OpenFile)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->ArgName("records")
      ->Arg(10000)
      ->Iterations(3);
});

}  // namespace
}  // namespace zirv::bench
