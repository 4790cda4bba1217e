/*
 * Checks two camera components by running frames and reading transforms. MainMenuCamera glides
 * towards a target's position and rotation by a fixed share of the remaining way per frame, and
 * LookAtHead turns its object to face a target. The fixture puts the target 10 units along x,
 * turned by 90 degrees, and leaves the camera at the origin.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "game/camera/LookAtHead.h"
#include "game/camera/MainMenuCamera.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

class MainMenuCameraTest : public EngineTest {
 protected:
  MainMenuCameraTest() {
    target = GameObject::Create("Target")->transform();
    target->SetPositionAndRotation({10, 0, 0}, Quat::Euler(0, 90, 0));
    camera = GameObject::Create("Camera")->AddComponent<MainMenuCamera>();
    camera->target = target;
  }
  Transform* target;
  MainMenuCamera* camera;
};

TEST_F(MainMenuCameraTest, EachFrameClosesItsShareOfTheRemainingWayAndNeverOvershoots) {
  Frames(1);
  // speed 1 at 60 frames per second: 1/60 of the way, about 1.7 %.
  EXPECT_NEAR(camera->transform()->position().x, 10.0f / 60, 1e-4f);
  float last = camera->transform()->position().x;
  for (int i = 0; i < 600; ++i) {
    Frames(1);
    const float x = camera->transform()->position().x;
    // The way left shrinks to 59/60 of itself each frame, so x keeps rising but stays below 10.
    // After 601 frames about 0.0004 is left.
    EXPECT_GT(x, last);
    EXPECT_LT(x, 10.0f);
    last = x;
  }
  EXPECT_NEAR(last, 10.0f, 0.01f) << "ten seconds bring it all but home";
  EXPECT_NEAR(glm::dot(camera->transform()->forward(), target->forward()), 1.0f, 1e-3f) << "turned too";
}

TEST_F(MainMenuCameraTest, MovingTheTargetRedirectsTheGlideAtOnce) {
  Frames(30);
  target->SetPosition({0, 0, -10});
  // The direction is taken from the place before the frame, where the step starts. Any speed kept
  // from the old target would bend the step away from it.
  const Vector3 before = camera->transform()->position();
  Frames(1);
  const Vector3 step = camera->transform()->position() - before;
  const Vector3 toTarget = glm::normalize(Vector3(0, 0, -10) - before);
  EXPECT_NEAR(glm::dot(glm::normalize(step), toTarget), 1.0f, 1e-4f);
}

TEST_F(MainMenuCameraTest, LookAtHeadFacesItsTargetWhereverItGoes) {
  auto* head = GameObject::Create("Head")->AddComponent<LookAtHead>();
  // The head stays at the origin, so the target's normalized position is the direction it has to
  // face.
  head->target = target;
  for (const Vector3& at : {Vector3(10, 0, 0), Vector3(-3, 4, 2), Vector3(0, -2, -9)}) {
    target->SetPosition(at);
    Frames(1);
    EXPECT_NEAR(glm::dot(head->transform()->forward(), glm::normalize(at)), 1.0f, 1e-4f);
  }
}

}  // namespace
}  // namespace tc::test
