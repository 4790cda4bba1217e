// The open world while the hero uses his powers: he takes off and flies forward while casting both kinds of
// magic as fast as the cast animations (1 to 1.5 s) follow one another, one of each kind a second, so that
// about ten effects (balls, lasers, slams, novas) are alive at any moment.
// One frame headless, and the frame rate drawn at 1280x720 offscreen with him running and casting (the
// effects in front of the camera).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/OpenWorldRun.h"
#include "bench/Summary.h"
#include "bench/TimedFrames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameTags.h"

namespace tc::bench {
namespace {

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

void CountWhatIsAlive(benchmark::State& state, const Engine& engine) {
  state.counters["emitters"] = static_cast<double>(engine.FindObjectsOfType<ParticleSystem>().size());
  if (const GameObject* hero = GameObject::FindWithTag(kTagPlayer))
    state.counters["heroY"] = hero->transform()->position().y;
}

void BM_SimHeroPowers(benchmark::State& state) {
  RunOpenWorld(state, CastingTimeline("0.5 key down Q\n0.6 key up Q\n1.0 key down W\n"),
               OpenWorldDrawing::Headless, kWarmUpFrames, [&](Engine& engine, RenderSystem*) {
                 for (auto _ : state) engine.Frame(kOpenWorldFrame);
                 CountWhatIsAlive(state, engine);
               });
}
BENCHMARK(BM_SimHeroPowers)->Unit(benchmark::kMillisecond);
TC_TIME_BUDGET("sim_hero_powers", "BM_SimHeroPowers", "ms", 2);

void BM_RenderOpenWorld720pMagic(benchmark::State& state) {
  RunOpenWorld(state, CastingTimeline("0.5 key down W\n"), OpenWorldDrawing::Window720p, kWarmUpFrames,
               [&](Engine& engine, RenderSystem* renderer) {
                 RunTimedFrames(state, engine, *renderer, kOpenWorldFrame);
                 CountWhatIsAlive(state, engine);
               });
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
