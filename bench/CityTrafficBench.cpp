// The open world with its traffic: traffic cars with their drive trains and rays set down on the lanes
// nearest the hero (every one moving on its lane, through the lights), the spawner's pedestrians at their
// cap, the placed groups and the junction lights, so the figure is the steady state of a busy street. One
// frame headless at the caps (8 cars, 8 people) and at ten times the caps; and the frame rate drawn from
// street level at 1280x720 at the crossroads by the hero's start with the cars coming through it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <vector>

#include "bench/OpenWorldRun.h"
#include "bench/Summary.h"
#include "bench/TimedFrames.h"
#include "content/vehicles/TrafficCar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/GameTags.h"
#include "game/npc/AICharacterControl.h"
#include "game/npc/AIContoller.h"
#include "game/npc/AIVehicle.h"
#include "game/npc/CreateAI.h"
#include "game/npc/EnemyActivater.h"
#include "game/npc/Node.h"

namespace tc::bench {
namespace {

// To the crossroads east of the start, as the junction timeline walks him.
constexpr const char* kToTheCorner = "0.2 click btnToturail\n0.5 key down W\n6.1 key up W\n";
constexpr int kWarmUpFrames = 420;  // the walk to the corner
constexpr int kFillFrames = 3000;   // at most, to reach the people's cap with an attempt every frame
constexpr int kSettleFrames = 120;  // 2 s for the cars to get rolling
constexpr float kCarSpacing = 20;   // m at least between two cars set down

// cars traffic cars on the way points nearest the hero, kCarSpacing apart, counted as the spawner's so
// it adds none; people up to peopleCap through the spawner; the groups woken.
void FillTheStreets(benchmark::State& state, Engine& engine, int cars, int peopleCap) {
  for (EnemyActivater* volume : engine.FindObjectsOfType<EnemyActivater>()) {
    for (const auto& person : volume->nearObjController) {
      if (person) person->gameObject()->SetActive(true);
    }
  }
  AIContoller* manager = AIContoller::manager.Get();
  auto* spawner = engine.FindObjectOfType<CreateAI>();
  const GameObject* hero = GameObject::FindWithTag(kTagPlayer);
  if (!manager || !spawner || !hero) {
    state.SkipWithError("the scene has no spawner or hero");
    return;
  }
  // Only the cars set down here: the spawner's own from the walk are taken away first.
  for (AIVehicle* v : engine.FindObjectsOfType<AIVehicle>()) {
    if (v->vehicleStatus == VehicleStatus::AI) engine.Destroy(v->gameObject());
  }
  engine.Frame(kOpenWorldFrame);
  const Vector3 at = hero->transform()->position();
  std::vector<Node*> nodes = engine.FindObjectsOfType<Node>();
  std::sort(nodes.begin(), nodes.end(), [&](const Node* a, const Node* b) {
    return glm::distance(a->transform()->position(), at) < glm::distance(b->transform()->position(), at);
  });
  std::vector<Vector3> placed;
  const std::vector<std::string> models = TrafficCarModels();
  for (const Node* node : nodes) {
    if (static_cast<int>(placed.size()) >= cars) break;
    const Vector3 p = node->transform()->position();
    if (std::any_of(placed.begin(), placed.end(),
                    [&](const Vector3& q) { return glm::distance(p, q) < kCarSpacing; }))
      continue;
    const size_t k = placed.size();
    if (BuildTrafficCarAt(models[k % models.size()], node->gameObject(), static_cast<int>(k)))
      placed.push_back(p);
  }
  manager->maxVehicles = cars;
  manager->currentVehicles = static_cast<int>(placed.size());
  manager->maxHumans = peopleCap;
  const float interval = spawner->InstantiateTime;
  spawner->InstantiateTime = 0;
  for (int i = 0; i < kFillFrames && manager->currentHumans < peopleCap; ++i) engine.Frame(kOpenWorldFrame);
  spawner->InstantiateTime = interval;
  for (int i = 0; i < kSettleFrames; ++i) engine.Frame(kOpenWorldFrame);
}

void CountTheTraffic(benchmark::State& state, const Engine& engine) {
  int driving = 0;
  for (const AIVehicle* v : engine.FindObjectsOfType<AIVehicle>())
    driving += v->vehicleStatus == VehicleStatus::AI;
  state.counters["cars"] = driving;
  if (const AIContoller* manager = AIContoller::manager.Get())
    state.counters["people"] = manager->currentHumans;
}

void SimCityTraffic(benchmark::State& state, int cap) {
  RunOpenWorld(state, kToTheCorner, OpenWorldDrawing::Headless, kWarmUpFrames,
               [&](Engine& engine, RenderSystem*) {
                 FillTheStreets(state, engine, cap, cap);
                 for (auto _ : state) engine.Frame(kOpenWorldFrame);
                 CountTheTraffic(state, engine);
               });
}

void BM_SimCityTraffic(benchmark::State& state) { SimCityTraffic(state, 8); }
BENCHMARK(BM_SimCityTraffic)->Unit(benchmark::kMillisecond);
TC_TIME_BUDGET("sim_city_traffic", "BM_SimCityTraffic", "ms", 2);

void BM_SimCityTrafficX10(benchmark::State& state) { SimCityTraffic(state, 80); }
BENCHMARK(BM_SimCityTrafficX10)->Unit(benchmark::kMillisecond);
TC_TIME_BUDGET("sim_city_traffic_x10", "BM_SimCityTrafficX10", "ms", 8);

void BM_RenderTraffic720p(benchmark::State& state) {
  RunOpenWorld(state, kToTheCorner, OpenWorldDrawing::Window720p, kWarmUpFrames,
               [&](Engine& engine, RenderSystem* renderer) {
                 FillTheStreets(state, engine, 8, 8);
                 RunTimedFrames(state, engine, *renderer, kOpenWorldFrame);
                 CountTheTraffic(state, engine);
               });
}
BENCHMARK(BM_RenderTraffic720p)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions);

const bool kFigures = [] {
  AddCounterBudget("render_traffic_720p", RepeatedRun("BM_RenderTraffic720p", kRepetitions, "real_time"),
                   "fps", "fps", 60, Better::More);
  return true;
}();

}  // namespace
}  // namespace tc::bench
