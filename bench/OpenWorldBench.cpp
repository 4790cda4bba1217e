// The open world as the game plays it: the game-play scene (the whole city, the hero, his camera, the HUD and
// the controller) with the hero running along his street. One frame headless (physics steps, behaviours, HUD
// logic, no drawing), and the frame rate drawn from street level at 1280x720 offscreen.
#include <benchmark/benchmark.h>

#include "bench/OpenWorldRun.h"
#include "bench/Summary.h"
#include "bench/TimedFrames.h"
#include "bench/TwoThreadRun.h"

namespace tc::bench {
namespace {

// Tap the first-play picture away, then run: W stays held for the whole measurement.
constexpr const char* kRunning = "0.2 click btnToturail\n0.5 key down W\n";
constexpr int kWarmUpFrames = 60;  // uploads, the picture tapped away, running

void BM_SimOpenWorld(benchmark::State& state) {
  RunOpenWorld(state, kRunning, OpenWorldDrawing::Headless, kWarmUpFrames,
               [&](Engine& engine, RenderSystem*) {
                 for (auto _ : state) engine.Frame(kOpenWorldFrame);
               });
}
BENCHMARK(BM_SimOpenWorld)->Unit(benchmark::kMillisecond);
TC_TIME_BUDGET("sim_open_world", "BM_SimOpenWorld", "ms", 2);

void BM_RenderOpenWorld720p(benchmark::State& state) {
  RunOpenWorld(state, kRunning, OpenWorldDrawing::Window720p, kWarmUpFrames,
               [&](Engine& engine, RenderSystem* renderer) {
                 RunTimedFrames(state, engine, *renderer, kOpenWorldFrame);
               });
}
BENCHMARK(BM_RenderOpenWorld720p)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions);

void BM_RenderOpenWorld720p2Threads(benchmark::State& state) {
  RunWithTwoThreads(state, "BM_RenderOpenWorld720p");
}
BENCHMARK(BM_RenderOpenWorld720p2Threads)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

const bool kFigures = [] {
  AddCounterBudget("render_open_world_720p", RepeatedRun("BM_RenderOpenWorld720p", kRepetitions, "real_time"),
                   "fps", "fps", 60, Better::More);
  AddCounterReport("render_open_world_720p_2threads", "BM_RenderOpenWorld720p2Threads/iterations:1/real_time",
                   "fps", "fps");
  return true;
}();

}  // namespace
}  // namespace tc::bench
