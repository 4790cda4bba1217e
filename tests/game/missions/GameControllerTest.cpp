/*
 * Runs GameController's set-up for each game mode on the scene that ModeFixture builds, and checks
 * what it switches on, spawns, aims and counts. Scene creation writes open world into
 * GlobalConstant::Mode, so a test picks its mode after the load and before the first frame, which
 * StartMode does. Fields such as vehicleType and isTagChanged outlive the load and can be set
 * earlier. One parameterised test covers what the modes have in common, and the tests after it
 * take up single modes, the first-start coins, the reset key and level data that is too short.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/Data.h"
#include "game/core/GameModes.h"
#include "tests/game/missions/ModeFixture.h"

namespace tc::test {
namespace {

// One row of the mode table. An empty switchedOn also means that the mode runs no set-up, so the
// tutorial flag must then stay raised. A null spawnedFrom skips the placement checks, and
// spawnPoint and yaw are not read.
struct ModeCase {
  const char* label;
  int mode;
  std::set<std::string> switchedOn;  // of SwitchableNames(); every other one stays off
  const char* spawnedFrom;           // template the new playerObj copies, or null
  const char* spawnPoint;            // where it stands, or null
  float yaw;                         // degrees
};

// GoogleTest finds this overload by argument lookup and prints the label for a failing row instead
// of the raw bytes of the struct.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.label; }

class ModeSetUpTest : public ModeFixture, public ::testing::WithParamInterface<ModeCase> {};

// Every set-up runs at level 1, so a set-up that reads level 0 of a list shows.
TEST_P(ModeSetUpTest, SwitchesOnItsContentsAndPlacesThePlayer) {
  const ModeCase& c = GetParam();
  // Type 1 makes the mega ramp copy Monster0. With 0 it would spawn nothing, and the megaRamp row
  // would find no clone.
  GlobalConstant::vehicleType = 1;
  // Raised beforehand so that a set-up that clears the flag can be told from a mode that leaves it
  // alone.
  GlobalConstant::isTagChanged = true;
  StartMode(c.mode);
  // Checks both directions: a chase at level 1 must switch ChaseFinish1 on and must also leave
  // ChaseFinish0 off.
  for (const std::string& name : SwitchableNames()) {
    EXPECT_EQ(On(name), c.switchedOn.count(name) == 1) << name;
  }
  EXPECT_EQ(GlobalConstant::isTagChanged, c.switchedOn.empty())
      << "every set-up clears the passenger tutorial flag";
  // Open world has no spawnedFrom because it moves the hero already in the scene, which has a test
  // of its own below.
  if (c.spawnedFrom) {
    GameObject* body = controller()->playerObj.Get();
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body, Named(c.spawnedFrom));
    EXPECT_EQ(body->name(), std::string(c.spawnedFrom) + "(Clone)");
    EXPECT_TRUE(body->activeInHierarchy());
    // Only x and z are compared, since the height after the first frame is not part of this check.
    const Vector3 at = body->transform()->position();
    const Vector3 expected = Named(c.spawnPoint)->transform()->position();
    EXPECT_NEAR(at.x, expected.x, 1e-3f);
    EXPECT_NEAR(at.z, expected.z, 1e-3f);
    EXPECT_NEAR(Quat::EulerAngles(body->transform()->rotation()).y, c.yaw, 1e-2f);
  }
}

// Names ending in 1 and the yaws 90 and 45 come from the second entry of the fixture's lists;
// level 0 would give ChasePos0 and yaw 0. Stunt's 30 is the rotation of StuntStart1 itself.
// RaceHUD is missing from the racing row because it appears only after a second. The labels become
// test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryMode, ModeSetUpTest,
    ::testing::Values(
        ModeCase{"chase",
                 kModeChase,
                 {"ChaseEnv", "Canvas", "ChaseFinish1", "CameraRig"},
                 "Car0",
                 "ChasePos1",
                 90},
        ModeCase{
            "megaRamp", kModeMegaRamp, {"Canvas", "CameraRig", "MegaEnv"}, "Monster0", "RampCarPos", 180},
        ModeCase{"shooting",
                 kModeShooting,
                 {"ShootEnv", "Canvas", "ShootTargets1", "CameraRig"},
                 "Hero0",
                 "ShootPos1",
                 45},
        ModeCase{
            "racing", kModeRacing, {"RaceEnv", "Canvas", "PositionManager", "CameraRig"}, "Car0", "Grid", 0},
        ModeCase{"fight", kModeFight, {}, nullptr, nullptr, 0},
        ModeCase{
            "openWorld",
            6,
            {"OpenEnv", "Canvas", "FirstPoint", "AIControl", "Hero0", "CameraRig", "Vehicle0", "Vehicle1"},
            nullptr,
            nullptr,
            0},
        ModeCase{"stunt",
                 kModeStunt,
                 {"Canvas", "StuntCourse1", "StuntEnv", "CameraRig"},
                 "Car0",
                 "StuntStart1",
                 30},
        ModeCase{"unknown", 9, {}, nullptr, nullptr, 0}),
    [](const auto& param) { return std::string(param.param.label); });

using GameControllerTest = ModeFixture;

// The first checks run before any frame, so they see creation alone: the stored mode and the
// results of the last round are overwritten. The frame that follows then sets up open world, not
// shooting.
TEST_F(GameControllerTest, CreationForcesOpenWorldWhateverTheMenuStored) {
  GlobalConstant::Mode = kModeShooting;
  GlobalConstant::isGameSuccess = true;
  GlobalConstant::isWorngWay = true;
  GlobalConstant::totalKill = 4;
  GlobalConstant::totalTime = 12;
  ASSERT_TRUE(engine.LoadSceneNow("Fixture"));
  EXPECT_EQ(GlobalConstant::Mode, kModeOpenWorld);
  EXPECT_FALSE(GlobalConstant::isGameSuccess);
  EXPECT_FALSE(GlobalConstant::isWorngWay);
  EXPECT_EQ(GlobalConstant::totalKill, 0);
  EXPECT_EQ(GlobalConstant::totalTime, 0);
  Frames(1);
  EXPECT_TRUE(On("Hero0"));
  EXPECT_FALSE(On("ShootEnv"));
  EXPECT_EQ(GlobalConstant::Mode, kModeOpenWorld);
}

// The hero is moved, not copied: playerObj is the scene's own Hero0, standing where OpenStart is,
// at (10, 1, 20).
TEST_F(GameControllerTest, OpenWorldPlacesTheSelectedCharacterAndAimsTheArrow) {
  StartMode(kModeOpenWorld);
  GameObject* hero = Named("Hero0");
  EXPECT_EQ(controller()->playerObj.Get(), hero);
  EXPECT_EQ(controller()->MainPlayer.Get(), hero->transform());
  EXPECT_EQ(controller()->CompleteScene.Get(), Named("OpenEnv"));
  EXPECT_EQ(hero->transform()->position(), Vector3(10, 1, 20));
  ASSERT_TRUE(controller()->arrowManager);
  EXPECT_EQ(controller()->arrowManager->target.Get(), Named("FirstPoint")->transform());
}

// An empty coinsBefore leaves the balance unwritten, which differs from a stored 0.
struct GiftCase {
  const char* label;
  std::optional<int> coinsBefore;
  bool paidBefore;
  int coinsAfter;
};

// GoogleTest builds a new fixture for each row, so each row starts with a new in-memory store.
class FirstStartGiftTest : public ModeFixture, public ::testing::WithParamInterface<GiftCase> {};

// Balance and flag must be stored before StartMode, because the gift is paid while the mode
// starts. The second start reloads the scene but keeps the store, so 620 must stay 620 and not
// become 1120.
TEST_P(FirstStartGiftTest, IsPaidOnceAndAddsToTheBalance) {
  const GiftCase& c = GetParam();
  if (c.coinsBefore) Data::Instance().SetCoins(*c.coinsBefore);
  if (c.paidBefore) Data::Instance().SetMoneyReceivedOneTime(true);
  StartMode(kModeOpenWorld);
  EXPECT_EQ(Data::Instance().GetCoins(), c.coinsAfter);
  EXPECT_TRUE(Data::Instance().GetMoneyReceivedOneTime());
  // A second start in the same installation pays nothing more.
  StartMode(kModeOpenWorld);
  EXPECT_EQ(Data::Instance().GetCoins(), c.coinsAfter);
}

// The gift is 500 coins, so 120 becomes 620. In nearTheTop the sum would pass the largest int by
// 300 and is held at that maximum. The row with 0 coins shows that the paid flag decides, not an
// empty balance.
INSTANTIATE_TEST_SUITE_P(Installations, FirstStartGiftTest,
                         ::testing::Values(GiftCase{"fresh", std::nullopt, false, 500},
                                           GiftCase{"earnedBefore", 120, false, 620},
                                           GiftCase{"alreadyPaidAndBroke", 0, true, 0},
                                           GiftCase{"alreadyPaid", 80, true, 80},
                                           // The balance stops at the top instead of wrapping negative.
                                           GiftCase{"atTheTop", std::numeric_limits<int>::max(), false,
                                                    std::numeric_limits<int>::max()},
                                           GiftCase{"nearTheTop", std::numeric_limits<int>::max() - 200,
                                                    false, std::numeric_limits<int>::max()}),
                         [](const auto& param) { return std::string(param.param.label); });

TEST_F(GameControllerTest, ResetLiftsOncePerLockAndTheLockReopensTwoSecondsAfterTheLift) {
  StartMode(kModeOpenWorld);
  AIContoller::manager->SetEnabled(false);  // its R reloads the scene
  Transform* hero = Named("Hero0")->transform();
  const Vector3 start = hero->position();
  PressR();  // the lift
  EXPECT_EQ(hero->position(), start + Vector3(0, 5, 0.5f));
  EXPECT_FALSE(controller()->timecheck);
  // PressR runs two frames itself, so the next press falls 1 + 58 + 1 = 60 frames after the lift.
  Frames(58);  // 1 s after the lift
  PressR();    // locked: no lift, but a second unlock is scheduled
  EXPECT_EQ(hero->position(), start + Vector3(0, 5, 0.5f));
  Frames(57);  // 1.95 s after the lift
  EXPECT_FALSE(controller()->timecheck);
  Frames(4);  // 2.02 s
  EXPECT_TRUE(controller()->timecheck);
  // Left pending, the second unlock would come about 3 s after the first lift and open the next
  // lock after only about 1 s instead of 2.
  EXPECT_FALSE(controller()->IsInvoking("ResetTimer")) << "the second press's call must be cancelled";
  PressR();
  EXPECT_EQ(hero->position(), start + Vector3(0, 10, 1));
}

// For a count of n the index runs from 0 to n - 2, and a count of 1 still gives 0. Five templates
// therefore yield 0 to 3, and the fifth is not drawn. The fixed seed makes the draws repeatable.
TEST_F(GameControllerTest, RandomTemplateNeverDrawsTheLastEntry) {
  Random::InitState(7);
  for (int count : {1, 2}) {
    for (int i = 0; i < 200; ++i) ASSERT_EQ(GameController::RandomTemplateIndex(count), 0) << count;
  }
  std::set<int> seen;
  for (int i = 0; i < 500; ++i) seen.insert(GameController::RandomTemplateIndex(5));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(GameControllerTest, MegaRampSpawnsACourseCopyAtItsPlacement) {
  // Build reads rampNames during the load, so the list must change before StartMode. Three ramps
  // leave indices 0 and 1, hence no Ramp2 below.
  rampNames = {"Ramp0", "Ramp1", "Ramp2"};
  Random::InitState(3);
  GlobalConstant::vehicleType = 3;
  StartMode(kModeMegaRamp);
  GameObject* course = controller()->CompleteScene.Get();
  ASSERT_NE(course, nullptr);
  EXPECT_TRUE(course->name() == "Ramp0(Clone)" || course->name() == "Ramp1(Clone)") << course->name();
  EXPECT_TRUE(course->activeInHierarchy());
  EXPECT_EQ(course->transform()->position(), Vector3(-200, 0, 0));
  EXPECT_EQ(controller()->playerObj->name(), "Car0(Clone)");
}

// With type 0 nothing is spawned and playerObj keeps the ParkedCar that the fixture put there. The
// camera distance of 9 is that car's own setting; the templates have 6, so the value shows whose
// settings were used.
TEST_F(GameControllerTest, MegaRampWithoutAVehicleTypeDrivesWhatPlayerObjHolds) {
  GlobalConstant::vehicleType = 0;
  StartMode(kModeMegaRamp);
  GameObject* parked = Named("ParkedCar");
  EXPECT_EQ(controller()->playerObj.Get(), parked);
  EXPECT_EQ(controller()->MainPlayer.Get(), parked->transform());
  EXPECT_EQ(drivingCamera()->target.Get(), parked->transform());
  EXPECT_EQ(drivingCamera()->distance, 9);
  EXPECT_TRUE(On("CameraRig"));
  for (const char* name : {"Car0(Clone)", "Monster0(Clone)", "Funny0(Clone)"}) {
    EXPECT_EQ(GameObject::Find(name), nullptr) << name;
  }
}

// The expected 6, 2 and 12 are the view settings of the Car0 template, so they must survive the
// copy and reach the camera. Each pass loads a new scene, so the controller and camera are fetched
// again every time.
TEST_F(GameControllerTest, VehicleModesPointTheDrivingCameraAtTheSpawnedCar) {
  for (int mode : {kModeChase, kModeRacing, kModeStunt}) {
    StartMode(mode);
    ASSERT_TRUE(controller()->carComponents) << mode;
    EXPECT_EQ(controller()->carComponents->gameObject(), controller()->playerObj.Get()) << mode;
    EXPECT_EQ(drivingCamera()->target.Get(), controller()->playerObj->transform()) << mode;
    EXPECT_EQ(drivingCamera()->distance, 6) << mode;
    EXPECT_EQ(drivingCamera()->height, 2) << mode;
    EXPECT_EQ(drivingCamera()->Angle, 12) << mode;
  }
}

TEST_F(GameControllerTest, ShootingLevelSetsItsCountersAndTargetText) {
  // A stale count that must be replaced, not added to: the level gives 12, not 111.
  GlobalConstant::ammoCount = 99;
  StartMode(kModeShooting, 1);
  EXPECT_EQ(GlobalConstant::ammoCount, 12);
  EXPECT_EQ(GlobalConstant::totalBulletSM, 12);
  EXPECT_EQ(GlobalConstant::totalTime, 45);
  EXPECT_EQ(GlobalConstant::targetKill, 5);
  EXPECT_EQ(GameUI::Instance->targetKill->text, "5");
  EXPECT_EQ(controller()->CompleteScene.Get(), Named("ShootEnv"));
  EXPECT_NEAR(Quat::EulerAngles(Named("CameraRig")->transform()->rotation()).y, 45, 1e-2f);
  EXPECT_FALSE(controller()->MainPlayer) << "shooting leaves MainPlayer unset";
}

// Loads by hand instead of through StartMode, because the snapshot has to be taken between
// creation and the first frame. The root count catches spawned objects, and 30 frames leave half a
// second for delayed changes.
TEST_F(GameControllerTest, FightLeavesTheSceneExactlyAsLoaded) {
  ASSERT_TRUE(engine.LoadSceneNow("Fixture"));
  struct Snapshot {
    bool active;
    Vector3 position;
  };
  std::map<std::string, Snapshot> before;
  for (const auto& [name, object] : found)
    before[name] = {object->activeSelf(), object->transform()->position()};
  const size_t roots = engine.activeScene().rootCount();
  GlobalConstant::Mode = kModeFight;
  GlobalConstant::isTagChanged = true;
  Frames(30);
  EXPECT_EQ(engine.activeScene().rootCount(), roots);
  for (const auto& [name, object] : found) {
    EXPECT_EQ(object->activeSelf(), before[name].active) << name;
    EXPECT_EQ(object->transform()->position(), before[name].position) << name;
  }
  EXPECT_TRUE(GlobalConstant::isTagChanged);
  EXPECT_EQ(controller()->playerObj.Get(), Named("ParkedCar"));
}

TEST_F(GameControllerTest, RacingHoldsTheCarOnTheGridAfterOneSecond) {
  StartMode(kModeRacing);
  GameObject* car = controller()->playerObj.Get();
  ASSERT_NE(car, nullptr);
  ASSERT_TRUE(controller()->racingModeHandler.infoItem);
  EXPECT_EQ(controller()->racingModeHandler.infoItem->gameObject(), car);
  EXPECT_EQ(controller()->racingModeHandler.infoItem->target.Get(), Named("CheckPoint1")->transform());
  auto* body = car->GetComponent<Rigidbody>();
  // StartMode has already run one frame, so this makes 56 frames, and the ten below bring it to
  // 66, or 1.1 s. The car must be free before the one-second mark and kinematic after it.
  Frames(55);  // 0.93 s
  EXPECT_FALSE(body->isKinematic());
  EXPECT_FALSE(On("RaceHUD"));
  Frames(10);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_TRUE(On("RaceHUD"));
}

// The fixture's lists have two entries, so level 5 lies past their end. The set-up must log the
// gap and spawn no car, yet still switch the environment on. The capture has to exist before
// StartMode to see the message.
TEST_F(GameControllerTest, ShortLevelDataIsReportedAndSkipped) {
  LogCapture log;
  StartMode(kModeChase, 5);
  EXPECT_TRUE(log.Contains("chase playerCarPos has no entry for level 5"));
  EXPECT_EQ(controller()->playerObj.Get(), Named("ParkedCar"));
  EXPECT_TRUE(On("ChaseEnv"));
}

}  // namespace
}  // namespace tc::test
