// The open world as the game plays it: the game-play scene (the whole city, the hero, his camera, the HUD and
// the controller) with the hero running along his street. One frame headless (physics steps, behaviours, HUD
// logic, no drawing), and the frame rate drawn from street level at 1280x720 offscreen.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "bench/OffscreenWindow.h"
#include "bench/Summary.h"
#include "bench/TimedFrames.h"
#include "bench/TwoThreadRun.h"
#include "content/scenes/GameScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/save/PrefsStore.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GlobalConstant.h"
#include "game/core/GroundProbe.h"

namespace tc::bench {
namespace {

constexpr float kFrame = 1.0f / 60;

// Loads the game-play scene with the hero running; with a renderer when one is given a window.
bool StartRunning(Engine& engine) {
  InputSystem& input = InputSystem::Get();
  AudioSystem::Get();
  RegisterGameScenes(engine);
  std::string error;
  // Tap the first-play picture away, then run: W stays held for the whole measurement.
  auto timeline = InputTimeline::Parse("0.2 click btnToturail\n0.5 key down W\n", error);
  if (!timeline || !engine.LoadSceneNow("GamePlay")) return false;
  input.PlayTimeline(std::move(*timeline));
  return true;
}

void BM_SimOpenWorld(benchmark::State& state) {
  auto store = PrefsStore::OpenInMemory();
  PlayerPrefs::Use(store.get());
  GlobalConstant::RestoreInitialValues();
  {
    Engine engine;
    if (!StartRunning(engine)) {
      state.SkipWithError("the game-play scene does not load");
    } else {
      for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
      for (auto _ : state) engine.Frame(kFrame);
    }
  }
  PlayerPrefs::Use(nullptr);
}
BENCHMARK(BM_SimOpenWorld)->Unit(benchmark::kMillisecond);
TC_TIME_BUDGET("sim_open_world", "BM_SimOpenWorld", "ms", 2);

void BM_RenderOpenWorld720p(benchmark::State& state) {
  auto store = PrefsStore::OpenInMemory();
  PlayerPrefs::Use(store.get());
  GlobalConstant::RestoreInitialValues();
  {
    Engine engine;
    RenderSystem* renderer = OpenOffscreenWindow720p(engine);
    if (!renderer) {
      state.SkipWithError("no offscreen OpenGL 3.3 on this machine");
    } else if (!StartRunning(engine)) {
      state.SkipWithError("the game-play scene does not load");
    } else {
      ConnectGameRendering(*renderer);
      for (int i = 0; i < 60; ++i) engine.Frame(kFrame);  // uploads, the tutorial tapped away, running
      RunTimedFrames(state, engine, *renderer, kFrame);
    }
  }
  PlayerPrefs::Use(nullptr);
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
