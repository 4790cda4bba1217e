// The policeman at the wheel of a police car on a street: when he looks (every third frame), and when his
// gun fires at the hero.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "content/vehicles/PoliceCar.h"
#include "engine/core/Time.h"
#include "game/npc/PoliceManHandlerInCar.h"
#include "game/vehicles/CarComponents.h"
#include "kits/weapons/WeaponLauncher.h"
#include "tests/content/vehicles/CarFixture.h"

namespace tc::test {
namespace {

class PoliceCarTest : public CarFixture {
 protected:
  void SetUp() override {
    Spawn(kPoliceCarModel, VehicleStatus::EmptyOn);
    Body().SetKinematic(true);
    man = SeatPoliceMan(*car);
    ASSERT_NE(man, nullptr);
    handler = man->GetComponent<PoliceManHandlerInCar>();
    ASSERT_NE(handler, nullptr);
    gun = handler->weaponController.Get();
    ASSERT_NE(gun, nullptr);
    gun->fireRate = 0;  // every attempt that may shoot does: the handler alone spaces them
    gun->infiniteMagazine = true;
    hero = GameObject::Create("Hero");
    handler->target = hero->transform();
  }
  // The hero this far to the car's right, on the street.
  void HeroAt(float metres) {
    hero->transform()->SetPosition(man->transform()->position() * Vector3(1, 0, 1) +
                                   car->transform()->right() * metres);
  }
  // Frames run and the frame numbers on which a shot left.
  std::vector<int64_t> ShotFrames(int frames) {
    std::vector<int64_t> at;
    for (int i = 0; i < frames; ++i) {
      const int before = gun->shotsFired();
      Frames(1);
      if (gun->shotsFired() > before) at.push_back(Time::frameCount());
    }
    return at;
  }

  GameObject* man = nullptr;
  PoliceManHandlerInCar* handler = nullptr;
  WeaponLauncher* gun = nullptr;
  GameObject* hero = nullptr;
};

TEST_F(PoliceCarTest, HeSitsAtTheWheelWithHisGun) {
  auto* parts = car->GetComponent<CarComponents>();
  EXPECT_EQ(parts->driver.Get(), man) << "the hero taking the car pulls him out";
  EXPECT_TRUE(man->transform()->IsChildOf(parts->sitPoint->transform()));
  EXPECT_TRUE(gun->isEnemyGun);
  EXPECT_TRUE(gun->transform()->IsChildOf(man->transform()));
}

TEST_F(PoliceCarTest, HeFiresOnlyOnEveryThirdFrameAndOnlyWithinTenMetres) {
  struct Case {
    float metres;
    bool gameOver;
    bool fires;
  } cases[] = {
      {5, false, true}, {9.9f, false, true}, {10.5f, false, false}, {30, false, false}, {5, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.metres << " m, game over " << c.gameOver);
    GlobalConstant::isGameOver = c.gameOver;
    HeroAt(c.metres);
    const std::vector<int64_t> shots = ShotFrames(60);
    if (!c.fires) {
      EXPECT_TRUE(shots.empty());
      continue;
    }
    EXPECT_GE(shots.size(), 19u) << "a look every third frame";
    for (int64_t frame : shots) EXPECT_EQ(frame % 3, 0) << "frame " << frame;
    EXPECT_NEAR(handler->dist, c.metres, 0.05f);
    // Turned in his seat to face the hero, upright.
    Vector3 toward = hero->transform()->position() - man->transform()->position();
    toward.y = 0;
    EXPECT_GT(glm::dot(man->transform()->forward(), glm::normalize(toward)), 0.999f);
    EXPECT_GT(man->transform()->up().y, 0.999f);
  }
}

TEST_F(PoliceCarTest, PulledOutOfTheCarHeShootsNoMore) {
  HeroAt(4);
  ASSERT_FALSE(ShotFrames(6).empty());
  car->GetComponent<CarComponents>()->driving = false;  // the hero takes the wheel
  Frames(2);
  HeroAt(2);
  EXPECT_TRUE(ShotFrames(60).empty());
}

}  // namespace
}  // namespace tc::test
