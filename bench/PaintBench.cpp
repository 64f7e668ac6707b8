// SPDX-License-Identifier: MIT
// One full paint of the ruler into a QImage, as the widget paints its back buffer (background
// erase included, the scale kept by the canvas from the paint before), beside two baselines of the
// same size measured in the same run: the floor, QImage::fill of the same image, and a stock
// QSlider with tick marks every 12 pixels painting itself with render(). Then the paint against
// RulerWidth and Scroll growing by factors of ten up to the 32-bit range, which must cost the same
// throughout.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QSlider>
#include <algorithm>
#include <chrono>
#include <string>

#include <ZirvRuler/Headless.h>
#include <ZirvRuler/QZirvRulerCore.h>
#include <ZirvRuler/QZirvRulerRender.h>
#include <ZirvRuler/QtCanvas.h>
#include <ZirvRuler/ZirvRul01.h>
#include "Allocations.h"
#include "Baseline.h"
#include "BenchRegistry.h"
#include "RecordingCanvas.h"

namespace zirv::bench {
namespace {

constexpr int kHeight = 26;

// A ruler of Width pixels on a headless host, painted as the widget paints it.
class TPaintedRuler {
 public:
  explicit TPaintedRuler(int Width, qreal Ratio = 1) : FHost(FRuler), FRatio(Ratio) {
    FHost.SetClientWidth(Width);
  }

  TZirvRuler& Ruler() { return FRuler; }

  // Tab stops of all four styles spread over the first 90 percent of the width, with the
  // indents a paragraph commonly has, styles shown.
  void AddTabs(int Count) {
    FRuler.SetEnableTabStyles(true);
    FRuler.SetIndents(TIndents{18, 36, 36});
    TStringList tabs;
    const Integer span = FRuler.ClientWidth() * FRuler.TwipsPerPixel() * 9 / 10;
    for (int i = 0; i < Count; ++i)
      tabs.AddObject(IntToHex(360 + span * i / Count, 8), static_cast<TObjectSlot>(i % 4));
    FRuler.SetTabList(tabs);
  }

  void Paint() {
    paintZirvRuler(FRuler, FCanvas, FImage, FRatio, FPalette);
    benchmark::DoNotOptimize(FImage.constBits());
  }

  // The same paint with the ruler scrolled one pixel the other way first, so that the canvas
  // never shows a kept scale and the tabs' rectangles are worked out again.
  void PaintAfresh() {
    FScrolled = !FScrolled;
    FRuler.SetScroll(FScrolled ? 1 : 0);
    Paint();
  }

  // The floor on the very image the paint draws into.
  void Fill() {
    FImage.fill(FFace);
    benchmark::DoNotOptimize(FImage.constBits());
  }

 private:
  TZirvRuler FRuler{nullptr};
  THeadlessHost FHost;
  qreal FRatio = 1;
  bool FScrolled = false;
  zirv::QtCanvas FCanvas;
  QImage FImage;
  QPalette FPalette = QApplication::palette();
  QRgb FFace = FPalette.color(QPalette::Button).rgb();
};

// The floor: filling an image of the ruler's size, as the paint's own background erase does.
class TFiller {
 public:
  explicit TFiller(int Width) : FImage(Width, kHeight, QImage::Format_RGB32) {}
  void Fill() {
    FImage.fill(FFace);
    benchmark::DoNotOptimize(FImage.constBits());
  }

 private:
  QImage FImage;
  QRgb FFace = QApplication::palette().color(QPalette::Button).rgb();
};

// A horizontal slider of the ruler's size with a tick mark every 12 pixels, painting itself
// into an image through the widget machinery, as a Qt developer's reference.
class TSliderPainter {
 public:
  explicit TSliderPainter(int Width) : FImage(Width, kHeight, QImage::Format_ARGB32_Premultiplied) {
    FSlider.setOrientation(Qt::Horizontal);
    FSlider.setTickPosition(QSlider::TicksBelow);
    FSlider.setRange(0, Width / 12);
    FSlider.setTickInterval(1);
    FSlider.setValue(Width / 24);
    FSlider.resize(Width, kHeight);
  }
  void Paint() {
    FSlider.render(&FImage);
    benchmark::DoNotOptimize(FImage.constBits());
  }

 private:
  QSlider FSlider;
  QImage FImage;
};

// The benchmark's own loop over Paint, counting what it allocates: per paint.
template <typename TPaint>
double AllocationsPerPaint(benchmark::State& State, TPaint Paint) {
  std::uint64_t allocations = 0;
  for (auto _ : State) {
    const TAllocationScope scope;
    Paint();
    allocations += scope.Count();
  }
  return static_cast<double>(allocations) / static_cast<double>(State.iterations());
}

void Fill(benchmark::State& State) {
  TFiller filler(static_cast<int>(State.range(0)));
  for (auto _ : State)
    filler.Fill();
}

void Slider(benchmark::State& State) {
  TSliderPainter slider(static_cast<int>(State.range(0)));
  slider.Paint();
  for (auto _ : State)
    slider.Paint();
}

// The full paint. The ratios come from best means measured in alternation with each baseline
// (Baseline.h), so that a busy machine does not tilt them: x_fill to the floor (target: at most
// 2 with 64 tabs), x_slider to the slider.
void Paint(benchmark::State& State) {
  const int width = static_cast<int>(State.range(0));
  TPaintedRuler r(width);
  r.AddTabs(static_cast<int>(State.range(1)));
  // The first paint renders the digits once, the second keeps the scale for the paints after it.
  r.Paint();
  r.Paint();
  const double allocations = AllocationsPerPaint(State, [&] { r.Paint(); });
  TSliderPainter slider(width);
  const auto [paint, fill] = InterleavedMeans([&] { r.Paint(); }, [&] { r.Fill(); });
  const auto [paint2, sliderPaint] = InterleavedMeans([&] { r.Paint(); }, [&] { slider.Paint(); });
  State.counters["fill_ns"] = fill;
  State.counters["x_fill"] = paint / fill;
  State.counters["slider_ns"] = sliderPaint;
  State.counters["x_slider"] = paint2 / sliderPaint;
  State.counters["allocs/paint"] = allocations;
}

// The full paint when the scale changed since the last one, as while the host scrolls: the ruler
// is scrolled one pixel to and fro between paints, so that the canvas never shows a kept scale
// and the tabs' rectangles are worked out each time (the markers' sprites stay, they do not move
// with the scale). x_fill as above.
void PaintCold(benchmark::State& State) {
  TPaintedRuler r(static_cast<int>(State.range(0)));
  r.AddTabs(static_cast<int>(State.range(1)));
  r.PaintAfresh();
  r.PaintAfresh();
  const double allocations = AllocationsPerPaint(State, [&] { r.PaintAfresh(); });
  const auto [cold, fill] = InterleavedMeans([&] { r.PaintAfresh(); }, [&] { r.Fill(); });
  State.counters["x_fill"] = cold / fill;
  State.counters["allocs/paint"] = allocations;
}

// Hostile geometry: at 100,000 twips per pixel every column gets a number (1,920 of them, at
// ratio 3); ns/number is the paint's time per number drawn, with the scale drawn afresh on every
// paint (scrolled by a pixel to and fro, so that the canvas never shows a kept scale). And a
// control 100,000 pixels wide at ratio 1 (its image held at 65,536 columns), against the fill of
// the same image.
void PaintEveryColumnNumbered(benchmark::State& State) {
  TPaintedRuler r(1920, 3);
  r.Ruler().SetTwPPix(100000);
  TRecordingCanvas calls;
  THeadlessHost(r.Ruler()).Paint(calls);
  const auto numbers = static_cast<double>(
      std::count_if(calls.Calls().begin(), calls.Calls().end(),
                    [](const TCanvasCall& c) { return c.Kind == TCanvasCallKind::TextOut; }));
  r.PaintAfresh();
  const double allocations = AllocationsPerPaint(State, [&] { r.PaintAfresh(); });
  const auto [paint, fill] = InterleavedMeans([&] { r.PaintAfresh(); }, [&] { r.Fill(); });
  State.counters["numbers"] = numbers;
  State.counters["ns/number"] = paint / numbers;
  State.counters["x_fill"] = paint / fill;
  State.counters["allocs/paint"] = allocations;
}

void PaintVeryWide(benchmark::State& State) {
  TPaintedRuler r(static_cast<int>(State.range(0)));
  r.AddTabs(64);
  r.Paint();
  r.Paint();
  for (auto _ : State)
    r.Paint();
  const auto [paint, fill] = InterleavedMeans([&] { r.Paint(); }, [&] { r.Fill(); });
  State.counters["x_fill"] = paint / fill;
}

// The best mean of Call over rounds of at least 10 ms and at least one call each, up to Rounds
// or two seconds: a paint of hundreds of milliseconds is measured a few times, not fifty.
template <typename TCall>
double BestMeanNanoseconds(TCall Call, int Rounds = 5) {
  using Clock = std::chrono::steady_clock;
  Call();
  double best = 0;
  const auto begin = Clock::now();
  for (int round = 0; round < Rounds; ++round) {
    long calls = 0;
    const auto start = Clock::now();
    auto now = start;
    do {
      Call();
      ++calls;
      now = Clock::now();
    } while (std::chrono::duration<double>(now - start).count() < 0.01);
    const double mean = std::chrono::duration<double, std::nano>(now - start).count() / calls;
    if (round == 0 || mean < best) best = mean;
    if (std::chrono::duration<double>(now - begin).count() > 2) break;
  }
  return best;
}

// One full paint after the ruler's LeftOffset changed (toggled between 0 and T twips, so that the
// scale moves by a column and nothing of it can be kept), at Ratio, Width pixels wide, T twips per
// pixel (twips mode, 64 tabs): what the widget paints into its back buffer when a host moves the
// ruler's zero. ms: the paint; x_ratio2: over the same paint at ratio 2 on another canvas and
// image, measured in alternation; x_fill: over QImage::fill of the paint's own image.
void PaintAtRatio(benchmark::State& State, double Ratio) {
  const int width = static_cast<int>(State.range(0));
  const auto T = static_cast<Integer>(State.range(1));
  const auto setUp = [&](TPaintedRuler& r) {
    r.Ruler().SetUseRichEdit(false);
    r.Ruler().SetTwPPix(T);
    r.Ruler().SetRulerWidth(1000000000);
    r.AddTabs(64);
  };
  TPaintedRuler r(width, Ratio);
  TPaintedRuler whole(width, 2);
  setUp(r);
  setUp(whole);
  const auto moved = [T](TPaintedRuler& p) {
    p.Ruler().SetLeftOffset(p.Ruler().GetLeftOffset() == 0 ? T : 0);
    p.Paint();
  };
  moved(r);  // the first paints render the digits and size the canvas's stores
  moved(r);
  const double allocations = AllocationsPerPaint(State, [&] { moved(r); });
  double paint = 0;
  double baseline = 0;
  for (int round = 0; round < 2; ++round) {
    const double a = BestMeanNanoseconds([&] { moved(r); }, 3);
    const double b = BestMeanNanoseconds([&] { moved(whole); }, 3);
    if (round == 0 || a < paint) paint = a;
    if (round == 0 || b < baseline) baseline = b;
  }
  const double fill = BestMeanNanoseconds([&] { r.Fill(); });
  State.counters["ms"] = paint / 1e6;
  State.counters["x_ratio2"] = paint / baseline;
  State.counters["x_fill"] = paint / fill;
  State.counters["allocs/paint"] = allocations;
}

// Twips mode, 1920 pixels wide, 64 tabs. x_smallest is the ratio to the smallest case of the
// series (target: within 1.1), measured on the same ruler, canvas and image with the value
// switched back and forth between rounds, so that nothing but the value differs.
enum class TGrow { RulerWidth, Scroll };

void PaintGrowing(benchmark::State& State, TGrow Grow) {
  constexpr int kWidth = 1920;
  TPaintedRuler r(kWidth);
  r.Ruler().SetUseRichEdit(false);
  r.AddTabs(64);
  if (Grow == TGrow::Scroll) r.Ruler().SetRulerWidth(2000000000);
  const auto set = [&](std::int64_t Value) {
    if (Grow == TGrow::RulerWidth)
      r.Ruler().SetRulerWidth(static_cast<Integer>(Value));
    else
      r.Ruler().SetScroll(static_cast<Integer>(Value));
    r.Paint();
  };
  const std::int64_t value = State.range(0);
  const std::int64_t smallest = Grow == TGrow::RulerWidth ? kWidth * 15 : 0;
  set(value);
  for (auto _ : State)
    r.Paint();

  const auto measure = [&](std::int64_t Value) {
    set(Value);
    return MeanNanoseconds([&] { r.Paint(); }, 0.02);
  };
  double paint = 0;
  double baseline = 0;
  for (int round = 0; round < 6; ++round) {
    double v = 0;
    double b = 0;
    if (round % 2 == 0) {
      v = measure(value);
      b = measure(smallest);
    } else {
      b = measure(smallest);
      v = measure(value);
    }
    if (round == 0 || v < paint) paint = v;
    if (round == 0 || b < baseline) baseline = b;
  }
  State.counters["x_smallest"] = paint / baseline;
}

const TBenchRegistration kPaint([] {
  for (const int width : {1920, 3840}) {
    benchmark::RegisterBenchmark("Paint/QImage::fill", Fill)->ArgName("width")->Arg(width);
    benchmark::RegisterBenchmark("Paint/QSlider-ticks", Slider)->ArgName("width")->Arg(width);
  }
  // The growth series: the width from 480 to 7,680 with 64 tabs, and the tabs from 0 to 4,096
  // at 1,920.
  auto* paint = benchmark::RegisterBenchmark("Paint/ruler", Paint)->ArgNames({"width", "tabs"});
  for (const int width : {480, 960, 1920, 3840, 7680})
    paint->Args({width, 64});
  for (const int tabs : {0, 8, 512, 4096})
    paint->Args({1920, tabs});
  paint->Args({3840, 0});
  auto* cold =
      benchmark::RegisterBenchmark("Paint/ruler-cold", PaintCold)->ArgNames({"width", "tabs"});
  for (const auto& [width, tabs] :
       {std::pair{1920, 64}, std::pair{3840, 64}, std::pair{1920, 4096}})
    cold->Args({width, tabs});
  benchmark::RegisterBenchmark("Paint/hostile/every-column-numbered/width:1920/ratio:3",
                               PaintEveryColumnNumbered);
  benchmark::RegisterBenchmark("Paint/hostile/very-wide", PaintVeryWide)
      ->ArgName("width")
      ->Arg(100000);
  // From the control's width (28,800 twips) by factors of ten, then 2,000,000,000, the last that
  // keeps the ruler end (offset + width - scroll) inside the 32-bit range.
  auto* widths =
      benchmark::RegisterBenchmark("Paint/twips/RulerWidth", PaintGrowing, TGrow::RulerWidth);
  widths->ArgName("rulerwidth");
  for (const std::int64_t v : {28800LL, 288000LL, 2880000LL, 28800000LL, 288000000LL, 2000000000LL})
    widths->Arg(v);
  // RulerWidth 2,000,000,000: the strip covers the control at every scroll.
  auto* scrolls = benchmark::RegisterBenchmark("Paint/twips/Scroll", PaintGrowing, TGrow::Scroll);
  scrolls->ArgName("scroll");
  for (const std::int64_t v :
       {0LL, 1000LL, 10000LL, 100000LL, 1000000LL, 10000000LL, 100000000LL, 1000000000LL})
    scrolls->Arg(v);
  // Every ratio of a screen's usual steps and every scale from the finest (15 twips per pixel)
  // to the coarsest whose numbers still fit (6,391), over widths from a screen to the largest a
  // QImage row reaches here.
  for (const double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
    auto* at = benchmark::RegisterBenchmark(
        ("Paint/ratio:" + std::to_string(ratio).substr(0, 4) + "/moved").c_str(), PaintAtRatio,
        ratio);
    at->ArgNames({"width", "twips"})->Unit(benchmark::kMillisecond);
    for (const int width : {1920, 5120, 8192, 32767})
      for (const int twips : {15, 144, 1440, 6391})
        at->Args({width, twips});
  }
});

}  // namespace
}  // namespace zirv::bench
