// SPDX-License-Identifier: MIT
// The widget's whole frame on the offscreen platform: a synthetic mouse move during a drag sent
// through QApplication, the ruler's handling of it, and the repaint it asks for, delivered by the
// event loop (processEvents) into the window's backing store. Beside it, the same frame of a
// QSlider dragged by its handle. pixels/frame counts the device pixels each frame repaints.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QSlider>
#include <QWindow>

#include <ZirvRuler/QZirvRuler.h>
#include "Allocations.h"
#include "Baseline.h"
#include "BenchRegistry.h"

namespace zirv::bench {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 26;

void Send(QWidget& Widget, QEvent::Type Type, QPointF At, Qt::MouseButtons Buttons) {
  const Qt::MouseButton button = Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(Type, At, Widget.mapToGlobal(At), button, Buttons, Qt::NoModifier);
  QApplication::sendEvent(&Widget, &event);
}

// The device pixels the widget is asked to paint, and so copies to the window.
class TPaintedPixels : public QObject {
 public:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Paint) {
      const qreal ratio = static_cast<QWidget*>(Watched)->devicePixelRatioF();
      for (const QRect& r : static_cast<QPaintEvent*>(Event)->region())
        Pixels += static_cast<double>(r.width()) * r.height() * ratio * ratio;
    }
    return false;
  }
  double Pixels = 0;
};

// Shown at the benchmarks' size and painted once; false when the platform never exposed it.
bool Show(QWidget& Widget) {
  Widget.resize(kWidth, kHeight);
  Widget.show();
  // Until the platform exposes the window, a repaint has nowhere to go.
  QWindow* window = Widget.windowHandle();
  for (int i = 0; i < 1000 && !(window && window->isExposed()); ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    window = Widget.windowHandle();
  }
  Widget.repaint();
  return window && window->isExposed();
}

// A widget held pressed; each step moves to the other of two places, so that every frame moves
// something and repaints, and ends when the event loop has delivered the repaint it asked for.
class TDrag {
 public:
  TDrag(QWidget& Widget, QPointF Press, QPointF A, QPointF B)
      : FWidget(Widget), FA(A), FB(B), FExposed(Show(Widget)) {
    Send(Widget, QEvent::MouseButtonPress, Press, Qt::LeftButton);
    QCoreApplication::processEvents();
  }
  ~TDrag() {
    Send(FWidget, QEvent::MouseButtonRelease, FA, Qt::NoButton);
    FWidget.hide();
  }
  TDrag(const TDrag&) = delete;
  TDrag& operator=(const TDrag&) = delete;

  bool Exposed() const { return FExposed; }
  QWidget* Widget() const { return &FWidget; }
  // The posted events are what the event loop delivers after the move (the repaint request among
  // them); sendPostedEvents delivers them without polling the system for input as well, which
  // adds the same few microseconds of system calls to every widget's frame.
  void Step() {
    Send(FWidget, QEvent::MouseMove, (FSteps++ & 1) ? FB : FA, Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
  }

 private:
  QWidget& FWidget;
  QPointF FA;
  QPointF FB;
  std::size_t FSteps = 0;
  bool FExposed = false;
};

// A QSlider with a tick every 12 pixels, dragged by its handle: the Qt reference.
class TSliderDrag {
 public:
  TSliderDrag() {
    FSlider.setTickPosition(QSlider::TicksBelow);
    FSlider.setRange(0, kWidth / 12);
    FSlider.setTickInterval(1);
    FSlider.setValue(0);
  }
  TDrag& Drag() { return FDrag; }

 private:
  QSlider FSlider{Qt::Horizontal};
  TDrag FDrag{FSlider, QPointF(4, 8), QPointF(100, 8), QPointF(160, 8)};
};

// The frames of Drag, with allocations and painted pixels per frame; with a baseline, x_slider is
// the ratio to the slider's frame, the two measured in alternation (Baseline.h).
void Frames(benchmark::State& State, QWidget& Widget, TDrag& Drag, TDrag* Baseline) {
  if (!Drag.Exposed() || (Baseline && !Baseline->Exposed())) {
    State.SkipWithError("the window was never exposed");
    return;
  }
  // A first move or two, and the event loop until the windows they showed (the ruler's drag
  // readout) are exposed, as they are in a program by the time the next move comes.
  for (int i = 0; i < 2; ++i)
    Drag.Step();
  for (int i = 0; i < 100; ++i)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  TPaintedPixels painted;
  Widget.installEventFilter(&painted);
  {
    const TAllocationScope allocations;
    for (auto _ : State)
      Drag.Step();
    const auto frames = static_cast<double>(State.iterations());
    State.counters["allocs/frame"] = static_cast<double>(allocations.Count()) / frames;
    State.counters["pixels/frame"] = painted.Pixels / frames;
  }
  Widget.removeEventFilter(&painted);
  if (!Baseline) return;
  const auto [frame, slider] = InterleavedMeans([&] { Drag.Step(); }, [&] { Baseline->Step(); });
  State.counters["slider_ns"] = slider;
  State.counters["x_slider"] = frame / slider;
}

// With Readout false the ruler shows no tooltip during the drag (dragReadoutEnabled off, as for a
// host with a readout of its own); the default, with the readout, is the frame that counts.
void RulerLeftMarker(benchmark::State& State, bool Readout) {
  TSliderDrag slider;
  QZirvRuler ruler;
  ruler.setDragReadoutEnabled(Readout);
  TDrag drag(ruler, QPointF(0, 20), QPointF(100, 20), QPointF(160, 20));
  Frames(State, ruler, drag, &slider.Drag());
  if (ruler.indents() == QZirvRuler::Indents{}) State.SkipWithError("the drag moved nothing");
}

// Most moves of a real drag snap to where the one before left the marker (a step of the grid is
// 12 pixels): two places that snap to the same indent, so that nothing is repainted and the
// readout says the same. The move's whole cost, beside the slider's frame.
void RulerLeftMarkerSameValue(benchmark::State& State) {
  TSliderDrag slider;
  QZirvRuler ruler;
  TDrag drag(ruler, QPointF(0, 20), QPointF(100, 20), QPointF(101, 20));
  drag.Step();
  const QZirvRuler::Indents first = ruler.indents();
  drag.Step();
  if (first == QZirvRuler::Indents{} || ruler.indents() != first) {
    State.SkipWithError("the two places do not snap to one moved indent");
    return;
  }
  Frames(State, ruler, drag, &slider.Drag());
}

void RulerTab(benchmark::State& State, bool Readout) {
  TSliderDrag slider;
  QZirvRuler ruler;
  ruler.setDragReadoutEnabled(Readout);
  ruler.setUseRichEdit(false);
  QList<QZirvRuler::TabStop> stops;
  for (int i = 0; i < 64; ++i)
    stops.append({360 + 400 * i, QZirvRuler::LeftTab});
  ruler.setTabStops(stops);
  // The 32nd tab at 13,160 twips: stem column (13,160 + 4) div 15 = 877.
  TDrag drag(ruler, QPointF(877, 12), QPointF(917, 12), QPointF(977, 12));
  Frames(State, ruler, drag, &slider.Drag());
  if (ruler.tabStops() == stops) State.SkipWithError("the drag moved nothing");
}

// The left marker moved by the host (setIndents) instead of the mouse: the same repaint, without
// the drag's readout (a tooltip laid out again at every move), so the ruler's own frame.
void RulerHostIndents(benchmark::State& State) {
  TSliderDrag slider;
  QZirvRuler ruler;
  if (!Show(ruler) || !slider.Drag().Exposed()) {
    State.SkipWithError("the window was never exposed");
    return;
  }
  std::size_t n = 0;
  const auto step = [&] {
    ruler.setIndents((n++ & 1) ? QZirvRuler::Indents{0, 0, 72} : QZirvRuler::Indents{0, 0, 117});
    QCoreApplication::sendPostedEvents();
  };
  TPaintedPixels painted;
  ruler.installEventFilter(&painted);
  {
    const TAllocationScope allocations;
    for (auto _ : State)
      step();
    const auto frames = static_cast<double>(State.iterations());
    State.counters["allocs/frame"] = static_cast<double>(allocations.Count()) / frames;
    State.counters["pixels/frame"] = painted.Pixels / frames;
  }
  ruler.removeEventFilter(&painted);
  const auto [frame, sliderFrame] = InterleavedMeans(step, [&] { slider.Drag().Step(); });
  State.counters["slider_ns"] = sliderFrame;
  State.counters["x_slider"] = frame / sliderFrame;
}

// One repaint after the host moved the ruler's zero (leftOffset toggled between 0 and T twips,
// so that the scale moves by a column and the canvas can keep nothing of it), Width pixels wide at
// T twips per pixel, through repaint() into the window's backing store, at the device pixel ratio
// the process runs at (QT_SCALE_FACTOR: a ratio counter says which). x_copy: over repaint() with
// nothing changed, where the widget only copies its back buffer to the window, in alternation.
void RulerLeftOffset(benchmark::State& State) {
  const int width = static_cast<int>(State.range(0));
  const int twips = static_cast<int>(State.range(1));
  QZirvRuler ruler;
  ruler.setUseRichEdit(false);
  ruler.setTwipsPerPixel(twips);
  ruler.setRulerWidth(1000000000);
  ruler.resize(width, kHeight);
  ruler.show();
  QWindow* window = ruler.windowHandle();
  for (int i = 0; i < 1000 && !(window && window->isExposed()); ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    window = ruler.windowHandle();
  }
  if (!window || !window->isExposed()) {
    State.SkipWithError("the window was never exposed");
    return;
  }
  const auto moved = [&] {
    ruler.setLeftOffset(ruler.leftOffset() == 0 ? twips : 0);
    ruler.repaint();
  };
  const auto copied = [&] { ruler.repaint(); };
  moved();
  for (auto _ : State)
    moved();
  double frame = 0;
  double copy = 0;
  for (int round = 0; round < 2; ++round) {
    const double a = MeanNanoseconds(moved, 0.05);
    const double b = MeanNanoseconds(copied, 0.05);
    if (round == 0 || a < frame) frame = a;
    if (round == 0 || b < copy) copy = b;
  }
  State.counters["ratio"] = ruler.devicePixelRatioF();
  State.counters["ms"] = frame / 1e6;
  State.counters["x_copy"] = frame / copy;
}

void SliderHandle(benchmark::State& State) {
  TSliderDrag slider;
  QWidget* widget = slider.Drag().Widget();
  Frames(State, *widget, slider.Drag(), nullptr);
}

const TBenchRegistration kWidget([] {
  benchmark::RegisterBenchmark("Frame/QZirvRuler/left-marker-drag", RulerLeftMarker, true);
  benchmark::RegisterBenchmark("Frame/QZirvRuler/tab-drag/tabs:64", RulerTab, true);
  benchmark::RegisterBenchmark("Frame/QZirvRuler/left-marker-drag/readout:off", RulerLeftMarker,
                               false);
  benchmark::RegisterBenchmark("Frame/QZirvRuler/tab-drag/tabs:64/readout:off", RulerTab, false);
  benchmark::RegisterBenchmark("Frame/QZirvRuler/left-marker-drag/same-value",
                               RulerLeftMarkerSameValue);
  benchmark::RegisterBenchmark("Frame/QZirvRuler/host-indents", RulerHostIndents);
  benchmark::RegisterBenchmark("Frame/QSlider-ticks/handle-drag", SliderHandle);
  auto* moved = benchmark::RegisterBenchmark("Frame/QZirvRuler/left-offset", RulerLeftOffset);
  moved->ArgNames({"width", "twips"})->Unit(benchmark::kMillisecond);
  for (const int width : {1920, 8192, 32767})
    for (const int twips : {15, 144, 1440, 6391})
      moved->Args({width, twips});
});

}  // namespace
}  // namespace zirv::bench
