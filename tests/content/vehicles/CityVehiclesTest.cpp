// The city's parked vehicles in the real game-play scene: each says who drives it, stands on its wheels
// on the road, and the taxi waits with its driver.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameTags.h"
#include "game/npc/AIVehicle.h"
#include "game/vehicles/CarComponents.h"
#include "tests/content/scenes/GamePlaySceneTest.h"

namespace tc::test {
namespace {

// Loads the scene, gives the physics two seconds to settle and judges the vehicles by name, status
// and pose. One test walks through the AIVehicle components found in the scene and sorts them into
// bikes, lot cars and other cars; the other checks the taxi's driver before and after the wait.
// The class adds nothing to its base and gives these tests a name of their own.
class CityVehiclesTest : public GamePlaySceneTest {};

TEST_F(CityVehiclesTest, ParkedVehiclesSayWhoDrivesThemAndStandOnTheRoad) {
  LoadGamePlay();
  Frames(120);
  int cars = 0, bikes = 0, lot = 0;
  for (AIVehicle* v : Engine::Current().FindObjectsOfType<AIVehicle>()) {
    GameObject* o = v->gameObject();
    SCOPED_TRACE(o->name());
    const std::string& name = o->name();
    if (name == "Taxi" || name == "AIVehicle") continue;  // the waiting taxi, and the spawner's traffic
    EXPECT_EQ(v->vehicleStatus, VehicleStatus::EmptyOff);
    EXPECT_EQ(o->tag(), kTagVehicle);
    EXPECT_EQ(o->transform()->parent(), nullptr) << "each vehicle is its own root";
    const Vector3 p = o->transform()->position();
    // Searching back from position 0 makes rfind a test for a prefix. Lot cars may rest between
    // -0.05 and 0.35, the others between -0.2 and 0.2.
    EXPECT_NEAR(p.y, name.rfind("LotCar", 0) == 0 ? 0.15f : 0.0f, 0.2f) << "settled on the ground";
    EXPECT_GT(o->transform()->up().y, 0.98f) << "on its wheels";
    EXPECT_LT(glm::length(o->GetComponent<Rigidbody>()->velocity()), 0.2f) << "at rest";
    if (v->isBike)
      ++bikes;
    else if (name.rfind("LotCar", 0) == 0)
      ++lot;
    else
      ++cars;
  }
  // Without these minimums the test would pass in a scene where the loop found nothing to check.
  EXPECT_GE(cars, 20);
  EXPECT_GE(bikes, 3);
  EXPECT_GE(lot, 4);
}

TEST_F(CityVehiclesTest, TheTaxiWaitsAtItsStandWithItsDriver) {
  LoadGamePlay();
  GameObject* taxi = GameObject::Find("Taxi");
  ASSERT_NE(taxi, nullptr);
  EXPECT_EQ(taxi->GetComponent<AIVehicle>()->vehicleStatus, VehicleStatus::EmptyOn);
  auto* parts = taxi->GetComponent<CarComponents>();
  EXPECT_TRUE(parts->taxi);
  ASSERT_TRUE(parts->driver);
  EXPECT_TRUE(parts->driving);
  Frames(120);
  EXPECT_TRUE(parts->driver) << "nobody pulled him out";
  EXPECT_LT(glm::length(parts->driver->transform()->position() - parts->sitPoint->transform()->position()),
            0.05f);
}

}  // namespace
}  // namespace tc::test
