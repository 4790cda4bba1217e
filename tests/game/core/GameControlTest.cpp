/*
 * Checks that creating a GameControl resets the static input state and registers the manager, that
 * getting in and out of a vehicle obeys a cooldown, and that the camera switch cycles through its
 * views. The fixture dirties the static fields before adding the component, because a missing
 * reset would go unnoticed if they already held their cleared values. A separate test covers the
 * field list and the reset of GlobalConstant.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/core/GameControl.h"
#include "game/core/GlobalConstant.h"
#include "game/vehicles/VehicleCamera.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

class GameControlTest : public EngineTest {
 protected:
  GameControlTest() {
    GameControl::accelFwd = 1;
    GameControl::shift = true;
    GameControl::driving = true;
    control = GameObject::Create("hud")->AddComponent<GameControl>();
  }
  GameControl* control;
};

TEST_F(GameControlTest, CreationClearsThePedalsAndRegistersTheManager) {
  EXPECT_EQ(GameControl::manager.Get(), control);
  EXPECT_EQ(GameControl::accelFwd, 0);
  EXPECT_FALSE(GameControl::shift);
  EXPECT_FALSE(GameControl::driving);
  EXPECT_EQ(control->controlMode, ControlMode::simple);
}

TEST_F(GameControlTest, GetInAndOutWaitOutTheirCooldown) {
  control->GetInVehicle();
  EXPECT_TRUE(GameControl::driving);
  EXPECT_TRUE(control->isvehiclecontrolclick);
  EXPECT_EQ(control->drivingTimer, 3);
  control->GetOutVehicle();  // still cooling down: ignored
  EXPECT_TRUE(GameControl::driving);
  Frames(179);  // 2.98 s
  control->GetOutVehicle();
  EXPECT_TRUE(GameControl::driving);
  // At 60 frames a second the 3 s cooldown takes 180 frames. These two make 181, which leaves one
  // to spare for rounding in the timer.
  Frames(2);
  EXPECT_EQ(control->drivingTimer, 0);
  control->GetOutVehicle();
  EXPECT_FALSE(GameControl::driving);
  EXPECT_FALSE(control->isvehiclecontrolclick);
}

TEST_F(GameControlTest, CameraSwitchStepsThroughTheViewsAndWraps) {
  control->CameraSwitch();  // no vehicle camera yet: nothing happens
  auto* camera = GameObject::Create("cam")->AddComponent<VehicleCamera>();
  camera->cameraSwitchView.resize(2);
  control->vehicleCamera = camera;
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    control->CameraSwitch();
    seen.push_back(camera->Switch);
  }
  // It passes one beyond the last view before wrapping, as the HUD button always has.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
}

TEST(GlobalConstantTest, EveryFieldIsListedWithItsInitialValue) {
  GlobalConstant::RestoreInitialValues();
  int fields = 0;
  GlobalConstant::ForEachField([&](std::string_view, auto&) { ++fields; });
  // A literal count, so adding or removing a listed field fails here until the number is updated.
  EXPECT_EQ(fields, 51);
  EXPECT_EQ(GlobalConstant::ammoCount, 20);
  EXPECT_EQ(GlobalConstant::playerHealth, 100);
  EXPECT_FLOAT_EQ(GlobalConstant::firtFireTime, 0.8f);
  EXPECT_EQ(GlobalConstant::watchVideo, 1);
  // Changed first, so the second restore has something to undo instead of finding 20 already in
  // place.
  GlobalConstant::ammoCount = 3;
  GlobalConstant::RestoreInitialValues();
  EXPECT_EQ(GlobalConstant::ammoCount, 20);
}

}  // namespace
}  // namespace tc::test
