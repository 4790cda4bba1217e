#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <iterator>

#include "content/workshop/WorkshopCamera.h"
#include "content/workshop/WorkshopCar.h"
#include "content/workshop/WorkshopPanel.h"
#include "content/workshop/WorkshopScene.h"
#include "content/workshop/WorkshopSurfacePilot.h"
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
#include "game/vehicles/SkidStrip.h"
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
    ASSERT_NE(panel, nullptr);
  }
  void Press(const char* button) {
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
  EXPECT_GT(car->skid->mesh->vertexCount(), 8) << "the skid strip is rebuilt as the car goes";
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
}

// The walker's keys and the camera's keys move only their own.
TEST_F(WorkshopSceneTest, IJKLSteerTheWalkerAndWASDTheCamera) {
  QM_CharController* walker = panel->surfaceWalker.Get();
  WorkshopCamera* view = panel->camera.Get();
  ASSERT_TRUE(walker && view);
  Input& keys = InputSystem::Get().input();
  const Vector3 focus = view->focus;
  const Vector3 from = walker->transform()->position();
  const Vector3 forward = walker->transform()->forward();
  keys.OnKey(KeyCode::K, true);
  Frames(30);
  keys.OnKey(KeyCode::K, false);
  EXPECT_TRUE(walker->GetComponent<WorkshopSurfacePilot>()->steeredByKeys());
  EXPECT_LT(Vec3::Dot(walker->transform()->position() - from, forward), -1.0f) << "K walks it backward";
  EXPECT_LT(Vec3::Distance(view->focus, focus), 1e-4f) << "the camera stays";

  keys.OnKey(KeyCode::W, true);
  Frames(30);
  keys.OnKey(KeyCode::W, false);
  Frames(1);
  EXPECT_GT(Vec3::Distance(view->focus, focus), 2.0f) << "W moves the camera";
  EXPECT_FALSE(walker->GetComponent<WorkshopSurfacePilot>()->steeredByKeys()) << "and the walker walks on";
}

}  // namespace
}  // namespace tc::test
