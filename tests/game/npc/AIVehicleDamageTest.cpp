// A car's damage on a bare rig: a box body with its health, its traffic controller and stand-ins for its
// wreck effects, the hero and the two cameras of the traffic manager. What the health bands show, the fire's
// fuse, who ends the game when his car goes up, and which contacts cost how much.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/GameModes.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/npc/AIContoller.h"
#include "game/npc/AIVehicle.h"
#include "game/npc/StatusInGame.h"
#include "game/npc/VehicleDamage.h"
#include "game/player/FightController.h"
#include "game/vehicles/VehicleCamera.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

using G = GlobalConstant;
using D = VehicleDamage;

constexpr float kFrame = 1.0f / 60.0f;  // s

struct CarRig {
  GameObject* car = nullptr;
  AIVehicle* ai = nullptr;
  StatusInGame* health = nullptr;
  Rigidbody* body = nullptr;
  GameObject* look = nullptr;  // the drawn body
  GameObject* smoke = nullptr;
  GameObject* fire = nullptr;
  GameObject* burnt = nullptr;
  GameObject* lastCamera = nullptr;
};

class AIVehicleDamageTest : public EngineTest {
 protected:
  void SetUp() override {
    G::RestoreInitialValues();
    G::Mode = kModeOpenWorld;
    hero = GameObject::Create("Hero");
    hero->SetTag(kTagPlayer);
    GameObject* cameras = GameObject::Create("Cameras");
    manager = cameras->AddComponent<AIContoller>();
    manager->showStatus = false;
    drivingCamera = cameras->AddComponent<VehicleCamera>();
    manager->vehicleCamera = drivingCamera;
  }
  void TearDown() override {
    AIContoller::manager = nullptr;
    G::RestoreInitialValues();
    Time::SetTimeScale(1);
  }

  // A car of the status at the place: two solid boxes (the lower body and the cabin, as a real car has),
  // floating so that nothing but what a test does moves it.
  CarRig Car(VehicleStatus status, const Vector3& at = Vector3(0), bool bike = false) {
    CarRig r;
    r.car = GameObject::Create("Car");
    r.car->SetActive(false);
    r.car->SetTag(status == VehicleStatus::Player ? kTagPlayerVehicle : kTagVehicle);
    r.car->transform()->SetPosition(at);
    r.body = r.car->AddComponent<Rigidbody>();
    r.body->SetUseGravity(false);
    r.body->SetMass(1300);
    for (const auto& [name, y] : {std::pair{"Body", 0.6f}, std::pair{"Cabin", 1.3f}}) {
      GameObject* part = GameObject::Create(name, r.car->transform());
      part->transform()->SetLocalPosition(Vector3(0, y, 0));
      part->AddComponent<BoxCollider>(Vector3(1.8f, 0.7f, 4));
    }
    r.health = r.car->AddComponent<StatusInGame>();
    r.health->hp = D::kHealth;
    r.ai = r.car->AddComponent<AIVehicle>();
    r.ai->vehicleStatus = status;
    r.ai->isBike = bike;
    r.ai->AIActive = false;  // no route: only the damage runs
    r.ai->status = r.health;
    const auto part = [&](const char* name, bool shown) {
      GameObject* o = GameObject::Create(name, r.car->transform());
      o->SetActive(shown);
      return o;
    };
    r.look = part("Look", true);
    r.smoke = part("Smoke", false);
    r.fire = part("Fire", false);
    r.burnt = part("Burnt", false);
    r.lastCamera = part("LastCamera", false);
    GameObject* blast = part("Blast", false);
    blast->AddComponent<Probe>("blast");
    r.ai->carBody = r.look;
    r.ai->Smoke = r.smoke;
    r.ai->fire = r.fire;
    r.ai->explosionCarObj = r.burnt;
    r.ai->LastCamera = r.lastCamera;
    r.ai->explosion = blast;
    r.ai->playerObj = hero->transform();
    r.car->SetActive(true);
    return r;
  }

  // The explosions spawned so far (each copy of a car's template wakes once).
  static int Blasts() {
    int n = 0;
    for (const std::string& line : Journal()) n += line == "blast:Awake" ? 1 : 0;
    return n;
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

  GameObject* hero = nullptr;
  AIContoller* manager = nullptr;
  VehicleCamera* drivingCamera = nullptr;
};

TEST_F(AIVehicleDamageTest, SmokeMeansDamageFireMeansLittleLeftAndBikesShowNeither) {
  struct Case {
    float hp;
    bool bike;
    bool smoke, fire;
  };
  const Case cases[] = {
      {D::kHealth, false, false, false},  // a fresh car is clean
      {1001, false, false, false},       {1000, false, true, false}, {21, false, true, false},
      {20, false, false, false},  // between the bands: the smoke's starts above 20, the fire's below
      {19.5f, false, false, true},       {1, false, false, true},    {500, true, false, false},
      {10, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hp " << c.hp << (c.bike ? " bike" : " car"));
    CarRig r = Car(VehicleStatus::AI, Vector3(0), c.bike);
    r.health->hp = c.hp;
    Frames(3);
    EXPECT_EQ(r.smoke->activeSelf(), c.smoke);
    EXPECT_EQ(r.fire->activeSelf(), c.fire);
    EXPECT_EQ(r.health->hp, c.hp) << "showing the damage costs nothing";
    Destroy(r.car);
    Frames(1);
  }
}

TEST_F(AIVehicleDamageTest, ABurningCarLightsOneFuseAndGoesUpSevenSecondsLater) {
  CarRig r = Car(VehicleStatus::AI);
  r.health->hp = 500;
  Frames(2);
  ASSERT_TRUE(r.smoke->activeSelf());
  const size_t pending = engine.invokes().PendingCount();
  r.health->hp = 15;
  Frames(60);
  EXPECT_TRUE(r.fire->activeSelf());
  EXPECT_EQ(engine.invokes().PendingCount(), pending + 1) << "one fuse, not one per frame";
  Seconds(D::kBurnTime - 1 - 0.1f);
  EXPECT_EQ(r.health->hp, 15) << "still burning just before the 7 s";
  EXPECT_EQ(Blasts(), 0);
  Seconds(0.2f);
  EXPECT_EQ(Blasts(), 1);
  EXPECT_TRUE(r.burnt->activeSelf());
}

struct HeroCarCase {
  const char* label;
  int mode;
  bool heroShown;  // after the explosion
};

TEST_F(AIVehicleDamageTest, TheHerosCarGoingUpHidesHimSwapsTheCamerasAndEndsTheGameTwoSecondsLater) {
  const HeroCarCase cases[] = {{"open world", kModeOpenWorld, false}, {"chase", kModeChase, true}};
  for (const HeroCarCase& c : cases) {
    SCOPED_TRACE(c.label);
    G::RestoreInitialValues();
    G::Mode = c.mode;
    G::isOnVehicle = true;
    hero->SetActive(true);
    drivingCamera->SetEnabled(true);
    const Vector3 at(30, 2, -12);
    CarRig r = Car(VehicleStatus::Player, at);
    r.health->hp = 0;
    Frames(1);
    EXPECT_EQ(Blasts(), 1);
    GameObject* blast = GameObject::Find("Blast(Clone)");
    ASSERT_NE(blast, nullptr);
    EXPECT_LT(glm::length(blast->transform()->position() - at), 1e-3f) << "where the car was";
    EXPECT_FALSE(r.look->activeSelf()) << "the body is hidden";
    EXPECT_TRUE(r.burnt->activeSelf());
    EXPECT_EQ(r.burnt->transform()->parent(), nullptr) << "the burnt model stands on its own";
    EXPECT_EQ(hero->activeSelf(), c.heroShown);
    EXPECT_FALSE(drivingCamera->enabled());
    EXPECT_TRUE(r.lastCamera->activeSelf());
    Seconds(D::kGameOverDelay - 0.1f);
    EXPECT_FALSE(G::isGameOver);
    Seconds(0.2f);
    EXPECT_TRUE(G::isGameOver);
    EXPECT_TRUE(r.car->IsAlive()) << "the hero's car stays, hidden, to the end";
    Seconds(3);
    EXPECT_EQ(Blasts(), 1) << "it goes up once";
    Destroy(r.car);
    Destroy(r.burnt);
    Destroy(blast);
    Frames(1);
    Journal().clear();
  }
}

TEST_F(AIVehicleDamageTest, AnyOtherCarGoingUpLeavesItsWreckAndTheGameGoesOn) {
  G::isOnVehicle = true;  // the hero drives his own car meanwhile
  CarRig own = Car(VehicleStatus::Player, Vector3(0, 0, -40));
  for (VehicleStatus status :
       {VehicleStatus::AI, VehicleStatus::EmptyOff, VehicleStatus::EmptyOn, VehicleStatus::ChasePlayer}) {
    SCOPED_TRACE(static_cast<int>(status));
    Journal().clear();
    const Vector3 at(5, 0, 20);
    CarRig r = Car(status, at);
    const Ref<GameObject> car = r.car;
    r.health->hp = -300;
    Frames(2);
    EXPECT_EQ(Blasts(), 1);
    EXPECT_FALSE(car) << "the car is taken away";
    ASSERT_TRUE(r.burnt->IsAlive());
    EXPECT_TRUE(r.burnt->activeInHierarchy()) << "its burnt model is left in the street";
    EXPECT_LT(glm::length(r.burnt->transform()->position() - at), 1e-3f);
    Seconds(D::kGameOverDelay + 1);
    EXPECT_FALSE(G::isGameOver);
    EXPECT_TRUE(hero->activeSelf());
    EXPECT_TRUE(drivingCamera->enabled());
    EXPECT_FALSE(own.lastCamera->activeSelf());
    Destroy(r.burnt);
  }
}

TEST_F(AIVehicleDamageTest, OnlyTheHerosCarPaysForItsCrashesOncePerImpact) {
  struct Case {
    const char* label;
    VehicleStatus status;
    const char* tag;     // of what it runs into
    bool tagOnRoot;      // the tag is on the other's root, its collider on an untagged child
    int crashesCharged;  // of the two runs at it
  };
  const Case cases[] = {
      {"a building", VehicleStatus::Player, kTagBuilding, false, 2},
      {"a traffic car", VehicleStatus::Player, kTagVehicle, true, 2},
      {"a kerb", VehicleStatus::Player, kTagUntagged, false, 0},
      {"traffic into a building", VehicleStatus::AI, kTagBuilding, false, 0},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    x += 50;
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition(Vector3(x, 1, 10));
    GameObject* solid = c.tagOnRoot ? GameObject::Create("Panel", wall->transform()) : wall;
    solid->AddComponent<BoxCollider>(Vector3(6, 3, 1));
    wall->SetTag(c.tag);
    CarRig r = Car(c.status, Vector3(x, 0, 0));
    for (int run = 0; run < 2; ++run) {
      r.car->transform()->SetPosition(Vector3(x, 0, 0));
      r.body->SetVelocity(Vector3(0, 0, 12));
      Seconds(2);  // in, and resting against it for a good while
    }
    EXPECT_EQ(r.health->hp, D::kHealth - D::kCrashDamage * static_cast<float>(c.crashesCharged));
    Destroy(r.car);
    Destroy(wall);
    Frames(1);
  }
}

// The hero's fists and feet on a traffic car, as the fight controller sets them up: a kick's own volume
// and the organs of his hands, moved into the car's body.
TEST_F(AIVehicleDamageTest, AKickCostsFiveHundredAPunchAHundredOncePerBlow) {
  auto* fighter = hero->AddComponent<FightController>();
  fighter->SetEnabled(false);  // the test throws the blows
  hero->AddComponent<Rigidbody>()->SetKinematic(true);
  const auto organ = [&](const char* name, const char* tag) {
    GameObject* o = GameObject::Create(name, hero->transform());
    auto* sphere = o->AddComponent<SphereCollider>(0.3f);
    sphere->SetTrigger(true);
    o->SetTag(tag);
    return sphere;
  };
  SphereCollider* kick = organ("KickCollider", kTagKick);
  fighter->KickCollider = kick;
  // The fists reach ahead of the kicking foot: on the way in they touch the car first.
  organ("Fist", kTagFightingOrgan)->transform()->SetLocalPosition(Vector3(0.2f, 0, 0.6f));
  organ("OtherFist", kTagFightingOrgan)->transform()->SetLocalPosition(Vector3(-0.2f, 0, 0.6f));
  CarRig traffic = Car(VehicleStatus::AI, Vector3(0, 0, 20));
  CarRig own = Car(VehicleStatus::Player, Vector3(0, 0, 60));
  hero->transform()->SetPosition(Vector3(0, 0, -20));
  Frames(2);

  struct Blow {
    const char* label;
    const CarRig* car;
    bool kick;     // the kick's volume on, else the fists only
    bool press;    // an attack under way
    float damage;  // what the car loses
  };
  const Blow blows[] = {
      {"a kick", &traffic, true, true, D::kKickDamage},
      {"a punch", &traffic, false, true, D::kPunchDamage},
      {"no attack", &traffic, true, false, 0},
      {"the hero's own car", &own, true, true, 0},
  };
  for (const Blow& b : blows) {
    SCOPED_TRACE(b.label);
    const float before = b.car->health->hp;
    fighter->isPress = b.press;
    G::isAttack = b.press;
    kick->SetEnabled(b.kick);
    // Up to the car's tail with the fists in it, then into its middle, where both its boxes touch
    // everything, and out again.
    const Vector3 middle = b.car->car->transform()->position() + Vector3(0, 0.95f, 0);
    hero->transform()->SetPosition(middle - Vector3(0, 0, 2.4f));
    Frames(3);
    hero->transform()->SetPosition(middle);
    Frames(6);
    hero->transform()->SetPosition(Vector3(0, 0, -20));
    Frames(6);
    EXPECT_EQ(b.car->health->hp, before - b.damage);
    Seconds(D::kBlowGap);
  }
}

TEST_F(AIVehicleDamageTest, AVolumeTaggedPlayerLetsTheHandBrakeGo) {
  CarRig r = Car(VehicleStatus::AI);
  GameObject* volume = GameObject::Create("PlayerZone");
  volume->SetTag(kTagPlayer);
  volume->AddComponent<Rigidbody>()->SetKinematic(true);
  volume->AddComponent<SphereCollider>(3.0f)->SetTrigger(true);
  volume->transform()->SetPosition(Vector3(0, 1, 0));
  Frames(3);
  r.ai->AIBrake = true;
  Frames(2);
  EXPECT_FALSE(r.ai->AIBrake);
}

TEST_F(AIVehicleDamageTest, ACarPicksUpCoinsAndCrossingTheFinishStopsTheGameFourSecondsLater) {
  CarRig r = Car(VehicleStatus::Player);
  const auto volume = [](const char* tag, const Vector3& at) {
    GameObject* o = GameObject::Create(tag);
    o->SetTag(tag);
    o->transform()->SetPosition(at);
    o->AddComponent<BoxCollider>(Vector3(4, 4, 1))->SetTrigger(true);
    return o;
  };
  const Ref<GameObject> coin = volume(kTagCoin, Vector3(0, 1, 8));
  volume(kTagWin, Vector3(0, 1, 16));
  r.body->SetVelocity(Vector3(0, 0, 10));
  Seconds(0.9f);
  EXPECT_FALSE(coin) << "picked up on the way";
  const size_t pending = engine.invokes().PendingCount();
  int frames = 0;
  while (engine.invokes().PendingCount() == pending && frames++ < 120) Frames(1);
  ASSERT_LT(frames, 120) << "the finish line is reached";
  Seconds(0.5f);  // over the line, both boxes of the car
  EXPECT_EQ(engine.invokes().PendingCount(), pending + 1) << "one finish";
  r.body->SetVelocity(Vector3(0));
  Seconds(D::kStuntFinishDelay - 0.5f - 0.1f);
  EXPECT_EQ(Time::timeScale(), 1);
  Seconds(0.2f);
  EXPECT_EQ(Time::timeScale(), 0) << "the success stops the game";
}

}  // namespace
}  // namespace tc::test
