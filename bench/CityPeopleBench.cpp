// The open world with its people: the placed groups (police posts, the gang in the park, the gunmen on the
// quay, the walkers) and the spawner's pedestrians brought up to the cap at once, so the figure is the
// steady state a player meets after a minute in the streets. One frame headless at the cap of 8 (about
// 25 people deciding, walking and animating) and at ten times the cap; and the frame rate drawn from
// street level at 1280x720 with 20 people standing and walking in front of the camera.
#include <benchmark/benchmark.h>

#include <glm/geometric.hpp>

#include "bench/OpenWorldRun.h"
#include "bench/Summary.h"
#include "bench/TimedFrames.h"
#include "content/prefabs/PedestrianPrefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/GameTags.h"
#include "game/npc/AICharacterControl.h"
#include "game/npc/AIContoller.h"
#include "game/npc/CreateAI.h"
#include "game/npc/EnemyActivater.h"

namespace tc::bench {
namespace {

constexpr const char* kStanding = "0.2 click btnToturail\n";
constexpr int kWarmUpFrames = 60;   // uploads, the picture tapped away
constexpr int kFillFrames = 3000;   // at most, to reach the cap with a spawn attempt every frame
constexpr int kSettleFrames = 120;  // 2 s of the normal rounds after the cap is reached
constexpr int kPeopleInView = 20;

// Raises the pedestrian cap to `cap` and fills it at once, wakes the gang and the gunmen as if the hero had
// been by, then lets the normal rounds run a moment.
void FillTheStreets(benchmark::State& state, Engine& engine, int cap) {
  for (EnemyActivater* volume : engine.FindObjectsOfType<EnemyActivater>()) {
    for (const auto& person : volume->nearObjController) {
      if (person) person->gameObject()->SetActive(true);
    }
  }
  AIContoller* manager = AIContoller::manager.Get();
  auto* spawner = engine.FindObjectOfType<CreateAI>();
  if (!manager || !spawner) {
    state.SkipWithError("the scene has no spawner");
    return;
  }
  manager->maxHumans = cap;
  const float interval = spawner->InstantiateTime;
  spawner->InstantiateTime = 0;
  for (int i = 0; i < kFillFrames && manager->currentHumans < cap; ++i) engine.Frame(kOpenWorldFrame);
  spawner->InstantiateTime = interval;
  for (int i = 0; i < kSettleFrames; ++i) engine.Frame(kOpenWorldFrame);
}

void CountThePeople(benchmark::State& state, const Engine& engine) {
  state.counters["people"] = static_cast<double>(engine.FindObjectsOfType<AICharacterControl>().size());
  if (const AIContoller* manager = AIContoller::manager.Get()) {
    state.counters["spawned"] = manager->currentHumans;
  }
}

void SimCityPeople(benchmark::State& state, int cap) {
  RunOpenWorld(state, kStanding, OpenWorldDrawing::Headless, kWarmUpFrames,
               [&](Engine& engine, RenderSystem*) {
                 FillTheStreets(state, engine, cap);
                 for (auto _ : state) engine.Frame(kOpenWorldFrame);
                 CountThePeople(state, engine);
               });
}

void BM_SimCityPeople(benchmark::State& state) { SimCityPeople(state, 8); }
BENCHMARK(BM_SimCityPeople)->Unit(benchmark::kMillisecond);
TC_TIME_BUDGET("sim_city_people", "BM_SimCityPeople", "ms", 2);

void BM_SimCityPeopleX10(benchmark::State& state) { SimCityPeople(state, 80); }
BENCHMARK(BM_SimCityPeopleX10)->Unit(benchmark::kMillisecond);
TC_TIME_BUDGET("sim_city_people_x10", "BM_SimCityPeopleX10", "ms", 8);

// Twenty people on the sidewalk and the road ahead of the hero, 4 to 30 m off, in a spread the camera
// behind him sees.
void PeopleInView() {
  const GameObject* hero = GameObject::FindWithTag(kTagPlayer);
  if (!hero) return;
  const Vector3 at = hero->transform()->position();
  const Vector3 forward = hero->transform()->forward();
  const Vector3 right(forward.z, 0, -forward.x);
  for (int i = 0; i < kPeopleInView; ++i) {
    const float ahead = 4.0f + 1.4f * static_cast<float>(i);
    const float aside = static_cast<float>(i % 4) * 1.2f - 3.0f;
    const CharacterAction role = i % 5 == 0 ? CharacterAction::PoliceMan : CharacterAction::Runner;
    PedestrianPrefab::Build(role, i, at + forward * ahead + right * aside, static_cast<float>(i * 37));
  }
}

void BM_RenderOpenWorldPeople720p(benchmark::State& state) {
  RunOpenWorld(state, kStanding, OpenWorldDrawing::Window720p, kWarmUpFrames,
               [&](Engine& engine, RenderSystem* renderer) {
                 PeopleInView();
                 for (int i = 0; i < kWarmUpFrames; ++i) engine.Frame(kOpenWorldFrame);
                 RunTimedFrames(state, engine, *renderer, kOpenWorldFrame);
                 CountThePeople(state, engine);
               });
}
BENCHMARK(BM_RenderOpenWorldPeople720p)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(kRepetitions);

const bool kFigures = [] {
  AddCounterBudget("render_open_world_people_720p",
                   RepeatedRun("BM_RenderOpenWorldPeople720p", kRepetitions, "real_time"), "fps", "fps", 60,
                   Better::More);
  return true;
}();

}  // namespace
}  // namespace tc::bench
