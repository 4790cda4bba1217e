// Wrecking cars in the real game-play scene: the hero's car paying for its crashes, burning and going up
// with the level lost; a traffic car going up beside him while he drives on; his kick on a traffic car.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/camera/PlayerCamera.h"
#include "game/missions/GameController.h"
#include "game/npc/AIContoller.h"
#include "game/npc/VehicleDamage.h"
#include "game/ui/GameUI.h"
#include "game/vehicles/VehicleCamera.h"
#include "tests/content/vehicles/DriveVehicleFixture.h"

namespace tc::test {
namespace {

using D = VehicleDamage;
using CarWreckSceneTest = DriveVehicleFixture;

// Runs the loaded game-play scene frame by frame and reads back what damage does to a car, to the
// hero and to the state of the game. A test places or builds a car, seats the hero with a tap of F
// where he has to be driving, and then either causes the damage through physics, key presses and
// the gun globals or writes the health directly. Effects show up frames later, so each check
// follows a wait counted in frames at 60 a second.
constexpr int kFps = 60;

GameObject* Blast() { return GameObject::Find("WreckExplosion(Clone)"); }

TEST_F(CarWreckSceneTest, TheHerosCarPaysForACrashBurnsGoesUpAndTheLevelIsLost) {
  GameObject* car = PlaceCar("Stolen");
  TapF();
  // RunUntil hands back its limit when the condition was not met, so a result below 600 proves he
  // sat down within ten seconds. The rest of the test needs him in the car.
  ASSERT_LT(RunUntil([&] { return Seated(); }, 600), 600);
  auto* health = car->GetComponent<StatusInGame>();
  auto* ai = car->GetComponent<AIVehicle>();
  ASSERT_EQ(health->hp, D::kHealth);
  ASSERT_FALSE(ai->Smoke->activeSelf());

  // Into a wall a metre before its nose at 30 km/h (he is off the pedals, so it brakes): both of the car's
  // boxes meet it, and it costs one crash.
  Transform* t = car->transform();
  GameObject* wall = GameObject::Create("Wall");
  wall->SetTag(kTagBuilding);
  // The box is 3 m high and centred 1.5 m up, so it starts at the level of the car's origin. Being
  // 0.5 m thick, its near face is 3.15 m ahead of that origin, and sharing the car's rotation
  // makes the hit square.
  wall->transform()->SetPositionAndRotation(t->position() + t->forward() * 3.4f + Vector3(0, 1.5f, 0),
                                            t->rotation());
  wall->AddComponent<BoxCollider>(Vector3(8, 3, 0.5f));
  car->GetComponent<Rigidbody>()->SetVelocity(t->forward() * 8.0f);
  Frames(2 * kFps);
  // The comparison is exact: a second charge, for the other box or for a rebound within the two
  // seconds, would fail here.
  EXPECT_EQ(health->hp, D::kHealth - D::kCrashDamage);

  // Low enough to set the car alight but above zero, so it burns first and the burn time can be
  // measured.
  health->hp = 15;
  Frames(kFps);
  EXPECT_TRUE(ai->fire->activeInHierarchy());
  EXPECT_TRUE(Seated()) << "he drives on in a burning car";
  // One second has already run since the fire began, so this wait ends 0.2 s short of kBurnTime
  // and the next 0.4 s ends 0.2 s past it. With 7 s that is a look at about 6.8 s and another at
  // about 7.2 s.
  Frames(static_cast<int>((D::kBurnTime - 1.2f) * kFps));
  EXPECT_EQ(Blast(), nullptr);
  Frames(static_cast<int>(0.4f * kFps));
  ASSERT_NE(Blast(), nullptr) << "7 s after it caught fire";
  AIContoller* traffic = AIContoller::manager.Get();
  EXPECT_FALSE(hero->activeSelf());
  EXPECT_FALSE(traffic->vehicleCamera->enabled());
  EXPECT_TRUE(ai->LastCamera->activeInHierarchy());
  EXPECT_TRUE(ai->explosionCarObj->activeInHierarchy());
  // The blast and the loss are separate steps: the flag must still be down here and up once
  // kGameOverDelay has run out.
  EXPECT_FALSE(GlobalConstant::isGameOver);
  Frames(static_cast<int>((D::kGameOverDelay + 0.2f) * kFps));
  EXPECT_TRUE(GlobalConstant::isGameOver);
  Frames(4 * kFps);
  EXPECT_TRUE(GameUI::Instance->panels.gameOver->activeSelf()) << "the HUD says so";
}

TEST_F(CarWreckSceneTest, ATrafficCarGoingUpWhileTheHeroDrivesLeavesItsWreckAndTheGameGoesOn) {
  PlaceCar("Stolen");
  TapF();
  ASSERT_LT(RunUntil([&] { return Seated(); }, 600), 600);
  GameObject* other = BuildCar("van", nullptr, VehicleStatus::AI, false);
  const Transform* seat = hero->transform();
  other->transform()->SetPositionAndRotation(seat->position() + seat->right() * 12.0f, seat->rotation());
  other->SetActive(true);
  Frames(10);
  // The blast destroys this car, and the Ref can still be tested afterwards. The burnt model is
  // fetched now because the way to it leads through the car's own component.
  const Ref<GameObject> traffic = other;
  GameObject* burnt = other->GetComponent<AIVehicle>()->explosionCarObj.Get();
  other->GetComponent<StatusInGame>()->hp = 0;
  Frames(3);
  EXPECT_FALSE(traffic);
  EXPECT_NE(Blast(), nullptr);
  EXPECT_TRUE(burnt->activeInHierarchy());
  // Three seconds longer than the hero's own wreck needs to lose the level, so a flag still down
  // is not just a check made too early.
  Frames((static_cast<int>(D::kGameOverDelay) + 3) * kFps);
  EXPECT_FALSE(GlobalConstant::isGameOver);
  EXPECT_TRUE(Seated());
  EXPECT_TRUE(hero->activeSelf());
  EXPECT_TRUE(AIContoller::manager->vehicleCamera->isActiveAndEnabled());
  EXPECT_TRUE(burnt->IsAlive() && burnt->activeInHierarchy()) << "the wreck stays in the street";
}

TEST_F(CarWreckSceneTest, AKickThrowsATrafficCarAwayFromTheCameraAndAPunchDentsIt) {
  struct Case {
    const char* blow;
    const char* key;
    float damage;
    bool thrown;
  };
  const Case cases[] = {{"kick", "Z", D::kKickDamage, true}, {"punch", "X", D::kPunchDamage, false}};
  const Transform* h = hero->transform();
  const Vector3 spot = h->position();
  const Quaternion facing = h->rotation();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blow);
    GameObject* car = BuildCar(kDefaultCarModel, nullptr, VehicleStatus::AI, false);
    // Broadside on, its flank half a metre before his feet.
    car->transform()->SetPositionAndRotation(spot + facing * Vector3(0, 0, 1.4f),
                                             facing * Quat::Euler(0, 90, 0));
    car->SetActive(true);
    Frames(20);
    auto* health = car->GetComponent<StatusInGame>();
    ASSERT_EQ(health->hp, D::kHealth);
    Play(std::string("0.0 key down ") + c.key + "\n0.1 key up " + c.key + "\n");
    Frames(static_cast<int>(1.5f * kFps));
    EXPECT_EQ(health->hp, D::kHealth - c.damage);
    const Vector3 camera = GameController::Instance->camera->transform()->position();
    const Vector3 away = car->transform()->position() - camera;
    const Vector3 v = car->GetComponent<Rigidbody>()->velocity();
    // The part of the car's velocity that points away from the camera, with height left out of
    // both vectors. For a car straight ahead along z, 6 m/s along z counts as 6 and 6 m/s along x
    // as 0.
    const float speedAway = glm::dot(glm::normalize(Vector3(away.x, 0, away.z)), Vector3(v.x, 0, v.z));
    EXPECT_EQ(speedAway > 5, c.thrown) << speedAway << " m/s away from the camera";
    Destroy(car);
    Frames(static_cast<int>(1.5f * kFps));  // the attack over, the hero back on his spot
    hero->transform()->SetPositionAndRotation(spot, facing);
  }
}

// The hero's shots are resolved by the camera's centre ray: a car there loses a hit per pellet.
TEST_F(CarWreckSceneTest, TheHerosShotAtACarCostsItAHitPerPelletOfHisGun) {
  struct Case {
    const char* gun;
    int number;
    float damage;
  };
  const Case cases[] = {{"pistol", 0, GlobalConstant::HpDecRatioEnemy},
                        {"shotgun", 3, 8 * GlobalConstant::HpDecRatioEnemy}};
  const Transform* view = Camera::main()->transform();
  GameObject* car = BuildCar("van", nullptr, VehicleStatus::EmptyOff, false);
  const Vector3 ahead = view->forward();
  // The heights cancel out to the hero's own: with the view at 2.5 and him at 0, the car is set at
  // 2.5 - 2.5 = 0.
  car->transform()->SetPosition(view->position() + Vector3(ahead.x, 0, ahead.z) * 14.0f -
                                Vector3(0, view->position().y - hero->transform()->position().y, 0));
  car->SetActive(true);
  Frames(10);
  auto* health = car->GetComponent<StatusInGame>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gun);
    // Both guns fire at the same car and its health is not refilled, so each loss is measured from
    // here.
    const float before = health->hp;
    GlobalConstant::CurrrentGun = c.number;
    GlobalConstant::isFireing = true;
    Frames(2);
    EXPECT_FALSE(GlobalConstant::isFireing) << "the shot is spent";
    EXPECT_EQ(health->hp, before - c.damage);
  }
}

}  // namespace
}  // namespace tc::test
