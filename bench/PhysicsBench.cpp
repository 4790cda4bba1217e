// Physics step cost against raw Bullet, the wheel pass of a street full of cars, and ray queries.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <time.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/Summary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace tc::bench {
namespace {

constexpr float kStep = 0.02f;  // s
constexpr int kStepsPerDrop =
    100;  // the crates are dropped again after this many steps, so they never all sleep

// The figures here are timed by the thread's CPU clock (Google Benchmark's manual time, hence the
// "/manual_time" in the run names): on a shared machine the wall clock also counts whatever the scheduler
// gives to other processes meanwhile.
double ThreadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct Box {
  Vector3 center;  // m
  Vector3 size;    // m
};

// A city block grid: a ground slab and 499 buildings of varied footprint and height.
std::vector<Box> City() {
  std::vector<Box> boxes;
  boxes.push_back({{0, -0.5f, 0}, {260, 1, 260}});
  for (int i = 0; boxes.size() < 500; ++i) {
    const int gx = i % 25, gz = i / 25;
    const float w = 4 + static_cast<float>((i * 7) % 5);
    const float d = 4 + static_cast<float>((i * 3) % 6);
    const float h = 6 + static_cast<float>((i * 13) % 30);
    boxes.push_back({{-120 + gx * 10.0f, h * 0.5f, -100 + gz * 10.0f}, {w, h, d}});
  }
  return boxes;
}

// 200 crates dropped a few metres: half onto roofs, half into the streets beside the buildings. They land
// within the first second of each drop and tumble and settle for the rest.
std::vector<Vector3> CrateDrops() {
  const std::vector<Box> city = City();
  std::vector<Vector3> drops;
  for (int i = 0; i < 200; ++i) {
    const Box& b = city[static_cast<size_t>(1 + (i * 37) % 499)];
    const float lift = 1.5f + static_cast<float>(i % 5);
    if (i % 2 == 0) {
      drops.push_back({b.center.x, b.size.y + lift, b.center.z});
    } else {
      drops.push_back({b.center.x + 5, lift, b.center.z + static_cast<float>(i % 3) - 1});
    }
  }
  return drops;
}

// ------------------------------------------------------------------------------------------- our world

struct OurCity {
  Engine engine;
  PhysicsWorld* world = nullptr;
  std::vector<GameObject*> crates;

  OurCity() {
    world = &PhysicsWorld::Get();
    for (const Box& b : City()) {
      GameObject* o = GameObject::Create("Building");
      o->transform()->SetPosition(b.center);
      o->AddComponent<BoxCollider>(b.size);
    }
    for (const Vector3& p : CrateDrops()) {
      GameObject* o = GameObject::Create("Crate");
      o->transform()->SetPosition(p);
      o->AddComponent<BoxCollider>(Vector3(1));
      o->AddComponent<Rigidbody>()->SetMass(20);
      crates.push_back(o);
    }
  }
  void Drop() {
    const auto drops = CrateDrops();
    for (size_t i = 0; i < crates.size(); ++i) {
      crates[i]->transform()->SetPositionAndRotation(drops[i], Quaternion(1, 0, 0, 0));
      auto* body = crates[i]->GetComponent<Rigidbody>();
      body->SetVelocity(Vector3(0));
      body->SetAngularVelocity(Vector3(0));
    }
  }
};

// ------------------------------------------------------------------------------------------- raw Bullet

struct RawCity {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<btRigidBody*> crates;

  RawCity() {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Bullet's own switch for skipping sleeping statics' bounds, as our world does: the baseline is raw
    // Bullet at its best for this scene, not at its defaults.
    world.setForceUpdateAllAabbs(false);
    for (const Box& b : City()) Add(b.center, b.size, 0);
    for (const Vector3& p : CrateDrops()) crates.push_back(Add(p, Vector3(1), 20));
  }
  ~RawCity() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
  btRigidBody* Add(const Vector3& at, const Vector3& size, float mass) {
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shapes.back()->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shapes.back().get(), inertia);
    info.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, at.z));
    bodies.push_back(std::make_unique<btRigidBody>(info));
    world.addRigidBody(bodies.back().get());
    return bodies.back().get();
  }
  void Drop() {
    const auto drops = CrateDrops();
    for (size_t i = 0; i < crates.size(); ++i) {
      btTransform t = btTransform::getIdentity();
      t.setOrigin(btVector3(drops[i].x, drops[i].y, drops[i].z));
      crates[i]->setWorldTransform(t);
      crates[i]->setInterpolationWorldTransform(t);
      crates[i]->setLinearVelocity(btVector3(0, 0, 0));
      crates[i]->setAngularVelocity(btVector3(0, 0, 0));
      crates[i]->activate(true);
    }
  }
};

// Both worlds step in every iteration, in alternating order, and each benchmark times one of them: within a
// run the two see the same caches and the same machine.
template <bool kTimeOurs>
void PhysicsStep(benchmark::State& state) {
  OurCity ours;
  RawCity raw;
  int n = 0;
  for (auto _ : state) {
    if (n % kStepsPerDrop == 0) {
      ours.Drop();
      raw.Drop();
    }
    double oursSeconds = 0, rawSeconds = 0;
    for (int k = 0; k < 2; ++k) {
      const bool oursNow = (k == 0) == (n % 2 == 0);
      const double start = ThreadSeconds();
      if (oursNow) {
        ours.world->FixedStep(kStep);
      } else {
        raw.world.stepSimulation(kStep, 0, kStep);
      }
      (oursNow ? oursSeconds : rawSeconds) = ThreadSeconds() - start;
    }
    state.SetIterationTime(kTimeOurs ? oursSeconds : rawSeconds);
    ++n;
  }
}

void BM_PhysicsStepOurs(benchmark::State& state) { PhysicsStep<true>(state); }

void BM_PhysicsStepRawBullet(benchmark::State& state) { PhysicsStep<false>(state); }
BENCHMARK(BM_PhysicsStepOurs)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(tc::bench::kRatioRepetitions);
BENCHMARK(BM_PhysicsStepRawBullet)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(tc::bench::kRatioRepetitions);

TC_RATIO("physics_step",
         tc::bench::RepeatedRun("BM_PhysicsStepOurs", tc::bench::kRatioRepetitions, "manual_time"),
         tc::bench::RepeatedRun("BM_PhysicsStepRawBullet", tc::bench::kRatioRepetitions, "manual_time"), 1.3);

// ------------------------------------------------------------------------------------------- wheels

// 16 cars with the game's car wheel values on a flat road, driving and steering: one full step, wheels and
// bodies together.
void BM_WheelsStep(benchmark::State& state) {
  Engine engine;
  PhysicsWorld& world = PhysicsWorld::Get();
  GameObject* road = GameObject::Create("Road");
  road->transform()->SetPosition(Vector3(0, -0.5f, 0));
  road->AddComponent<BoxCollider>(Vector3(2000, 1, 2000));
  std::vector<GameObject*> cars;
  std::vector<WheelCollider*> wheels;
  for (int i = 0; i < 16; ++i) {
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition(
        Vector3(static_cast<float>(i % 4) * 8, 1.1f, static_cast<float>(i / 4) * 12));
    auto* body = car->AddComponent<Rigidbody>();
    body->SetMass(1500);
    car->AddComponent<BoxCollider>(Vector3(1.8f, 1, 4.2f))->SetCenter(Vector3(0, -0.3f, 0));
    body->SetCenterOfMass(Vector3(0, -0.8f, 0));
    for (int k = 0; k < 4; ++k) {
      GameObject* w = GameObject::Create("Wheel", car->transform());
      w->transform()->SetLocalPosition(Vector3(k % 2 ? -0.8f : 0.8f, -0.65f, k < 2 ? 1.35f : -1.35f));
      auto* wheel = w->AddComponent<WheelCollider>();
      wheel->radius = 0.4f;
      wheel->mass = 1000;
      wheel->suspensionDistance = 0.2f;
      wheel->suspensionSpring = {25000, 1500, 1};
      wheel->forwardFriction = {2, 1, 20, 5000, 1.33f};
      wheel->sidewaysFriction = {0.5f, 1, 2, 7500, 1.33f};
      wheel->motorTorque = 400;
      if (k < 2) wheel->steerAngle = static_cast<float>(i % 5) * 3 - 6;
      wheels.push_back(wheel);
    }
    cars.push_back(car);
  }
  for (int i = 0; i < 50; ++i) world.FixedStep(kStep);
  int n = 0;
  for (auto _ : state) {
    if (++n % 500 == 0) {
      // Back to the start before anyone leaves the road.
      state.PauseTiming();
      for (int i = 0; i < 16; ++i) {
        cars[static_cast<size_t>(i)]->transform()->SetPositionAndRotation(
            Vector3(static_cast<float>(i % 4) * 8, 1.1f, static_cast<float>(i / 4) * 12),
            Quaternion(1, 0, 0, 0));
        cars[static_cast<size_t>(i)]->GetComponent<Rigidbody>()->SetVelocity(Vector3(0));
      }
      state.ResumeTiming();
    }
    const double start = ThreadSeconds();
    world.FixedStep(kStep);
    state.SetIterationTime(ThreadSeconds() - start);
  }
  benchmark::DoNotOptimize(wheels.front()->rpm());
}
BENCHMARK(BM_WheelsStep)->UseManualTime()->Unit(benchmark::kMillisecond);

TC_TIME_BUDGET("wheels_step", "BM_WheelsStep/manual_time", "ms", 0.5);

// ------------------------------------------------------------------------------------------- rays

// 100 rays of 10 m from street level among the buildings, fanned in every direction, some downward.
void BM_Raycasts(benchmark::State& state) {
  OurCity city;
  for (int i = 0; i < 200; ++i) city.world->FixedStep(kStep);
  std::vector<std::pair<Vector3, Vector3>> rays;
  for (int i = 0; i < 100; ++i) {
    const float a = static_cast<float>(i) * 2.399963f;  // golden angle: an even fan
    const Vector3 origin(-120 + static_cast<float>(i % 25) * 10 + 5, 1 + static_cast<float>(i % 4),
                         -100 + static_cast<float>(i / 25) * 10 + 5);
    const Vector3 dir = i % 5 == 0 ? Vector3(0, -1, 0) : Vector3(std::cos(a), -0.1f, std::sin(a));
    rays.emplace_back(origin, dir);
  }
  int hits = 0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    for (const auto& [origin, dir] : rays) {
      RaycastHit hit;
      hits += city.world->Raycast(origin, dir, hit, 10);
    }
    state.SetIterationTime(ThreadSeconds() - start);
  }
  benchmark::DoNotOptimize(hits);
  state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycasts)->UseManualTime()->Unit(benchmark::kMillisecond);

TC_TIME_BUDGET("raycasts", "BM_Raycasts/manual_time", "ms", 0.2);

}  // namespace
}  // namespace tc::bench
