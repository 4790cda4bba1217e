// The traffic manager of the real game-play scene: the cameras it hands out, its frame-rate read-out and
// the R key that reloads the level from anywhere.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/camera/PlayerCamera.h"
#include "game/npc/AIContoller.h"
#include "game/vehicles/VehicleCamera.h"
#include "tests/content/scenes/GamePlaySceneTest.h"

namespace tc::test {
namespace {

class AIContollerSceneTest : public GamePlaySceneTest {};

TEST_F(AIContollerSceneTest, TheSceneHandsOutBothCamerasAndMeasuresTheFrameRateWhenAsked) {
  LoadGamePlay();
  AIContoller* traffic = AIContoller::manager.Get();
  ASSERT_NE(traffic, nullptr);
  ASSERT_NE(traffic->playerCamera.Get(), nullptr);
  ASSERT_NE(traffic->vehicleCamera.Get(), nullptr);
  EXPECT_EQ(traffic->player.Get(), traffic->playerCamera->transform())
      << "distances are measured to the camera";
  EXPECT_FALSE(traffic->vehicleCamera->enabled()) << "on foot at the start";
  EXPECT_EQ(traffic->maxVehicles, 8);
  EXPECT_EQ(traffic->maxChaseVehicles, 8);
  EXPECT_EQ(traffic->maxHumans, 8);
  Frames(60);
  EXPECT_EQ(traffic->fps, 0) << "the overlay is off in the game, so nothing is measured";
  traffic->showStatus = true;
  Frames(60);
  // Each sample keeps the time past its tenth of a second but not its frames, so at 60 frames/s it reads
  // 60 or 51.4 by turns.
  EXPECT_GE(traffic->fps, 51);
  EXPECT_LE(traffic->fps, 61);
}

TEST_F(AIContollerSceneTest, KeyRReloadsTheLevelInEitherControlMode) {
  for (const ControlMode mode : {ControlMode::simple, ControlMode::touch}) {
    SCOPED_TRACE(mode == ControlMode::simple ? "simple" : "touch");
    LoadGamePlay(mode);
    const Vector3 start = hero->transform()->position();
    hero->transform()->SetPosition(start + Vector3(0, 0, 30));
    const AIContoller* before = AIContoller::manager.Get();
    Play("0.0 key down R\n0.05 key up R\n");
    Frames(10);
    ASSERT_NE(AIContoller::manager.Get(), nullptr);
    EXPECT_NE(AIContoller::manager.Get(), before) << "a new scene with its own manager";
    GameObject* again = GameObject::FindWithTag(kTagPlayer);
    ASSERT_NE(again, nullptr);
    EXPECT_LT(glm::length(again->transform()->position() - start), 1.0f) << "back at the start";
  }
}

}  // namespace
}  // namespace tc::test
