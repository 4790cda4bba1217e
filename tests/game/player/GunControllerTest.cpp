/*
 * Drives the hero's guns with simulated keys and a touch button, and checks the effect on the
 * global game flags, the shared ammunition and the launchers' shot counts. Guns() builds a fresh
 * armed hero and must run before a test reads a launcher; the test then sets the mode or flags,
 * presses fire or switch, steps 0.02 s frames and reads the outcome. Much of the state lives in
 * static globals, so a test that loops over cases restores them before building the next hero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/Data.h"
#include "game/core/GameModes.h"
#include "game/core/GlobalConstant.h"
#include "game/player/GunController.h"
#include "game/player/GunFire.h"
#include "game/player/GunHandler.h"
#include "kits/weapons/WeaponLauncher.h"
#include "tests/game/player/PlayerFixture.h"

namespace tc::test {
namespace {

using G = GlobalConstant;

// The hero's guns alone, without his walking controller (which counts the first-shot delay down too,
// once per physics step): three launchers by gun number, the save owning the guns a test names.
class GunControllerTest : public PlayerFixture {
 protected:
  // The first number in owned becomes the current gun, and the closing step lets the new
  // components start.
  void Guns(const std::vector<int>& owned) {
    Data::Instance().SetPurchaseGunsList(owned);
    if (body != nullptr) engine.DestroyImmediate(body);  // one hero per case
    body = GameObject::Create("GunHero");
    body->SetTag(kTagPlayer);
    guns = body->AddComponent<GunController>();
    handler = body->AddComponent<GunHandler>();
    for (int number = 0; number < 3; ++number) {
      auto* launcher = GameObject::Create("Gun" + std::to_string(number), body->transform())
                           ->AddComponent<WeaponLauncher>();
      // The tests below rely on these figures: a full magazine lasts five shots, and a reload
      // takes 1 s, or 50 steps.
      launcher->fireRate = 0.1f;
      launcher->magazineSize = 5;
      launcher->reloadTime = 1;
      launcher->isPistol = number == 0;
      guns->launchers.emplace_back(launcher);
    }
    G::CurrrentGun = owned.empty() ? 0 : owned.front();
    Steps(1);
  }
  WeaponLauncher* Launcher(int number) const { return guns->launchers[static_cast<size_t>(number)].Get(); }
  int Shots() const {
    int shots = 0;
    for (const Ref<WeaponLauncher>& launcher : guns->launchers) shots += launcher->shotsFired();
    return shots;
  }
  // Holds fire for seconds of frames, counting the frames on which a shot left.
  float FirstShotAfter(float seconds) {
    // Returns the time from the press to the first shot, or -1 when none came, which fails a lower
    // bound of 0. Earlier shots would count too, so it needs launchers that have not fired yet.
    // The key is still down on return; the caller releases it.
    Key(KeyCode::V, true);
    const float start = Time::time();
    while (Time::time() - start < seconds) {
      Steps(1);
      if (Shots() > 0) return Time::time() - start;
    }
    return -1;
  }

  // These point into the hero of the latest Guns() call. The next call destroys him, so a launcher
  // pointer must not be kept across it.
  GameObject* body = nullptr;
  GunController* guns = nullptr;
  GunHandler* handler = nullptr;
};

TEST_F(GunControllerTest, FireWithNoAmmunitionRaisesTheOutPanelAtOnceWithoutAShotOrAFlight) {
  Guns({0});
  G::ammoCount = 0;
  G::Mode = kModeShooting;  // no delay to hide behind
  Key(KeyCode::V, true);
  Steps(1);
  EXPECT_TRUE(G::isAmmoOut);
  EXPECT_EQ(Shots(), 0);
  EXPECT_FALSE(G::runOnFire) << "nobody flees from a gun that did not fire";
  EXPECT_FALSE(G::isFireing);
}

TEST_F(GunControllerTest, EveryBurstWaitsOutTheFirstShotDelayOutsideTheShootingMode) {
  struct Case {
    int mode;
    float earliest;  // s into the burst
    float latest;
  };
  const Case cases[] = {
      {kModeOpenWorld, GunFire::kFirstShotDelay, GunFire::kFirstShotDelay + 0.05f},
      {kModeShooting, 0, kStep},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    G::RestoreInitialValues();
    Guns({0});
    G::Mode = c.mode;
    const float first = FirstShotAfter(2);
    EXPECT_GE(first, c.earliest);
    EXPECT_LE(first, c.latest);
    EXPECT_TRUE(G::runOnFire);
    // The restore leaves 20 units and FirstShotAfter stops at the first shot, so one unit is gone.
    EXPECT_EQ(G::ammoCount, 19);
    // Released, the delay is armed again for the next burst.
    Key(KeyCode::V, false);
    Steps(10);
    const int before = Shots();
    Key(KeyCode::V, true);
    // Stops one step short of the delay: had the first burst used the delay up for good, a shot
    // would have left by now.
    Steps(static_cast<int>(c.earliest / kStep) - 1);
    if (c.mode != kModeShooting) {
      EXPECT_EQ(Shots(), before) << "a second burst waits again";
    }
    Key(KeyCode::V, false);
    Steps(1);
  }
}

TEST_F(GunControllerTest, SwitchingMovesOnePlacePerPressThroughTheOwnedGuns) {
  struct Case {
    std::vector<int> owned;
    std::vector<int> afterEachPress;
  };
  const Case cases[] = {
      {{2}, {2, 2}},           // one gun: it stays
      {{0, 2}, {2, 0, 2}},     // in purchase order, back to the first after the last
      {{2, 0, 1}, {0, 1, 2}},  // purchase order, not gun numbers
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "owned " << c.owned.size() << " first " << c.owned.front());
    G::RestoreInitialValues();
    Guns(c.owned);
    // With {2, 0, 1} owned the hero starts on gun 2, so three presses give 0, 1 and then 2 again.
    for (int expected : c.afterEachPress) {
      Key(KeyCode::G, true);
      Steps(30);  // held for 0.6 s: still one switch
      Key(KeyCode::G, false);
      Steps(1);
      EXPECT_EQ(G::CurrrentGun, expected);
      EXPECT_TRUE(G::isSwitchButtonPress);
      for (int number = 0; number < 3; ++number) {
        EXPECT_EQ(Launcher(number)->enabled(), number == expected) << "gun " << number;
      }
    }
  }
}

TEST_F(GunControllerTest, AReloadBlocksFireForItsTimeAndRaisesTheReloadingFlag) {
  Guns({0});
  G::Mode = kModeShooting;
  Key(KeyCode::V, true);
  while (Launcher(0)->magazine() > 0) Steps(1);
  const float emptied = Time::time();
  const int shots = Shots();
  EXPECT_EQ(shots, 5);
  // The shot that empties the magazine ends the loop above; one more step gives the controller
  // time to publish the flag.
  Steps(1);
  EXPECT_TRUE(G::isReloadingTime);
  // Fire stays held throughout, so it is the reload that keeps the count still. The wait ends just
  // short of the full second.
  while (Time::time() - emptied < 0.95f) {
    Steps(1);
    ASSERT_EQ(Shots(), shots) << "at " << Time::time() - emptied << " s";
  }
  // Five steps add 0.1 s, which carries the time past the 1 s reload while the key is still down.
  Steps(5);
  EXPECT_FALSE(G::isReloadingTime);
  EXPECT_GT(Shots(), shots);
  EXPECT_EQ(G::ammoCount, 20 - Shots()) << "one unit of the shared ammunition per shot";
}

TEST_F(GunControllerTest, ThePausedGuidedOrFinishedGameHoldsTheGunsAndTheirReload) {
  Guns({0});
  G::Mode = kModeShooting;
  // With a single round left, the first shot empties the magazine and starts the reload.
  Launcher(0)->SetMagazine(1);
  Key(KeyCode::V, true);
  Steps(2);
  ASSERT_TRUE(Launcher(0)->isReloading());
  Key(KeyCode::V, false);
  G::isguide = true;
  // 100 steps are 2 s, twice the reload time, so a reload that kept running would be over by the
  // check.
  Steps(100);
  EXPECT_TRUE(Launcher(0)->isReloading()) << "the reload stands still while the guide talks";
  EXPECT_FALSE(Launcher(0)->enabled());
  G::isguide = false;
  // 1.2 s without the guide is enough for the whole 1 s reload, however little of it had passed
  // before the halt.
  Steps(60);
  EXPECT_FALSE(Launcher(0)->isReloading());
  const int shots = Shots();
  G::isGameOver = true;
  Key(KeyCode::V, true);
  Steps(20);
  EXPECT_EQ(Shots(), shots);
}

TEST_F(GunControllerTest, TheFirstOwnedGunIsTakenWhenShootControlStartsAndSetsThePistolFlag) {
  Guns({1, 0});
  // Gun 2 is not owned here, so ending on gun 1 shows that the choice comes from the front of the
  // owned list and not from the number already set.
  G::CurrrentGun = 2;
  G::isChangeControllToFire = true;
  Steps(1);
  EXPECT_FALSE(G::isChangeControllToFire);
  EXPECT_EQ(G::CurrrentGun, 1);
  EXPECT_TRUE(Launcher(1)->enabled());
  EXPECT_FALSE(G::isPistol);
  // Writing the number directly, without a switch press, is enough: the next step picks it up, and
  // gun 0 is the one built as a pistol.
  G::CurrrentGun = 0;
  Steps(1);
  EXPECT_TRUE(G::isPistol);
}

TEST_F(GunControllerTest, TheTouchFireButtonCountsOnlyInShootControl) {
  Touch();
  Guns({0, 1});
  G::Mode = kModeShooting;
  using CPI = CrossPlatformInput;
  G::isShootControlOn = false;
  // The button stays down through both halves of the test, so the shoot control flag is the one
  // thing that changes between no shots and shots.
  CPI::SetButtonDown("Fire1");
  Steps(5);
  EXPECT_EQ(Shots(), 0);
  EXPECT_FALSE(G::isAmmoOut);
  G::isShootControlOn = true;
  Steps(3);
  EXPECT_GT(Shots(), 0);
  CPI::SetButtonUp("Fire1");
}

}  // namespace
}  // namespace tc::test
