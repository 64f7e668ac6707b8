// The widget's whole frame on the offscreen platform: a synthetic mouse move during a drag sent
// through QApplication, the ruler's handling of it, and the repaint it asks for, processed to the
// end (QWidget::repaint paints synchronously into the window's backing store). Beside it, the same
// frame of a QSlider dragged by its handle.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSlider>
#include <QWindow>

#include <ZirvRuler/QZirvRuler.h>
#include "Allocations.h"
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

// Each move goes to the other of two places, so that every frame moves something and repaints.
void Frame(benchmark::State& State, QWidget& Widget, QPointF Press, QPointF A, QPointF B) {
  Widget.resize(kWidth, kHeight);
  Widget.show();
  // Until the platform exposes the window, repaint() has nowhere to paint and returns at once.
  QWindow* window = Widget.windowHandle();
  for (int i = 0; i < 1000 && !(window && window->isExposed()); ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    window = Widget.windowHandle();
  }
  if (!window || !window->isExposed()) {
    State.SkipWithError("the window was never exposed");
    return;
  }
  Widget.repaint();
  Send(Widget, QEvent::MouseButtonPress, Press, Qt::LeftButton);
  std::size_t n = 0;
  const TAllocationScope allocations;
  for (auto _ : State) {
    Send(Widget, QEvent::MouseMove, (n++ & 1) ? B : A, Qt::LeftButton);
    Widget.repaint();
  }
  State.counters["allocs/frame"] =
      static_cast<double>(allocations.Count()) / static_cast<double>(State.iterations());
  Send(Widget, QEvent::MouseButtonRelease, A, Qt::NoButton);
  Widget.hide();
}

void RulerLeftMarker(benchmark::State& State) {
  QZirvRuler ruler;
  Frame(State, ruler, QPointF(0, 20), QPointF(100, 20), QPointF(160, 20));
  if (ruler.indents() == QZirvRuler::Indents{}) State.SkipWithError("the drag moved nothing");
}

void RulerTab(benchmark::State& State) {
  QZirvRuler ruler;
  ruler.setUseRichEdit(false);
  QList<QZirvRuler::TabStop> stops;
  for (int i = 0; i < 64; ++i)
    stops.append({360 + 400 * i, QZirvRuler::LeftTab});
  ruler.setTabStops(stops);
  // The 32nd tab at 13,160 twips: stem column (13,160 + 4) div 15 = 877.
  Frame(State, ruler, QPointF(877, 12), QPointF(917, 12), QPointF(977, 12));
  if (ruler.tabStops() == stops) State.SkipWithError("the drag moved nothing");
}

void SliderHandle(benchmark::State& State) {
  QSlider slider(Qt::Horizontal);
  slider.setTickPosition(QSlider::TicksBelow);
  slider.setRange(0, kWidth / 12);
  slider.setTickInterval(1);
  slider.setValue(0);
  Frame(State, slider, QPointF(4, 8), QPointF(100, 8), QPointF(160, 8));
}

const TBenchRegistration kWidget([] {
  benchmark::RegisterBenchmark("Frame/QZirvRuler/left-marker-drag", RulerLeftMarker);
  benchmark::RegisterBenchmark("Frame/QZirvRuler/tab-drag/tabs:64", RulerTab);
  benchmark::RegisterBenchmark("Frame/QSlider-ticks/handle-drag", SliderHandle);
});

}  // namespace
}  // namespace zirv::bench
