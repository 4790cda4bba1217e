// The city's edge holds everyone in, and what gets below the world anyway is dealt with.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/city/CityBuilder.h"
#include "content/city/CityGenerator.h"
#include "content/vehicles/PlayerCar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/GameLayers.h"
#include "game/npc/AIContoller.h"
#include "game/npc/DestroyFarObject.h"
#include "game/world/WorldFloor.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

class CityEdgeTest : public EngineTest {
 protected:
  void SetUp() override {
    layout = std::make_shared<const CityLayout>(CityGenerator::Generate(*CityParams::Load(), 3));
    city = CityBuilder::Build(layout);
  }

  // A ray from `from` along dir (horizontal) meets something solid on the ground's layer before it leaves
  // the city's bounds.
  bool Held(const Vector3& from, const Vector3& dir) const {
    const CityRect& b = layout->bounds;
    const float tx = dir.x > 0 ? (b.maxX - from.x) / dir.x : dir.x < 0 ? (b.minX - from.x) / dir.x : 1e9f;
    const float tz = dir.z > 0 ? (b.maxZ - from.z) / dir.z : dir.z < 0 ? (b.minZ - from.z) / dir.z : 1e9f;
    RaycastHit hit;
    return Physics::Raycast(from, dir, hit, std::min(tx, tz) + 0.01f, LayerMask::Of(kLayerDefault)) &&
           !hit.collider->isTrigger();
  }

  std::shared_ptr<const CityLayout> layout;
  CityObjects city;
};

TEST_F(CityEdgeTest, TheEdgeHasNoGapAtAnyHeightOneWalksDrivesOrSwimsAt) {
  const CityRect& g = layout->ground;
  const CityRect& b = layout->bounds;
  const float kerb = layout->params.kerbHeight;
  ASSERT_EQ(city.walls.size(), layout->walls.size());
  for (GameObject* wall : city.walls) EXPECT_EQ(wall->layer(), kLayerDefault) << wall->name();
  // On foot or in a car anywhere along the margin: the foot of a car's bumper to above a jump with the
  // hero's height on top; straight out and slanting out both ways.
  const float heights[] = {kerb + 0.3f, kerb + 1.0f, kerb + 2.0f, kerb + 3.6f};
  struct Side {
    const char* name;
    Vector3 start, along, out;
    float length;
  };
  const float in = 3.0f;
  const Side sides[] = {
      {"south", {g.minX + in, 0, g.minZ + in}, {1, 0, 0}, {0, 0, -1}, g.width() - 2 * in},
      {"west", {g.minX + in, 0, g.minZ + in}, {0, 0, 1}, {-1, 0, 0}, g.depth() - 2 * in},
      {"east", {g.maxX - in, 0, g.minZ + in}, {0, 0, 1}, {1, 0, 0}, g.depth() - 2 * in},
      {"north, over the quay and the harbour",
       {g.minX + in, 0, g.maxZ - in},
       {1, 0, 0},
       {0, 0, 1},
       g.width() - 2 * in},
  };
  int gaps = 0;
  for (const Side& side : sides) {
    for (float s = 0; s <= side.length; s += 2.0f) {
      for (float y : heights) {
        const Vector3 from = side.start + side.along * s + Vector3(0, y, 0);
        for (const Vector3& dir : {side.out, glm::normalize(side.out + side.along * 0.7f),
                                   glm::normalize(side.out - side.along * 0.7f)}) {
          if (!Held(from, dir) && ++gaps < 10) ADD_FAILURE() << side.name << " gap at " << s << " m, y " << y;
        }
      }
    }
  }
  // Swimming in the harbour, at the surface and a little under it: the sea wall closes its open sides.
  const float water = layout->params.harbourWaterLevel;
  for (float x = b.minX + in; x <= b.maxX - in; x += 4.0f) {
    for (float y : {water - 0.8f, water + 0.2f, water + 1.5f}) {
      if (!Held({x, y, b.maxZ - in - 3.0f}, {0, 0, 1}) && ++gaps < 10) ADD_FAILURE() << "harbour north " << x;
    }
  }
  for (float z = g.maxZ + in; z <= b.maxZ - in; z += 4.0f) {
    for (float y : {water - 0.8f, water + 0.2f, water + 1.5f}) {
      for (const Vector3& dir : {Vector3(-1, 0, 0), Vector3(1, 0, 0)}) {
        const Vector3 from((b.minX + b.maxX) * 0.5f + dir.x * (b.width() * 0.5f - in - 3.0f), y, z);
        if (!Held(from, dir) && ++gaps < 10) ADD_FAILURE() << "harbour side " << z;
      }
    }
  }
  EXPECT_EQ(gaps, 0);
}

// The stand-in for the hero's car, rolling at speed into the fence, head on and at a slant: it stops
// against it, on its wheels, inside.
TEST_F(CityEdgeTest, ACarAtSpeedStaysInsideTheFence) {
  const CityRect& g = layout->ground;
  const float fence = g.maxX - 0.3f;
  struct Run {
    const char* name;
    float yaw;    // degrees: 90 drives along +X, into the east fence
    float speed;  // m/s
  };
  const Run runs[] = {{"head on", 90, 25}, {"at a slant", 60, 30}};
  int n = 0;
  for (const Run& run : runs) {
    SCOPED_TRACE(run.name);
    GameObject* car = BuildPlayerCarTemplate("Car" + std::to_string(n), nullptr);
    const Vector3 start(fence - 14.0f, layout->params.kerbHeight + 0.1f,
                        g.Center().z + static_cast<float>(n++) * 30.0f);
    car->transform()->SetPositionAndRotation(start, Quat::Euler(0, run.yaw, 0));
    car->SetActive(true);
    auto* body = car->GetComponent<Rigidbody>();
    const float r = run.yaw * kDeg2Rad;
    body->SetVelocity(Vector3(std::sin(r), 0, std::cos(r)) * run.speed);
    float furthest = 0;
    for (int i = 0; i < 180; ++i) {
      Frames(1);
      furthest = std::max(furthest, car->transform()->position().x);
    }
    EXPECT_LT(furthest, fence) << "it went through";
    EXPECT_GT(car->transform()->position().y, -1.0f) << "it went over or under";
    car->SetActive(false);
  }
}

// Bodies put under the world's floor: the hero and his car come back to the start, anything else goes,
// and the traffic manager's counts lose exactly what was counted in them.
TEST_F(CityEdgeTest, WhatFallsBelowTheWorldComesBackOrIsRemovedWithItsCount) {
  ASSERT_NE(city.worldFloor, nullptr);
  ASSERT_EQ(city.worldFloor->safePlace.Get(), city.playerStart);
  const float floor = city.worldFloor->floorY;
  EXPECT_LT(floor, layout->params.harbourWaterLevel - layout->params.harbourDepth - 10.0f);

  auto* manager = GameObject::Create("AIContoller")->AddComponent<AIContoller>();
  manager->showStatus = false;
  manager->currentHumans = manager->currentVehicles = manager->currentCahseVehicles = 3;
  struct Case {
    const char* name;
    const char* tag;
    int layer;
    bool bodyOnChild;  // the body is a bone under the root, as in a ragdoll
    bool human, vehicle, chase, cleanUp;
    bool comesBack;
  };
  const Case cases[] = {
      {"hero", "Player", kLayerPlayer, false, false, false, false, false, true},
      {"hero's car", "P_Vehicle", kLayerVehicles, false, false, false, false, false, true},
      {"traffic car", "Untagged", kLayerVehicles, false, false, true, false, true, false},
      {"chase car", "Untagged", kLayerVehicles, false, false, true, true, true, false},
      {"pedestrian's ragdoll", "Untagged", kLayerHumans, true, true, false, false, true, false},
      {"parked car", "Untagged", kLayerVehicles, false, false, false, false, true, false},
      {"loose crate", "Untagged", kLayerDefault, false, false, false, false, false, false},
  };
  std::vector<Ref<GameObject>> roots;
  int k = 0;
  for (const Case& c : cases) {
    GameObject* root = GameObject::Create(c.name);
    root->SetTag(c.tag);
    root->SetLayer(c.layer);
    root->transform()->SetPosition(Vector3(static_cast<float>(k++) * 5.0f, floor - 1.0f, 0));
    GameObject* holder = root;
    if (c.bodyOnChild) {
      holder = GameObject::Create("Spine", root->transform());
      holder->transform()->SetLocalPosition(Vector3(0, 1, 0));
    }
    holder->AddComponent<SphereCollider>(0.4f);
    holder->AddComponent<Rigidbody>()->SetVelocity(Vector3(3, -40, 0));
    if (c.cleanUp) {
      auto* cleanUp = holder->AddComponent<DestroyFarObject>();
      cleanUp->myRoot = root;
      cleanUp->isAuto = true;
      cleanUp->human = c.human;
      cleanUp->vehicle = c.vehicle;
      cleanUp->PoliceChase = c.chase;
      // Counted as the spawner counts them: a chase car in the chase count only.
      cleanUp->Counted(c.human, c.vehicle && !c.chase, c.chase);
    }
    roots.emplace_back(root);
  }
  // The hero seated in his car: the car goes back with him in his seat, even when his is the body found
  // below the floor.
  GameObject* car = GameObject::Create("Driven car");
  car->SetTag("P_Vehicle");
  car->transform()->SetPosition(Vector3(0, floor - 1.0f, 10));
  car->AddComponent<BoxCollider>(Vector3(1.8f, 1.2f, 4.2f));
  GameObject* driver = GameObject::Create("Driver", car->transform());
  driver->SetTag("Player");
  driver->transform()->SetLocalPosition(Vector3(-0.4f, 0.5f, 0));
  driver->AddComponent<Rigidbody>()->SetKinematic(true);
  // A body still above the floor, however low, is left alone.
  GameObject* deep = GameObject::Create("Deep");
  deep->transform()->SetPosition(Vector3(0, floor + 2.0f, 20));
  deep->AddComponent<SphereCollider>(0.4f);
  deep->AddComponent<Rigidbody>()->SetKinematic(true);

  Frames(static_cast<int>(std::ceil(WorldFloor::kCheckInterval * 60.0f)) + 3);
  for (size_t i = 0; i < roots.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    if (c.comesBack) {
      ASSERT_TRUE(roots[i]);
      const Vector3 at = roots[i]->transform()->position();
      // All put back at the one place, they push each other a little apart.
      EXPECT_LT(glm::distance(at, city.playerStart->position()), 2.0f);
      EXPECT_LT(glm::length(roots[i]->GetComponent<Rigidbody>()->velocity()), 1.0f) << "standing still";
    } else {
      EXPECT_FALSE(roots[i]) << "still in the scene";
    }
  }
  EXPECT_LT(glm::distance(car->transform()->position(), city.playerStart->position()), 2.0f);
  EXPECT_LT(glm::distance(driver->transform()->localPosition(), Vector3(-0.4f, 0.5f, 0)), 0.01f)
      << "in his seat";
  EXPECT_NE(GameObject::Find("Deep"), nullptr);
  EXPECT_EQ(manager->currentHumans, 2);
  EXPECT_EQ(manager->currentVehicles, 2) << "the traffic car only: the chase car was not counted there";
  EXPECT_EQ(manager->currentCahseVehicles, 2);
}

}  // namespace
}  // namespace tc::test
