// The tutorial's passenger and the hero's car in the real game-play scene: sent to the car he walks up,
// opens the passenger door, gets in and rides along; let out he climbs out, shuts the door, walks away and
// is gone 10 s later. The guide's two steps are played by hand here, as the guide would.
#include <gtest/gtest.h>

#include "content/prefabs/PassengerPrefab.h"
#include "engine/math/Quat.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/npc/AIPassenger.h"
#include "game/npc/DestroyFarObject.h"
#include "tests/content/vehicles/DriveVehicleFixture.h"

namespace tc::test {
namespace {

class AIPassengerSceneTest : public DriveVehicleFixture {
 protected:
  void SetUp() override {
    DriveVehicleFixture::SetUp();
    car = PlaceCar("HeroCar");
    parts = car->GetComponent<CarComponents>();
    cleanUp = car->AddComponent<DestroyFarObject>();
    // He waits on the passenger side, a few steps out from the door.
    const Transform* entry = parts->handleTrigger2->transform();
    Vector3 at = entry->position() + car->transform()->right() * 4.0f;
    at.y = hero->transform()->position().y;
    passenger = PassengerPrefab::Build(at, 0);
    Frames(5);
  }

  // The guide's passenger point: the car held still, the passenger sent to its second door.
  void Load() {
    car->GetComponent<Rigidbody>()->SetKinematic(true);
    GlobalConstant::passengerInCar = true;
    GlobalConstant::isTagChanged = true;
    passenger->SendTo(*parts);
  }
  // The guide's drop point.
  void Drop() {
    car->GetComponent<Rigidbody>()->SetKinematic(true);
    GlobalConstant::passengerInCar = false;
    GlobalConstant::isTagChanged = false;
    passenger->SetEnabled(true);
  }
  float DoorYaw() const {
    float yaw = Quat::EulerAngles(parts->door2nd->transform()->localRotation()).y;
    return yaw > 180 ? yaw - 360 : yaw;
  }
  bool Seated() const { return passenger->playerCarStatus == PlayerCarStatus::Sit && !passenger->enabled(); }

  GameObject* car = nullptr;
  CarComponents* parts = nullptr;
  DestroyFarObject* cleanUp = nullptr;
  AIPassenger* passenger = nullptr;
};

TEST_F(AIPassengerSceneTest, SentToTheCarHeBoardsThroughThePassengerDoorAndRidesAlong) {
  GameObject* volume = nullptr;
  for (int i = 0; i < car->transform()->childCount(); ++i) {
    GameObject* child = car->transform()->GetChild(i)->gameObject();
    if (child->CompareTag(kTagPassengerSitPoint)) volume = child;
  }
  ASSERT_NE(volume, nullptr);
  EXPECT_FALSE(volume->activeSelf()) << "a car nobody walks to carries its volume switched off";
  Load();
  float widest = 0;
  const int frames = RunUntil(
      [&] {
        widest = std::min(widest, DoorYaw());
        return Seated();
      },
      1200);
  ASSERT_LT(frames, 1200) << "stuck at step " << static_cast<int>(passenger->playerCarStatus);
  Transform* me = passenger->transform();
  const Transform* seat = parts->sitPoint2->transform();
  EXPECT_EQ(me->parent(), seat);
  EXPECT_LT(glm::length(me->position() - seat->position()), 0.01f);
  EXPECT_LT(widest, -40.0f) << "the passenger door swung out the other way from the driver's";
  EXPECT_NEAR(DoorYaw(), 0, 1) << "and is shut behind him";
  EXPECT_FALSE(passenger->GetComponent<CapsuleCollider>()->enabled());
  EXPECT_FALSE(car->GetComponent<Rigidbody>()->isKinematic()) << "the car is free to drive off";
  EXPECT_EQ(cleanUp->clearDistance, AIPassenger::kRideClearDistance);
  EXPECT_FALSE(volume->activeSelf()) << "switched off again once he is there";

  // The hero drives far off with him: he stays in his seat and the car is not cleared.
  car->transform()->SetPosition(car->transform()->position() + car->transform()->forward() * 400.0f);
  Frames(120);
  ASSERT_TRUE(car->IsAlive());
  EXPECT_TRUE(Seated());
  EXPECT_LT(glm::length(me->position() - seat->position()), 0.01f);
  EXPECT_NEAR(DoorYaw(), 0, 1);
}

TEST_F(AIPassengerSceneTest, LetOutHeClimbsOutShutsTheDoorWalksAwayAndIsGone) {
  Load();
  ASSERT_LT(RunUntil([&] { return Seated(); }, 1200), 1200);
  Drop();
  Frames(2);
  EXPECT_EQ(passenger->playerCarStatus, PlayerCarStatus::OutCar);
  EXPECT_TRUE(passenger->isRun);
  EXPECT_EQ(cleanUp->clearDistance, AIPassenger::kClearDistance);
  EXPECT_TRUE(car->GetComponent<Rigidbody>()->isKinematic()) << "held while he climbs out";

  float widest = 0;
  ASSERT_LT(RunUntil(
                [&] {
                  widest = std::min(widest, DoorYaw());
                  return passenger->transform()->parent() == nullptr;
                },
                600),
            600);
  EXPECT_LT(widest, -40.0f);
  EXPECT_TRUE(passenger->closeDoor);
  EXPECT_TRUE(passenger->GetComponent<CapsuleCollider>()->enabled());
  EXPECT_FALSE(car->GetComponent<Rigidbody>()->isKinematic()) << "the car goes free as he steps away";
  const Vector3 out = passenger->transform()->position();
  EXPECT_LT(glm::length(out - CarEntryMoves::EntryFloor(*parts->handleTrigger2)), 0.05f);

  // The car may drive on at once: nothing holds it back while he walks away.
  car->GetComponent<Rigidbody>()->SetVelocity(car->transform()->forward() * 5.0f);
  Frames(2);
  EXPECT_GT(glm::length(car->GetComponent<Rigidbody>()->velocity()), 1.0f);

  Frames(120);
  EXPECT_NEAR(DoorYaw(), 0, 1);
  Ref<GameObject> person = passenger->gameObject();
  EXPECT_GT(glm::length(person->transform()->position() - out), 1.0f) << "he walks away";
  Frames(9 * 60);
  EXPECT_FALSE(person) << "gone 10 s after shutting the door";
}

TEST_F(AIPassengerSceneTest, WithoutADoorHeWaitsWhereHeStands) {
  GlobalConstant::passengerInCar = true;
  passenger->SetEnabled(true);
  const Vector3 at = passenger->transform()->position();
  Frames(180);
  EXPECT_LT(glm::length(passenger->transform()->position() - at), 0.01f);
  EXPECT_EQ(passenger->playerCarStatus, PlayerCarStatus::Idle);
  EXPECT_FALSE(passenger->isStop);
  EXPECT_EQ(passenger->transform()->parent(), nullptr);
  EXPECT_NEAR(DoorYaw(), 0, 1);
}

}  // namespace
}  // namespace tc::test
