/*
 * Runs the object pool, the launcher and its projectiles on a live engine and checks what they
 * leave behind. The fixture sets up one pool, plus an effect and a bullet template under a
 * switched-off parent; launchers made by Gun fire copies of that bullet. Strikes come back through
 * the DamageLog on the bullet into the fixture's hits list, while CopiesOf shows whether objects
 * were reused. Time moves only when a test calls Frames, at 1/60 s each, so waits are frame counts
 * picked to fall clearly before or after a limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "kits/weapons/ObjectPool.h"
#include "kits/weapons/Projectile.h"
#include "kits/weapons/WeaponDamage.h"
#include "kits/weapons/WeaponLauncher.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

// Writes down every body a projectile struck.
class DamageLog : public WeaponDamage {
  TC_COMPONENT(DamageLog)

 public:
  // Set on the bullet template and pointing at the fixture's list, so strikes by spawned copies
  // all land in one place. Null means strikes go unrecorded.
  std::vector<std::string>* hits = nullptr;
  void OnProjectileHit(GameObject& target, const Vector3& /*point*/) override {
    if (hits != nullptr) hits->push_back(target.name());
  }
};

class WeaponKitTest : public EngineTest {
 protected:
  WeaponKitTest() {
    PhysicsWorld::Get();
    pool = GameObject::Create("Pool")->AddComponent<ObjectPool>();
    templates = GameObject::Create("Templates");
    // Switched off before the effect and bullet are hung under it, so neither template ever sits
    // below an active parent.
    templates->SetActive(false);
    effect = GameObject::Create("Effect", templates->transform());
    bullet = GameObject::Create("Bullet", templates->transform());
    auto* projectile = bullet->AddComponent<Projectile>();
    projectile->hitEffect = effect;
    bullet->AddComponent<DamageLog>()->hits = &hits;
  }

  GameObject* Wall(const char* name, const Vector3& at) {
    GameObject* wall = GameObject::Create(name);
    wall->transform()->SetPosition(at);
    // Thin along z, the axis the tests fire along, and wide across it.
    wall->AddComponent<BoxCollider>(Vector3(4, 4, 0.2f));
    return wall;
  }

  WeaponLauncher* Gun(int magazine, float reload) {
    auto* gun = GameObject::Create("Gun")->AddComponent<WeaponLauncher>();
    gun->magazineSize = magazine;
    gun->reloadTime = reload;
    // Seconds between shots: 0.05 s is three frames, so tests wait four (0.067 s) before firing
    // again.
    gun->fireRate = 0.05f;
    gun->projectileTemplate = bullet;
    return gun;
  }

  ObjectPool* pool = nullptr;
  GameObject* templates = nullptr;
  GameObject* effect = nullptr;
  GameObject* bullet = nullptr;
  std::vector<std::string> hits;
};

TEST_F(WeaponKitTest, PoolHandsBackIdleCopiesBeforeMakingNewOnes) {
  Frames(1);
  GameObject* first = pool->Spawn(effect, Vector3(0), Quat::Euler(0, 0, 0), 0.1f);
  GameObject* second = pool->Spawn(effect, Vector3(1, 0, 0), Quat::Euler(0, 0, 0), 0.1f);
  EXPECT_NE(first, second) << "a copy in use is not lent twice";
  EXPECT_TRUE(first->activeSelf());
  // Twelve frames are 0.2 s, twice the lifetime given to both copies.
  Frames(12);
  EXPECT_FALSE(first->activeSelf()) << "switched off after its lifetime";
  EXPECT_FALSE(second->activeSelf());
  GameObject* again = pool->Spawn(effect, Vector3(5, 0, 0), Quat::Euler(0, 0, 0));
  // Either idle copy will do; the test leaves the pool free to choose.
  EXPECT_TRUE(again == first || again == second);
  EXPECT_EQ(pool->CopiesOf(effect), 2);
  EXPECT_FLOAT_EQ(again->transform()->position().x, 5);
  EXPECT_TRUE(again->activeSelf());
}

TEST_F(WeaponKitTest, PoolForgetsACopyDestroyedWithTheParentItWasLent) {
  Frames(1);
  GameObject* holder = GameObject::Create("Holder");
  GameObject* lent = pool->Spawn(effect, Vector3(0), Quat::Euler(0, 0, 0), 0, holder->transform());
  EXPECT_EQ(lent->transform()->parent(), holder->transform());
  // The holder takes the lent copy down with it, and the frame that follows lets the removal
  // happen before the next Spawn.
  Destroy(holder);
  Frames(1);
  GameObject* fresh = pool->Spawn(effect, Vector3(0), Quat::Euler(0, 0, 0));
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->activeSelf());
  // A count of 2 would mean the destroyed copy is still on the pool's books.
  EXPECT_EQ(pool->CopiesOf(effect), 1);
  // Despawn gives a lent copy back to the pool, out of its parent's reach.
  GameObject* other = GameObject::Create("Other");
  GameObject* back = pool->Spawn(effect, Vector3(0), Quat::Euler(0, 0, 0), 0, other->transform());
  pool->Despawn(back);
  EXPECT_EQ(back->transform()->parent(), pool->transform());
}

TEST_F(WeaponKitTest, AnEmptyMagazineBlocksFireForTheReloadTime) {
  WeaponLauncher* gun = Gun(2, 1.0f);
  Frames(1);
  ASSERT_TRUE(gun->Shoot(Vector3(0, 0, 1), Time::time()));
  EXPECT_FALSE(gun->Shoot(Vector3(0, 0, 1), Time::time())) << "the rate of fire holds the second shot";
  Frames(4);
  ASSERT_TRUE(gun->Shoot(Vector3(0, 0, 1), Time::time()));
  EXPECT_EQ(gun->magazine(), 0);
  EXPECT_TRUE(gun->isReloading());
  const float emptied = Time::time();
  int shots = 0;
  // Tries to fire on every frame of the reload. Time is tested before the frame runs, so the last
  // try comes at most one frame past 0.95 s, about 0.967 s and still short of the 1 s reload. The
  // six frames after the loop then carry it past 1 s.
  while (Time::time() - emptied < 0.95f) {
    Frames(1);
    if (gun->Shoot(Vector3(0, 0, 1), Time::time())) ++shots;
  }
  EXPECT_EQ(shots, 0);
  Frames(6);
  EXPECT_FALSE(gun->isReloading());
  EXPECT_EQ(gun->magazine(), 2);
  EXPECT_TRUE(gun->Shoot(Vector3(0, 0, 1), Time::time()));
}

TEST_F(WeaponKitTest, ADisabledLauncherHoldsItsReload) {
  WeaponLauncher* gun = Gun(1, 0.5f);
  Frames(1);
  ASSERT_TRUE(gun->Shoot(Vector3(0, 0, 1), Time::time()));
  gun->SetEnabled(false);
  // One second, twice the reload time, so a reload that kept running while disabled would have
  // finished.
  Frames(60);
  EXPECT_TRUE(gun->isReloading());
  gun->SetEnabled(true);
  // 40 frames are 0.67 s, enough for the whole 0.5 s reload, so this passes whether the reload
  // resumes or starts over.
  Frames(40);
  EXPECT_FALSE(gun->isReloading());
  EXPECT_EQ(gun->magazine(), 1);
}

TEST_F(WeaponKitTest, AnInfiniteMagazineNeverReloads) {
  WeaponLauncher* gun = Gun(1, 5.0f);
  gun->infiniteMagazine = true;
  Frames(1);
  for (int i = 0; i < 5; ++i) {
    gun->RefillInfinite();
    EXPECT_TRUE(gun->Shoot(Vector3(0, 0, 1), Time::time())) << "shot " << i;
    Frames(4);
  }
  // No refill follows the last shot, so a reload begun by it would still show here, with 5 s to
  // run.
  EXPECT_FALSE(gun->isReloading());
}

TEST_F(WeaponKitTest, AProjectileStrikesTheFirstBodyPastItsShooter) {
  WeaponLauncher* gun = Gun(10, 1);
  gun->transform()->SetPosition(Vector3(0, 1, 0));
  gun->projectileSpeed = 50;
  // The shooter's own body stands in front of the muzzle; the bullet passes it.
  GameObject* body = GameObject::Create("ShooterBody", gun->transform());
  body->transform()->SetLocalPosition(Vector3(0, 0, 0.5f));
  body->AddComponent<BoxCollider>(Vector3(1, 1, 0.2f));
  Wall("Near", Vector3(0, 1, 6));
  Wall("Far", Vector3(0, 1, 12));
  Frames(2);
  ASSERT_TRUE(gun->Shoot(Vector3(0, 0, 1), Time::time()));
  // Half a second at speed 50 covers 25 units, well past Far at 12, so its absence from the list
  // shows that the bullet stopped at Near.
  Frames(30);
  ASSERT_EQ(hits, std::vector<std::string>{"Near"});
  EXPECT_EQ(pool->CopiesOf(effect), 1) << "the hit effect comes from the pool";
  EXPECT_EQ(pool->CopiesOf(bullet), 1);
  // The spent bullet is back in the pool and leaves again as the same object.
  ASSERT_TRUE(gun->Shoot(Vector3(0, 0, 1), Time::time()));
  Frames(30);
  EXPECT_EQ(hits.size(), 2U);
  EXPECT_EQ(pool->CopiesOf(bullet), 1);
}

TEST_F(WeaponKitTest, AMissGoesBackAfterItsLifetime) {
  WeaponLauncher* gun = Gun(10, 1);
  // Set on the template before the shot, since the copy is made from it when the gun fires.
  bullet->GetComponent<Projectile>()->lifetime = 0.5f;
  Frames(1);
  ASSERT_TRUE(gun->Shoot(Vector3(0, 0, 1), Time::time()));
  // Bullets in flight are found below the pool. The pointer is kept because the spent bullet is
  // switched off, not destroyed, and can still be asked for its state 40 frames (0.67 s) later.
  std::vector<Projectile*> flying = pool->GetComponentsInChildren<Projectile>();
  ASSERT_EQ(flying.size(), 1U);
  Frames(40);
  EXPECT_FALSE(flying[0]->gameObject()->activeSelf());
  EXPECT_TRUE(hits.empty());
}

TEST_F(WeaponKitTest, ProjectilesPerShotAllLeave) {
  WeaponLauncher* gun = Gun(10, 1);
  gun->projectilesPerShot = 6;
  gun->spread = 4;
  Frames(1);
  ASSERT_TRUE(gun->Shoot(Vector3(0, 0, 1), Time::time()));
  // All six are in the air at once, so none can be a reused copy.
  EXPECT_EQ(pool->CopiesOf(bullet), 6);
  EXPECT_EQ(gun->magazine(), 9) << "one round per shot, whatever leaves it";
}

}  // namespace
}  // namespace tc::test
