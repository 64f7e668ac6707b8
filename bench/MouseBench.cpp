// SPDX-License-Identifier: MIT
// The mouse path of the core, message by message, on a headless host: one pointer move during
// each kind of drag, the press, and the release in its main cases, with 0 to 10,000 tab stops.
// Every figure comes with the allocations per message; a move must make none. The press and the
// releases also report their ratio to a walk that reads every entry's text and tests its hit
// rectangle, the search without the ruler's index of the positions: the baseline of the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include <ZirvRuler/Headless.h>
#include <ZirvRuler/ZirvRul01.h>
#include "Allocations.h"
#include "Baseline.h"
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

// The baseline: every entry's text read and its hit rectangle tested against P, as a walk over
// the list in index order does it, without stopping.
Integer WalkEveryEntry(const TZirvRuler& Ruler, TPoint P) {
  const TStringList& list = Ruler.GetTabList();
  const TZirvRulerInspector state{Ruler};
  const Integer start = WrapSub(state.LeftOffset(), state.Scroll());
  Integer hits = 0;
  for (Integer i = 0; i < list.Count(); ++i) {
    const Integer x0 = Div(WrapAdd(HexToInt(list.Get(i)), start), Ruler.TwipsPerPixel());
    const auto style = list.GetObject(i) & 0xFF;
    const Integer a = style == tsCenter                        ? x0 - 3
                      : style == tsRight || style == tsDecimal ? x0 - 5
                                                               : x0 - 1;
    if (PtInRect(Rect(a - 1, 11, a + 5, 16), P)) ++hits;
  }
  return hits;
}

double WalkNanoseconds(const TZirvRuler& Ruler, TPoint P) {
  return MeanNanoseconds([&] { benchmark::DoNotOptimize(WalkEveryEntry(Ruler, P)); }, 0.02);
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

// A press on the strip right of every tab, where a walk reads every entry and takes none.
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
  const auto [pressNs, walkNs] = InterleavedMeans(
      [&] {
        TMessage m = press;
        r.Ruler().Dispatch(m);
      },
      [&] { benchmark::DoNotOptimize(WalkEveryEntry(r.Ruler(), Point(kFreeColumn, 12))); });
  State.counters["walk_ns"] = walkNs;
  State.counters["x_walk"] = pressNs / walkNs;
}

// The same press after the host wrote an entry's slot through TabList: the first search after a
// change of the list reads every entry again into the index.
void PressAfterHostEdit(benchmark::State& State) {
  using Clock = std::chrono::steady_clock;
  TTestRuler r(static_cast<int>(State.range(0)));
  TStringList& list = r.Ruler().GetTabList();
  double seconds = 0;
  for (auto _ : State) {
    if (list.Count() > 0) list.PutObject(0, list.GetObject(0));
    TMessage m = MouseMessage(WM_LBUTTONDOWN, kFreeColumn, 12, MK_LBUTTON);
    const auto start = Clock::now();
    r.Ruler().Dispatch(m);
    const auto stop = Clock::now();
    State.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    seconds += std::chrono::duration<double>(stop - start).count();
  }
  const double walkNs = WalkNanoseconds(r.Ruler(), Point(kFreeColumn, 12));
  State.counters["walk_ns"] = walkNs;
  State.counters["x_walk"] = seconds * 1e9 / static_cast<double>(State.iterations()) / walkNs;
}

// ---- Release ------------------------------------------------------------------------------------

// A release needs the press of its own gesture before it: the press (and any moves) run untimed,
// the release alone is timed and counted.
template <typename TPrepare, typename TAfter>
void TimeReleases(benchmark::State& State, TTestRuler& R, TPoint At, TPrepare Prepare,
                  TAfter After) {
  using Clock = std::chrono::steady_clock;
  std::uint64_t allocations = 0;
  double seconds = 0;
  for (auto _ : State) {
    Prepare();
    TMessage m = MouseMessage(WM_LBUTTONUP, At.X, At.Y);
    const TAllocationScope scope;
    const auto start = Clock::now();
    R.Ruler().Dispatch(m);
    const auto stop = Clock::now();
    allocations += scope.Count();
    const double elapsed = std::chrono::duration<double>(stop - start).count();
    State.SetIterationTime(elapsed);
    seconds += elapsed;
    After();
  }
  ReportAllocations(State, allocations, static_cast<double>(State.iterations()));
  const double walkNs = WalkNanoseconds(R.Ruler(), At);
  State.counters["walk_ns"] = walkNs;
  State.counters["x_walk"] = seconds * 1e9 / static_cast<double>(State.iterations()) / walkNs;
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

// A left-marker gesture that ends a tenth of the tabs in: the release deletes those tabs. Beside
// it, in the same loop, the deletion alone on a copy of the list: the same entries erased in one
// go (x_erase, the release's time over that one's).
void ReleaseMarkerDeleting(benchmark::State& State) {
  using Clock = std::chrono::steady_clock;
  const int tabs = static_cast<int>(State.range(0));
  TTestRuler r(tabs);
  const TStringList original(r.Ruler().GetTabList());
  const Integer to = r.TabColumn(tabs / 10);  // the bound lies a whole step right of the marker
  std::vector<Integer> deleted;               // the first entries, as many as the release deleted
  double release = 0;
  double erase = 0;
  for (auto _ : State) {
    r.Ruler().SetIndents({});
    r.Ruler().SetTabList(original);
    TNullCanvas canvas;
    r.Host().Paint(canvas);  // as the window system answers the assignment's repaint request
    r.Host().MouseDown(0, 20);
    r.Host().MouseMove(to, 20);
    TMessage m = MouseMessage(WM_LBUTTONUP, to, 20);
    auto start = Clock::now();
    r.Ruler().Dispatch(m);
    auto stop = Clock::now();
    const double elapsed = std::chrono::duration<double>(stop - start).count();
    State.SetIterationTime(elapsed);
    release += elapsed;
    for (Integer i = static_cast<Integer>(deleted.size()); i < tabs - r.Ruler().GetTabCount(); ++i)
      deleted.push_back(i);

    TStringList copy(original);
    start = Clock::now();
    copy.Delete(std::span<const Integer>(deleted));
    stop = Clock::now();
    benchmark::DoNotOptimize(copy.Count());
    erase += std::chrono::duration<double>(stop - start).count();
  }
  if (deleted.empty()) State.SkipWithError("the release deleted nothing");
  State.counters["deleted"] = static_cast<double>(deleted.size());
  State.counters["erase_ns"] = erase * 1e9 / static_cast<double>(State.iterations());
  State.counters["x_erase"] = release / erase;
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

// Each release sample needs its own untimed press, so the count is fixed instead of grown until
// the timed part alone fills the benchmark's minimum time.
constexpr benchmark::IterationCount kReleaseSamples = 5000;
constexpr benchmark::IterationCount kDeletingSamples = 300;  // each one assigns the list again

const TBenchRegistration kMouse([] {
  // 8 to 10,000 tabs: the growth series of the press and the releases.
  const auto tabs = [](benchmark::internal::Benchmark* B, bool WithoutTabs) {
    B->ArgName("tabs");
    if (WithoutTabs) B->Arg(0);
    B->Arg(8)->Arg(64)->Arg(512)->Arg(1000)->Arg(4096)->Arg(10000);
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
  tabs(benchmark::RegisterBenchmark("Mouse/Press/strip-after-host-edit", PressAfterHostEdit)
           ->UseManualTime()
           ->Iterations(kReleaseSamples),
       false);
  tabs(benchmark::RegisterBenchmark("Mouse/Press/left-marker", PressOnMarker), true);
  tabs(release("Mouse/Release/new-tab", ReleaseNewTab), true);
  tabs(release("Mouse/Release/tab-click", ReleaseTabClick), false);
  tabs(release("Mouse/Release/tab-drag", ReleaseTabDrag), false);
  tabs(release("Mouse/Release/left-marker", ReleaseMarker, false), true);
  tabs(release("Mouse/Release/right-marker", ReleaseMarker, true), true);
  benchmark::RegisterBenchmark("Mouse/Release/left-marker-deleting", ReleaseMarkerDeleting)
      ->UseManualTime()
      ->Iterations(kDeletingSamples)
      ->ArgName("tabs")
      ->Arg(1000)
      ->Arg(10000);
});

}  // namespace
}  // namespace zirv::bench
