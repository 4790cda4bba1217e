/*
 * Turns poses held as joint angles in degrees into the local bone rotations and root offset of a
 * rig pose. Clips build angles by hand or through SampleKeys, which blends neighbouring keys with
 * Ease and Lerp. WritePose then converts them, and PlantFeet measures the result with LowestSole
 * to set the pelvis height. That order matters, because WritePose overwrites the root offset.
 * Planted runs the same two steps on a scratch pose and hands the height back as an angle-pose
 * offset, so it can be blended between keys.
 */
#include "content/characters/BodyAngles.h"

#include <algorithm>
#include <cmath>

#include "content/characters/HumanoidProportions.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"

namespace tc {
namespace {

namespace P = HumanoidProportions;

constexpr float kMaxBend = 150;  // degrees: a knee or elbow folds no further

Quaternion AboutX(float degrees) { return Quat::AngleAxis(degrees, Vec3::Right()); }
Quaternion AboutY(float degrees) { return Quat::AngleAxis(degrees, Vec3::Up()); }
Quaternion AboutZ(float degrees) { return Quat::AngleAxis(degrees, Vec3::Forward()); }

// Trunk joints: turn, then tip forward, then lean (a positive lean turns the top toward +X).
Quaternion Trunk(float bend, float twist, float lean) { return AboutY(twist) * AboutX(bend) * AboutZ(-lean); }

// Swing of a limb hanging along -Y. Positive x turns the limb's end backward, so forward swings are negative
// about x; the side sign mirrors the sideways and twisting axes of the left limbs.
Quaternion Swing(const LimbAngles& limb, float side) {
  // The rightmost turn acts first: the limb twists about its own length, then swings out, then
  // forward. Twisting first leaves the limb's direction untouched, so twist only changes which way
  // the knee or elbow faces.
  return AboutX(-limb.forward) * AboutZ(side * limb.out) * AboutY(-side * limb.twist);
}

float Bend(float degrees) { return Mathf::Clamp(degrees, 0.0f, kMaxBend); }

LimbAngles LerpLimb(const LimbAngles& a, const LimbAngles& b, float t) {
  return {Mathf::LerpUnclamped(a.forward, b.forward, t), Mathf::LerpUnclamped(a.out, b.out, t),
          Mathf::LerpUnclamped(a.twist, b.twist, t), Mathf::LerpUnclamped(a.bend, b.bend, t),
          Mathf::LerpUnclamped(a.end, b.end, t)};
}

const Quaternion& Rotation(const Pose& pose, HumanoidBone bone) {
  return pose.rotations[static_cast<size_t>(BoneIndex(bone))];
}

}  // namespace

// Blends angle by angle, not along the shortest arc: an arm going from 170 to -170 passes through
// 0. A field left out here would fall back to its default in every blend. t is not clamped.
BodyAngles Lerp(const BodyAngles& a, const BodyAngles& b, float t) {
  auto l = [t](float x, float y) { return Mathf::LerpUnclamped(x, y, t); };
  BodyAngles r;
  r.hipsOffset = a.hipsOffset + (b.hipsOffset - a.hipsOffset) * t;
  r.hipsPitch = l(a.hipsPitch, b.hipsPitch);
  r.hipsYaw = l(a.hipsYaw, b.hipsYaw);
  r.hipsRoll = l(a.hipsRoll, b.hipsRoll);
  r.hipsTwist = l(a.hipsTwist, b.hipsTwist);
  r.spineBend = l(a.spineBend, b.spineBend);
  r.spineTwist = l(a.spineTwist, b.spineTwist);
  r.spineLean = l(a.spineLean, b.spineLean);
  r.chestBend = l(a.chestBend, b.chestBend);
  r.chestTwist = l(a.chestTwist, b.chestTwist);
  r.chestLean = l(a.chestLean, b.chestLean);
  r.neckBend = l(a.neckBend, b.neckBend);
  r.headPitch = l(a.headPitch, b.headPitch);
  r.headYaw = l(a.headYaw, b.headYaw);
  r.headRoll = l(a.headRoll, b.headRoll);
  r.leftArm = LerpLimb(a.leftArm, b.leftArm, t);
  r.rightArm = LerpLimb(a.rightArm, b.rightArm, t);
  r.leftLeg = LerpLimb(a.leftLeg, b.leftLeg, t);
  r.rightLeg = LerpLimb(a.rightLeg, b.rightLeg, t);
  return r;
}

// Angles that tip forward or back are the same on both sides and stay as copied. Limbs swap
// without a sign change because their out and twist are measured from the midline, and Swing
// applies the side.
BodyAngles Mirror(const BodyAngles& pose) {
  BodyAngles m = pose;
  m.hipsOffset.x = -pose.hipsOffset.x;
  m.hipsYaw = -pose.hipsYaw;
  m.hipsRoll = -pose.hipsRoll;
  m.hipsTwist = -pose.hipsTwist;
  m.spineTwist = -pose.spineTwist;
  m.spineLean = -pose.spineLean;
  m.chestTwist = -pose.chestTwist;
  m.chestLean = -pose.chestLean;
  m.headYaw = -pose.headYaw;
  m.headRoll = -pose.headRoll;
  m.leftArm = pose.rightArm;
  m.rightArm = pose.leftArm;
  m.leftLeg = pose.rightLeg;
  m.rightLeg = pose.leftLeg;
  return m;
}

BodyAngles StandingPose() {
  BodyAngles s;
  for (Side side : {Side::Left, Side::Right}) {
    s.arm(side) = {2, 7, 0, 10, 0};
    // The ankle's 2 is bend minus forward (4 - 2), which keeps the sole level fore and aft: thigh
    // -2, shin +4 and foot -2 about X add up to 0.
    s.leg(side) = {2, 2, 0, 4, 2};
  }
  return s;
}

// Rotations are written by index, so pose must already have room for every humanoid bone. Knees
// and elbows share the 0..150 clamp but turn with opposite signs about X.
void WritePose(const BodyAngles& a, Pose& pose) {
  auto set = [&pose](HumanoidBone bone, const Quaternion& q) {
    pose.rotations[static_cast<size_t>(BoneIndex(bone))] = q;
  };
  pose.rootOffset = a.hipsOffset;
  set(HumanoidBone::Hips,
      AboutY(a.hipsYaw) * AboutX(a.hipsPitch) * AboutZ(-a.hipsRoll) * AboutY(a.hipsTwist));
  set(HumanoidBone::Spine, Trunk(a.spineBend, a.spineTwist, a.spineLean));
  set(HumanoidBone::Chest, Trunk(a.chestBend, a.chestTwist, a.chestLean));
  set(HumanoidBone::Neck, AboutX(a.neckBend));
  set(HumanoidBone::Head, Trunk(a.headPitch, a.headYaw, a.headRoll));
  set(HumanoidBone::LeftUpperArm, Swing(a.leftArm, -1));
  set(HumanoidBone::LeftLowerArm, AboutX(-Bend(a.leftArm.bend)));
  set(HumanoidBone::LeftHand, AboutX(-a.leftArm.end));
  set(HumanoidBone::RightUpperArm, Swing(a.rightArm, 1));
  set(HumanoidBone::RightLowerArm, AboutX(-Bend(a.rightArm.bend)));
  set(HumanoidBone::RightHand, AboutX(-a.rightArm.end));
  set(HumanoidBone::LeftUpperLeg, Swing(a.leftLeg, -1));
  set(HumanoidBone::LeftLowerLeg, AboutX(Bend(a.leftLeg.bend)));
  set(HumanoidBone::LeftFoot, AboutX(-a.leftLeg.end));
  set(HumanoidBone::RightUpperLeg, Swing(a.rightLeg, 1));
  set(HumanoidBone::RightLowerLeg, AboutX(Bend(a.rightLeg.bend)));
  set(HumanoidBone::RightFoot, AboutX(-a.rightLeg.end));
}

// Walks the leg from the pelvis down, multiplying each local rotation onto its parent's. The root
// offset is included, so the height follows the pelvis.
float LowestSole(const Pose& pose, Side side) {
  const bool left = side == Side::Left;
  const Quaternion hips = Rotation(pose, HumanoidBone::Hips);
  const Quaternion upper =
      hips * Rotation(pose, left ? HumanoidBone::LeftUpperLeg : HumanoidBone::RightUpperLeg);
  const Quaternion lower =
      upper * Rotation(pose, left ? HumanoidBone::LeftLowerLeg : HumanoidBone::RightLowerLeg);
  const Quaternion foot = lower * Rotation(pose, left ? HumanoidBone::LeftFoot : HumanoidBone::RightFoot);
  const Vector3 hip = P::kHips + pose.rootOffset + hips * Vector3(left ? -P::kHipX : P::kHipX, P::kHipY, 0);
  const Vector3 ankle = hip + upper * Vector3(0, -P::kUpperLeg, 0) + lower * Vector3(0, -P::kLowerLeg, 0);
  float lowest = kInfinity;
  // A tilted foot may touch with toe, heel or either edge, so all four corners are tried.
  for (float x : {-P::kFootWidth / 2, P::kFootWidth / 2}) {
    for (float z : {-P::kHeelBack, P::kToeFront})
      lowest = std::min(lowest, (ankle + foot * Vector3(x, -P::kAnkleHeight, z)).y);
  }
  return lowest;
}

// The lower foot decides, so a raised leg stays raised. With the lowest sole at -0.03 and lift 0
// the pelvis rises 0.03; a second call changes nothing.
void PlantFeet(Pose& pose, float lift) {
  pose.rootOffset.y += lift - std::min(LowestSole(pose, Side::Left), LowestSole(pose, Side::Right));
}

BodyAngles Planted(BodyAngles angles, float lift) {
  Pose pose;
  pose.Reset(static_cast<size_t>(kHumanoidBoneCount));
  WritePose(angles, pose);
  PlantFeet(pose, lift);
  // Only the height is taken back; whatever height came in cancels out.
  angles.hipsOffset.y = pose.rootOffset.y;
  return angles;
}

BodyAngles SampleKeys(std::span<const KeyPose> keys, float t) {
  if (keys.empty()) return StandingPose();
  if (t <= keys.front().time) return keys.front().pose;
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    // The first key at or after t ends the segment. Between keys at 0.35 and 0.6, t = 0.4125 is a
    // quarter of the way and blends by 0.156.
    if (t <= keys[i + 1].time) {
      return Lerp(keys[i].pose, keys[i + 1].pose, Ease(t, keys[i].time, keys[i + 1].time));
    }
  }
  return keys.back().pose;
}

float Pulse(float phase, float start, float end) {
  const float p = phase - std::floor(phase);
  // An empty window leaves here, before the division by its length. The phase is already wrapped
  // to 0..1, so a window cannot run across the loop's end.
  if (p < start || p >= end) return 0;
  const float s = std::sin(kPi * (p - start) / (end - start));
  return s * s;
}

float Ease(float t, float a, float b) {
  // Without a span to ease over, this becomes a step at b and avoids dividing by zero.
  if (b <= a) return t >= b ? 1.0f : 0.0f;
  const float x = Mathf::Clamp01((t - a) / (b - a));
  return x * x * (3 - 2 * x);
}

}  // namespace tc
