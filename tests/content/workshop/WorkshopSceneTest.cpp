#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <iterator>

#include "content/workshop/WorkshopCamera.h"
#include "content/workshop/WorkshopCar.h"
#include "content/workshop/WorkshopPanel.h"
#include "content/workshop/WorkshopScene.h"
#include "content/workshop/WorkshopSurfacePilot.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Ragdoll.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Vec3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/player/QM_CharController.h"
#include "game/vehicles/Skidmarks.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

// The workshop played headless, its HUD pressed the way the input timeline presses it.
class WorkshopSceneTest : public EngineTest {
 protected:
  void SetUp() override {
    RegisterWorkshopScene(engine);
    ASSERT_TRUE(engine.LoadSceneNow("Workshop"));
    Frames(1);
    panel = FindObjectOfType<WorkshopPanel>();
    // A fatal failure in SetUp keeps the test body from running, so the tests use panel without
    // checking it again.
    ASSERT_NE(panel, nullptr);
  }
  void Press(const char* button) {
    // The click is only queued here; the frame that follows lets it be handled. A failed assertion
    // ends this helper, not the test that called it.
    ASSERT_TRUE(UiSystem::Get().QueueClick(button)) << button;
    Frames(1);
  }
  WorkshopPanel* panel = nullptr;
};

TEST_F(WorkshopSceneTest, EverythingMovesOnItsOwn) {
  const Vector3 walkerStart = GameObject::Find("Walker")->transform()->position();
  Frames(120);
  EXPECT_GT(glm::length(GameObject::Find("Walker")->transform()->position() - walkerStart), 1.5f);
  WorkshopCar* car = panel->car.Get();
  ASSERT_NE(car, nullptr);
  EXPECT_GT(car->lap(), 0.05f);
  ASSERT_TRUE(car->skid);
  EXPECT_GT(car->skid->mesh->vertexCount(), 8) << "the tyre marks are rebuilt as the car goes";
  EXPECT_GT(car->smoke->particleCount(), 0);
  auto* ragdoll = GameObject::Find("Faller")->GetComponent<Ragdoll>();
  EXPECT_TRUE(ragdoll->isRagdoll()) << "the faller drops half a second in";
  EXPECT_LT(ragdoll->body(0)->transform()->position().y, 0.6f);
}

TEST_F(WorkshopSceneTest, EachButtonClicksAndDoesItsJob) {
  Frames(2);
  auto* ragdoll = GameObject::Find("Faller")->GetComponent<Ragdoll>();
  ASSERT_FALSE(ragdoll->isRagdoll());
  Press("BtnRagdoll");
  EXPECT_TRUE(ragdoll->isRagdoll());
  EXPECT_TRUE(panel->clicks->isPlaying()) << "a click sounds";

  Press("BtnLights");
  for (const Ref<Light>& light : panel->streetLights) EXPECT_FALSE(light->enabled());
  Press("BtnLights");
  for (const Ref<Light>& light : panel->streetLights) EXPECT_TRUE(light->enabled());

  Press("BtnPunch");
  Press("BtnHorn");

  WorkshopCamera* view = panel->camera.Get();
  ASSERT_NE(view, nullptr);
  Press("BtnWalker");
  Frames(1);
  EXPECT_LT(Vec3::Distance(view->focus, panel->surfaceWalker->transform()->position()), 1e-3f)
      << "the camera looks at the surface walker";
  Press("BtnWalker");
  EXPECT_FALSE(view->follow);
  panel->smokeSlider->SetValue(0.25f);
  EXPECT_FLOAT_EQ(panel->car->smokeAmount, 0.25f);
}

// The walker's cube floats, so a walker that loses it falls away for good: every frame of 40 s it stays
// within a body height of the cube, and it stands on at least four of the six faces on the way.
TEST_F(WorkshopSceneTest, TheSurfaceWalkerGoesRoundItsCubeOnItsOwn) {
  QM_CharController* walker = panel->surfaceWalker.Get();
  ASSERT_NE(walker, nullptr);
  const Bounds cube = GameObject::Find("WalkCube")->GetComponent<BoxCollider>()->bounds();
  const Vector3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  bool stoodOn[6] = {};
  float farthest = 0;  // m, the most the walker's origin strayed outside the cube
  for (int frame = 0; frame < 60 * 40; ++frame) {
    Frames(1);
    const Vector3 p = walker->transform()->position() - cube.center;
    const Vector3 outside = Vec3::Max(Vec3::Max(p, -p) - cube.extents, Vector3(0));
    farthest = std::max(farthest, Vec3::Magnitude(outside));
    for (int face = 0; face < 6; ++face) {
      if (walker->isGrounded && Vec3::Dot(walker->myNormal, axes[face]) > 0.99f) stoodOn[face] = true;
    }
  }
  EXPECT_LT(farthest, walker->distGround + 0.6f);
  EXPECT_GE(std::count(std::begin(stoodOn), std::end(stoodOn), true), 4);
  auto* figure = walker->GetComponentInChildren<Animator>();
  ASSERT_NE(figure, nullptr);
  EXPECT_NEAR(figure->GetFloat("Forward"), 0.5f, 0.05f) << "it walks, on its feet";
  EXPECT_TRUE(figure->GetBool("OnGround"));
}

// Low on the side the opening view looks at, walking down it, Space reaches the street below (within the
// jump's 10 m) and the walker jumps down onto it in about a second; away from its cube, it is put back on
// top.
TEST_F(WorkshopSceneTest, SpaceLowOnASideJumpsTheWalkerToTheStreetAndItComesHome) {
  QM_CharController* walker = panel->surfaceWalker.Get();
  ASSERT_NE(walker, nullptr);
  walker->GetComponent<WorkshopSurfacePilot>()->autoTurn = 0;  // straight over the edge and down the side
  const Vector3 home = walker->transform()->position();
  const Bounds cube = GameObject::Find("WalkCube")->GetComponent<BoxCollider>()->bounds();
  int frames = 0;
  while (!(walker->isGrounded && Vec3::Dot(walker->myNormal, {0, 0, -1}) > 0.99f &&
           walker->transform()->position().y < cube.center.y - 3) &&
         ++frames < 60 * 10) {
    Frames(1);
  }
  ASSERT_LT(frames, 60 * 10) << "never walked down the lower half of the -z side";
  Input& input = InputSystem::Get().input();
  input.OnKey(KeyCode::Space, true);
  Frames(1);
  input.OnKey(KeyCode::Space, false);
  EXPECT_TRUE(walker->jumping);
  Frames(62);
  EXPECT_FALSE(walker->jumping);
  EXPECT_GT(walker->transform()->up().y, 0.99f) << "upright on the street";
  EXPECT_LT(walker->transform()->position().y, 2.0f);
  float nearest = 1e9f;  // m, closest it came to where it started
  for (int frame = 0; frame < 60 * 5; ++frame) {
    Frames(1);
    nearest = std::min(nearest, Vec3::Distance(walker->transform()->position(), home));
  }
  EXPECT_LT(nearest, 0.1f) << "put back where it started";
  EXPECT_TRUE(walker->isGrounded);
  EXPECT_NEAR(walker->transform()->position().y, home.y, 0.05f) << "and walking on the cube's top";
}

// The walker's stick and keys move only the walker, the camera's keys only the camera; left alone for two
// seconds the walker goes on by itself.
TEST_F(WorkshopSceneTest, TheWalkersStickAndIJKLSteerItAndWASDTheCamera) {
  QM_CharController* walker = panel->surfaceWalker.Get();
  WorkshopCamera* view = panel->camera.Get();
  ASSERT_TRUE(walker && view);
  auto* pilot = walker->GetComponent<WorkshopSurfacePilot>();
  Input& input = InputSystem::Get().input();
  const Vector3 focus = view->focus;
  const auto walked = [&](auto&& steer) {
    const Vector3 from = walker->transform()->position();
    const Vector3 forward = walker->transform()->forward();
    steer();
    return Vec3::Dot(walker->transform()->position() - from, forward);
  };

  EXPECT_LT(walked([&] {
              input.OnKey(KeyCode::K, true);
              Frames(30);
              input.OnKey(KeyCode::K, false);
            }),
            -1.0f)
      << "K walks it backward";
  // The orange stick at the bottom right, 150 px up from the bottom and 330 px in from the right.
  const Vector2 stick(Input::kDefaultScreenWidth - 330, 150);
  EXPECT_GT(walked([&] {
              input.OnTouch(1, TouchPhase::Began, stick);
              Frames(1);
              input.OnTouch(1, TouchPhase::Moved, stick + Vector2(0, 80));
              Frames(30);
              input.OnTouch(1, TouchPhase::Ended, stick + Vector2(0, 80));
              Frames(1);
            }),
            1.0f)
      << "the stick pushed up walks it forward";
  EXPECT_LT(Vec3::Distance(view->focus, focus), 1e-4f) << "the camera stays";

  EXPECT_NEAR(walked([&] {
                input.OnKey(KeyCode::W, true);
                Frames(30);
                input.OnKey(KeyCode::W, false);
              }),
              0, 0.05f)
      << "W is not the walker's, and it waits to be steered again";
  EXPECT_GT(Vec3::Distance(view->focus, focus), 2.0f) << "W moves the camera";
  EXPECT_TRUE(pilot->steered());
  Frames(90);
  EXPECT_FALSE(pilot->steered());
  EXPECT_GT(walked([&] { Frames(30); }), 1.0f) << "on its own again";
}

}  // namespace
}  // namespace tc::test
