// The mouse path of the core, message by message, on a headless host: one pointer move during
// each kind of drag, the press, and the release in its main cases, with 0 to 1000 tab stops.
// Every figure comes with the allocations per message; a move must make none.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <string_view>

#include <ZirvRuler/Headless.h>
#include <ZirvRuler/ZirvRul01.h>
#include "Allocations.h"
#include "BenchRegistry.h"
#include "NullCanvas.h"
#include "ZirvRulState.h"

namespace zirv::bench {

namespace {

constexpr Integer kWidth = 1920;       // pixels
constexpr Integer kTabsFrom = 360;     // twips
constexpr Integer kTabsTo = 18000;     // twips, two thirds of the ruler: room for new tabs beyond
constexpr Integer kFreeColumn = 1700;  // right of every tab, inside the indents
constexpr Integer kLastTabIndex = -1;  // stands for "the last tab" in TTestRuler::TabColumn

// A ruler 1920 pixels wide at the defaults (inches, 15 twips per pixel), tab stops spread over
// the left two thirds, painted once so that the strip takes presses.
class TTestRuler {
 public:
  explicit TTestRuler(int Tabs) : FHost(FRuler) {
    FHost.SetClientWidth(kWidth);
    FRuler.SetUseRichEdit(false);
    FRuler.SetEnableTabStyles(true);
    for (int i = 0; i < Tabs; ++i)
      FRuler.SetTabPos(i, kTabsFrom + (kTabsTo - kTabsFrom) * i / Tabs);
    FRuler.SetTabList(
        TStringList(FRuler.GetTabList()));  // sorted, as a host's assignment leaves it
    TNullCanvas canvas;
    FHost.Paint(canvas);
  }

  TZirvRuler& Ruler() { return FRuler; }
  THeadlessHost& Host() { return FHost; }
  TZirvRulerInspector State() const { return TZirvRulerInspector{FRuler}; }

  // The stem column of a tab stop, where a press takes it.
  Integer TabColumn(Integer Index) const {
    const Integer count = FRuler.GetTabCount();
    const Integer i = Index == kLastTabIndex ? count - 1 : Index;
    return (FRuler.GetTabPos(i) + State().LeftOffset()) / FRuler.TwipsPerPixel();
  }

 private:
  TZirvRuler FRuler{nullptr};
  THeadlessHost FHost;
};

void ReportAllocations(benchmark::State& State, std::uint64_t Allocations, double Messages) {
  State.counters["allocs/msg"] = static_cast<double>(Allocations) / Messages;
}

// ---- Moves --------------------------------------------------------------------------------------

enum class TDrag { Left, First, Right, Tab };

constexpr std::string_view DragName(TDrag Drag) {
  switch (Drag) {
    case TDrag::Left:
      return "left";
    case TDrag::First:
      return "first-line";
    case TDrag::Right:
      return "right";
    default:
      return "tab";
  }
}

// Each move goes to the other of two places a few snap steps apart, so that every message moves
// the marker or the tab, writes the model and asks for a repaint: the full cost of a drag step.
void Move(benchmark::State& State, TDrag Drag) {
  TTestRuler r(static_cast<int>(State.range(0)));
  TPoint press{};
  Integer y = 0;
  Integer x0 = 0;
  switch (Drag) {
    case TDrag::Left:
      press = Point(0, 20);  // the box under the strip
      x0 = 100;
      y = 20;
      break;
    case TDrag::First:
      press = Point(0, 3);  // above the strip
      x0 = 100;
      y = 3;
      break;
    case TDrag::Right:
      press = Point(kWidth - 1, 18);  // under the strip
      x0 = kWidth - 300;
      y = 18;
      break;
    case TDrag::Tab: {
      const Integer column = r.TabColumn(r.Ruler().GetTabCount() / 2);
      press = Point(column, 12);
      x0 = column + 40;
      y = 12;
      break;
    }
  }
  r.Host().MouseDown(press.X, press.Y);
  if (Drag == TDrag::Tab && r.State().DragTab() < 0) {
    State.SkipWithError("the press took no tab");
    return;
  }
  const TMessage moves[2] = {MouseMessage(WM_MOUSEMOVE, x0, y, MK_LBUTTON),
                             MouseMessage(WM_MOUSEMOVE, x0 + 60, y, MK_LBUTTON)};
  const int repaintsBefore = r.Host().InvalidateCount();
  std::size_t n = 0;
  const TAllocationScope allocations;
  for (auto _ : State) {
    TMessage m = moves[n++ & 1];
    r.Ruler().Dispatch(m);
  }
  ReportAllocations(State, allocations.Count(), static_cast<double>(State.iterations()));
  // Proof that the moves did work: every one of them asked for a repaint.
  if (r.Host().InvalidateCount() - repaintsBefore != static_cast<int>(State.iterations()))
    State.SkipWithError("a move changed nothing");
}

// ---- Press --------------------------------------------------------------------------------------

// A press on the strip right of every tab: the walk reads every entry and takes none.
void PressOnStrip(benchmark::State& State) {
  TTestRuler r(static_cast<int>(State.range(0)));
  TMessage press = MouseMessage(WM_LBUTTONDOWN, kFreeColumn, 12, MK_LBUTTON);
  const TAllocationScope allocations;
  for (auto _ : State) {
    TMessage m = press;
    r.Ruler().Dispatch(m);
  }
  ReportAllocations(State, allocations.Count(), static_cast<double>(State.iterations()));
  if (!r.State().NewTab()) State.SkipWithError("the press did not land on the free strip");
}

// ---- Release ------------------------------------------------------------------------------------

// A release needs the press of its own gesture before it: the press (and any moves) run untimed,
// the release alone is timed and counted.
template <typename TPrepare, typename TAfter>
void TimeReleases(benchmark::State& State, TTestRuler& R, TPoint At, TPrepare Prepare,
                  TAfter After) {
  using Clock = std::chrono::steady_clock;
  std::uint64_t allocations = 0;
  for (auto _ : State) {
    Prepare();
    TMessage m = MouseMessage(WM_LBUTTONUP, At.X, At.Y);
    const TAllocationScope scope;
    const auto start = Clock::now();
    R.Ruler().Dispatch(m);
    const auto stop = Clock::now();
    allocations += scope.Count();
    State.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    After();
  }
  ReportAllocations(State, allocations, static_cast<double>(State.iterations()));
}

// A click on the strip: the release makes a tab stop there (the list grows by one entry, taken
// out again untimed).
void ReleaseNewTab(benchmark::State& State) {
  TTestRuler r(static_cast<int>(State.range(0)));
  const Integer before = r.Ruler().GetTabCount();
  TimeReleases(
      State, r, Point(kFreeColumn, 12), [&] { r.Host().MouseDown(kFreeColumn, 12); },
      [&] {
        if (r.Ruler().GetTabCount() == before + 1)
          r.Ruler().GetTabList().Delete(before);  // the new tab is the rightmost
        else
          State.SkipWithError("no tab was made");
      });
}

// A click on the last tab stop with styles enabled: its style advances.
void ReleaseTabClick(benchmark::State& State) {
  TTestRuler r(static_cast<int>(State.range(0)));
  if (r.Ruler().GetTabCount() == 0) {
    State.SkipWithError("no tab to click");
    return;
  }
  const Integer column = r.TabColumn(kLastTabIndex);
  TimeReleases(
      State, r, Point(column, 12), [&] { r.Host().MouseDown(column, 12); }, [] {});
}

// The end of a tab drag: the release looks for an entry the dragged tab now covers. The last tab
// is dragged right of the others and put back untimed.
void ReleaseTabDrag(benchmark::State& State) {
  TTestRuler r(static_cast<int>(State.range(0)));
  const Integer last = r.Ruler().GetTabCount() - 1;
  if (last < 0) {
    State.SkipWithError("no tab to drag");
    return;
  }
  TStringList& list = r.Ruler().GetTabList();
  const std::string original = list[last];
  const Integer column = r.TabColumn(kLastTabIndex);
  const Integer target = kFreeColumn - 100;
  TimeReleases(
      State, r, Point(target, 12),
      [&] {
        r.Host().MouseDown(column, 12);
        r.Host().MouseMove(target, 12);
      },
      [&] {
        list.SetSorted(false);
        list.Put(last, original);
        list.SetSorted(true);
      });
}

// The end of a left or right marker gesture: the release visits every entry for the tabs the
// indent now covers (none here).
void ReleaseMarker(benchmark::State& State, bool Right) {
  TTestRuler r(static_cast<int>(State.range(0)));
  const TPoint at = Right ? Point(kWidth - 1, 18) : Point(0, 20);
  TimeReleases(
      State, r, at, [&] { r.Host().MouseDown(at.X, at.Y); }, [] {});
}

// A press on the left marker's box, under the strip: no tab walk.
void PressOnMarker(benchmark::State& State) {
  TTestRuler r(static_cast<int>(State.range(0)));
  const TMessage press = MouseMessage(WM_LBUTTONDOWN, 0, 20, MK_LBUTTON);
  const TAllocationScope allocations;
  for (auto _ : State) {
    TMessage m = press;
    r.Ruler().Dispatch(m);
  }
  ReportAllocations(State, allocations.Count(), static_cast<double>(State.iterations()));
  if (!r.State().DragLeft()) State.SkipWithError("the press missed the marker");
}

// Each release sample needs its own untimed press (a walk of up to 1000 entries), so the count is
// fixed instead of grown until the timed part alone fills the benchmark's minimum time.
constexpr benchmark::IterationCount kReleaseSamples = 5000;

const TBenchRegistration kMouse([] {
  const auto tabs = [](benchmark::internal::Benchmark* B, bool WithoutTabs) {
    B->ArgName("tabs");
    if (WithoutTabs) B->Arg(0);
    B->Arg(8)->Arg(64)->Arg(1000);
  };
  const auto release = [&](const char* Name, auto Function, auto... Extra) {
    auto* b = benchmark::RegisterBenchmark(Name, Function, Extra...)
                  ->UseManualTime()
                  ->Iterations(kReleaseSamples);
    return b;
  };
  for (const TDrag drag : {TDrag::Left, TDrag::First, TDrag::Right, TDrag::Tab}) {
    const std::string name = "Mouse/Move/" + std::string(DragName(drag));
    tabs(benchmark::RegisterBenchmark(name.c_str(), Move, drag), drag != TDrag::Tab);
  }
  tabs(benchmark::RegisterBenchmark("Mouse/Press/strip", PressOnStrip), true);
  tabs(benchmark::RegisterBenchmark("Mouse/Press/left-marker", PressOnMarker), true);
  tabs(release("Mouse/Release/new-tab", ReleaseNewTab), true);
  tabs(release("Mouse/Release/tab-click", ReleaseTabClick), false);
  tabs(release("Mouse/Release/tab-drag", ReleaseTabDrag), false);
  tabs(release("Mouse/Release/left-marker", ReleaseMarker, false), true);
  tabs(release("Mouse/Release/right-marker", ReleaseMarker, true), true);
});

}  // namespace
}  // namespace zirv::bench
