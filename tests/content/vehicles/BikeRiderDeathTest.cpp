// A traffic bike's rider on a street: the hero's shot finds him by his own hit box and kills him through
// the bike's health, as the bike burning out does; he falls as a ragdoll and the bike stands riderless.
#include <gtest/gtest.h>

#include "content/vehicles/BikePrefab.h"
#include "engine/anim/Ragdoll.h"
#include "engine/math/Quat.h"
#include "engine/physics/Physics.h"
#include "game/camera/PlayerCamera.h"
#include "game/npc/VehicleDamage.h"
#include "game/vehicles/BikeRiderDeathController.h"
#include "game/vehicles/CarComponents.h"
#include "tests/content/vehicles/CarFixture.h"

namespace tc::test {
namespace {

class BikeRiderDeathTest : public CarFixture {
 protected:
  void SetUp() override {
    bike = BuildBike("police", nullptr, {.status = VehicleStatus::EmptyOn, .rider = true});
    bike->transform()->SetPositionAndRotation(Vector3(0, 0.05f, 0), Quat::Euler(0, 90, 0));
    parts = bike->GetComponent<CarComponents>();
    rider = parts->driver.Get();
    ASSERT_NE(rider, nullptr);
    death = rider->GetComponent<BikeRiderDeathController>();
    ASSERT_NE(death, nullptr);
    health = bike->GetComponent<StatusInGame>();
    Frames(30);
  }
  // What the hero's aim ray finds across the bike at this height (m above the street).
  GameObject* AimAt(float height) {
    RaycastHit hit;
    const Vector3 from = bike->transform()->position() + Vector3(0, height, -6);
    if (!Physics::Raycast(from, Vector3(0, 0, 1), hit, 20)) return nullptr;
    return hit.transform()->gameObject();
  }

  void ExpectRiderDied() {
    Frames(2);
    EXPECT_FALSE(death->isDead) << "the switch resets once it has done its work";
    EXPECT_EQ(health->hp, 0);
    EXPECT_EQ(bike->GetComponent<AIVehicle>()->vehicleStatus, VehicleStatus::EmptyOn);
    EXPECT_FALSE(parts->driver) << "the bike has lost its rider";
    EXPECT_EQ(rider->transform()->parent(), nullptr);
    EXPECT_TRUE(rider->GetComponent<Ragdoll>()->isRagdoll());
    GameObject* box = death->hitBox.Get();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->activeInHierarchy()) << "his hit box goes with him";
    const Ref<GameObject> body = rider;
    Frames(10 * 60 + 10);
    EXPECT_FALSE(body) << "removed 10 s later";
  }

  GameObject* bike = nullptr;
  CarComponents* parts = nullptr;
  GameObject* rider = nullptr;
  BikeRiderDeathController* death = nullptr;
  StatusInGame* health = nullptr;
};

TEST_F(BikeRiderDeathTest, ShotTheRiderFallsAndTheBikeStandsRiderless) {
  GameObject* target = AimAt(1.4f);
  ASSERT_NE(target, nullptr);
  ASSERT_EQ(target->tag(), kTagHuman) << target->name();
  GameObject* eye = GameObject::Create("Eye");
  eye->AddComponent<PlayerCamera>()->KillShotHuman(*target);
  EXPECT_TRUE(death->isDead);
  EXPECT_EQ(health->hp, 0);
  ExpectRiderDied();
}

TEST_F(BikeRiderDeathTest, TheBikeBurntOutItsRiderDiesAsWell) {
  health->hp = 0;
  ExpectRiderDied();
}

TEST_F(BikeRiderDeathTest, TheAimFindsTheRiderAboveTheHullAndTheBikeBelowIt) {
  GameObject* above = AimAt(1.4f);
  ASSERT_NE(above, nullptr);
  EXPECT_EQ(above->tag(), kTagHuman);
  GameObject* below = AimAt(0.7f);
  ASSERT_NE(below, nullptr);
  EXPECT_NE(below->tag(), kTagHuman);
  // Riding off, the box goes with him.
  bike->transform()->SetPosition(bike->transform()->position() + Vector3(5, 0, 0));
  Frames(3);
  GameObject* moved = AimAt(1.4f);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->tag(), kTagHuman);
  EXPECT_LT(glm::length(bike->GetComponent<Rigidbody>()->angularVelocity()), 0.5f)
      << "his box does not push the bike it rides";
  EXPECT_EQ(health->hp, VehicleDamage::kHealth) << "aiming alone kills nobody";
}

}  // namespace
}  // namespace tc::test
