#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameLayers.h"
#include "game/core/GameTags.h"
#include "game/npc/StatusInGame.h"
#include "game/player/ExplosionForce.h"
#include "game/player/ParticleCollisionController.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

// A magic effect's companions in empty space: targets float (no gravity), the hero stands 6 m west.
class MagicDamageTest : public EngineTest {
 protected:
  static constexpr float kFrame = 1.0f / 50;  // s, one physics step a frame

  MagicDamageTest() {
    PhysicsWorld::Get();
    GameObject* hero = GameObject::Create("Hero");
    hero->SetTag(kTagPlayer);
    hero->transform()->SetPosition(Vector3(-6, 0, 0));
  }

  // A target of a layer with a 1 m box, a body when mass > 0 and a health record when asked.
  GameObject* Target(const std::string& name, int layer, const Vector3& at, bool status = true,
                     float mass = 0) {
    GameObject* o = GameObject::Create(name);
    o->SetLayer(layer);
    o->transform()->SetPosition(at);
    o->AddComponent<BoxCollider>(Vector3(1));
    if (mass > 0) {
      auto* body = o->AddComponent<Rigidbody>();
      body->SetMass(mass);
      body->SetUseGravity(false);
    }
    if (status) o->AddComponent<StatusInGame>();
    return o;
  }
  static float Hp(GameObject* o) { return o->GetComponent<StatusInGame>()->hp; }
  static Vector3 Velocity(GameObject* o) { return o->GetComponent<Rigidbody>()->velocity(); }

  ParticleCollisionController* Area(float radius) {
    auto* area = GameObject::Create("Area")->AddComponent<ParticleCollisionController>();
    area->radius = radius;
    return area;
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f), kFrame); }
};

// What the damage does depends on the layer, and only to what carries a health record.
TEST_F(MagicDamageTest, TheAreaHurtsByLayerWhatCarriesHealth) {
  struct Case {
    std::string what;
    int layer;
    bool status;
    float expectedHp;
  };
  const Case cases[] = {
      {"a human dies whatever his health", kLayerHumans, true, 0},
      {"a vehicle loses 2000", kLayerVehicles, true, 100 - 2000},
      {"a prop with health is left alone", kLayerDefault, true, 100},
      {"a building with health is left alone", kLayerBuilding, true, 100},
  };
  for (const Case& c : cases) {
    GameObject* target = Target(c.what, c.layer, Vector3(3, 0, 0), c.status, 500);
    Area(5);
    Seconds(2.1f);
    EXPECT_FLOAT_EQ(Hp(target), c.expectedHp) << c.what;
    Destroy(target);
    Frames(1, kFrame);
  }
  // A human on the human layer without a record is skipped, not a crash.
  Target("no record", kLayerHumans, Vector3(2, 0, 0), false);
  Area(5);
  Seconds(2.1f);
}

TEST_F(MagicDamageTest, AHumanInsideDiesAtTwoSecondsAndOneWhoWalksInLaterIsUnhurt) {
  GameObject* inside = Target("Inside", kLayerHumans, Vector3(0, 0, 4));
  GameObject* outside = Target("Outside", kLayerHumans, Vector3(0, 0, 7));
  GameObject* late = Target("Late", kLayerHumans, Vector3(0, 0, -20));
  inside->GetComponent<StatusInGame>()->hp = 5000;
  Area(5);
  Seconds(1.94f);
  EXPECT_FLOAT_EQ(Hp(inside), 5000) << "nothing before 2 s";
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(Hp(inside), 0);
  EXPECT_FLOAT_EQ(Hp(outside), 100) << "beyond the radius";
  late->transform()->SetPosition(Vector3(0, 0, 1));
  Seconds(3);
  EXPECT_FLOAT_EQ(Hp(late), 100) << "the area hurts once";
}

// A car with two colliders in range: thrown straight away from the hero at 200 m/s (once per collider,
// as the velocity changes add up) and 2000 hp lost per collider, far below 0.
TEST_F(MagicDamageTest, AVehicleIsThrownAwayFromTheHeroAndLosesHpPerCollider) {
  GameObject* car = Target("Car", kLayerVehicles, Vector3(0, 0, 3), true, 1200);
  car->AddComponent<BoxCollider>(Vector3(1))->SetCenter(Vector3(0, 0, 1));
  Area(6);
  Seconds(2.06f);
  EXPECT_FLOAT_EQ(Hp(car), 100 - 2 * 2000);
  const Vector3 away = glm::normalize(Vector3(6, 0, 3));  // from the hero at (-6, 0, 0) to the car
  const Vector3 v = Velocity(car);
  EXPECT_NEAR(glm::length(v), 2 * 200, 1);
  EXPECT_GT(glm::dot(glm::normalize(v), away), 0.999f);
}

// The blast pushes each body in range once, away from the effect and upward, weaker farther out; what is
// beyond the radius or has no body stays; the effect's object goes after 5 s.
TEST_F(MagicDamageTest, TheBlastPushesBodiesInRadiusAwayAndUp) {
  GameObject* near = Target("Near", kLayerDefault, Vector3(2, 0, 0), false, 80);
  GameObject* twin = Target("TwoColliders", kLayerDefault, Vector3(-2, 0, 0), false, 80);
  twin->AddComponent<BoxCollider>(Vector3(0.5f));
  GameObject* farther = Target("Farther", kLayerDefault, Vector3(0, 0, 3.5f), false, 80);
  GameObject* beyond = Target("Beyond", kLayerDefault, Vector3(0, 0, -7), false, 80);
  GameObject* effect = GameObject::Create("Blast");
  auto* blast = effect->AddComponent<ExplosionForce>();
  blast->radius = 5;
  blast->power = 20000;
  Ref<GameObject> alive(effect);
  Frames(2, kFrame);
  const Vector3 vNear = Velocity(near), vTwin = Velocity(twin);
  EXPECT_GT(vNear.x, 1);
  EXPECT_GT(vNear.y, 0) << "lifted by the upward modifier";
  EXPECT_LT(vTwin.x, -1);
  EXPECT_NEAR(glm::length(vTwin), glm::length(vNear), 0.01f) << "one push per body";
  EXPECT_GT(Velocity(farther).z, 0);
  EXPECT_LT(glm::length(Velocity(farther)), glm::length(vNear)) << "weaker farther out";
  EXPECT_EQ(Velocity(beyond), Vector3(0));
  Seconds(4.9f);
  EXPECT_TRUE(alive);
  Seconds(0.2f);
  EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace tc::test
