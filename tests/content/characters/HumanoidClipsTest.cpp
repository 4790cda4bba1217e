/*
 * Checks the humanoid animation clips by the poses they produce. Most tests work without an
 * animator: a clip is sampled into a Pose at a time between 0 and 1, then either the pose's
 * rotations are read directly or the Skeleton puts it on the rig's bones, where foot boxes are
 * measured in world space. Only the walking test attaches an Animator and lets engine frames move
 * the bones. The fixture leaves the character where it was created, so the expectations take y = 0
 * as the ground.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "content/characters/AnimatorControllers.h"
#include "content/characters/HumanoidBone.h"
#include "content/characters/HumanoidClips.h"
#include "content/characters/HumanoidRig.h"
#include "engine/anim/Animator.h"
#include "engine/anim/BoneShape.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

// A rig posed by hand from single clips, measured through its bone boxes as a viewer would see them.
class HumanoidClipsTest : public EngineTest {
 protected:
  // The order matters: Bind gets the character's transform and the bone names, and the bones exist
  // below that transform only once Build has run.
  HumanoidClipsTest() {
    character = GameObject::Create("character");
    rig = HumanoidRig::Build(character->transform());
    skeleton.Bind(character->transform(), HumanoidBoneNames());
  }

  // Poses the rig at time t, where 0 is the clip's start and 1 its end. The pose is first sized to
  // one entry per bone, since the sample writes into it and Apply reads it back bone by bone.
  void Show(const AnimationClip& clip, float t) {
    Pose pose;
    pose.Reset(static_cast<size_t>(kHumanoidBoneCount));
    clip.sample(t, pose);
    skeleton.Apply(pose);
  }

  // World height of the lowest corner of a foot's box.
  float Sole(HumanoidBone foot) const {
    const BoneShape* shape = rig.bone(foot)->gameObject()->GetComponent<BoneShape>();
    float low = kInfinity;
    // Bits 0, 1 and 2 of the corner number pick the sign on x, y and z, so corner 5 (binary 101)
    // is +x, -y, +z. All eight are tried because a tilted foot may have its lowest point at the
    // heel, the toe or either side.
    for (int corner = 0; corner < 8; ++corner) {
      const Vector3 local = shape->center + 0.5f * Vector3((corner & 1 ? 1 : -1) * shape->size.x,
                                                           (corner & 2 ? 1 : -1) * shape->size.y,
                                                           (corner & 4 ? 1 : -1) * shape->size.z);
      low = std::min(low, rig.bone(foot)->TransformPoint(local).y);
    }
    return low;
  }
  // World z serves as the walking direction, which holds because the fixture never turns the
  // character.
  float Ahead(HumanoidBone bone) const { return rig.bone(bone)->position().z; }

  static const AnimationClip& Clip(const char* name) {
    const AnimationClip* clip = HumanoidClips::Library()->Find(name);
    // The ASSERT macros return without a value, so they cannot be used in a function returning a
    // reference; EXPECT reports the name instead. Callers must pass names that the library holds.
    EXPECT_NE(clip, nullptr) << name;
    return *clip;
  }

  GameObject* character = nullptr;
  HumanoidRig rig;
  Skeleton skeleton;
};

// Pearson correlation: 1 when the series rise and fall together, -1 when they are exactly opposed.
// For {0,1,2} and {2,1,0} both means are 1, ab is -2 and aa and bb are 2, giving -2 / 2 = -1. Both
// series need the same length and some variation; a constant one gives 0 / 0, a NaN, which no
// EXPECT_LT accepts.
float Correlation(const std::vector<float>& a, const std::vector<float>& b) {
  const float ma = std::accumulate(a.begin(), a.end(), 0.0f) / static_cast<float>(a.size());
  const float mb = std::accumulate(b.begin(), b.end(), 0.0f) / static_cast<float>(b.size());
  float ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    ab += (a[i] - ma) * (b[i] - mb);
    aa += (a[i] - ma) * (a[i] - ma);
    bb += (b[i] - mb) * (b[i] - mb);
  }
  return ab / std::sqrt(aa * bb);
}

TEST_F(HumanoidClipsTest, WalkingThroughTheHeroControllerStepsLeftRightWithOppositeArmsOnTheGround) {
  auto* animator = character->AddComponent<Animator>(AnimatorControllers::Load("hero"));
  animator->SetFloat("Forward", 0.5f);  // walking pace in the locomotion tree
  Frames(30);                           // past the start
  std::vector<float> leftFoot, rightFoot, leftHand, lowest;
  float leftLift = 0;
  float rightLift = 0;
  for (int frame = 0; frame < 120; ++frame) {
    Frames(1);
    leftFoot.push_back(Ahead(HumanoidBone::LeftFoot));
    rightFoot.push_back(Ahead(HumanoidBone::RightFoot));
    leftHand.push_back(Ahead(HumanoidBone::LeftHand));
    const float l = Sole(HumanoidBone::LeftFoot);
    const float r = Sole(HumanoidBone::RightFoot);
    lowest.push_back(std::min(l, r));
    // Sole is the lowest corner, so a high value means that the whole foot has cleared the ground,
    // not just its heel.
    leftLift = std::max(leftLift, l);
    rightLift = std::max(rightLift, r);
  }
  EXPECT_LT(Correlation(leftFoot, rightFoot), -0.9f);  // the feet take turns
  EXPECT_LT(Correlation(leftFoot, leftHand), -0.8f);   // each arm swings against the leg of its side
  const auto [back, front] = std::minmax_element(leftFoot.begin(), leftFoot.end());
  EXPECT_GT(*front - *back, 0.5f);  // a stride, not a shuffle
  EXPECT_GT(leftLift, 0.05f);       // each foot leaves the ground in turn...
  EXPECT_GT(rightLift, 0.05f);
  for (float y : lowest) EXPECT_NEAR(y, 0, 0.02f);  // ...while the other stands on it
}

TEST_F(HumanoidClipsTest, KneesFoldOnlyBackwardAndElbowsOnlyForwardInEveryClip) {
  // A knee or an elbow is a hinge about its bone's x axis: knees turn positively (the shin swings back),
  // elbows negatively (the forearm swings forward). Anything else is a joint bent the wrong way.
  const int knees[] = {BoneIndex(HumanoidBone::LeftLowerLeg), BoneIndex(HumanoidBone::RightLowerLeg)};
  const int elbows[] = {BoneIndex(HumanoidBone::LeftLowerArm), BoneIndex(HumanoidBone::RightLowerArm)};
  for (const AnimationClip& clip : HumanoidClips::Library()->clips()) {
    SCOPED_TRACE(clip.name);
    for (int i = 0; i <= 20; ++i) {
      Pose pose;
      pose.Reset(static_cast<size_t>(kHumanoidBoneCount));
      clip.sample(i / 20.0f, pose);
      // Checked first because the hinge test below reads angles from w and x, which is valid only
      // for finite quaternions of unit length.
      for (const Quaternion& q : pose.rotations) {
        ASSERT_TRUE(std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z));
        ASSERT_NEAR(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z, 1.0f, 1e-4f);
      }
      auto hinge = [&](int bone, float sign) {
        Quaternion q = pose.rotations[static_cast<size_t>(bone)];
        // q and -q are the same rotation. With w made non-negative, the sign of x alone tells
        // which way the joint turns.
        if (q.w < 0) q = -q;
        EXPECT_NEAR(q.y, 0, 1e-5f);
        EXPECT_NEAR(q.z, 0, 1e-5f);
        EXPECT_GE(sign * q.x, -1e-6f)
            << HumanoidBoneNames()[static_cast<size_t>(bone)] << " at " << i / 20.0f;
        // A turn by an angle about x has w = cos(angle / 2) and x = sin(angle / 2). At 90 degrees
        // both are about 0.707, atan2 gives 45 degrees and doubling restores 90. The limit is 150
        // degrees plus half a degree of tolerance.
        EXPECT_LE(2 * std::atan2(std::abs(q.x), q.w) * kRad2Deg, 150.5f);
      };
      for (int b : knees) hinge(b, 1);
      for (int b : elbows) hinge(b, -1);
    }
  }
}

TEST_F(HumanoidClipsTest, GroundedClipsKeepAFootOnTheGroundAndNeitherInIt) {
  const char* grounded[] = {"idle",
                            "walk",
                            "turn left",
                            "walk turn right",
                            "crouch idle",
                            "crouch walk",
                            "land",
                            "fight stance",
                            "fight walk",
                            "brawl",
                            "punch 1",
                            "punch 2",
                            "kick 1",
                            "kick 2",
                            "shoot rifle",
                            "aim pistol",
                            "reload",
                            "hands up",
                            "get hit",
                            "rope throw",
                            "rope pull",
                            "magic ball",
                            "magic laser",
                            "area magic 1",
                            "area magic 2",
                            "bicep curl",
                            "weight lift",
                            "dance",
                            "clap",
                            "car open door",
                            "car shut door",
                            "passenger open door",
                            "passenger shut door",
                            "passenger walk"};
  for (const char* name : grounded) {
    SCOPED_TRACE(name);
    const AnimationClip& clip = Clip(name);
    for (int i = 0; i <= 20; ++i) {
      Show(clip, i / 20.0f);
      // The lower of the two soles is held to zero from both sides: above the tolerance the
      // character floats, below it a foot sinks in.
      EXPECT_NEAR(std::min(Sole(HumanoidBone::LeftFoot), Sole(HumanoidBone::RightFoot)), 0, 0.01f)
          << i / 20.0f;
    }
  }
  // Standing still on two feet means both of them down.
  for (const char* name : {"idle", "fight stance", "aim pistol", "hands up", "clap", "bicep curl"}) {
    SCOPED_TRACE(name);
    Show(Clip(name), 0.3f);
    // Taking the higher sole bounds both feet. That neither is sunk in the ground is covered by
    // the loop above, which lists these six clips too.
    EXPECT_LT(std::max(Sole(HumanoidBone::LeftFoot), Sole(HumanoidBone::RightFoot)), 0.03f);
  }
}

TEST_F(HumanoidClipsTest, EachStepOfAVehicleSequenceStartsWhereThePreviousEnded) {
  // The sequences restart the state at every step, so a gap between one clip's end and the next one's
  // start would show as a jump.
  const std::pair<const char*, const char*> steps[] = {
      {"car open door", "car get in"},
      {"car get in", "car close door"},
      {"car close door", "drive car"},
      {"car get out", "car shut door"},
      {"passenger open door", "passenger get in"},
      {"passenger get in", "passenger close door"},
      {"passenger close door", "passenger sit"},
      {"passenger sit", "passenger get out"},
      {"passenger get out", "passenger shut door"},
      {"bike get on", "ride bike"},
      {"ride bike", "bike get off"},
  };
  for (const auto& [from, to] : steps) {
    SCOPED_TRACE(std::string(from) + " -> " + to);
    Pose end;
    end.Reset(static_cast<size_t>(kHumanoidBoneCount));
    Clip(from).sample(1, end);
    Pose start;
    start.Reset(static_cast<size_t>(kHumanoidBoneCount));
    Clip(to).sample(0, start);
    for (size_t b = 0; b < end.rotations.size(); ++b) {
      // Compared bone by bone, so one joint that jumps cannot hide among others that match.
      EXPECT_LT(Quat::Angle(end.rotations[b], start.rotations[b]), 3.0f) << HumanoidBoneNames()[b];
    }
    // The rotations could all agree while the whole body shifts, so the root's offset is compared
    // separately.
    EXPECT_LT(glm::length(end.rootOffset - start.rootOffset), 0.03f);
  }
}

}  // namespace
}  // namespace tc::test
