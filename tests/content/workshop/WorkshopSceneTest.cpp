#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "content/workshop/WorkshopCar.h"
#include "content/workshop/WorkshopPanel.h"
#include "content/workshop/WorkshopScene.h"
#include "engine/anim/Ragdoll.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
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
  panel->smokeSlider->SetValue(0.25f);
  EXPECT_FLOAT_EQ(panel->car->smokeAmount, 0.25f);
}

}  // namespace
}  // namespace tc::test
