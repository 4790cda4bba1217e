// One frame of the open world as the game plays it headless: the game-play scene (the whole city, the hero,
// his camera, the HUD and the controller), the hero running along his street, physics steps, behaviours,
// HUD logic, no drawing.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "bench/Summary.h"
#include "content/scenes/GameScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/save/PrefsStore.h"
#include "game/core/GlobalConstant.h"

namespace tc::bench {
namespace {

constexpr float kFrame = 1.0f / 60;

void BM_SimOpenWorld(benchmark::State& state) {
  auto store = PrefsStore::OpenInMemory();
  PlayerPrefs::Use(store.get());
  GlobalConstant::RestoreInitialValues();
  {
    Engine engine;
    InputSystem& input = InputSystem::Get();
    AudioSystem::Get();
    RegisterGameScenes(engine);
    std::string error;
    // Tap the first-play picture away, then run: W stays held for the whole measurement.
    auto timeline = InputTimeline::Parse("0.2 click btnToturail\n0.5 key down W\n", error);
    if (!timeline || !engine.LoadSceneNow("GamePlay")) {
      state.SkipWithError("the game-play scene does not load");
      PlayerPrefs::Use(nullptr);
      return;
    }
    input.PlayTimeline(std::move(*timeline));
    for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
    for (auto _ : state) engine.Frame(kFrame);
  }
  PlayerPrefs::Use(nullptr);
}
BENCHMARK(BM_SimOpenWorld)->Unit(benchmark::kMillisecond);
TC_TIME_BUDGET("sim_open_world", "BM_SimOpenWorld", "ms", 2);

}  // namespace
}  // namespace tc::bench
