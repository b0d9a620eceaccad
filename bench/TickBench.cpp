// The cost of one tick of the real strip on the headless backend, in each state the strip can be
// in: BM_Tick calls the Timer handler's logic itself, BM_TickThroughLoop lets the headless event
// loop deliver it, as the unit tests do. Every benchmark iteration times one batch of ticks that
// are all in the named state; the ticks that bring the strip into that state are not timed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "form/MainForm.h"
#include "resources/Version.h"
#include "strip/SlideController.h"
#include "strip/TickInterval.h"
#include "unit/HeadlessPlatform.h"

namespace {

// At 1024 x 768 pixels and 15 twips per pixel the strip covers columns 343 to 680 and rows 0 to
// 45; hidden, its offset is 660 twips and rows 0 and 1 still count as over it.
constexpr int HiddenOffset = 660;
// A fresh strip now and then keeps each strip's run to about an hour of virtual time.
constexpr std::int64_t TicksPerStrip = 100000;

// The program's window on the headless backend, ticked either by calling RunTick or by moving
// the headless driver's virtual time on by one interval.
class Strip {
 public:
  explicit Strip(bool throughLoop) : throughLoop_(throughLoop) {
    toolkit_.Start(mainForm_.Window());
    // Called directly, ticks do not move virtual time; the clock's two readings a tick do.
    if (!throughLoop_) toolkit_.Clock().SetStepPerReading(15);
  }

  void Tick(int x, int y) {
    toolkit_.Driver().SetPointer(x, y);
    if (throughLoop_) {
      toolkit_.Advance(TickIntervalMs);
    } else {
      RunTick(mainForm_.Strip());
    }
    ++ticks_;
  }
  // A cursor moving over the strip (row 0 to 1, so that it counts as over even when hidden) or
  // well away from it; `step` moves it on by a pixel or two.
  void TickOver(int step) { Tick(343 + step % 338, step % 2); }
  void TickAway(int step) { Tick(step % 300, 100 + step % 600); }

  const StripState& State() const { return mainForm_.State(); }
  bool Ended() { return toolkit_.ExitStatus().has_value(); }
  std::int64_t Ticks() const { return ticks_; }

 private:
  bool throughLoop_;
  HeadlessPlatform toolkit_;
  MainForm mainForm_{toolkit_};
  std::int64_t ticks_ = 0;
};

// One state: how to bring a strip into it, how many ticks one batch runs, the cursor of each
// tick of the batch, and what must hold once the batch has run.
struct Phase {
  std::function<void(Strip&)> prepare;
  int batch;
  std::function<void(Strip&, int)> tick;
  std::function<bool(const StripState&)> holds;
};

void ComeBack(Strip& strip) {
  for (int i = 0; i < 30; ++i) strip.TickOver(i);
}

const Phase Shown{
    ComeBack, 50, [](Strip& s, int i) { s.TickOver(i); },
    [](const StripState& s) { return s.SlideOffset == 0 && s.HideDelay == 0 && s.MouseOver; }};

// The ten ticks after the cursor has left the fully shown strip.
const Phase Waiting{
    ComeBack, 10, [](Strip& s, int i) { s.TickAway(i); },
    [](const StripState& s) { return s.SlideOffset == 0 && s.HideDelay == 0 && !s.MouseOver; }};

// The 24 steps up once the wait is over.
const Phase Hiding{[](Strip& s) {
                     ComeBack(s);
                     for (int i = 0; i < 10; ++i) s.TickAway(i);
                   },
                   24, [](Strip& s, int i) { s.TickAway(i); },
                   [](const StripState& s) { return s.SlideOffset == HiddenOffset; }};

// The 24 steps down after the sliver was touched.
const Phase Showing{[](Strip& s) {
                      for (int i = 0; i < 40; ++i) s.TickAway(i);
                    },
                    24, [](Strip& s, int i) { s.TickOver(i); },
                    [](const StripState& s) { return s.SlideOffset == 0 && s.MouseOver; }};

const Phase Hidden{[](Strip& s) {
                     for (int i = 0; i < 40; ++i) s.TickAway(i);
                   },
                   50, [](Strip& s, int i) { s.TickAway(i); },
                   [](const StripState& s) { return s.SlideOffset == HiddenOffset; }};

void RunPhase(benchmark::State& state, const Phase& phase, bool throughLoop) {
  auto strip = std::make_unique<Strip>(throughLoop);
  std::int64_t timedTicks = 0;
  double timedSeconds = 0;
  for (auto _ : state) {
    if (strip->Ticks() > TicksPerStrip) strip = std::make_unique<Strip>(throughLoop);
    phase.prepare(*strip);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < phase.batch; ++i) phase.tick(*strip, i);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (strip->Ended() || !phase.holds(strip->State())) {
      state.SkipWithError("the strip is not in the state this benchmark measures");
      return;
    }
    state.SetIterationTime(took.count());
    timedSeconds += took.count();
    timedTicks += phase.batch;
  }
  state.counters["ns_per_tick"] = timedSeconds * 1e9 / static_cast<double>(timedTicks);
  state.SetItemsProcessed(timedTicks);
}

void BM_Tick(benchmark::State& state, const Phase& phase) {
  RunPhase(state, phase, false);
}
void BM_TickThroughLoop(benchmark::State& state, const Phase& phase) {
  RunPhase(state, phase, true);
}

BENCHMARK_CAPTURE(BM_Tick, Shown, Shown)->UseManualTime();
BENCHMARK_CAPTURE(BM_Tick, Waiting, Waiting)->UseManualTime();
BENCHMARK_CAPTURE(BM_Tick, Hiding, Hiding)->UseManualTime();
BENCHMARK_CAPTURE(BM_Tick, Showing, Showing)->UseManualTime();
BENCHMARK_CAPTURE(BM_Tick, Hidden, Hidden)->UseManualTime();
BENCHMARK_CAPTURE(BM_TickThroughLoop, Shown, Shown)->UseManualTime();
BENCHMARK_CAPTURE(BM_TickThroughLoop, Waiting, Waiting)->UseManualTime();
BENCHMARK_CAPTURE(BM_TickThroughLoop, Hiding, Hiding)->UseManualTime();
BENCHMARK_CAPTURE(BM_TickThroughLoop, Showing, Showing)->UseManualTime();
BENCHMARK_CAPTURE(BM_TickThroughLoop, Hidden, Hidden)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
