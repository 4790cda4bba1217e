/*
 * Checks how a figure changes between being animated and being a ragdoll. While animated, its
 * bodies are kinematic and stay out of the physics world; SetRagdoll(true) places them at the
 * bones and puts them in the world within the call, after which the bones follow the bodies.
 * SetRagdoll(false) hands the bones back. Several checks therefore come straight after the switch,
 * without a physics step in between.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Ragdoll.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace tc::test {
namespace {

// A standing figure of hips, chest, head and two two-part legs, soles just above a floor at 0, with a
// body per bone; shapes leave a few centimetres between neighbours at each pivot.
class RagdollTest : public PhysicsTest {
 protected:
  void SetUp() override {
    Floor(0);
    person = GameObject::Create("Person");
    Transform* hips = Bone("Hips", person->transform(), Vector3(0, 1.0f, 0));
    Transform* chest = Bone("Chest", hips, Vector3(0, 0.12f, 0));
    head = Bone("Head", chest, Vector3(0, 0.46f, 0));
    ragdoll = person->AddComponent<Ragdoll>();
    using S = Ragdoll::Shape;
    // AddBody returns the index of the new body, which later calls pass as the last argument to
    // name the body they are joined to. A parent must therefore be added before its children; the
    // hips, the root, name none.
    const int h = ragdoll->AddBody(hips, S::Box, Vector3(0.3f, 0.2f, 0.2f), Vector3(0), 10);
    const int c = ragdoll->AddBody(chest, S::Box, Vector3(0.34f, 0.4f, 0.2f), Vector3(0, 0.22f, 0), 15, h);
    headBody = ragdoll->AddBody(head, S::Capsule, Vector3(0.11f, 0.22f, 0), Vector3(0, 0.13f, 0), 5, c);
    // Mirrors the leg to both sides. The knee is at 1.0 - 0.12 - 0.46 = 0.42, and the lower
    // capsule, centred 0.21 below it and 0.4 long, ends at 0.01 above the floor.
    for (float side : {-1.0f, 1.0f}) {
      Transform* upper = Bone("UpperLeg", hips, Vector3(0.1f * side, -0.12f, 0));
      Transform* lower = Bone("LowerLeg", upper, Vector3(0, -0.46f, 0));
      const int u = ragdoll->AddBody(upper, S::Capsule, Vector3(0.07f, 0.4f, 0), Vector3(0, -0.22f, 0), 7, h);
      ragdoll->AddBody(lower, S::Capsule, Vector3(0.06f, 0.4f, 0), Vector3(0, -0.21f, 0), 4, u);
    }
  }
  Transform* Bone(const char* name, Transform* parent, const Vector3& local) {
    Transform* t = GameObject::Create(name, parent)->transform();
    t->SetLocalPosition(local);
    return t;
  }
  // Height of the highest centre of mass; while the figure stands this is the head's, at about
  // 1.7.
  float HighestBody() const {
    float y = -1e9f;
    for (int i = 0; i < ragdoll->bodyCount(); ++i) y = std::max(y, ragdoll->body(i)->worldCenterOfMass().y);
    return y;
  }

  GameObject* person = nullptr;
  Transform* head = nullptr;
  Ragdoll* ragdoll = nullptr;
  int headBody = -1;
};

TEST_F(RagdollTest, WhileAnimatedBodiesAreKinematicAndTakeOverWhereTheBonesAre) {
  Steps(10);
  person->transform()->SetPosition(Vector3(2, 0, 1));  // the animation carries the figure away
  // Turned as well as moved, so that taking over has to carry the rotation and not just the
  // position.
  head->SetLocalRotation(glm::angleAxis(0.5f, Vector3(0, 1, 0)));
  Steps(10);
  for (int i = 0; i < ragdoll->bodyCount(); ++i) EXPECT_TRUE(ragdoll->body(i)->isKinematic()) << i;
  // The offsets up to the head add up to 1.0 + 0.12 + 0.46 = 1.58, and the move above left the
  // height alone.
  EXPECT_NEAR(head->position().y, 1.58f, 1e-4f) << "nothing pulls the standing figure down";
  ragdoll->SetRagdoll(true);
  for (int i = 0; i < ragdoll->bodyCount(); ++i) {
    EXPECT_NEAR(glm::distance(ragdoll->body(i)->transform()->position(), ragdoll->bone(i)->position()), 0,
                1e-4f)
        << i;
  }
  EXPECT_NEAR(glm::dot(ragdoll->body(headBody)->rotation(), head->rotation()), 1, 1e-4f);
}

TEST_F(RagdollTest, AnimatedItCostsTheWorldNothingTakingOverItIsThereAtOnceForBlowsAndQueries) {
  Steps(5);
  EXPECT_EQ(world().bodyCount(), 0u) << "animated bodies stay out of the world";
  RaycastHit hit;
  const Vector3 above = head->position() + Vector3(0, 1, 0);
  // The ray starts at 2.58 and reaches down to 1.68. The head's capsule is centred at 1.71, so the
  // ray would meet it if it were in the world; the floor is out of reach.
  EXPECT_FALSE(world().Raycast(above, Vector3(0, -1, 0), hit, 0.9f)) << "nothing of the figure to meet";

  // Taking over and struck in the same frame, before any step: the blow must not be lost.
  ragdoll->SetRagdoll(true);
  EXPECT_EQ(world().bodyCount(), static_cast<size_t>(ragdoll->bodyCount()));
  ragdoll->body(1)->AddForce(Vector3(0, 0, 30), ForceMode::VelocityChange);
  // Read before a step, so the velocity change must act on the body at once.
  EXPECT_GT(ragdoll->body(1)->velocity().z, 25.0f) << "the blow took";
  ASSERT_TRUE(world().Raycast(above, Vector3(0, -1, 0), hit, 1.0f)) << "the head is there to be hit";
  EXPECT_EQ(hit.rigidbody, ragdoll->body(headBody));
}

TEST_F(RagdollTest, DroppedFromStandingItEndsLyingOnTheGroundAtRest) {
  Steps(5);
  ragdoll->SetRagdoll(true);
  ragdoll->body(1)->AddForce(Vector3(0, 0, 20), ForceMode::Impulse);  // a shove to the chest
  Steps(300);
  // Measured on the highest body, so the limit holds for the whole figure; one part propped up
  // would fail it.
  EXPECT_LT(HighestBody(), 0.35f) << "lying, not standing or sitting";
  EXPECT_GT(HighestBody(), 0.0f) << "on the floor, not through it";
  for (int i = 0; i < ragdoll->bodyCount(); ++i) {
    Rigidbody* b = ragdoll->body(i);
    EXPECT_FALSE(b->isKinematic());
    EXPECT_LT(glm::length(b->velocity()), 0.05f) << "body " << i << " at rest";
    EXPECT_TRUE(b->IsSleeping()) << "body " << i;
    EXPECT_LT(ragdoll->JointGap(i), 0.08f) << "body " << i << " still joined";
    EXPECT_NEAR(glm::distance(ragdoll->bone(i)->position(), b->transform()->position()), 0, 1e-4f)
        << "bone " << i << " follows its body";
  }
}

TEST_F(RagdollTest, BackToAnimatedAndDownAgainTheBodiesStartFromTheBones) {
  ragdoll->SetRagdoll(true);
  Steps(100);
  ragdoll->SetRagdoll(false);
  // The fallen head body lies far from here, so the last check can pass only if the body is taken
  // to the bone again.
  head->SetPosition(Vector3(0, 1.6f, 0));  // the animation stands the figure up again
  Steps(5);
  EXPECT_TRUE(ragdoll->body(headBody)->isKinematic());
  ragdoll->SetRagdoll(true);
  EXPECT_NEAR(glm::distance(ragdoll->body(headBody)->transform()->position(), head->position()), 0, 1e-4f);
}

}  // namespace
}  // namespace tc::test
