/*
 * Checks how a Skeleton finds bones by name and applies a pose to them. Bind takes the bones'
 * current transforms as their rest, and Apply sets rotations and the root offset relative to that
 * rest.
 */
#include <gtest/gtest.h>

#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"
#include "tests/engine/anim/AnimatorTestRig.h"

namespace tc::test {
namespace {

using SkeletonTest = AnimatorTest;

TEST_F(SkeletonTest, APoseTurnsBonesFromTheirRestAndMovesOnlyTheRootBone) {
  // The rest has to be set up before Bind, which records it.
  root->SetLocalPosition({0, 1, 0});
  arm->SetLocalPosition({0.2f, 0.3f, 0});
  arm->SetLocalRotation(Quat::AngleAxis(10, Vec3::Right()));  // a rest rotation the pose builds on
  Skeleton skeleton;
  skeleton.Bind(character->transform(), {"Root", "Arm"});
  ASSERT_EQ(skeleton.foundCount(), 2);

  Pose pose;
  pose.Reset(2);
  pose.rotations[1] = Quat::AngleAxis(30, Vec3::Right());
  pose.rootOffset = {0, -0.25f, 0.5f};
  skeleton.Apply(pose);
  // 10 degrees of rest plus 30 from the pose; the root comes to 1 - 0.25 = 0.75 in height.
  EXPECT_NEAR(ArmAngle(), 40, 1e-3f);
  EXPECT_NEAR(root->localPosition().y, 0.75f, 1e-6f);
  EXPECT_NEAR(root->localPosition().z, 0.5f, 1e-6f);
  EXPECT_NEAR(arm->localPosition().x, 0.2f, 1e-6f);  // only the root bone's position is posed

  // An empty pose brings the rest back, so poses do not add up from one Apply to the next.
  pose.Reset(2);
  skeleton.Apply(pose);
  EXPECT_NEAR(ArmAngle(), 10, 1e-3f);
  EXPECT_NEAR(root->localPosition().y, 1.0f, 1e-6f);
}

TEST_F(SkeletonTest, MissingBonesAreNamedInOneWarningAndSkipped) {
  LogCapture log;
  Skeleton skeleton;
  skeleton.Bind(character->transform(), {"Root", "Tail", "Arm", "Wing"});
  EXPECT_EQ(log.Count("Tail, Wing"), 1);
  EXPECT_EQ(skeleton.foundCount(), 2);
  EXPECT_EQ(skeleton.bone(1), nullptr);
  // A missing bone keeps its place in the list, so "Arm" is still index 2 and pose rotations go on
  // matching the names.
  EXPECT_EQ(skeleton.bone(2), arm);
  Pose pose;
  pose.Reset(4);
  pose.rotations[2] = Quat::AngleAxis(20, Vec3::Right());
  skeleton.Apply(pose);
  EXPECT_NEAR(ArmAngle(), 20, 1e-3f);
}

}  // namespace
}  // namespace tc::test
