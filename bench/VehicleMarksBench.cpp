// Bikes and tyre marks: one frame of 16 traffic bikes riding circles on their drive trains, and one frame in
// which two sliding wheels add to a full ring of marks, so the whole mesh of 1023 quads is rebuilt.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/Summary.h"
#include "content/vehicles/BikePrefab.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/npc/AIVehicle.h"
#include "game/vehicles/Skidmarks.h"

namespace tc::bench {
namespace {

constexpr float kStep = 0.02f;  // s, one physics step a frame
constexpr int kBikes = 16;

void BM_RideBikes16(benchmark::State& state) {
  Engine engine;
  PhysicsWorld::Get();
  GameObject* road = GameObject::Create("Road");
  road->transform()->SetPosition(Vector3(0, -0.5f, 0));
  road->AddComponent<BoxCollider>(Vector3(4000, 1, 4000));
  std::vector<AIVehicle*> riders;
  for (int i = 0; i < kBikes; ++i) {
    GameObject* bike = BuildBike(i % 2 ? "street" : "sport", nullptr, {.status = VehicleStatus::AI});
    // A grid 120 m apart, so the circles they ride never cross.
    bike->transform()->SetPosition(
        Vector3(static_cast<float>(i % 4) * 120, 0, static_cast<float>(i / 4) * 120));
    auto* ai = bike->GetComponent<AIVehicle>();
    ai->AIAccel = 1;
    ai->AISteer = i % 2 ? 0.4f : -0.4f;  // round and round, left and right, on the road however long it runs
    riders.push_back(ai);
  }
  for (int i = 0; i < 100; ++i) engine.Frame(kStep);  // under way
  for (auto _ : state) engine.Frame(kStep);
  benchmark::DoNotOptimize(riders.front()->vehicleSpeed);
}
BENCHMARK(BM_RideBikes16)->Unit(benchmark::kMicrosecond);

void BM_SkidmarksFullRebuild(benchmark::State& state) {
  Engine engine;
  Skidmarks* marks = Skidmarks::Create(nullptr);
  const Vector3 up(0, 1, 0);
  int left = -1, right = -1;
  float x = 0;
  auto slide = [&] {
    left = marks->AddSkidMark(Vector3(x, 0, 0.4f), up, 0.8f, 0.15f, left);
    right = marks->AddSkidMark(Vector3(x, 0, -0.4f), up, 0.8f, 0.15f, right);
    x += 0.3f;
  };
  for (int i = 0; i < Skidmarks::kMaxMarks; ++i) slide();
  engine.Frame(kStep);
  for (auto _ : state) {
    slide();
    engine.Frame(kStep);
  }
  benchmark::DoNotOptimize(marks->mesh->vertexCount());
}
BENCHMARK(BM_SkidmarksFullRebuild)->Unit(benchmark::kMicrosecond);

TC_TIME_BUDGET("sim_bikes_16", "BM_RideBikes16", "ms", 1.0);
TC_TIME_BUDGET("skidmarks_full_rebuild", "BM_SkidmarksFullRebuild", "ms", 0.5);

}  // namespace
}  // namespace tc::bench
