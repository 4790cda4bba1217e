/*
 * Checks the built hero's weapons from two sides: how his four launchers are set up, and how the
 * pistol behaves when the fire key stays down past an emptied magazine. The fixture puts the
 * shared globals, control mode and preferences into a known state before it builds the hero and
 * rig, runs one frame, then keeps the hero's GunController. Both tests reach the launchers through
 * that controller by gun number, with the pistol at 0.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "content/prefabs/HeroPrefab.h"
#include "content/prefabs/PlayerCameraRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/save/PrefsStore.h"
#include "game/core/GameControl.h"
#include "game/core/GlobalConstant.h"
#include "game/player/GunController.h"
#include "game/player/ThirdPersonUserControl.h"
#include "kits/touch/TouchControls.h"
#include "kits/weapons/CameraShake.h"
#include "kits/weapons/ObjectPool.h"
#include "kits/weapons/WeaponLauncher.h"
#include "tests/support/UiFixture.h"

namespace tc::test {
namespace {

using G = GlobalConstant;
constexpr float kFrame = 1.0f / 60.0f;  // s

// The real hero and camera rig on a ground box, owning the pistol only (a fresh save).
class HeroGunsTest : public UiFixture {
 public:
  HeroGunsTest() {
    G::RestoreInitialValues();
    GameControl::startControlMode = ControlMode::simple;
    // Must come before the hero is built, so that he reads the empty in-memory store. The store
    // member already exists here, since default member initialisers run before the constructor
    // body.
    PlayerPrefs::Use(store.get());
    Screen(1280, 720);
    PhysicsWorld::Get();
    GameObject* ground = GameObject::Create("Ground");
    // The box is 1 m thick and centred at y = -0.5, so its top lies at y = 0, where the hero is
    // placed.
    ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>(Vector3(300, 1, 300));
    GameObject::Create("GameControl")->AddComponent<GameControl>();
    GameObject::Create("Touch")->AddComponent<TouchControls>();
    hero = HeroPrefab::Build(Vector3(0, 0, 0));
    rig = PlayerCameraRig::Build();
    rig->transform()->SetPosition(Vector3(0, 1.6f, -3));
    Frames(1, kFrame);
    guns = hero->GetComponent<GunController>();
  }
  ~HeroGunsTest() override {
    PlayerPrefs::Use(nullptr);
    G::RestoreInitialValues();
  }

 protected:
  // The index is not range-checked, so number must stay below launchers.size().
  WeaponLauncher* Launcher(int number) const { return guns->launchers[static_cast<size_t>(number)].Get(); }

  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
  GameObject* hero = nullptr;
  GameObject* rig = nullptr;
  GunController* guns = nullptr;
};

TEST_F(HeroGunsTest, FourGunsThatFeelDifferentFireFromTheirModelsMuzzles) {
  ASSERT_NE(guns, nullptr);
  ASSERT_EQ(guns->launchers.size(), static_cast<size_t>(HeroPrefab::kGunCount));
  const auto* user = hero->GetComponent<ThirdPersonUserControl>();
  std::set<float> rates;
  std::set<int> magazines;
  for (int number = 0; number < HeroPrefab::kGunCount; ++number) {
    SCOPED_TRACE(number);
    const WeaponLauncher* gun = Launcher(number);
    ASSERT_NE(gun, nullptr);
    EXPECT_FALSE(gun->isEnemyGun);
    EXPECT_EQ(gun->Muzzle(), user->firMuzzules[static_cast<size_t>(number)].firMuzzul->transform());
    EXPECT_FLOAT_EQ(gun->fireRate, user->firMuzzules[static_cast<size_t>(number)].fireRate)
        << "the launcher keeps the rhythm the flash shows";
    EXPECT_TRUE(gun->projectileTemplate);
    rates.insert(gun->fireRate);
    magazines.insert(gun->magazineSize);
  }
  // A set drops equal values, so two guns sharing a rate would leave 3 here.
  EXPECT_EQ(rates.size(), 4U);
  EXPECT_EQ(magazines.size(), 4U);
  EXPECT_TRUE(Launcher(0)->isPistol);
  EXPECT_GT(Launcher(3)->projectilesPerShot, 1) << "the shotgun throws a spread";
  EXPECT_NE(ObjectPool::Instance(), nullptr);
  EXPECT_NE(rig->GetComponent<CameraShake>(), nullptr);
}

// On the keyboard the fire key works in fight control too, with the gun put away; the emptied magazine must
// still reload.
TEST_F(HeroGunsTest, AKeyboardBurstFromFightControlReloadsAndFiresOn) {
  G::ammoCount = 999;
  ASSERT_FALSE(G::isShootControlOn);
  input().OnKey(KeyCode::V, true);
  WeaponLauncher* pistol = Launcher(0);
  const int magazine = pistol->magazineSize;
  // Long enough to empty the magazine plus 1 s to spare: 10 rounds at 0.2 s each would give 3 s,
  // or about 180 frames.
  Frames(static_cast<int>((magazine * pistol->fireRate + 1) / kFrame), kFrame);
  ASSERT_GE(pistol->shotsFired(), magazine);
  Frames(static_cast<int>((pistol->reloadTime + 1) / kFrame), kFrame);
  EXPECT_GT(pistol->shotsFired(), magazine) << "still firing after the reload";
  // Each shot costs one round of the reserve and the reload itself costs none; shotsFired() keeps
  // counting across the reload.
  EXPECT_EQ(G::ammoCount, 999 - pistol->shotsFired());
  input().OnKey(KeyCode::V, false);
}

}  // namespace
}  // namespace tc::test
