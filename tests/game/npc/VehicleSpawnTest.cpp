// The spawner's car rounds on a small flat world: where a car may be set down (outside the camera's view,
// clear of every vehicle by the traffic or chase clearance, on ground found straight below the way
// point), the caps, and the live count following the cars that are really there.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/core/GameLayers.h"
#include "game/core/GameTags.h"
#include "game/npc/AIContoller.h"
#include "game/npc/AIVehicle.h"
#include "game/npc/CreateAI.h"
#include "game/npc/DestroyFarObject.h"
#include "game/npc/Node.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

// A vehicle as the city has them: the tag on its root, the collider on a part below it.
GameObject* Vehicle(const Vector3& at, VehicleStatus status) {
  GameObject* car = GameObject::Create("Car");
  car->SetTag(kTagVehicle);
  car->SetLayer(kLayerVehicles);
  car->transform()->SetPosition(at);
  GameObject* body = GameObject::Create("Body", car->transform());
  body->SetLayer(kLayerVehicles);
  body->transform()->SetLocalPosition(Vector3(0, 0.7f, 0));
  body->AddComponent<BoxCollider>(Vector3(1.8f, 1.2f, 4));
  car->AddComponent<AIVehicle>()->vehicleStatus = status;
  return car;
}

class VehicleSpawnTest : public EngineTest {
 protected:
  void SetUp() override {
    // Ground with its top at y = 0, except over x > 40 (the harbour: no ground at all).
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition(Vector3(-80, -0.5f, 0));
    ground->AddComponent<BoxCollider>(Vector3(240, 1, 400));

    camera = GameObject::Create("PlayerCamera");
    camera->transform()->SetPosition(Vector3(0, 2, 0));
    manager = GameObject::Create("AIContoller")->AddComponent<AIContoller>();
    manager->showStatus = false;
    manager->player = camera->transform();
    spawner = GameObject::Create("Spawner")->AddComponent<CreateAI>();
    spawner->createHumans = false;
    spawner->center = camera->transform();
    spawner->nodeMask = LayerMask::Of(kLayerNode);
    spawner->buildVehicle = [](int, const Vector3& at, const Quaternion&, Transform*) {
      GameObject* car = Vehicle(at, VehicleStatus::AI);
      car->SetActive(false);
      return car;
    };
    spawner->buildChaseVehicle = [](int, const Vector3& at, const Quaternion&, Transform*) {
      GameObject* car = Vehicle(at, VehicleStatus::ChasePlayer);
      car->SetActive(false);
      return car;
    };
  }
  void TearDown() override { AIContoller::manager = nullptr; }

  // A way point of a lane running north, 0.5 m over the ground like the city's unless told.
  GameObject* WayPoint(float x, float z, float height = 0.5f) {
    GameObject* next = GameObject::Create("2");
    next->transform()->SetPosition(Vector3(x, height, z + 15));
    GameObject* o = GameObject::Create("1");
    o->SetLayer(kLayerNode);
    o->transform()->SetPosition(Vector3(x, height, z));
    o->AddComponent<SphereCollider>(0.3f)->SetTrigger(true);
    auto* node = o->AddComponent<Node>();
    node->nextNode = next;
    node->previousNode = next;
    node->widthDistance = 2;
    return o;
  }

  std::vector<AIVehicle*> Spawned() const {
    std::vector<AIVehicle*> cars;
    for (AIVehicle* v : engine.FindObjectsOfType<AIVehicle>()) {
      const std::string& name = v->gameObject()->name();
      if (name == "AIVehicle" || name == "AIChaseVehicle") cars.push_back(v);
    }
    return cars;
  }

  GameObject* camera = nullptr;
  AIContoller* manager = nullptr;
  CreateAI* spawner = nullptr;
};

TEST_F(VehicleSpawnTest, ACarIsSetDownHalfAMetreOverTheGroundFacingAlongItsLane) {
  GameObject* node = WayPoint(-30, 10, 2);
  Frames(2);
  const std::vector<AIVehicle*> cars = Spawned();
  ASSERT_EQ(cars.size(), 1u);
  EXPECT_EQ(manager->currentVehicles, 1);
  const Transform* car = cars[0]->transform();
  EXPECT_NEAR(car->position().y, 0.5f, 0.05f) << "0.5 m over the ground hit, not over the way point";
  EXPECT_NEAR(glm::distance(Vector3(car->position().x, 0, car->position().z), Vector3(-30, 0, 10)), 0, 2.0f);
  EXPECT_GT(car->forward().z, 0.99f) << "facing along the lane";
  EXPECT_EQ(cars[0]->currentNode.Get(), node);
  EXPECT_EQ(cars[0]->vehicleStatus, VehicleStatus::AI);
}

// Another vehicle near the way point keeps it empty: 70 m for traffic (parked cars count), 15 m for chase
// cars.
TEST_F(VehicleSpawnTest, AWayPointNearAnotherVehicleStaysEmpty) {
  const struct {
    const char* name;
    bool chase;
    float otherAt;  // m from the way point
    bool spawns;
  } cases[] = {
      {"traffic, parked car 60 m off", false, 60, false},
      {"traffic, parked car 75 m off", false, 75, true},
      {"chase, parked car 12 m off", true, 12, false},
      {"chase, parked car 20 m off", true, 20, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (AIVehicle* v : engine.FindObjectsOfType<AIVehicle>()) engine.Destroy(v->gameObject());
    Frames(1);
    spawner->createVehicles = !c.chase;
    spawner->createChaseVehicles = c.chase;
    spawner->vehicleTimer = spawner->vehicleChaseTimer = 0;
    manager->currentVehicles = manager->currentCahseVehicles = 0;
    GameObject* node = WayPoint(-30, -60);
    GameObject* parked = Vehicle(Vector3(-30 - c.otherAt, 0, -60), VehicleStatus::EmptyOff);
    Frames(2);
    EXPECT_EQ(Spawned().size(), c.spawns ? 1u : 0u);
    EXPECT_EQ(c.chase ? manager->currentCahseVehicles : manager->currentVehicles, c.spawns ? 1 : 0);
    engine.Destroy(node);
    engine.Destroy(parked);
  }
}

TEST_F(VehicleSpawnTest, NoGroundUnderAWayPointSpawnsNothingThereAndTheOthersStillGetTheirCar) {
  WayPoint(60, 0);    // over the harbour
  WayPoint(-30, 80);  // on the ground, out of the first one's 70 m
  Frames(2);
  const std::vector<AIVehicle*> cars = Spawned();
  ASSERT_EQ(cars.size(), 1u);
  EXPECT_LT(cars[0]->transform()->position().x, 0) << "the car on the ground";
  EXPECT_EQ(manager->currentVehicles, 1) << "nothing counted for the way point over the water";
}

TEST_F(VehicleSpawnTest, TheCapHoldsAndACarGoneGivesItsPlaceBack) {
  manager->maxVehicles = 2;
  // Three way points round the camera, 60 m from it and 104 m from each other: room for three cars.
  camera->transform()->SetPosition(Vector3(-80, 2, 0));
  WayPoint(-80, 60);
  WayPoint(-28, -30);
  WayPoint(-132, -30);
  spawner->InstantiateTime = 0.5f;
  Frames(120);
  EXPECT_EQ(manager->currentVehicles, 2);
  EXPECT_EQ(Spawned().size(), 2u);
  engine.Destroy(Spawned()[0]->gameObject());
  Frames(1);
  EXPECT_EQ(manager->currentVehicles, 1) << "its clean-up lowers the count";
  Frames(60);
  EXPECT_EQ(manager->currentVehicles, 2) << "and the next round fills the place";
}

TEST_F(VehicleSpawnTest, AWayPointTheCameraSeesStaysEmpty) {
  camera->AddComponent<Camera>();
  camera->SetTag(kTagMainCamera);
  camera->transform()->SetRotation(Quat::Euler(0, 0, 0));  // looking north
  WayPoint(0, 50);                                         // straight ahead
  Frames(2);
  EXPECT_TRUE(Spawned().empty());
  camera->transform()->SetRotation(Quat::Euler(0, 180, 0));  // turned round
  Frames(2);
  EXPECT_EQ(Spawned().size(), 1u);
}

}  // namespace
}  // namespace tc::test
