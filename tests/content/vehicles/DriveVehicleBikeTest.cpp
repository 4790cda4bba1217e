// Riding the city's bikes with the hero of the real game-play scene: getting on, getting off only once
// seated, and being thrown off when the bike crashes into a car.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "game/camera/PlayerCamera.h"
#include "game/core/GlobalConstant.h"
#include "game/npc/AIContoller.h"
#include "game/vehicles/BikeControl.h"
#include "game/vehicles/VehicleCamera.h"
#include "tests/content/vehicles/DriveVehicleFixture.h"

namespace tc::test {
namespace {

using DriveVehicleBikeTest = DriveVehicleFixture;

// Takes the hero through a whole ride: a tap of F starts him getting on, frames run until the
// fixture reports him seated, and a later tap or a crash ends it. While he rides, the global
// flags, the bike's status, his parent and his rigidbody all have to agree, and getting off has to
// undo them. The crash test runs once per speed and follows the thrown hero through his flight,
// his landing and his recovery, so its steps depend on their order.
TEST_F(DriveVehicleBikeTest, TheHeroGetsOnAndOffOnlyOnceTheSittingAnimationHasPlayed) {
  GameObject* bike = PlaceBike("Bike");
  Frames(3);
  TapF();
  ASSERT_LT(RunUntil([&] { return OnBike(); }, 600), 600);
  Frames(2);
  EXPECT_TRUE(GlobalConstant::isOnVehicle);
  EXPECT_TRUE(GlobalConstant::isOnBike);
  EXPECT_FALSE(GlobalConstant::inCar);
  EXPECT_EQ(bike->GetComponent<AIVehicle>()->vehicleStatus, VehicleStatus::Player);
  EXPECT_EQ(bike->tag(), "Vehicle") << "a bike is never retagged";
  EXPECT_TRUE(AIContoller::manager->vehicleCamera->isActiveAndEnabled());

  // A tap straight away is too early: the sitting animation has not played through.
  TapF();
  // The early tap gets 0.2 s in which it must do nothing. The 60 frames after that let the
  // animation finish, so the same tap then works.
  Frames(12);
  EXPECT_TRUE(OnBike());
  Frames(60);
  TapF();
  ASSERT_LT(RunUntil([&] { return OnFoot(); }, 600), 600);
  EXPECT_FALSE(GlobalConstant::isOnVehicle);
  EXPECT_FALSE(GlobalConstant::isOnBike);
  EXPECT_EQ(bike->GetComponent<AIVehicle>()->vehicleStatus, VehicleStatus::EmptyOn);
  EXPECT_EQ(hero->transform()->parent(), nullptr);
  EXPECT_FALSE(hero->GetComponent<Rigidbody>()->isKinematic());
}

struct CrashCase {
  const char* name;
  float speed;  // speed units into the car
  // Decides which half of the test applies: when false the test ends after checking that he is
  // still riding.
  bool thrown;
};

class DriveVehicleBikeCrashTest : public DriveVehicleFixture,
                                  public ::testing::WithParamInterface<CrashCase> {};

TEST_P(DriveVehicleBikeCrashTest, RidingIntoACarThrowsTheHeroOnlyAboveThirtyUnits) {
  const CrashCase& c = GetParam();
  GameObject* bike = PlaceBike("Bike");
  Frames(3);
  TapF();
  ASSERT_LT(RunUntil([&] { return OnBike(); }, 600), 600);
  Frames(2);
  // A car across the road ahead, and the bike sent at it.
  const Transform* b = bike->transform();
  GameObject* car = BuildCar(kDefaultCarModel, nullptr, VehicleStatus::EmptyOff, false);
  // Seven metres ahead and turned by 90 degrees, so the bike meets the car's side.
  car->transform()->SetPositionAndRotation(b->position() + b->forward() * 7.0f,
                                           b->rotation() * Quat::Euler(0, 90, 0));
  car->SetActive(true);
  // The case gives its speed in the game's units while the rigidbody takes metres per second,
  // hence the division.
  bike->GetComponent<Rigidbody>()->SetVelocity(b->forward() * (c.speed / kSpeedUnitsPerMetrePerSecond));
  const Vector3 start = hero->transform()->position();
  Frames(60);
  EXPECT_EQ(!OnBike(), c.thrown);
  EXPECT_EQ(GlobalConstant::isOnVehicle, !c.thrown);
  if (!c.thrown) return;
  EXPECT_EQ(bike->GetComponent<AIVehicle>()->vehicleStatus, VehicleStatus::EmptyOn);
  EXPECT_TRUE(AIContoller::manager->playerCamera->enabled());
  EXPECT_EQ(hero->transform()->parent(), nullptr);
  EXPECT_GT(glm::length(hero->transform()->position() - start), 3.0f) << "he flew off";

  ASSERT_LT(RunUntil([&] { return drive->isGround; }, 600), 600) << "he lands";
  auto* anim = hero->GetComponent<Animator>();
  EXPECT_TRUE(anim->GetBool("BikeHit"));
  // Counted from the landing, not from the crash: 170 frames are about 2.8 s, and the 20 that
  // follow bring it to about 3.2 s, one look on each side of the 3 s mark.
  Frames(60 * 3 - 10);
  EXPECT_FALSE(drive->isRecover) << "still down before 3 s";
  Frames(20);
  EXPECT_TRUE(drive->isRecover) << "up after 3 s";
  EXPECT_TRUE(anim->GetBool("hitGround"));
  EXPECT_GT(hero->transform()->up().y, 0.999f);
}

// One speed on each side of the thirty units in the test's name; the name field becomes the suffix
// of the test.
INSTANTIATE_TEST_SUITE_P(Speeds, DriveVehicleBikeCrashTest,
                         ::testing::Values(CrashCase{"Slow", 20, false}, CrashCase{"Fast", 45, true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tc::test
