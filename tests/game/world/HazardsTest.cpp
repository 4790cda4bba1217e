// The world's hazards and quality choice on small scenes: the deadly pool ends the level for the hero on
// foot or in his car and for nothing else; loose props fall when bumped and are gone 5 s later; the
// graphics quality follows the machine's memory at its two thresholds.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Application.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/core/SystemMemoryManager.h"
#include "game/npc/AIVehicle.h"
#include "game/world/Pool.h"
#include "game/world/PropsFallControl.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

class HazardsTest : public EngineTest {
 protected:
  // The constants are static and outlive a test, so they are restored both before and after each
  // one. The ground box is 1 m thick and centred at -0.5, which puts its top at y = 0.
  void SetUp() override {
    GlobalConstant::RestoreInitialValues();
    PhysicsWorld::Get();
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>(Vector3(200, 1, 200));
  }
  void TearDown() override { GlobalConstant::RestoreInitialValues(); }
};

TEST_F(HazardsTest, TheDeadlyPoolEndsTheLevelForTheHeroOnFootOrInHisCarOnly) {
  // Fog is switched on before the Pool is added because defaultFog is read straight after
  // AddComponent, with no frame in between.
  RenderSettings::Current().fog = true;
  GameObject* water = GameObject::Create("Pool");
  water->SetTag(kTagPool);
  water->transform()->SetPosition(Vector3(0, 1, 0));
  // The trigger fills y = 0 to 2 above the ground, so a body falls into it instead of landing on
  // top.
  water->AddComponent<BoxCollider>(Vector3(10, 2, 10))->SetTrigger(true);
  auto* pool = water->AddComponent<Pool>();
  EXPECT_TRUE(pool->defaultFog);

  // hasTraffic decides whether the body gets an AIVehicle. Without one, status is not applied to
  // anything, as in the wreck's row, where Player must still not end the level.
  struct Case {
    const char* name;
    const char* bodyTag;
    const char* colliderTag;  // on a child part, as a car's lower body
    bool hasTraffic;
    VehicleStatus status;
    bool endsLevel;
  };
  const Case cases[] = {
      {"hero on foot", kTagPlayer, nullptr, false, VehicleStatus::AI, true},
      {"traffic car", kTagVehicle, nullptr, true, VehicleStatus::AI, false},
      {"empty car pushed in", kTagVehicle, kTagVehicleCollider, true, VehicleStatus::EmptyOn, false},
      {"the hero's car", kTagPlayerVehicle, nullptr, true, VehicleStatus::Player, true},
      {"the hero's car, lower body first", kTagPlayerVehicle, kTagVehicleCollider, true,
       VehicleStatus::Player, true},
      {"a wreck without a controller", kTagVehicle, nullptr, false, VehicleStatus::Player, false},
      {"a loose crate", kTagProps, nullptr, false, VehicleStatus::AI, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag is static and the same pool serves all rows, so a level ended by one row would
    // otherwise carry over into the next.
    GlobalConstant::isGameOver = false;
    GameObject* body = GameObject::Create(c.name);
    body->SetTag(c.bodyTag);
    body->transform()->SetPosition(Vector3(0, 4, 0));
    // With a part, the only collider sits on the child, while the body's tag and AIVehicle stay on
    // the parent. The pool then has to get from the part it touched to the vehicle that owns it.
    if (c.colliderTag) {
      GameObject* part = GameObject::Create("LowerBody", body->transform());
      part->SetTag(c.colliderTag);
      part->AddComponent<BoxCollider>(Vector3(1.6f, 0.6f, 3.8f));
    } else {
      body->AddComponent<CapsuleCollider>(0.3f, 1.8f);
    }
    if (c.hasTraffic) body->AddComponent<AIVehicle>()->vehicleStatus = c.status;
    body->AddComponent<Rigidbody>();
    // The body starts at y = 4 and the water's surface is at 2. The 1.8 m capsule has about 1.1 m
    // to fall, roughly half a second, so 60 frames leave time to spare.
    Frames(60);
    EXPECT_EQ(GlobalConstant::isGameOver, c.endsLevel);
    // This holds for the four rows with an AIVehicle, including the two that do not end the level:
    // the pool is expected to have picked up those vehicles too. Wrapping the tag in std::string
    // compares the text, not pointers.
    if (c.hasTraffic && (c.colliderTag || std::string(c.bodyTag) != kTagPlayer)) {
      EXPECT_EQ(pool->aiVehicle.Get(), body->GetComponent<AIVehicle>());
    }
    Destroy(body);
    Frames(1);
  }
}

TEST_F(HazardsTest, APropFallsWhenBumpedAndGoesFiveSecondsLaterOthersStandStill) {
  const auto sign = [](const char* name, float x, const char* tag) {
    GameObject* o = GameObject::Create(name);
    o->SetTag(tag);
    o->transform()->SetPosition(Vector3(x, 1, 4));
    o->AddComponent<BoxCollider>(Vector3(0.6f, 2, 0.1f));
    return o;
  };
  GameObject* prop = sign("Sign", 0, kTagProps);
  GameObject* post = sign("Post", 3, kTagUntagged);

  // Something walking into them, with the knocking volume a little wider than its body.
  GameObject* walker = GameObject::Create("Walker");
  walker->transform()->SetPosition(Vector3(1.5f, 0.9f, 0));
  walker->AddComponent<CapsuleCollider>(0.3f, 1.8f);
  auto* body = walker->AddComponent<Rigidbody>();
  // Kinematic, so the walker goes where the loop below puts it and is not moved by gravity or
  // contacts.
  body->SetKinematic(true);
  GameObject* reach = GameObject::Create("Reach", walker->transform());
  reach->AddComponent<SphereCollider>(0.8f)->SetTrigger(true);
  walker->AddComponent<PropsFallControl>();

  // The Ref turns false once the object is destroyed, which the raw pointer cannot show, so the
  // final check goes through it.
  const Ref<GameObject> propRef(prop);
  for (int frame = 0; frame < 90; ++frame) {
    // Along the signs at 1.5 m/s, touching the sign at x = 0 and not the post at x = 3.
    walker->transform()->SetPosition(Vector3(1.5f - frame * 1.5f / 60, 0.9f, 3.2f));
    Frames(1);
  }
  ASSERT_TRUE(propRef);
  ASSERT_NE(prop->GetComponent<Rigidbody>(), nullptr) << "knocked loose";
  const Vector3 up = prop->transform()->rotation() * Vector3(0, 1, 0);
  // up.y is the cosine of the tilt, so below 0.5 means leaning more than 60 degrees.
  EXPECT_LT(up.y, 0.5f) << "tipped over, not standing";
  EXPECT_EQ(post->GetComponent<Rigidbody>(), nullptr);
  EXPECT_LT(glm::length(post->transform()->position() - Vector3(3, 1, 4)), 1e-4f);
  Frames(5 * 60);
  EXPECT_FALSE(propRef) << "gone 5 s after the bump";
  EXPECT_NE(GameObject::Find("Post"), nullptr);
}

int g_memory = 0;
int FakeMemory() { return g_memory; }

TEST_F(HazardsTest, QualityFollowsTheMachinesMemory) {
  struct Case {
    int megabytes;
    int level;
  };
  // The values sit on both sides of each threshold: 1500 is still level 0 and 1501 is level 1,
  // 2048 is still level 1 and 2049 is level 2.
  const Case cases[] = {{512, 0}, {1500, 0}, {1501, 1}, {2048, 1}, {2049, 2}, {8192, 2}};
  SystemMemoryManager::readSystemMemory = &FakeMemory;
  for (const Case& c : cases) {
    g_memory = c.megabytes;
    // The starting level always differs from the expected one, so a component that did nothing
    // would fail every row.
    QualitySettings::SetQualityLevel(c.level == 2 ? 0 : 2);  // start from another level
    GameObject* o = GameObject::Create("SystemMemoryManager");
    o->AddComponent<SystemMemoryManager>();
    // No frame runs before this check, so the level has to be chosen while the component is being
    // added.
    EXPECT_EQ(QualitySettings::qualityLevel(), c.level) << c.megabytes << " MB";
    Destroy(o);
  }
  // The reader is a static function pointer, so leaving the fake in place would feed its last
  // value, 8192, to whatever reads the memory size afterwards.
  SystemMemoryManager::readSystemMemory = &SystemInfo::systemMemorySize;
  QualitySettings::SetQualityLevel(2);
}

}  // namespace
}  // namespace tc::test
