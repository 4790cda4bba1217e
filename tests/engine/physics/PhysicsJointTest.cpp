/*
 * Checks that a joint keeps a rod's end at its pivot, limits how far the rod swings, and goes away
 * when it or one of its bodies is removed. Each rig pairs a kinematic post, which stays put, with
 * a dynamic rod that gravity pulls down; the tests read the result from the rod's transform.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace tc::test {
namespace {

// A rod (1 m along x) held level by its left end against a kinematic post, the two overlapping a little as
// a limb's shape overlaps its parent's.
class PhysicsJointTest : public PhysicsTest {
 protected:
  struct Rig {
    Rigidbody* post;
    Rigidbody* rod;
    Vector3 pivot;  // m, world
  };
  Rig MakeRig(float z) {
    Rig rig;
    rig.post = DynamicBox(Vector3(0, 5, z), Vector3(0.2f), 10, "Post")->GetComponent<Rigidbody>();
    rig.post->SetKinematic(true);
    rig.rod = DynamicBox(Vector3(0.55f, 5, z), Vector3(1, 0.1f, 0.1f), 2, "Rod")->GetComponent<Rigidbody>();
    // The rod's centre is at x = 0.55 and its half length is 0.5, so its left end is at 0.05,
    // inside the post, which reaches 0.1. Gap() measures how far that end strays from here.
    rig.pivot = Vector3(0.05f, 5, z);
    return rig;
  }
  int Join(const Rig& rig, float swing) {
    return world().AddJoint(rig.rod, rig.post, rig.pivot, Vector3(1, 0, 0), {swing, 10});
  }
  static float Gap(const Rig& rig) {
    return glm::length(rig.rod->transform()->TransformPoint(Vector3(-0.5f, 0, 0)) - rig.pivot);
  }
  // asin gives at most 90, for a rod hanging straight down; one swung past vertical reads less
  // than 90 again.
  static float DropAngle(const Rig& rig) {  // degrees of the rod below level
    const Vector3 along = rig.rod->transform()->TransformDirection(Vector3(1, 0, 0));
    return glm::degrees(std::asin(-along.y));
  }
};

TEST_F(PhysicsJointTest, TheJointHoldsThePivotAndItsSwingLimit) {
  struct Case {
    float swing;            // degrees
    float lowest, highest;  // resting drop angle, degrees
  };
  // A 30 degree limit stops the rod near 30. A 120 degree limit is never reached, because the rod
  // comes to rest hanging at about 90.
  const Case cases[] = {{30, 25, 33}, {120, 80, 91}};
  std::vector<Rig> rigs;
  for (size_t i = 0; i < std::size(cases); ++i) rigs.push_back(MakeRig(static_cast<float>(i) * 3));
  Steps(1);
  for (size_t i = 0; i < rigs.size(); ++i) ASSERT_GE(Join(rigs[i], cases[i].swing), 0);
  Steps(150);
  for (size_t i = 0; i < rigs.size(); ++i) {
    EXPECT_LT(Gap(rigs[i]), 0.02f) << "swing " << cases[i].swing;
    EXPECT_GT(DropAngle(rigs[i]), cases[i].lowest) << "swing " << cases[i].swing;
    EXPECT_LT(DropAngle(rigs[i]), cases[i].highest) << "swing " << cases[i].swing;
  }
}

TEST_F(PhysicsJointTest, RemovingTheJointOrABodyLetsGo) {
  const Rig freed = MakeRig(0);
  const Rig orphaned = MakeRig(3);
  Steps(1);
  const int id = Join(freed, 30);
  Join(orphaned, 30);
  EXPECT_EQ(world().jointCount(), 2u);
  Steps(10);
  world().RemoveJoint(id);
  world().RemoveJoint(id);  // twice is harmless
  engine.Destroy(orphaned.post->gameObject());
  // One second of free fall is about 4.9 m, so a released rod starting at y = 5 ends far below the
  // 2 m checked here.
  Steps(50);
  EXPECT_EQ(world().jointCount(), 0u);
  EXPECT_LT(freed.rod->transform()->position().y, 2.0f) << "the rod falls once let go";
  EXPECT_LT(orphaned.rod->transform()->position().y, 2.0f);
  // A body cannot be joined to itself: the call returns -1, whereas ids of real joints are 0 or
  // more.
  EXPECT_EQ(world().AddJoint(freed.rod, freed.rod, Vector3(0), Vector3(1, 0, 0), {}), -1);
}

}  // namespace
}  // namespace tc::test
