// The real game-play scene, headless, played through the scripted input timeline the way a player's fingers
// and keys would play it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <memory>
#include <string>

#include "content/scenes/GameScenes.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/save/PrefsStore.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameControl.h"
#include "game/core/GameLayers.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/ui/GameUI.h"
#include "tests/content/scenes/GamePlaySceneTest.h"

namespace tc::test {
namespace {

// Adds the main camera to the hero that the base fixture finds. Both pointers are null until Load
// has run, so a test calls it before anything else, and the direction helpers below may be used
// only after it.
class GamePlayScenarioTest : public GamePlaySceneTest {
 protected:
  void Load(ControlMode mode = ControlMode::simple) {
    LoadGamePlay(mode);
    // An ASSERT that fails inside LoadGamePlay returns from that helper alone, so its outcome is
    // checked here before the scene is searched for a camera.
    if (HasFatalFailure()) return;
    camera = GameObject::FindWithTag(kTagMainCamera);
    ASSERT_NE(camera, nullptr);
  }
  // Drops the height so that two directions can be compared by their dot product whatever the
  // camera's pitch. A vector too short to normalise comes back unscaled instead of dividing by
  // zero, so a hero who has not moved gives a dot product near 0 and fails the direction checks.
  Vector3 Flat(Vector3 v) const {
    v.y = 0;
    return glm::length(v) > 1e-5f ? glm::normalize(v) : v;
  }
  Vector3 CameraForward() const { return Flat(camera->transform()->forward()); }
  // Facing +z gives 0 and facing +x gives 90. The result lies between -180 and 180 and jumps by
  // 360 where it wraps, so differences between two yaws have to be unwrapped by the caller.
  float CameraYaw() const {  // degrees
    const Vector3 f = camera->transform()->forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }
  Animator* Body() const { return hero->GetComponent<Animator>(); }

  GameObject* camera = nullptr;
};

TEST_F(GamePlayScenarioTest, WalkingAndSprintingFollowTheCameraForwardAndSprintingCostsStamina) {
  Load();
  const Vector3 forward = CameraForward();
  Vector3 from = hero->transform()->position();
  // At 60 frames a second the 120 frames below cover the two seconds the key is held.
  Play("0 key down W\n2 key up W\n");
  Frames(120);
  Vector3 step = hero->transform()->position() - from;
  EXPECT_GT(std::hypot(step.x, step.z), 3.0f) << "two seconds of running";
  EXPECT_GT(glm::dot(Flat(step), forward), 0.95f) << "along the camera's forward direction";
  EXPECT_NEAR(GlobalConstant::playerStamina, 100, 1e-3) << "running costs nothing";

  // The stick pulled back with sprint held still runs ahead of the camera.
  Frames(30);
  // Position and direction are read again after the pause, so neither the end of the first run nor
  // a camera that has turned since then enters this measurement.
  from = hero->transform()->position();
  const Vector3 ahead = CameraForward();
  Play("0 key down S\n0 key down Left Shift\n1 key up S\n1 key up Left Shift\n");
  int sprintFrames = 0;
  // Stepped frame by frame because the stamina check needs the number of frames in which the
  // sprint flag was really on, not the length of the key press.
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    if (GlobalConstant::isFastRunnig) ++sprintFrames;
  }
  step = hero->transform()->position() - from;
  EXPECT_GT(glm::dot(Flat(step), ahead), 0.9f);
  // Up to nine of the 60 frames may pass without sprinting, which leaves room for the sprint to
  // start and end.
  EXPECT_GT(sprintFrames, 50);
  // Each sprinting frame costs 0.2: 55 of them take 11 and leave 89. The tolerance of 0.5 forgives
  // a count that is off by two frames, not by three.
  EXPECT_NEAR(GlobalConstant::playerStamina, 100 - 0.2f * static_cast<float>(sprintFrames), 0.5f);
}

TEST_F(GamePlayScenarioTest, TheOnScreenStickMovesTheHeroInTheDefaultModeAndTheKeysTakeOverAgain) {
  Load();
  ASSERT_EQ(GameControl::manager->controlMode, ControlMode::simple);
  const Vector3 from = hero->transform()->position();
  // The stick is pushed for the first second and W is tapped from 1.2 to 1.3 s. The first check,
  // after 60 frames, therefore sees the stick alone, and the second, after 80, comes just past the
  // tap.
  Play("0 axis Vertical 1\n1 axis Vertical 0\n1.2 key down W\n1.3 key up W\n");
  Frames(60);
  EXPECT_EQ(GameControl::manager->controlMode, ControlMode::touch) << "the stick in use is the live source";
  EXPECT_GT(std::hypot(hero->transform()->position().x - from.x, hero->transform()->position().z - from.z),
            2.0f);
  Frames(20);
  EXPECT_EQ(GameControl::manager->controlMode, ControlMode::simple) << "a movement key takes over again";
  EXPECT_EQ(GameControl::startControlMode, ControlMode::simple) << "the chosen start mode is left alone";
}

TEST_F(GamePlayScenarioTest, JumpCrouchAndDanceAnswerTheirKeys) {
  Load();
  const float ground = hero->transform()->position().y;
  // The second press, 0.4 s after the first, is meant to fall while he is still in the air. The 90
  // frames that follow, 1.5 s, cover the jump and the landing.
  Play("0 key down Space\n0.1 key up Space\n0.4 key down Space\n0.5 key up Space\n");
  float peak = ground;
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    // The highest point falls between the presses and the landing at no fixed frame, so the
    // maximum is kept over the whole jump.
    peak = std::max(peak, hero->transform()->position().y);
  }
  EXPECT_GT(peak - ground, 0.5f) << "a jump from the ground";
  EXPECT_LT(peak - ground, 2.5f) << "the second press, in the air, adds nothing";
  EXPECT_NEAR(hero->transform()->position().y, ground, 0.05f) << "and he lands";

  // The checks below fall at 0.25, 0.75, 1.0 and 1.5 s: inside and after the crouch, which ends at
  // 0.5, then inside and after the dance, which runs from 0.6 to 1.2.
  Play("0 key down C\n0.5 key up C\n0.6 key down K\n1.2 key up K\n");
  Frames(15);
  EXPECT_TRUE(Body()->GetBool("Crouch"));
  Frames(30);
  EXPECT_FALSE(Body()->GetBool("Crouch"));
  Frames(15);
  EXPECT_TRUE(Body()->GetBool("isDance")) << "dancing while K is held";
  Frames(30);
  EXPECT_FALSE(Body()->GetBool("isDance")) << "and no longer";
}

TEST_F(GamePlayScenarioTest, TheCameraOrbitsUnderLookInputAndStaysOnTheHerosSideOfWalls) {
  Load(ControlMode::touch);
  // A full turn with the look area in eight steps, pausing at each: on the sidewalk the camera swings
  // into the buildings behind and beside the hero and must come to rest in front of them.
  std::string script;
  // Each step takes one second: the look axis is held for the first quarter and released for the
  // other three, in which the camera comes to rest. The 60 frames per step in the loop below must
  // match this spacing.
  for (int step = 0; step < 8; ++step) {
    script += std::to_string(step * 1.0) + " axis Mouse X 1\n";
    script += std::to_string(step * 1.0 + 0.25) + " axis Mouse X 0\n";
  }
  Play(script);
  float turned = 0, lastYaw = CameraYaw();
  int blockedAtRest = 0;
  for (int step = 0; step < 8; ++step) {
    for (int i = 0; i < 60; ++i) {
      Frames(1);
      const float yaw = CameraYaw();
      // The remainder undoes the wrap of the yaw: going from 175 to -175 is a difference of -350,
      // which becomes a turn of 10. Summing such small signed turns measures the whole orbit,
      // which the first and last yaw alone could not.
      turned += std::remainder(yaw - lastYaw, 360.0f);
      lastYaw = yaw;
    }
    const Vector3 head = hero->transform()->position() + Vector3(0, 1.6f, 0);
    const Vector3 toCamera = camera->transform()->position() - head;
    RaycastHit hit;
    // The ray starts 1.6 m above the hero's position and ends at the camera, so a wall behind the
    // camera does not count as blocking the view.
    if (Physics::Raycast(head, toCamera, hit, glm::length(toCamera), kLineOfSightMask)) ++blockedAtRest;
  }
  EXPECT_GT(turned, 300.0f) << "about a full turn";
  EXPECT_EQ(blockedAtRest, 0) << "views with a wall between the hero and the camera";
}

TEST_F(GamePlayScenarioTest, HudButtonsByNamePauseHelpAndTheStore) {
  Load();
  GameUI* ui = GameUI::Instance.Get();
  ASSERT_NE(ui, nullptr);
  // A click is only queued here; the frame that follows handles it, so the panels can be checked
  // as soon as this returns.
  const auto click = [this](const char* name) {
    ASSERT_TRUE(UiSystem::Get().QueueClick(name)) << name;
    Frames(1);
  };
  click("btnHelp");
  EXPECT_TRUE(ui->panels.helpPannel->activeSelf());
  EXPECT_TRUE(GlobalConstant::isPause);
  EXPECT_EQ(Time::timeScale(), 1) << "help leaves time running";
  click("btnGotIt");
  EXPECT_FALSE(ui->panels.helpPannel->activeSelf());
  EXPECT_TRUE(ui->panels.mainPannel->activeSelf());

  click("btnInGamePannel");
  EXPECT_TRUE(ui->panels.gameplayStore->activeSelf());
  // Unlike help, the store stops the clock. The next click has to work while the time scale is 0.
  EXPECT_EQ(Time::timeScale(), 0);
  click("btnCloseStore");
  EXPECT_FALSE(ui->panels.gameplayStore->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1);

  click("btnPause");
  EXPECT_TRUE(ui->panels.pausePannel->activeSelf());
  EXPECT_FALSE(ui->panels.mainPannel->activeSelf());
  click("btnResume");
  EXPECT_FALSE(ui->panels.pausePannel->activeSelf());
  EXPECT_FALSE(GlobalConstant::isPause);
  EXPECT_EQ(Time::timeScale(), 1);

  // Escape (a pad's Start) pauses and resumes as the two buttons do.
  Play("0 key down Escape\n0.05 key up Escape\n0.2 key down Escape\n0.25 key up Escape\n");
  // Six frames reach 0.1 s, after the first press; twelve more reach 0.3 s, after the second. The
  // timeline is placed by real time since startup, not by scaled time.
  Frames(6);
  EXPECT_TRUE(ui->panels.pausePannel->activeSelf());
  EXPECT_TRUE(GlobalConstant::isPause);
  Frames(12);
  EXPECT_FALSE(ui->panels.pausePannel->activeSelf());
  EXPECT_FALSE(GlobalConstant::isPause);
}

}  // namespace
}  // namespace tc::test
