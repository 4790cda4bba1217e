#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/prefabs/GunPrefabs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/player/EnemyBulletDamage.h"
#include "game/player/GunFire.h"
#include "kits/weapons/ObjectPool.h"
#include "kits/weapons/WeaponLauncher.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

using G = GlobalConstant;

class GunPrefabsTest : public EngineTest {
 public:
  GunPrefabsTest() {
    G::RestoreInitialValues();
    PhysicsWorld::Get();
  }
  ~GunPrefabsTest() override { G::RestoreInitialValues(); }
};

// A policeman's gun built for the people of the city shoots the hero through the game's fire attempt:
// the bullet comes from the scene's pool and carries the enemy damage.
TEST_F(GunPrefabsTest, AnEnemyGunInHandShootsTheHero) {
  GameObject* hand = GameObject::Create("Hand");
  hand->transform()->SetPosition(Vector3(0, 1.2f, 0));
  GameObject* hero = GameObject::Create("Hero");
  hero->SetTag(kTagPlayer);
  hero->transform()->SetPosition(Vector3(0, 1, 12));
  hero->AddComponent<BoxCollider>(Vector3(0.8f, 2, 0.8f));
  GameObject* finder = GameObject::Create("TargetFinder", hero->transform());
  GameObject::Create("Chest", finder->transform());

  WeaponLauncher* gun = AddEnemyGun(hand, finder, EnemyGunKind::Pistol);
  ASSERT_NE(gun, nullptr);
  EXPECT_TRUE(gun->isEnemyGun);
  EXPECT_EQ(gun->transform()->parent(), hand->transform());
  ASSERT_NE(ObjectPool::Instance(), nullptr);
  GameObject* bullet = WeaponTemplate("EnemyBullet");
  ASSERT_NE(bullet, nullptr);
  ASSERT_NE(bullet->GetComponent<EnemyBulletDamage>(), nullptr);
  EXPECT_TRUE(bullet->GetComponent<EnemyBulletDamage>()->isPoliceOrEnemy);
  EXPECT_EQ(WeaponTemplate("NoSuchThing"), nullptr);

  Frames(2);
  ASSERT_TRUE(GunFire::Attempt(*gun, 1.0f / 60.0f));
  Frames(30);
  EXPECT_FLOAT_EQ(G::playerHealth, 100 - G::HpDecRatioPlayer);
  EXPECT_EQ(ObjectPool::Instance()->CopiesOf(bullet), 1);
  // A second gun shares the same kit.
  WeaponLauncher* rifle = AddEnemyGun(hand, finder, EnemyGunKind::Rifle);
  EXPECT_EQ(rifle->projectileTemplate.Get(), bullet);
  EXPECT_LT(rifle->fireRate, gun->fireRate);
}

// Characters are built with activation held back until the whole prefab is made; guns built then must still
// share one kit, and its templates must outlive the build.
TEST_F(GunPrefabsTest, GunsBuiltWhileActivationIsHeldBackShareOneLiveKit) {
  GameObject* target = GameObject::Create("Target");
  target->transform()->SetPosition(Vector3(0, 1, 10));
  std::vector<WeaponLauncher*> guns;
  {
    const DeferredActivationScope held(engine);
    for (int i = 0; i < 3; ++i) {
      GameObject* hand = GameObject::Create("Hand" + std::to_string(i));
      hand->transform()->SetPosition(Vector3(static_cast<float>(i), 1, 0));
      guns.push_back(AddEnemyGun(hand, target));
    }
  }
  Frames(2);
  ASSERT_NE(ObjectPool::Instance(), nullptr);
  EXPECT_EQ(engine.FindObjectsOfType<ObjectPool>(true).size(), 1U);
  for (WeaponLauncher* gun : guns) {
    ASSERT_TRUE(gun->projectileTemplate) << "the bullet template survived the build";
    EXPECT_EQ(gun->projectileTemplate.Get(), guns[0]->projectileTemplate.Get());
    EXPECT_TRUE(GunFire::Attempt(*gun, 1.0f / 60.0f));
  }
  EXPECT_EQ(ObjectPool::Instance()->CopiesOf(guns[0]->projectileTemplate.Get()), 3);
}

}  // namespace
}  // namespace tc::test
