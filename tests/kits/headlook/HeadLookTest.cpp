/*
 * Builds a body with a head bone and a look component, places a target relative to the head, runs
 * frames until the turn has settled and reads the head's direction back as yaw and pitch. Offsets
 * and readings are both in the body's frame, so the expected angles hold for whatever way the body
 * faces. Build must run before Aim, because Aim measures from the head's world position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <ostream>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "kits/headlook/HeadLook.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

struct LookCase {
  const char* name;
  Vector3 target;  // m, in the body's frame, from the head
  float yaw;       // degrees the head must face, right of the body's forward
  float pitch;     // degrees up
};
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class HeadLookTest : public EngineTest {
 protected:
  // A body turned by bodyYaw (degrees) about up, with a head bone above it.
  void Build(float bodyYaw) {
    body = GameObject::Create("Body");
    body->transform()->SetRotation(glm::angleAxis(glm::radians(bodyYaw), Vector3(0, 1, 0)));
    head = GameObject::Create("Head", body->transform())->transform();
    head->SetLocalPosition(Vector3(0, 1.7f, 0));
    look = body->AddComponent<HeadLook>();
    look->head = head;
    targetObject = GameObject::Create("Target");
    look->target = targetObject->transform();
  }
  void Aim(const Vector3& bodyLocalOffset) {
    targetObject->transform()->SetPosition(head->position() +
                                           body->transform()->TransformDirection(bodyLocalOffset));
  }
  // Where the head faces, in the body's frame: yaw right and pitch up, degrees.
  void Facing(float& yaw, float& pitch) const {
    const Vector3 f = body->transform()->InverseTransformDirection(head->forward());
    // With x over z the angle is 0 along +Z and grows toward +X, so a direction of (1, 0, 0) reads
    // 90. Pitch is taken against the horizontal length, which keeps it independent of yaw.
    yaw = glm::degrees(std::atan2(f.x, f.z));
    pitch = glm::degrees(std::atan2(f.y, std::sqrt(f.x * f.x + f.z * f.z)));
  }

  bool SameRotationAsIdentity() const {
    // A quaternion and its negation are the same rotation, hence the absolute value. The margin of
    // 1e-5 allows a difference of about half a degree.
    return std::abs(glm::dot(head->localRotation(), Quaternion(1, 0, 0, 0))) > 1 - 1e-5f;
  }

  GameObject* body = nullptr;
  Transform* head = nullptr;
  HeadLook* look = nullptr;
  GameObject* targetObject = nullptr;
};

class HeadLookLimits : public HeadLookTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(HeadLookLimits, FacesTheTargetWithinTheLimits) {
  const LookCase& c = GetParam();
  // Each pass makes a new body, head and target and repoints the members to them, so the turn
  // starts afresh for that heading. A yaw measured in world space by mistake would pass at 0 and
  // fail at the other two.
  for (float bodyYaw : {0.0f, 90.0f, -135.0f}) {
    Build(bodyYaw);
    Aim(c.target);
    Frames(60);  // well past the fade
    float yaw = 0;
    float pitch = 0;
    Facing(yaw, pitch);
    EXPECT_NEAR(yaw, c.yaw, 0.5f) << c.name << " body at " << bodyYaw;
    EXPECT_NEAR(pitch, c.pitch, 0.5f) << c.name << " body at " << bodyYaw;
  }
}
// Several targets lie beyond the limits. (-1, 0, -2) is about 153° to the left and is cut to -70;
// (3, -10, 3) is 45° right and about 67° down, so only its pitch is cut, to -40. The 0.01 in
// "straightUp" keeps a forward part, so its yaw is defined as 0 while the pitch is cut to 40.
INSTANTIATE_TEST_SUITE_P(
    Targets, HeadLookLimits,
    ::testing::Values(LookCase{"ahead", Vector3(0, 0, 3), 0, 0},
                      LookCase{"halfRight",
                               Vector3(std::sin(glm::radians(30.0f)), 0, std::cos(glm::radians(30.0f))), 30,
                               0},
                      LookCase{"behindLeft", Vector3(-1, 0, -2), -70, 0},
                      LookCase{"slightlyUp", Vector3(0, 1, 2), 0, glm::degrees(std::atan2(1.0f, 2.0f))},
                      LookCase{"straightUp", Vector3(0, 5, 0.01f), 0, 40},
                      LookCase{"farBelowRight", Vector3(3, -10, 3), 45, -40}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(HeadLookTest, FadesInAndDisablingRestoresTheHead) {
  Build(0);
  Aim(Vector3(1, 0, 0));  // 90° right, limited to 70
  Frames(1);
  EXPECT_GT(look->appliedYaw(), 0);
  // Half of the 70° limit: a single frame of the fade has to stay below it.
  EXPECT_LT(look->appliedYaw(), 35) << "the turn fades in, it does not snap";
  Frames(60);
  EXPECT_NEAR(look->appliedYaw(), 70, 1e-3f);
  // No frame runs between this call and the check, so disabling has to put the head's rotation
  // back at once and not fade it.
  look->SetEnabled(false);
  EXPECT_TRUE(SameRotationAsIdentity());
}

TEST_F(HeadLookTest, LosingTheTargetFadesBackToTheAnimatedPose) {
  Build(0);
  Aim(Vector3(-1, 0, 1));
  Frames(60);
  // The component stays enabled here, so the turn of 45° to the left has to fade out over the
  // following frames.
  look->target = nullptr;
  Frames(60);
  EXPECT_NEAR(look->appliedYaw(), 0, 1e-3f);
  EXPECT_TRUE(SameRotationAsIdentity());
}

}  // namespace
}  // namespace tc::test
