/*
 * Checks three separate pieces around the missions: the arrow that turns towards a target, the
 * table from mode to scene name, and the traffic manager's frame-rate sampling and reload key. No
 * GameController takes part, so the tests set the mode and the component fields themselves. Apart
 * from the scene table, they advance the engine with Frames, and their expected numbers rest on a
 * step of 1/60 s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "game/core/GameModes.h"
#include "game/core/GlobalConstant.h"
#include "game/missions/ArrowManager.h"
#include "game/missions/LoadingScene.h"
#include "game/npc/AIContoller.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

// Carrier, arrow and target all start at the origin, so the direction to the target is simply its
// normalised position, and an unturned arrow faces +z. The mode must not be shooting here, since
// that disables the guide.
class ArrowManagerTest : public EngineTest {
 protected:
  ArrowManagerTest() {
    GlobalConstant::Mode = kModeOpenWorld;
    GameObject* carrier = GameObject::Create("Hero");
    guide = carrier->AddComponent<ArrowManager>();
    arrow = GameObject::Create("Arrow", carrier->transform());
    guide->arrow = arrow;
    target = GameObject::Create("Point");
    guide->target = target->transform();
  }
  ArrowManager* guide;
  GameObject* arrow;
  GameObject* target;
};

TEST_F(ArrowManagerTest, PointsAtTheTargetEachFrameAndFollowsItWhenItMoves) {
  // Speed keeps its default, which must be enough to finish each of these turns within a single
  // frame.
  for (const Vector3& at : {Vector3(10, 0, 0), Vector3(0, 5, -10), Vector3(-3, 0, 4)}) {
    target->transform()->SetPosition(at);
    Frames(1);
    const Vector3 facing = arrow->transform()->forward();
    EXPECT_NEAR(Vec3::Dot(facing, Vec3::Normalized(at)), 1.0f, 1e-4f) << at.x << "," << at.y << "," << at.z;
  }
}

TEST_F(ArrowManagerTest, SlowSpeedTurnsAtMostOneStepPerFrame) {
  guide->speed = 0.6f;                                  // radians per second: 0.01 per frame
  target->transform()->SetPosition(Vector3(10, 0, 0));  // a quarter turn away
  Frames(1);
  // Rounding can push the dot product slightly past 1, where acos returns NaN, hence the clamp.
  const float turned =
      std::acos(std::clamp(Vec3::Dot(arrow->transform()->forward(), Vector3(0, 0, 1)), -1.0f, 1.0f));
  EXPECT_NEAR(turned, 0.01f, 1e-3f);
}

TEST_F(ArrowManagerTest, ShootingModeSwitchesTheArrowOffForGood) {
  GlobalConstant::Mode = kModeShooting;
  target->transform()->SetPosition(Vector3(10, 0, 0));
  Frames(1);
  EXPECT_FALSE(guide->enabled());
  // Going back to open world does not enable the component again, so the arrow still faces +z
  // although the target is off to the side.
  GlobalConstant::Mode = kModeOpenWorld;
  Frames(3);
  EXPECT_NEAR(Vec3::Dot(arrow->transform()->forward(), Vector3(0, 0, 1)), 1.0f, 1e-5f);
}

TEST(LoadingSceneTest, EveryModeHasItsSceneAndFightPlaysInTheOpenWorld) {
  // The last three rows pin the fallback: no mode, a number past the known ones and a negative one
  // all give an empty name.
  const struct {
    int mode;
    std::string_view scene;
  } table[] = {{kModeChase, "Chasing"},
               {kModeMegaRamp, "MegaRamp"},
               {kModeShooting, "OpenShooting"},
               {kModeRacing, "Racing"},
               {kModeFight, "OpenWorld"},
               {kModeOpenWorld, "OpenWorld"},
               {kModeStunt, "StuntMode"},
               {kModeNone, ""},
               {8, ""},
               {-1, ""}};
  for (const auto& row : table) EXPECT_EQ(LoadingScene::SceneNameForMode(row.mode), row.scene) << row.mode;
}

using AIContollerTest = EngineTest;

TEST_F(AIContollerTest, MeasuresTheFrameRateTenTimesASecond) {
  auto* traffic = GameObject::Create("Traffic")->AddComponent<AIContoller>();
  EXPECT_EQ(AIContoller::manager.Get(), traffic);
  EXPECT_FALSE(traffic->player) << "no player camera, no placement";
  Frames(6, 1.0f / 60);  // 0.1 s: not past the sample interval yet
  EXPECT_EQ(traffic->fps, 0);
  Frames(1, 1.0f / 60);  // 0.1167 s: the first sample, 7 frames
  // 7 frames over 0.1167 s make 60 per second. The sample then resets the frame count but takes
  // only the 0.1 s interval off the time, leaving 1/60 s.
  EXPECT_NEAR(traffic->fps, 60, 0.1f);
  EXPECT_EQ(traffic->frameCount, 0);
  EXPECT_NEAR(traffic->dt, 1.0f / 60, 1e-4f) << "the time past the interval carries over";
  // With showStatus off sampling stops, so fps must keep its exact value through 0.5 s, which is
  // several intervals.
  traffic->showStatus = false;
  const float frozen = traffic->fps;
  Frames(30, 1.0f / 60);
  EXPECT_EQ(traffic->fps, frozen);
}

TEST_F(AIContollerTest, KeyRReloadsTheScene) {
  int builds = 0;
  engine.RegisterScene("Level", [&](Scene&) {
    ++builds;
    GameObject::Create("Traffic")->AddComponent<AIContoller>();
  });
  ASSERT_TRUE(engine.LoadSceneNow("Level"));
  Frames(2);
  EXPECT_EQ(builds, 1);
  // The key event takes effect only when the next frame runs, and that frame must build the scene
  // a second time.
  InputSystem::Get().input().OnKey(KeyCode::R, true);
  Frames(1);
  EXPECT_EQ(builds, 2);
  // The reload replaces the old manager, so the static pointer must now hold the one from the
  // second build.
  EXPECT_TRUE(AIContoller::manager);
}

}  // namespace
}  // namespace tc::test
