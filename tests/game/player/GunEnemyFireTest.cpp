/*
 * Fires an enemy's gun at a target and checks who loses health, where blood appears and which
 * global flags can stop the shot. The constructor builds the pool, the templates and the gun;
 * Target() adds a body and aims the gun's target finder at it, and a fire attempt then sends a
 * pooled bullet towards it. Damage shows only after the bullet has flown, so those tests step
 * frames before reading health, while the blood and the refusal of a shot are checked right after
 * the attempt.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/npc/AIVehicle.h"
#include "game/npc/StatusInGame.h"
#include "game/player/EnemyBulletDamage.h"
#include "game/player/GunFire.h"
#include "kits/weapons/ObjectPool.h"
#include "kits/weapons/Projectile.h"
#include "kits/weapons/WeaponLauncher.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

using G = GlobalConstant;

// An enemy's gun 10 m in front of a target, on the weapon kit with its pool, shooting through the game's
// fire attempt.
class GunEnemyFireTest : public EngineTest {
 public:
  GunEnemyFireTest() {
    // The globals are static and outlive a test, so they are restored both here and in the
    // destructor.
    G::RestoreInitialValues();
    PhysicsWorld::Get();
    pool = GameObject::Create("Pool")->AddComponent<ObjectPool>();
    GameObject* templates = GameObject::Create("Templates");
    // The inactive parent keeps the templates below it out of play; they serve as patterns for the
    // pool's copies.
    templates->SetActive(false);
    bullet = GameObject::Create("Bullet", templates->transform());
    bullet->AddComponent<Projectile>();
    bullet->AddComponent<EnemyBulletDamage>()->isPoliceOrEnemy = true;
    blood = GameObject::Create("Blood", templates->transform());

    gun = GameObject::Create("EnemyGun")->AddComponent<WeaponLauncher>();
    gun->transform()->SetPosition(Vector3(0, 1, 0));
    gun->isEnemyGun = true;
    gun->fireRate = 0.1f;
    gun->projectileSpeed = 60;
    gun->projectileTemplate = bullet;
    gun->bloodEffect = blood;
  }
  ~GunEnemyFireTest() override { G::RestoreInitialValues(); }

 protected:
  // A body tagged tag 10 m ahead, with the vehicle records when asked; the gun's target finder is on it.
  GameObject* Target(const std::string& tag, bool vehicle, bool bike) {
    GameObject* body = GameObject::Create("Target");
    body->SetTag(tag);
    body->transform()->SetPosition(Vector3(0, 1, 10));
    body->AddComponent<BoxCollider>(Vector3(2, 2, 2));
    // Without gravity the body stays at y 1, level with the gun, until the bullet arrives.
    body->AddComponent<Rigidbody>()->SetUseGravity(false);
    if (vehicle) {
      body->AddComponent<StatusInGame>();
      body->AddComponent<AIVehicle>()->isBike = bike;
    }
    GameObject* finder = GameObject::Create("TargetFinder", body->transform());
    GameObject::Create("BloodSpot", finder->transform());
    gun->targetFinder = finder->transform();
    return body;
  }

  // One fire attempt, then time for the bullet to arrive.
  bool FireOnce() {
    const bool shot = GunFire::Attempt(*gun, 1.0f / 60.0f);
    // At 60 m/s the 10 m take about a sixth of a second, or ten frames of 1/60 s, so 20 leave room
    // to spare.
    Frames(20);
    return shot;
  }

  ObjectPool* pool = nullptr;
  GameObject* bullet = nullptr;
  GameObject* blood = nullptr;
  WeaponLauncher* gun = nullptr;
};

// What one enemy bullet costs, by what it strikes. The hero's own car is tagged "P_Vehicle" while he
// drives it, and a bullet on it must still count.
TEST_F(GunEnemyFireTest, ABulletCostsWhatItStrikes) {
  struct Case {
    const char* tag;
    bool vehicle;
    bool bike;
    float heroLoss;    // health points
    float targetLoss;  // health points of the target's own record
  };
  // A car takes the loss on its own record and shields the hero: 100 - 100 leaves it at 0 while he
  // keeps 100. A bike does the reverse, costing him 5 and its record nothing. On foot he loses 2.
  const Case cases[] = {
      {kTagPlayer, false, false, 2, 0},   {kTagPlayerVehicle, true, false, 0, 100},
      {kTagVehicle, true, false, 0, 100}, {kTagPlayerVehicle, true, true, 5, 0},
      {kTagVehicle, true, true, 5, 0},    {kTagHuman, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + (c.bike ? " bike" : ""));
    G::playerHealth = 100;
    GameObject* target = Target(c.tag, c.vehicle, c.bike);
    Frames(2);
    ASSERT_TRUE(FireOnce());
    EXPECT_FLOAT_EQ(G::playerHealth, 100 - c.heroLoss);
    if (auto* status = target->GetComponent<StatusInGame>()) {
      EXPECT_FLOAT_EQ(status->hp, 100 - c.targetLoss);
    }
    Destroy(target);
    // Each target stands on the same spot, so the old one needs a frame to go before the next is
    // placed in the line of fire.
    Frames(1);
  }
}

TEST_F(GunEnemyFireTest, TheHeroOwnBulletsCostNothing) {
  // Changed on the template before the first shot, so the copy that is fired carries it.
  bullet->GetComponent<EnemyBulletDamage>()->isPoliceOrEnemy = false;
  GameObject* car = Target(kTagPlayerVehicle, true, false);
  // Both bodies share one spot, and both health values are checked below, so a loss shows
  // whichever of them the bullet meets.
  Target(kTagPlayer, false, false);
  Frames(2);
  ASSERT_TRUE(FireOnce());
  EXPECT_FLOAT_EQ(car->GetComponent<StatusInGame>()->hp, 100);
  EXPECT_FLOAT_EQ(G::playerHealth, 100);
}

TEST_F(GunEnemyFireTest, EnemyShotsBleedOnTheTargetUnlessTheHeroIsShutInACar) {
  struct Case {
    bool onVehicle;
    bool onBike;
    float health;
    bool bleeds;
  };
  const Case cases[] = {
      {false, false, 100, true},
      {true, true, 100, true},
      {true, false, 100, false},
      {false, false, 0, false},
  };
  Target(kTagGround, false, false);
  Frames(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "vehicle " << c.onVehicle << " bike " << c.onBike << " hp "
                                    << c.health);
    G::isOnVehicle = c.onVehicle;
    G::isOnBike = c.onBike;
    G::playerHealth = c.health;
    const int before = pool->CopiesOf(blood);
    ASSERT_TRUE(GunFire::Attempt(*gun, 1.0f / 60.0f));
    if (c.bleeds) {
      ASSERT_EQ(pool->CopiesOf(blood), 1);
      // BloodSpot is the first child and the blood the second. In the second bleeding case the
      // number must again be 2, so blood from the case before may not linger here.
      EXPECT_EQ(gun->targetFinder->childCount(), 2) << "the blood hangs on the target finder";
    } else {
      // Compared with the count taken before the shot and not with 0, so copies the pool still
      // counts from earlier cases do not matter.
      EXPECT_EQ(pool->CopiesOf(blood), before);
    }
    Frames(70);  // the blood's second runs out
  }
}

TEST_F(GunEnemyFireTest, EnemyGunsIgnoreTheHeroDelayAndAmmunitionButNotTheGameState) {
  Target(kTagGround, false, false);
  Frames(2);
  G::ammoCount = 0;
  G::firtFireTime = 0.8f;
  EXPECT_TRUE(GunFire::Attempt(*gun, 1.0f / 60.0f)) << "at once, with the hero's ammunition gone";
  EXPECT_FALSE(G::isAmmoOut);
  EXPECT_FLOAT_EQ(G::firtFireTime, 0.8f) << "an enemy's attempt leaves the hero's delay alone";
  EXPECT_FALSE(G::runOnFire);
  for (bool* halt : {&G::isPause, &G::isguide, &G::isGameOver, &G::isGameSuccess}) {
    // Ten frames outlast the gun's 0.1 s between shots, so the refusal below comes from the raised
    // flag and not from the fire rate. Each flag is lowered again before the next is tried, which
    // tests them one at a time.
    Frames(10);
    *halt = true;
    EXPECT_FALSE(GunFire::Attempt(*gun, 1.0f / 60.0f));
    *halt = false;
  }
}

}  // namespace
}  // namespace tc::test
