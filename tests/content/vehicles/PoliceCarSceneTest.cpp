// A police car pulled up beside the hero in the real game-play scene: its policeman's bullets cross the few
// metres and cost the hero his health.
#include <gtest/gtest.h>

#include "content/vehicles/PoliceCar.h"
#include "engine/physics/Rigidbody.h"
#include "game/npc/PoliceManHandlerInCar.h"
#include "tests/content/vehicles/DriveVehicleFixture.h"

namespace tc::test {
namespace {

using PoliceCarSceneTest = DriveVehicleFixture;

TEST_F(PoliceCarSceneTest, ThePolicemanShootsTheHeroFromHisSeat) {
  GameObject* car = PlaceCar("PoliceCar", kPoliceCarModel);
  // Pulled up a few metres off, not where he stands.
  car->transform()->SetPosition(car->transform()->position() - car->transform()->right() * 4.0f);
  GameObject* man = SeatPoliceMan(*car);
  ASSERT_NE(man, nullptr);
  Frames(2);
  EXPECT_EQ(man->GetComponent<PoliceManHandlerInCar>()->target.Get(), hero->transform())
      << "he finds the hero himself";
  const float before = GlobalConstant::playerHealth;
  Frames(240);
  EXPECT_LT(GlobalConstant::playerHealth, before) << "his bullets reach the hero";
}

}  // namespace
}  // namespace tc::test
