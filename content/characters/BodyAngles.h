#pragma once
// A humanoid pose written as joint angles, the way an animator thinks of one ("left knee bent 40, right arm
// raised forward 90"), and its conversion into a rig Pose. All angles are degrees. The conversion is where
// the body's limits live: knees only fold backward and elbows only forward (a bend is clamped to 0..150),
// so no clip can bend a joint the wrong way.
//
// Axis conventions of the character: +Z ahead, +Y up, +X to its right. Signs, for a reader of clip code:
//   forward  + swings a limb ahead of the body, - behind it
//   out      + swings a limb away from the body's midline, - across it
//   twist    + turns the front of a limb inward
//   bend     + folds a knee (backward) or an elbow (forward)
//   end      + lifts the toes (ankle) or curls the hand forward (wrist)
//   pitch / bend of the trunk and head: + tips forward;  yaw / twist: + turns toward the right;
//   roll / lean: + tips toward the right (the right side drops).
//   hipsTwist: + turns the pelvis about its own long axis toward its right; on a body lying level (a
//   flyer, a swimmer) that is a bank to the right.
#include <initializer_list>
#include <span>

#include "content/characters/HumanoidBone.h"
#include "engine/anim/Pose.h"
#include "engine/math/MathTypes.h"

namespace tc {

struct LimbAngles {
  float forward = 0;
  float out = 0;
  float twist = 0;
  float bend = 0;
  float end = 0;
};

struct BodyAngles {
  Vector3 hipsOffset{0, 0, 0};  // m, pelvis moved from its standing place (PlantFeet sets the height)
  float hipsPitch = 0, hipsYaw = 0, hipsRoll = 0, hipsTwist = 0;
  float spineBend = 0, spineTwist = 0, spineLean = 0;
  float chestBend = 0, chestTwist = 0, chestLean = 0;
  float neckBend = 0;
  float headPitch = 0, headYaw = 0, headRoll = 0;
  LimbAngles leftArm, rightArm, leftLeg, rightLeg;

  LimbAngles& arm(Side side) { return side == Side::Left ? leftArm : rightArm; }
  LimbAngles& leg(Side side) { return side == Side::Left ? leftLeg : rightLeg; }
};

BodyAngles Lerp(const BodyAngles& a, const BodyAngles& b, float t);
// The same pose done by the other side of the body.
BodyAngles Mirror(const BodyAngles& pose);

// A relaxed standing pose: arms hanging a little away from the hips, knees and elbows soft.
BodyAngles StandingPose();

// Writes the angles into pose (sized to the humanoid's bones), clamping bends to the joints' range.
void WritePose(const BodyAngles& angles, Pose& pose);

// Raises or lowers the pelvis so that the lowest point of either sole touches y = lift of the character
// (0: standing on the ground), after WritePose. Grounded clips call it so that their feet neither float
// nor sink whatever the legs do.
void PlantFeet(Pose& pose, float lift = 0);

// The pose with its pelvis height chosen as PlantFeet would: for key poses of clips that do not plant
// every frame (a fall, a climb) but pass through standing or kneeling.
BodyAngles Planted(BodyAngles angles, float lift = 0);

// Height of the lowest corner of a foot's sole in the character's frame for a written pose (m).
float LowestSole(const Pose& pose, Side side);

// A clip built from key poses: the pose eased (smoothstep) between the two keys around t. Keys are in
// rising time order from 0 to 1.
struct KeyPose {
  float time;  // normalised
  BodyAngles pose;
};
BodyAngles SampleKeys(std::span<const KeyPose> keys, float t);

// 0..1 hump of a cycle: sin^2 over [start, end) of the phase, 0 elsewhere; the shape of a beat or a swing.
float Pulse(float phase, float start, float end);
// Smoothstep of t between a and b (0 before a, 1 after b).
float Ease(float t, float a, float b);

}  // namespace tc
