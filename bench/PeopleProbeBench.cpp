// What people cost the open world: the game-play scene with the hero standing on his sidewalk and a crowd
// built around him on the walkways (every fifth one roused by gunfire, so some chase and shoot), one
// headless frame against the same city with nobody in it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "bench/OpenWorldRun.h"
#include "bench/Summary.h"
#include "content/prefabs/PedestrianPrefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshHit.h"
#include "game/core/GameTags.h"
#include "game/npc/AICharacterControl.h"

namespace tc::bench {
namespace {

constexpr const char* kStanding = "0.2 click btnToturail\n";
constexpr int kWarmUpFrames = 60;   // uploads, the picture tapped away
constexpr int kCrowdFrames = 60;    // the crowd sets off before the timing starts
constexpr int kTimedFrames = 300;   // frames averaged
constexpr float kInnerRing = 4;     // m from the hero, the nearest people
constexpr float kRingStep = 0.35f;  // m further out for each next person

// count people on the walkways around the hero, in a widening spiral so they do not stand on each other.
void BuildCrowd(int count) {
  GameObject* hero = GameObject::FindWithTag(kTagPlayer);
  if (!hero) return;
  const Vector3 at = hero->transform()->position();
  for (int i = 0, tries = 0; i < count && tries < count * 8; ++tries) {
    const float angle = static_cast<float>(tries) * 2.39996f;  // rad, the golden angle
    const float distance = kInnerRing + kRingStep * static_cast<float>(tries);
    NavMeshHit hit;
    const Vector3 guess = at + Vector3(std::sin(angle), 0, std::cos(angle)) * distance;
    if (!NavMesh::SamplePosition(guess, hit, 3, 1)) continue;
    const auto role = static_cast<CharacterAction>(i % kCharacterActionCount);
    GameObject* person = PedestrianPrefab::Build(role, i, hit.position, static_cast<float>(tries * 37 % 360));
    if (i % 5 == 0) person->GetComponent<AICharacterControl>()->RunOnFire();
    ++i;
  }
}

void BM_SimPeopleProbe(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  RunOpenWorld(
      state, kStanding, OpenWorldDrawing::Headless, kWarmUpFrames, [&](Engine& engine, RenderSystem*) {
        Random::InitState(11);
        BuildCrowd(count);
        for (int i = 0; i < kCrowdFrames; ++i) engine.Frame(kOpenWorldFrame);
        state.counters["people"] = static_cast<double>(GameObject::FindGameObjectsWithTag(kTagHuman).size());
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) engine.Frame(kOpenWorldFrame);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["ms"] = seconds * 1e3 / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
      });
}
BENCHMARK(BM_SimPeopleProbe)
    ->Arg(0)
    ->Arg(30)
    ->Arg(80)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond);

// What the crowd itself costs is the figure less the empty city's, measured in the same run.
const bool kFigures = [] {
  AddCounterReport("sim_people_probe_empty", "BM_SimPeopleProbe/0/iterations:300", "ms", "ms");
  AddCounterTarget("sim_people_probe_30", "BM_SimPeopleProbe/30/iterations:300", "ms", "ms", 1.2,
                   Better::Less);
  AddCounterTarget("sim_people_probe_80", "BM_SimPeopleProbe/80/iterations:300", "ms", "ms", 5, Better::Less);
  return true;
}();

}  // namespace
}  // namespace tc::bench
