/*
 * Lets a humanoid ragdoll fall onto a floor at height 0 and compares it before and after. SetUp
 * lays the floor, builds the rig and adds the ragdoll to it; the test then steps the physics with
 * the bodies still kinematic, switches the ragdoll on and steps on until it should have come to
 * rest.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/characters/HumanoidRagdoll.h"
#include "content/characters/HumanoidRig.h"
#include "engine/anim/Ragdoll.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace tc::test {
namespace {

class HumanoidRagdollTest : public PhysicsTest {
 protected:
  void SetUp() override {
    Floor(0);
    character = GameObject::Create("Hero");
    rig = HumanoidRig::Build(character->transform());
    ragdoll = HumanoidRagdoll::Add(rig);
  }
  GameObject* character = nullptr;
  HumanoidRig rig;
  Ragdoll* ragdoll = nullptr;
};

TEST_F(HumanoidRagdollTest, StandsKinematicThenCollapsesOntoTheFloorInOnePiece) {
  ASSERT_NE(ragdoll, nullptr);
  EXPECT_EQ(ragdoll->bodyCount(), 11);
  Steps(5);
  for (int i = 0; i < ragdoll->bodyCount(); ++i) EXPECT_TRUE(ragdoll->body(i)->isKinematic());
  // Read before the switch, because the head bone moves with the bodies afterwards.
  const float standingHead = rig.bone(HumanoidBone::Head)->position().y;
  ragdoll->SetRagdoll(true);
  Steps(200);  // 4 s
  // The extremes start beyond any height reached here, so the first body replaces both.
  float highest = -1e9f, lowest = 1e9f, widestGap = 0;
  for (int i = 0; i < ragdoll->bodyCount(); ++i) {
    const float y = ragdoll->body(i)->worldCenterOfMass().y;
    highest = std::max(highest, y);
    lowest = std::min(lowest, y);
    widestGap = std::max(widestGap, ragdoll->JointGap(i));
    EXPECT_LT(ragdoll->body(i)->velocity().y, 0.3f) << "still moving: body " << i;
  }
  EXPECT_GT(standingHead, 1.5f);
  EXPECT_LT(highest, 0.5f) << "the body should lie on the floor";
  EXPECT_GT(lowest, -0.05f) << "nothing falls through the floor";
  EXPECT_LT(widestGap, 0.05f) << "the joints hold the limbs on";
  EXPECT_LT(rig.bone(HumanoidBone::Head)->position().y, 0.5f) << "the drawn bones follow the bodies";
}

}  // namespace
}  // namespace tc::test
