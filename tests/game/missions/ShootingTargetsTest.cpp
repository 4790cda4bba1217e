/*
 * Checks the shooting targets by game time: frames of 1/60 s are run until a delay has nearly
 * passed, then until just after it. A man shows effects and then watermelons, breaking targets
 * adds to the kill count until the level is won, and hitting the man loses it. Both results live
 * in the static fields of GlobalConstant, which the man and the targets share. The plain gun is
 * tested apart from these, from a key press to the end of its bullet.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Quat.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/missions/BottleEffectController.h"
#include "game/missions/ShootingController.h"
#include "game/missions/activateOBjects.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

using G = GlobalConstant;
constexpr float kFrame = 1.0f / 60.0f;  // s

// The controller has no clips and a single state; it is there for its two Bool parameters, so a
// test can read "clap" back from the Animator.
std::shared_ptr<const AnimatorController> ManParameters() {
  return std::make_shared<AnimatorController>(
      "Man", std::make_shared<ClipLibrary>("none", std::vector<std::string>{}),
      std::vector<AnimatorParameter>{{"die", AnimatorParameterType::Bool},
                                     {"clap", AnimatorParameterType::Bool}},
      std::vector<AnimatorLayer>{AnimatorLayer{.name = "Base", .states = {AnimatorState{.name = "Idle"}}}});
}

class ShootingTargetsTest : public EngineTest {
 public:
  ShootingTargetsTest() {
    G::RestoreInitialValues();
    PhysicsWorld::Get();
  }
  // A win or loss is static and would reach the next test, so the values are restored after each
  // test as well as before.
  ~ShootingTargetsTest() override { G::RestoreInitialValues(); }

 protected:
  // The man with two watermelons on his head, each a target with its effect, and a hidden failure object.
  activateOBjects* Man() {
    GameObject* man = GameObject::Create("Man");
    man->SetTag(kTagMan);
    GameObject* head = GameObject::Create("Head", man->transform());
    head->transform()->SetLocalPosition(Vector3(0, 1.7f, 0));
    show = man->AddComponent<activateOBjects>();
    show->man = man->AddComponent<Animator>(ManParameters());
    GameObject* sparkle = GameObject::Create("Sparkle", man->transform());
    sparkle->SetActive(false);
    show->effect.emplace_back(sparkle);
    for (int i = 0; i < 2; ++i) {
      // The watermelons are children of the head, so coming off it shows as a null parent, and
      // they start inactive because the man has to bring them up.
      GameObject* melon = GameObject::Create("Melon" + std::to_string(i), head->transform());
      melon->SetTag(kTagBottle);
      melon->AddComponent<BottleEffectController>();
      melon->SetActive(false);
      show->WatermelonObjects.emplace_back(melon);
    }
    fail = GameObject::Create("MissionFail");
    fail->SetActive(false);
    show->Missionfail = fail;
    return show;
  }
  // Runs frames until t seconds of game time have passed since start.
  void Until(float start, float t) {
    while (Time::time() - start < t) Frames(1, kFrame);
  }
  GameObject* Melon(int i) const { return show->WatermelonObjects[static_cast<size_t>(i)].Get(); }

  activateOBjects* show = nullptr;
  GameObject* fail = nullptr;
};

TEST_F(ShootingTargetsTest, TheEffectsComeUpAfterThreeSecondsAndTheWatermelonsHalfASecondLater) {
  // Taken before Man() so that the waits cover the whole delay. 2.95 and 3.1 stand on either side
  // of 3 s, and 3.6 is just past the 3.5 s of the watermelons.
  const float start = Time::time();
  Man();
  Until(start, 2.95f);
  EXPECT_FALSE(show->effect[0]->activeSelf());
  Until(start, 3.1f);
  EXPECT_TRUE(show->effect[0]->activeSelf());
  EXPECT_FALSE(Melon(0)->activeSelf());
  Until(start, 3.6f);
  EXPECT_TRUE(Melon(0)->activeSelf());
  EXPECT_TRUE(Melon(1)->activeSelf());
}

TEST_F(ShootingTargetsTest, HittingTheManShowsTheFailureFourSecondsLaterEvenWithAWatermelonGone) {
  // One broken watermelon makes 1 of 5, so the level is not won; a win would stop the failure that
  // this test waits for.
  G::targetKill = 5;
  Man();
  Until(0, 4);
  Melon(0)->GetComponent<BottleEffectController>()->BottleBlast();
  Frames(1, kFrame);
  ASSERT_FALSE(show->WatermelonObjects[0]) << "the broken watermelon is gone";
  show->isAlive = false;
  const float hit = Time::time();
  Frames(2, kFrame);
  ASSERT_NE(Melon(1), nullptr);
  EXPECT_NE(Melon(1)->GetComponent<Rigidbody>(), nullptr) << "what is left on his head falls";
  EXPECT_EQ(Melon(1)->transform()->parent(), nullptr);
  Until(hit, 3.9f);
  EXPECT_FALSE(fail->activeSelf());
  EXPECT_FALSE(G::isGameOver);
  Until(hit, 4.1f);
  EXPECT_TRUE(fail->activeSelf());
  EXPECT_TRUE(G::isGameOver) << "the level is lost, not merely labelled";
}

TEST_F(ShootingTargetsTest, TheManClapsWhenTheLevelIsWonAndAWinIsNotTurnedIntoALoss) {
  Man();
  Frames(2, kFrame);
  EXPECT_FALSE(show->man->GetBool("clap"));
  G::isGameSuccess = true;
  Frames(1, kFrame);
  EXPECT_TRUE(show->man->GetBool("clap"));
  EXPECT_TRUE(show->isclapping);
  show->isAlive = false;
  // 4.5 s is longer than the 4 s after which a hit loses the level, so a loss still on its way
  // would have shown by then.
  Until(Time::time(), 4.5f);
  EXPECT_FALSE(G::isGameOver);
}

TEST_F(ShootingTargetsTest, ABrokenTargetCountsOnceWinsAtTheTargetAndItsEffectOutlivesIt) {
  G::targetKill = 2;
  std::vector<GameObject*> effects;
  std::vector<BottleEffectController*> bottles;
  for (int i = 0; i < 2; ++i) {
    GameObject* bottle = GameObject::Create("Bottle" + std::to_string(i));
    // The effect is a child of its bottle, so it would be destroyed with it if the blast did not
    // detach it first.
    GameObject* effect = GameObject::Create("Glass", bottle->transform());
    effect->SetActive(false);
    auto* controller = bottle->AddComponent<BottleEffectController>();
    controller->paticleEffect = effect;
    effects.push_back(effect);
    bottles.push_back(controller);
  }
  Frames(1, kFrame);
  bottles[0]->BottleBlast();
  bottles[0]->BottleBlast();  // a second ray the same frame
  EXPECT_EQ(G::totalKill, 1);
  EXPECT_FALSE(G::isGameSuccess);
  EXPECT_TRUE(effects[0]->activeSelf());
  Frames(1, kFrame);
  EXPECT_EQ(GameObject::Find("Bottle0"), nullptr);
  const Ref<GameObject> glass(effects[0]);
  EXPECT_TRUE(glass) << "the effect plays on without its bottle";
  bottles[1]->BottleBlast();
  EXPECT_TRUE(G::isGameSuccess);
  Until(Time::time(), 4.1f);
  EXPECT_FALSE(glass);
}

TEST_F(ShootingTargetsTest, ThePlainGunThrowsABulletFromTheCameraOnEachPressOfF) {
  GameObject* eye = GameObject::Create("Main Camera");
  eye->SetTag(kTagMainCamera);
  // A yaw of 90 degrees turns forward from +Z to +X, so a bullet sent along a fixed +Z would fail
  // the checks on x and z.
  eye->transform()->SetPositionAndRotation(Vector3(1, 2, 3), Quat::Euler(0, 90, 0));
  eye->AddComponent<Camera>();
  GameObject* holder = GameObject::Create("Templates");
  // The template sits under an inactive holder, so the ball itself does not run; the shot is a
  // copy, found by its "(Clone)" name.
  holder->SetActive(false);
  GameObject* ball = GameObject::Create("Ball", holder->transform());
  ball->AddComponent<Rigidbody>()->SetUseGravity(false);
  auto* gun = GameObject::Create("PlainGun")->AddComponent<ShootingController>();
  gun->bulletTemplate = ball;
  Frames(1, kFrame);
  InputSystem::Get().input().OnKey(KeyCode::F, true);
  Frames(1, kFrame);
  InputSystem::Get().input().OnKey(KeyCode::F, false);
  Frames(1, kFrame);
  GameObject* shot = GameObject::Find("Ball(Clone)");
  ASSERT_NE(shot, nullptr);
  const Vector3 velocity = shot->GetComponent<Rigidbody>()->velocity();
  EXPECT_NEAR(velocity.x, 10, 1e-3f) << "along the camera's forward, here +X";
  EXPECT_NEAR(velocity.z, 0, 1e-3f);
  // 125 frames are about 2.08 s, just over the bullet's 2 s.
  Frames(125, kFrame);
  EXPECT_EQ(GameObject::Find("Ball(Clone)"), nullptr) << "gone after 2 s";
}

}  // namespace
}  // namespace tc::test
