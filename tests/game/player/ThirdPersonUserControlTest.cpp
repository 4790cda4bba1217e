/*
 * Puts the hero under keyboard or touch input, runs a counted number of physics steps, and reads
 * the outcome from his position, the animator, the motor and the global flags. Each test calls
 * Hero(), after any setup that has to exist by then, such as the gun list or the camera pose;
 * tests on touch input call Touch() after it. The flags in GlobalConstant work both ways: a test
 * writes some as input and checks others as the answer. A step is 0.02 s, which turns the step
 * counts below into times.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Data.h"
#include "tests/game/player/PlayerFixture.h"

namespace tc::test {
namespace {

using G = GlobalConstant;
using CPI = CrossPlatformInput;

using UserControlTest = PlayerFixture;

TEST_F(UserControlTest, WalkingFollowsTheCamerasFlattenedForward) {
  // Looking down at the hero from the right: forward is +X once the height is taken out.
  camera->transform()->SetPositionAndRotation(Vector3(-3, 3, 0), Quat::Euler(30, 90, 0));
  Hero();
  Key(KeyCode::W, true);
  // 75 steps are 1.5 s and include the turn, so passing 2 m takes an average of about 1.3 m/s.
  Steps(75);
  EXPECT_GT(position().x, 2.0f);
  EXPECT_NEAR(position().z, 0, 0.4f) << "only the arc of the first turn";
  EXPECT_NEAR(user->m_CamForward.y, 0, 1e-5f);
  // A forward pitched 30 degrees is only cos 30 = 0.87 long once its height is gone. Unit length
  // shows it is normalised after the flattening, so the camera's pitch does not shorten it.
  EXPECT_NEAR(glm::length(user->m_CamForward), 1, 1e-4f);
  EXPECT_GT(glm::dot(hero->transform()->forward(), Vector3(1, 0, 0)), 0.98f);
}

struct FastRunCase {
  const char* name;
  KeyCode stick;  // the move key held with Left Shift
  float stamina;  // stamina bar units
  bool sprints;
};

class FastRunTest : public PlayerFixture, public ::testing::WithParamInterface<FastRunCase> {};

TEST_P(FastRunTest, SprintRunsStraightAheadWhileThereIsStamina) {
  const FastRunCase& c = GetParam();
  G::playerStamina = c.stamina;
  Hero();
  Key(KeyCode::LeftShift, true);
  Key(c.stick, true);
  Steps(60);
  EXPECT_EQ(G::isFastRunnig, c.sprints);
  EXPECT_EQ(animator->GetBool("isRunFast"), c.sprints);
  EXPECT_EQ(motor->m_MoveSpeedMultiplier, c.sprints ? user->fastSpeed : user->normalSpeed);
  if (c.sprints) {
    EXPECT_EQ(user->v, 1) << "the stick's direction is overruled";
    // With S held, z would fall if the stick still counted. 5 m in 60 steps (1.2 s) is more than 4
    // m/s on average.
    EXPECT_GT(position().z, 5.0f) << "runs along the camera's forward, not where the stick points";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FastRunTest,
                         ::testing::Values(FastRunCase{"StickBack", KeyCode::S, 50, true},
                                           FastRunCase{"StickForward", KeyCode::W, 50, true},
                                           FastRunCase{"NoStamina", KeyCode::W, 0, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(UserControlTest, JumpLiftsOnlyFromTheGround) {
  Hero();
  Steps(10);
  Key(KeyCode::Space, true);
  Steps(1);
  // Space has to come up here, or holding it on would not be a second press later.
  Key(KeyCode::Space, false);
  Steps(8);
  const float rising = position().y;
  EXPECT_GT(rising, 0.3f);
  // A second press in the air is latched and handed to the motor, which refuses it off the ground.
  Key(KeyCode::Space, true);
  Steps(1);
  Key(KeyCode::Space, false);
  // The peak is sampled step by step because the final height is 0 after one jump or two.
  float highest = 0;
  for (int i = 0; i < 60; ++i) {
    Steps(1);
    highest = std::max(highest, position().y);
  }
  EXPECT_LT(highest, 1.3f) << "one jump peaks below 1 m; a second would add as much again";
  EXPECT_NEAR(position().y, 0, 0.05f) << "back on the ground";
  EXPECT_FALSE(user->m_Jump) << "the latch is consumed by the step";
}

TEST_F(UserControlTest, KeyCCrouchesInEitherControlMode) {
  Hero();
  Touch();
  Key(KeyCode::C, true);
  Steps(3);
  EXPECT_TRUE(motor->isCrouching());
  // The release is checked as well as the press: crouching follows the held key and is not a
  // toggle.
  Key(KeyCode::C, false);
  Steps(3);
  EXPECT_FALSE(motor->isCrouching());
}

TEST_F(UserControlTest, DanceLastsExactlyAsLongAsKeyKIsHeld) {
  Hero();
  Key(KeyCode::K, true);
  Steps(2);
  EXPECT_TRUE(animator->GetBool("isDance"));
  Key(KeyCode::K, false);
  Steps(1);
  EXPECT_FALSE(animator->GetBool("isDance"));
}

TEST_F(UserControlTest, TheGuideFreezesTouchMovementAndFastRunButNotDancing) {
  Hero();
  Touch();
  G::isguide = true;
  // With stamina in the bar, only the guide can be what holds the fast run back.
  G::playerStamina = 50;
  CPI::SetAxis("Vertical", 1);
  CPI::SetButtonDown("Run");
  CPI::SetButtonDown("Dance");
  Steps(40);
  EXPECT_EQ(user->v, 0);
  EXPECT_FALSE(G::isFastRunnig);
  EXPECT_NEAR(position().z, 0, 0.05f);
  EXPECT_TRUE(animator->GetBool("isDance"));
  G::isguide = false;
  // Nothing is pressed again: the axis and buttons held since before take effect as soon as the
  // guide is gone.
  Steps(40);
  EXPECT_TRUE(G::isFastRunnig);
  EXPECT_GT(position().z, 2.0f);
  CPI::SetButtonUp("Run");
  CPI::SetButtonUp("Dance");
  CPI::SetAxis("Vertical", 0);
}

struct SwitchCase {
  const char* name;
  const char* button;  // touch button pressed, or null for none
  bool shootControl;   // expected isShootControlOn afterwards
};

class ControlSwitchTest : public PlayerFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(ControlSwitchTest, EachControlShowsItsZonesAndHidesTheOthers) {
  const SwitchCase& c = GetParam();
  // The order matters: the first purchased gun is number 1, so picking the lowest number instead
  // would show gun 0 and fail below.
  Data::Instance().SetPurchaseGunsList({1, 0});
  Hero();
  Touch();
  // Start from the other state so that every zone has to change.
  if (c.shootControl) {
    CPI::SetButtonDown("SwichControlFight");
    Steps(1);
    CPI::SetButtonUp("SwichControlFight");
    Steps(1);
  } else {
    CPI::SetButtonDown("SwichControlShoot");
    Steps(1);
    CPI::SetButtonUp("SwichControlShoot");
    Steps(1);
  }
  CPI::SetButtonDown(c.button);
  Steps(1);
  CPI::SetButtonUp(c.button);
  Steps(1);
  EXPECT_EQ(G::isShootControlOn, c.shootControl);
  // Each switch button belongs to the mode it leads out of, so the one for fight control shows
  // during shoot control and the other way round.
  for (const char* button : {"Fire1", "switchGun", "SwichControlFight"}) {
    // The assert stops the test before a missing zone is dereferenced on the next line.
    ASSERT_TRUE(ZoneFor(button));
    EXPECT_EQ(ZoneFor(button)->shown(), c.shootControl) << button;
  }
  for (const char* button : {"SwichControlShoot", "punch", "kick"}) {
    ASSERT_TRUE(ZoneFor(button));
    EXPECT_EQ(ZoneFor(button)->shown(), !c.shootControl) << button;
  }
  EXPECT_EQ(GunShown(1), c.shootControl) << "the first purchased gun is in hand";
  EXPECT_FALSE(GunShown(0));
  if (c.shootControl) {
    EXPECT_EQ(G::CurrrentGun, 1);
  }
  // Both rows pass through shoot control, one in the preparation and one in the tested press, so
  // the request is up in both.
  EXPECT_TRUE(G::isChangeControllToFire) << "the fight switch leaves the fire request alone";
}

INSTANTIATE_TEST_SUITE_P(Cases, ControlSwitchTest,
                         ::testing::Values(SwitchCase{"ToShoot", "SwichControlShoot", true},
                                           SwitchCase{"ToFight", "SwichControlFight", false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(UserControlTest, ACorruptGunListKeepsFightControl) {
  PlayerPrefs::SetString(Data::kPurchasedGunsKey, "not base64!");
  Hero();
  // Opened after Hero(), so the count covers the three steps with B held and not the start.
  LogCapture log;
  Key(KeyCode::B, true);
  Steps(3);
  EXPECT_FALSE(G::isShootControlOn);
  EXPECT_FALSE(G::isChangeControllToFire);
  EXPECT_FALSE(GunShown(0));
  EXPECT_EQ(log.Count("No purchased gun"), 1) << "one line, not one per step";
}

TEST_F(UserControlTest, HoldingBReturnsToTheFirstPurchasedGunEveryStep) {
  Data::Instance().SetPurchaseGunsList({1, 0});
  Hero();
  Key(KeyCode::B, true);
  Steps(1);
  G::CurrrentGun = 0;  // a weapon switch
  // B is still down, so this step selects the first entry of {1, 0} again and overwrites the 0 set
  // by hand.
  Steps(1);
  EXPECT_EQ(G::CurrrentGun, 1);
  EXPECT_TRUE(GunShown(1));
  EXPECT_FALSE(GunShown(0));
}

TEST_F(UserControlTest, TouchFireWithoutAmmoNeitherAimsNorFires) {
  Data::Instance().SetPurchaseGunsList({0});
  Hero();
  Touch();
  CPI::SetButtonDown("SwichControlShoot");
  Steps(1);
  CPI::SetButtonUp("SwichControlShoot");
  G::ammoCount = 0;
  G::firtFireTime = -1;
  animator->SetBool("isShooting", true);  // left over: the aiming bool keeps whatever it had
  CPI::SetButtonDown("Fire1");
  CPI::SetAxis("Vertical", 1);
  Steps(30);
  EXPECT_FALSE(G::shootPos);
  EXPECT_TRUE(animator->GetBool("isShooting"));
  EXPECT_FALSE(FlashShown(0));
  EXPECT_GT(position().z, 0.5f) << "the step goes on to the motor";
  CPI::SetButtonUp("Fire1");
  CPI::SetAxis("Vertical", 0);
}

TEST_F(UserControlTest, TheFirstShotDelayOnlyTurnsTheHeroTowardTheAim) {
  camera->transform()->SetRotation(Quat::Euler(0, 80, 0));
  Hero();
  Key(KeyCode::W, true);
  Key(KeyCode::V, true);
  Steps(30);  // 0.6 s of the 0.8 s delay
  EXPECT_TRUE(G::shootPos);
  EXPECT_TRUE(animator->GetBool("isShooting"));
  // W is held as well, so standing still comes from the delay and not from missing input. The
  // factor (1, 0, 1) leaves height out of the distance.
  EXPECT_NEAR(glm::length(position() * Vector3(1, 0, 1)), 0, 0.01f) << "no motor call while the delay runs";
  // The camera's yaw of 80 plus 10 gives the 90 expected here.
  EXPECT_NEAR(Quat::EulerAngles(hero->transform()->rotation()).y, 90, 0.5f) << "camera yaw + 10";
  EXPECT_FALSE(FlashShown(0));
  // After the delay the first shot flashes for one step, then the rate of fire spaces the next.
  int flashes = 0;
  // Remembers the previous step, so two lit steps in a row fail and each lit step can be counted
  // as one shot.
  bool lastShown = false;
  for (int i = 0; i < 25; ++i) {
    Steps(1);
    EXPECT_FALSE(lastShown && FlashShown(0)) << "a flash lasts one step";
    lastShown = FlashShown(0);
    flashes += lastShown ? 1 : 0;
  }
  // 0.3 s to 0.4 s of firing at one shot per 0.1 s, depending on the step the delay runs out in.
  EXPECT_GE(flashes, 2);
  EXPECT_LE(flashes, 4);
  EXPECT_GT(glm::length(position() * Vector3(1, 0, 1)), 0.3f);
  Key(KeyCode::V, false);
  Steps(1);
  EXPECT_FALSE(G::shootPos);
  EXPECT_FALSE(animator->GetBool("isShooting"));
}

struct SwimCase {
  KeyCode key;
  bool soundOn;
};

class SwimSoundTest : public PlayerFixture, public ::testing::WithParamInterface<SwimCase> {};

TEST_P(SwimSoundTest, OnlyForwardOrRightStrokesSound) {
  Hero();
  G::isSwmming = true;
  Key(GetParam().key, true);
  Steps(10);
  EXPECT_EQ(swim->activeSelf(), GetParam().soundOn);
  G::isSwmming = false;
  // The key is still held, so for W and D it is the lowered flag alone that silences the sound.
  Steps(1);
  EXPECT_FALSE(swim->activeSelf()) << "out of the water it is silent whatever the input";
}

INSTANTIATE_TEST_SUITE_P(Strokes, SwimSoundTest,
                         ::testing::Values(SwimCase{KeyCode::W, true}, SwimCase{KeyCode::D, true},
                                           SwimCase{KeyCode::A, false}, SwimCase{KeyCode::S, false}));

TEST_F(UserControlTest, LeavingTheGymPutsTheEquipmentAwayAndGivesTheStickBack) {
  Hero();
  Touch();
  // The hidden stick and the visible exit button are staged by hand; the exit has to reverse both.
  touch->HideStick(kTouchStickMove);
  ZoneFor("ExerciseExit")->SetShown(true);
  G::isBicepEquipment = true;
  G::isWeightEquipment = true;
  // Both flags are raised because the loops expect every piece of equipment to change, not just
  // one.
  Steps(1);
  for (const auto& equipment : user->gymEquipment) EXPECT_TRUE(equipment->activeSelf());
  animator->SetBool("exbicep", true);
  CPI::SetButtonDown("ExerciseExit");
  Steps(1);
  CPI::SetButtonUp("ExerciseExit");
  EXPECT_FALSE(G::isBicepEquipment);
  EXPECT_FALSE(G::isWeightEquipment);
  for (const auto& equipment : user->gymEquipment) EXPECT_FALSE(equipment->activeSelf());
  EXPECT_FALSE(animator->GetBool("exbicep"));
  EXPECT_FALSE(ZoneFor("ExerciseExit")->shown());
  EXPECT_TRUE(touch->stick(kTouchStickMove)->shown());
}

TEST_F(UserControlTest, GunsShowAndHideForTheVehicleZoneOnlyInShootControl) {
  Hero();
  G::CurrrentGun = 1;
  user->GunShow();
  EXPECT_FALSE(GunShown(1)) << "fight control has no gun to show";
  G::isShootControlOn = true;
  user->GunShow();
  EXPECT_TRUE(GunShown(1));
  user->GunHide();
  EXPECT_FALSE(GunShown(1));
  // Shows the gun again, since after GunHide() there would be nothing left for HideAllGuns() to
  // hide.
  user->GunShow();
  user->HideAllGuns();
  EXPECT_FALSE(GunShown(0));
  EXPECT_FALSE(GunShown(1));
}

TEST_F(UserControlTest, SwitchedOffItMakesNoMotorCall) {
  Hero();
  // Only the component is disabled; the hero object itself stays active during the steps.
  user->SetEnabled(false);
  Key(KeyCode::W, true);
  Steps(40);
  EXPECT_NEAR(position().z, 0, 0.01f);
}

}  // namespace
}  // namespace tc::test
