// Frame cost of the renderer on the software rasterizer: a city of 5000 lit, shadowed boxes at 1280x720,
// drawn offscreen, seen from above and from a street, with all cores and (in a child process,
// LP_NUM_THREADS=2) with two. Each frame is a
// whole engine frame: behaviours, culling, batching, the shadow map, the view and the swap. The figure is
// frames per second over the run, measured to the end of the GPU's work.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/OffscreenWindow.h"
#include "bench/Summary.h"
#include "bench/TimedFrames.h"
#include "bench/TwoThreadRun.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"

namespace tc::bench {
namespace {

constexpr int kBoxes = 5000;
constexpr int kGrid = 71;       // blocks per side (71 x 71 > 5000)
constexpr float kBlock = 9.0f;  // m between building centres
constexpr float kFrame = 1.0f / 60;

// Drifts the camera over the city, so the shadow map follows a moving view as it does in play.
class Flyover : public Behaviour {
  TC_COMPONENT(Flyover)

 public:
  void Update() override {
    transform()->Translate(Vector3(1, 0, 1) * (kSpeed * Time::deltaTime()), Space::World);
  }

 private:
  static constexpr float kSpeed = 6;  // m/s
};

// Walks down a street, looking from side to side as a player does, so the shadows' view turns as well as
// moves.
class StreetWalk : public Behaviour {
  TC_COMPONENT(StreetWalk)

 public:
  void Update() override {
    elapsed_ += Time::deltaTime();
    transform()->Translate(Vector3(0, 0, kSpeed * Time::deltaTime()), Space::World);
    transform()->SetRotation(Quat::Euler(4, 25 * std::sin(elapsed_ * 0.8f), 0));
  }

 private:
  static constexpr float kSpeed = 4;  // m/s
  float elapsed_ = 0;                 // s
};

// Keeps a vehicle-sized box on the ground ahead of the camera: something that moves and casts a shadow every
// frame, as the hero and the traffic do.
class RideAlong : public Behaviour {
  TC_COMPONENT(RideAlong)

 public:
  Transform* camera = nullptr;
  Vector3 ahead{0.0f};  // m, world offset from the camera, at ground height

  void Update() override {
    const Vector3 at = camera->position() + ahead;
    transform()->SetPosition({at.x, 0.8f, at.z});
  }
};

enum class View { Flyover, Street };

// Buildings of a few colours and heights on a grid, a ground plane, a sun with soft shadows and a few cars
// that keep ahead of the camera; the city never moves, so its renderers are static. The camera flies high
// over one corner looking across the whole city, or walks a street at eye height.
void BuildCity(View viewFrom = View::Flyover) {
  auto box = MeshFactory::Box();
  const Color colours[] = {{0.75f, 0.72f, 0.68f}, {0.55f, 0.58f, 0.62f}, {0.8f, 0.66f, 0.5f},
                           {0.45f, 0.5f, 0.55f},  {0.7f, 0.7f, 0.74f},   {0.62f, 0.52f, 0.48f}};
  std::vector<MaterialPtr> materials;
  for (const Color& c : colours) materials.push_back(Material::Create(c));
  uint32_t seed = 12345;
  const auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  const float half = kGrid * kBlock * 0.5f;
  for (int i = 0; i < kBoxes; ++i) {
    const int gx = i % kGrid, gz = i / kGrid;
    GameObject* b = GameObject::Create("Building");
    const float height = 4 + next() * next() * 40;
    const float w = 4 + next() * 3, d = 4 + next() * 3;
    b->transform()->SetPosition({gx * kBlock - half, height * 0.5f, gz * kBlock - half});
    b->transform()->SetLocalScale({w, height, d});
    b->AddComponent<MeshRenderer>(box, materials[static_cast<size_t>(i) % materials.size()])->isStatic = true;
  }
  GameObject* ground = GameObject::Create("Ground");
  ground
      ->AddComponent<MeshRenderer>(MeshFactory::Plane(2 * half + 200, 2 * half + 200),
                                   Material::Create({0.35f, 0.38f, 0.33f}))
      ->isStatic = true;
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(Quat::Euler(50, -35, 0));
  auto* light = sun->AddComponent<Light>();
  light->type = LightType::Directional;
  light->shadows = LightShadows::Soft;
  GameObject* camera = GameObject::Create("Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<Camera>()->farClipPlane = 1500;
  const MaterialPtr paint = Material::Create({0.7f, 0.1f, 0.1f});
  for (int i = 0; i < 4; ++i) {
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetLocalScale({1.8f, 1.5f, 4.2f});
    car->AddComponent<MeshRenderer>(box, paint);
    auto* ride = car->AddComponent<RideAlong>();
    ride->camera = camera->transform();
    const float along = 12.0f + 10.0f * static_cast<float>(i);  // m ahead
    ride->ahead = viewFrom == View::Flyover ? Vector3(along * 0.7f + 80, 0, along * 0.7f + 80)
                                            : Vector3(static_cast<float>(i % 2) * 1.5f - 0.75f, 0, along);
  }
  if (viewFrom == View::Flyover) {
    camera->transform()->SetPosition({-half - 20, 70, -half - 20});
    camera->transform()->SetRotation(Quat::Euler(22, 45, 0));
    camera->AddComponent<Flyover>();
  } else {
    // Between two columns of buildings, a third of the way in.
    camera->transform()->SetPosition({30 * kBlock - half + kBlock * 0.5f, 1.7f, -half * 0.3f});
    camera->AddComponent<StreetWalk>();
  }
}

void RenderCity(benchmark::State& state, View viewFrom) {
  Engine engine;
  RenderSystem* renderer = OpenOffscreenWindow720p(engine);
  if (!renderer) {
    state.SkipWithError("no offscreen OpenGL 3.3 on this machine");
    return;
  }
  // The city stands on level ground: the cars' shadows fall at height 0.
  renderer->SetGroundProbe([](const Vector3&, float& ground) {
    ground = 0;
    return true;
  });
  BuildCity(viewFrom);
  for (int i = 0; i < 10; ++i) engine.Frame(kFrame);  // uploads, shader warm-up
  RunTimedFrames(state, engine, *renderer, kFrame);
}
void BM_RenderCity720p(benchmark::State& state) { RenderCity(state, View::Flyover); }
BENCHMARK(BM_RenderCity720p)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions);

void BM_RenderCityStreet720p(benchmark::State& state) { RenderCity(state, View::Street); }
BENCHMARK(BM_RenderCityStreet720p)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions);

void BM_RenderCity720p2Threads(benchmark::State& state) { RunWithTwoThreads(state, "BM_RenderCity720p"); }
BENCHMARK(BM_RenderCity720p2Threads)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_RenderCityStreet720p2Threads(benchmark::State& state) {
  RunWithTwoThreads(state, "BM_RenderCityStreet720p");
}
BENCHMARK(BM_RenderCityStreet720p2Threads)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

const bool kFigures = [] {
  AddCounterBudget("render_city_720p", RepeatedRun("BM_RenderCity720p", kRepetitions, "real_time"), "fps",
                   "fps", 60, Better::More);
  AddCounterTarget("render_city_720p_2threads", "BM_RenderCity720p2Threads/iterations:1/real_time", "fps",
                   "fps", 30, Better::More);
  AddCounterBudget("render_city_street_720p",
                   RepeatedRun("BM_RenderCityStreet720p", kRepetitions, "real_time"), "fps", "fps", 60,
                   Better::More);
  AddCounterTarget("render_city_street_720p_2threads",
                   "BM_RenderCityStreet720p2Threads/iterations:1/real_time", "fps", "fps", 30, Better::More);
  return true;
}();

}  // namespace
}  // namespace tc::bench
