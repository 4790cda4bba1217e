#pragma once
// Standing, walking, running, sprinting, crouching, turning, jumping, falling and landing clips of the
// humanoid. Every gait shares one phase convention so that a blend tree can mix them in step: at phase 0
// the left leg is in mid swing, at 0.25 its heel strikes ahead, at 0.75 it pushes off behind; the right leg
// runs half a cycle later, and each arm swings against the leg of its side.
#include "content/characters/BodyAngles.h"
#include "engine/anim/Pose.h"

namespace tc::LocomotionClips {

// The shape of a gait, in degrees (and metres for the lift).
struct Gait {
  float hipCentre = 6;   // thigh angle the swing centres on
  float hipSwing = 26;   // thigh swing either side of it
  float kneeStance = 5;  // knee bend with the foot on the ground
  float kneeSwing = 55;  // extra knee bend at mid swing
  float armCentre = 0;
  float armSwing = 20;
  float elbow = 12;
  float elbowSwing = 18;  // extra elbow bend as the arm comes forward
  float spineBend = 3;
  float pelvisTurn = 5;  // pelvis yaw with the stride; the chest turns against it
  float lift = 0;        // m the body leaves the ground between steps (running)
};

inline constexpr Gait kWalk{};
inline constexpr Gait kRun{14, 40, 18, 85, 5, 35, 80, 15, 10, 7, 0.05f};
inline constexpr Gait kSprint{20, 50, 25, 105, 8, 55, 90, 10, 18, 8, 0.09f};
inline constexpr Gait kCrouchWalk{62, 20, 95, 28, 25, 8, 40, 10, 30, 3, 0};

// The legs, pelvis and arms of a gait at a phase; `turn` (-1 left .. 1 right) leans the body into a curve.
BodyAngles GaitPose(const Gait& gait, float phase, float turn = 0);
// GaitPose written and planted: both soles stay on or above the ground, the lower one on it.
void SampleGait(const Gait& gait, float phase, float turn, Pose& pose);

void Idle(float t, Pose& pose);
void TurnInPlace(float t, float direction, Pose& pose);  // direction -1 left, 1 right
void CrouchIdle(float t, Pose& pose);
void Jump(float t, Side leadingLeg, Pose& pose);
void Fall(float t, Side leadingLeg, Pose& pose);
void Land(float t, Pose& pose);

}  // namespace tc::LocomotionClips
