/*
 * Builds the game controller inside a small registered scene and checks both the level data it
 * carries and the vehicles it spawns. The fixture's constructor installs in-memory preferences,
 * resets the global values and registers the scene, but nothing is built until a test calls Load.
 * The data tests then read the controller straight away, without running a frame. The spawn tests
 * go further: they choose mode, level and vehicle through the global values, run a frame so that
 * the vehicle appears, and watch its height for a while.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/modes/GameControllerBuilder.h"
#include "content/modes/ModeContents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/save/PrefsStore.h"
#include "game/core/GameModes.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/missions/GameController.h"
#include "game/missions/InfoItem.h"
#include "game/npc/AIContoller.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/VehicleCamera.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

// The controller as the game-play scene builds it, with a bare hero, HUD root and camera rig.
class GameControllerBuilderTest : public EngineTest {
 protected:
  GameControllerBuilderTest() {
    PlayerPrefs::Use(store.get());
    GlobalConstant::RestoreInitialValues();
    // The body runs at each load of the scene, not here. The traffic manager gets its vehicle
    // camera before the controller is built, and the spawn test later looks for the vehicle as
    // that camera's target.
    engine.RegisterScene("Play", [](Scene&) {
      GameObject* hero = GameObject::Create("Hero");
      hero->SetActive(false);
      GameObject* hud = GameObject::Create("HUD");
      hud->SetActive(false);
      GameObject* rig = GameObject::Create("Rig");
      rig->SetActive(false);
      GameObject* driving = GameObject::Create("Driving");
      GameObject::Create("Traffic")->AddComponent<AIContoller>()->vehicleCamera =
          driving->AddComponent<VehicleCamera>();
      GameControllerInputs inputs;
      inputs.players = {hero};
      inputs.hudRoot = hud;
      inputs.cameraRig = rig;
      BuildGameController(inputs);
    });
  }
  // The destructor's body runs before the members are destroyed, so the preferences let go of the
  // store while it still exists.
  ~GameControllerBuilderTest() override { PlayerPrefs::Use(nullptr); }

  // An ASSERT needs a function returning void, so the load is checked with EXPECT here.
  GameController& Load() {
    EXPECT_TRUE(engine.LoadSceneNow("Play"));
    return *GameController::Instance;
  }

  // Member initialisers run before the constructor's body, so the store is already open when the
  // constructor hands it to the preferences.
  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
};

TEST_F(GameControllerBuilderTest, EveryModeHasLevelDataAndStartsSwitchedOff) {
  GameController& c = Load();
  ASSERT_EQ(c.playerCar.size(), static_cast<size_t>(kPlayerCarCount));
  // The list holds addresses of the handlers' own fields, so one loop covers them in spite of
  // their two spellings. Each environment must exist before its state is read.
  for (const auto* environment :
       {&c.chaseModeHandler.enviornment, &c.megaRampHandler.enviorment, &c.shootingModeHandler.enviornment,
        &c.racingModeHandler.enviornment, &c.stuntModeHandler.enviorment}) {
    ASSERT_TRUE(*environment);
    EXPECT_FALSE((*environment)->activeInHierarchy()) << (*environment)->name();
  }
  const auto& chase = c.chaseModeHandler;
  EXPECT_EQ(chase.playerCarPos.size(), static_cast<size_t>(kChaseLevels));
  EXPECT_EQ(chase.player_y.size(), static_cast<size_t>(kChaseLevels));
  ASSERT_EQ(chase.finisedPoint.size(), static_cast<size_t>(kChaseLevels));
  // The test is on the finish point's own switch, not on the hierarchy: under a switched-off
  // environment the latter would be false anyway and prove nothing.
  for (const auto& finish : chase.finisedPoint) {
    EXPECT_EQ(finish->tag(), kTagFinishPoint);
    EXPECT_FALSE(finish->activeSelf());
  }
  const auto& shooting = c.shootingModeHandler;
  ASSERT_EQ(shooting.shootObject.size(), static_cast<size_t>(kShootingLevels));
  for (int level = 0; level < kShootingLevels; ++level) {
    int targets = 0;
    const Transform* group = shooting.shootObject[static_cast<size_t>(level)]->transform();
    // Counts direct children tagged as human or bottle. There must be at least as many as the
    // level demands, or it could not be completed; spare ones are fine.
    for (int i = 0; i < group->childCount(); ++i) {
      const std::string& tag = group->GetChild(i)->gameObject()->tag();
      if (tag == kTagHuman || tag == kTagBottle) ++targets;
    }
    EXPECT_GE(targets, shooting.totalTagert[static_cast<size_t>(level)]) << "level " << level;
    EXPECT_GT(shooting.totalBullets[static_cast<size_t>(level)], 0);
    EXPECT_GT(shooting.totaltime[static_cast<size_t>(level)], 0);
  }
  ASSERT_EQ(c.stuntModeHandler.levelStunts.size(), static_cast<size_t>(kStuntLevels));
  for (int level = 0; level < kStuntLevels; ++level) {
    const GameObject* course = c.stuntModeHandler.levelStunts[static_cast<size_t>(level)].Get();
    EXPECT_TRUE(course->transform()->Find("StuntWin")) << level;
    // Each start position sits under its own level's course, so it moves and switches with that
    // course and not with another level's.
    EXPECT_TRUE(c.stuntModeHandler.playerPos[static_cast<size_t>(level)]->transform()->IsChildOf(
        course->transform()));
  }
  EXPECT_EQ(c.racingModeHandler.firstCheckPoint->gameObject()->tag(), kTagNode);
  EXPECT_FALSE(c.racingModeHandler.postionManager->activeSelf());
  EXPECT_FALSE(c.racingModeHandler.gamePlayUI->activeSelf());
  EXPECT_GE(c.megaRampHandler.Ramps.size(), 2u);
}

TEST_F(GameControllerBuilderTest, PlayerCarTemplateCarriesBodyWheelsAndCameraSetting) {
  GameController& c = Load();
  const GameObject* car = c.playerCar[0].Get();
  EXPECT_FALSE(car->activeInHierarchy());
  ASSERT_NE(car->GetComponent<Rigidbody>(), nullptr);
  EXPECT_EQ(car->GetComponent<Rigidbody>()->mass(), 1500);
  // The template is inactive, so the search has to include inactive objects to find the four
  // wheels.
  EXPECT_EQ(car->GetComponentsInChildren<WheelCollider>(true).size(), 4u);
  EXPECT_NE(car->GetComponent<InfoItem>(), nullptr);
  const auto* parts = car->GetComponent<CarComponents>();
  ASSERT_NE(parts, nullptr);
  EXPECT_EQ(parts->cameraViewSetting.distance, 6);
  EXPECT_EQ(parts->cameraViewSetting.height, 2);
  EXPECT_EQ(parts->cameraViewSetting.Angle, 12);
  ASSERT_TRUE(parts->handleTrigger);
  EXPECT_TRUE(parts->handleTrigger->transform()->IsChildOf(car->transform()));
}

// The label becomes the end of the test's name, so it must be unique and hold only letters, digits
// or underscores.
struct SpawnCase {
  const char* label;
  int mode;
  int vehicleType;
};

class SpawnedVehicleTest : public GameControllerBuilderTest,
                           public ::testing::WithParamInterface<SpawnCase> {};

// A spawned vehicle lands on its mode's ground and stays there: no start inside or below the ground.
TEST_P(SpawnedVehicleTest, RestsOnItsModesGround) {
  // These values are set after the fixture's constructor has reset them, so they survive into the
  // load. The mode follows once the scene is loaded but before its first frame, after which the
  // spawned vehicle must exist.
  GlobalConstant::vehicleType = GetParam().vehicleType;
  GlobalConstant::currentLevel = 1;
  Load();
  GlobalConstant::Mode = GetParam().mode;
  Frames(1);
  GameController& c = *GameController::Instance;
  ASSERT_TRUE(c.playerObj);
  EXPECT_TRUE(c.playerObj->activeInHierarchy());
  const Vector3 start = c.playerObj->transform()->position();
  Frames(50);  // 0.83 s: still before the racing hold
  const Vector3 later = c.playerObj->transform()->position();
  // Half a metre either way leaves room for the suspension to settle. A free fall at 9.81 m/s²
  // would cover about 3.4 m in these 50 frames, far outside the band.
  EXPECT_GT(later.y, start.y - 0.5f) << "fell through the ground";
  EXPECT_LT(later.y, start.y + 0.5f) << "was thrown up";
  EXPECT_EQ(AIContoller::manager->vehicleCamera->target.Get(), c.playerObj->transform());
}

// The mega ramp appears three times because its vehicle types 1, 2 and 3 are each tried; the other
// modes run with type 0.
INSTANTIATE_TEST_SUITE_P(
    VehicleModes, SpawnedVehicleTest,
    ::testing::Values(SpawnCase{"chase", kModeChase, 0}, SpawnCase{"racing", kModeRacing, 0},
                      SpawnCase{"stunt", kModeStunt, 0}, SpawnCase{"monsterTruck", kModeMegaRamp, 1},
                      SpawnCase{"funnyVehicle", kModeMegaRamp, 2}, SpawnCase{"ownCar", kModeMegaRamp, 3}),
    [](const auto& param) { return std::string(param.param.label); });

}  // namespace
}  // namespace tc::test
