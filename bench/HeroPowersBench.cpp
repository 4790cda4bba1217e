// The open world while the hero uses his powers: he takes off and flies forward while casting both kinds of
// magic as fast as the cast animations (1 to 1.5 s) follow one another, one of each kind a second, so that
// about ten effects (balls, lasers, slams, novas) are alive at any moment.
// One frame headless, and the frame rate drawn at 1280x720 offscreen with him running and casting (the
// effects in front of the camera).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/OffscreenWindow.h"
#include "bench/Summary.h"
#include "bench/TimedFrames.h"
#include "content/scenes/GameScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/save/PrefsStore.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/core/GroundProbe.h"

namespace tc::bench {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kWarmUpFrames = 360;   // 6 s: off the ground and the effects at their steady number
constexpr float kCastInterval = 1;   // s between casts of each kind
constexpr float kCastingTime = 900;  // s of casts scripted, more than any run takes

// The tutorial picture tapped away, then `start` (flight or a run), then O and P pressed in turn.
std::string CastingTimeline(const std::string& start) {
  std::string text = "0.2 click btnToturail\n" + start;
  for (float t = 1.0f; t < kCastingTime; t += kCastInterval) {
    text += std::to_string(t) + " key down O\n" + std::to_string(t + 0.05f) + " key up O\n";
    text += std::to_string(t + 0.5f) + " key down P\n" + std::to_string(t + 0.55f) + " key up P\n";
  }
  return text;
}

bool StartCasting(Engine& engine, const std::string& start) {
  AudioSystem::Get();
  RegisterGameScenes(engine);
  std::string error;
  auto timeline = InputTimeline::Parse(CastingTimeline(start), error);
  if (!timeline || !engine.LoadSceneNow("GamePlay")) return false;
  InputSystem::Get().PlayTimeline(std::move(*timeline));
  return true;
}

void CountWhatIsAlive(benchmark::State& state, const Engine& engine) {
  state.counters["emitters"] = static_cast<double>(engine.FindObjectsOfType<ParticleSystem>().size());
  if (const GameObject* hero = GameObject::FindWithTag(kTagPlayer))
    state.counters["heroY"] = hero->transform()->position().y;
}

void BM_SimHeroPowers(benchmark::State& state) {
  auto store = PrefsStore::OpenInMemory();
  PlayerPrefs::Use(store.get());
  GlobalConstant::RestoreInitialValues();
  {
    Engine engine;
    if (!StartCasting(engine, "0.5 key down Q\n0.6 key up Q\n1.0 key down W\n")) {
      state.SkipWithError("the game-play scene does not load");
    } else {
      for (int i = 0; i < kWarmUpFrames; ++i) engine.Frame(kFrame);
      for (auto _ : state) engine.Frame(kFrame);
      CountWhatIsAlive(state, engine);
    }
  }
  PlayerPrefs::Use(nullptr);
}
BENCHMARK(BM_SimHeroPowers)->Unit(benchmark::kMillisecond);
TC_TIME_BUDGET("sim_hero_powers", "BM_SimHeroPowers", "ms", 2);

void BM_RenderOpenWorld720pMagic(benchmark::State& state) {
  auto store = PrefsStore::OpenInMemory();
  PlayerPrefs::Use(store.get());
  GlobalConstant::RestoreInitialValues();
  {
    Engine engine;
    RenderSystem* renderer = OpenOffscreenWindow720p(engine);
    if (!renderer) {
      state.SkipWithError("no offscreen OpenGL 3.3 on this machine");
    } else if (!StartCasting(engine, "0.5 key down W\n")) {
      state.SkipWithError("the game-play scene does not load");
    } else {
      ConnectGameRendering(*renderer);
      for (int i = 0; i < kWarmUpFrames; ++i) engine.Frame(kFrame);
      RunTimedFrames(state, engine, *renderer, kFrame);
      CountWhatIsAlive(state, engine);
    }
  }
  PlayerPrefs::Use(nullptr);
}
BENCHMARK(BM_RenderOpenWorld720pMagic)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(kRepetitions);

const bool kFigures = [] {
  AddCounterBudget("render_open_world_720p_magic",
                   RepeatedRun("BM_RenderOpenWorld720pMagic", kRepetitions, "real_time"), "fps", "fps", 60,
                   Better::More);
  return true;
}();

}  // namespace
}  // namespace tc::bench
