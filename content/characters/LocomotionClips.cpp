#include "content/characters/LocomotionClips.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tc::LocomotionClips {
namespace {

constexpr float kTwoPi = 2 * kPi;

float Sin(float phase) { return std::sin(kTwoPi * phase); }
float Cos(float phase) { return std::cos(kTwoPi * phase); }

LimbAngles Leg(const Gait& g, float phase) {
  LimbAngles leg;
  leg.forward = g.hipCentre + g.hipSwing * Sin(phase);
  // The knee folds through the swing, most just before mid swing, and stays nearly straight in stance.
  const float swing = std::max(0.0f, Cos(phase + 0.04f));
  leg.bend = g.kneeStance + g.kneeSwing * swing * swing;
  leg.out = 3;
  // Mostly level with the ground (ankle = knee - hip keeps it flat), heel first at the strike, toes last at
  // the push-off, toes raised to clear the ground in the swing.
  leg.end = 0.85f * (leg.bend - leg.forward) + 10 * swing;
  return leg;
}

LimbAngles Arm(const Gait& g, float legPhase) {
  LimbAngles arm;
  const float ahead = -Sin(legPhase);  // against the leg of its own side
  arm.forward = g.armCentre + g.armSwing * ahead;
  arm.out = 8;
  arm.bend = g.elbow + g.elbowSwing * std::max(0.0f, ahead);
  arm.twist = 10;
  return arm;
}

}  // namespace

BodyAngles GaitPose(const Gait& g, float phase, float turn) {
  BodyAngles pose;
  const float left = phase;
  const float right = phase + 0.5f;
  pose.leftLeg = Leg(g, left);
  pose.rightLeg = Leg(g, right);
  pose.leftArm = Arm(g, left);
  pose.rightArm = Arm(g, right);
  // The pelvis turns the forward leg's hip ahead and drops on the swinging side; the chest turns the other
  // way and the spine leans against the drop, which keeps the head steady.
  pose.hipsYaw = g.pelvisTurn * Sin(left);
  pose.hipsRoll = -3 * Cos(left);
  pose.spineTwist = -1.6f * g.pelvisTurn * Sin(left);
  pose.spineLean = 2 * Cos(left);
  pose.spineBend = g.spineBend;
  pose.headPitch = -0.6f * g.spineBend;
  pose.headYaw = -0.3f * pose.hipsYaw;
  // Leaning into a curve: the whole body tips toward its inside and the head looks along it.
  pose.hipsRoll += 6 * turn;
  pose.spineLean += 4 * turn;
  pose.headYaw += 15 * turn;
  return pose;
}

void SampleGait(const Gait& g, float phase, float turn, Pose& pose) {
  WritePose(GaitPose(g, phase, turn), pose);
  // A run leaves the ground twice a cycle, between one foot's push-off and the other's strike.
  const float flight = g.lift * (Pulse(phase, 0.05f, 0.25f) + Pulse(phase, 0.55f, 0.75f));
  PlantFeet(pose, flight);
}

void Idle(float t, Pose& pose) {
  // One slow breath and a slight shift of weight from foot to foot per loop.
  BodyAngles p = StandingPose();
  const float breath = std::sin(kTwoPi * t);
  const float shift = std::sin(kTwoPi * t + 1.0f);
  p.chestBend = -1.5f * breath;
  p.neckBend = 1.0f * breath;
  p.hipsOffset.x = 0.015f * shift;
  p.hipsRoll = 1.5f * shift;
  p.spineLean = -1.2f * shift;
  p.leftLeg.out += 1.0f * shift;
  p.rightLeg.out -= 1.0f * shift;
  p.leftArm.forward += 1.5f * breath;
  p.rightArm.forward += 1.5f * breath;
  p.headYaw = 4 * std::sin(kTwoPi * t * 0.5f + 0.3f);
  WritePose(p, pose);
  PlantFeet(pose);
}

void TurnInPlace(float t, float direction, Pose& pose) {
  // Two small steps a loop, the head and chest already looking where the body turns.
  BodyAngles p = StandingPose();
  const float leftStep = Pulse(t, 0.0f, 0.5f);
  const float rightStep = Pulse(t, 0.5f, 1.0f);
  p.leftLeg.forward += 14 * leftStep;
  p.leftLeg.bend += 28 * leftStep;
  p.leftLeg.end = p.leftLeg.bend - p.leftLeg.forward;
  p.rightLeg.forward += 14 * rightStep;
  p.rightLeg.bend += 28 * rightStep;
  p.rightLeg.end = p.rightLeg.bend - p.rightLeg.forward;
  p.hipsYaw = 6 * direction;
  p.spineTwist = 8 * direction;
  p.headYaw = 22 * direction;
  p.leftArm.out += 4;
  p.rightArm.out += 4;
  WritePose(p, pose);
  PlantFeet(pose);
}

void CrouchIdle(float t, Pose& pose) {
  BodyAngles p;
  const float breath = std::sin(kTwoPi * t);
  for (Side side : {Side::Left, Side::Right}) {
    p.leg(side) = {.forward = 72, .out = 8, .bend = 112};
    p.leg(side).end = p.leg(side).bend - p.leg(side).forward;  // soles flat
    p.arm(side) = {.forward = 32 + 2 * breath, .out = 10, .twist = 15, .bend = 45};
  }
  p.leftLeg.forward += 6;  // one foot a little ahead for balance
  p.leftLeg.end += 6;
  p.spineBend = 24;
  p.chestBend = 6 - 1.5f * breath;
  p.neckBend = -12;
  p.headPitch = -14;
  WritePose(p, pose);
  PlantFeet(pose);
}

void Jump(float t, Side leadingLeg, Pose& pose) {
  // Rising: the leading knee drives up, the other leg trails, the arms lift with the push.
  BodyAngles p;
  const float sway = std::sin(kTwoPi * t);
  p.leftLeg = {.forward = 48, .out = 4, .bend = 75, .end = 10};
  p.rightLeg = {.forward = -14, .out = 4, .bend = 45, .end = -25};
  p.leftArm = {.forward = -20, .out = 20, .bend = 35};
  p.rightArm = {.forward = 55 + 4 * sway, .out = 18, .bend = 40};
  p.spineBend = 6;
  p.headPitch = -8;
  if (leadingLeg == Side::Right) p = Mirror(p);
  WritePose(p, pose);
}

void Fall(float t, Side leadingLeg, Pose& pose) {
  // Coming down: legs reach for the ground, arms spread for balance and paddle a little.
  BodyAngles p;
  const float paddle = std::sin(kTwoPi * t);
  p.leftLeg = {.forward = 30, .out = 6, .bend = 30, .end = 5};
  p.rightLeg = {.forward = -8, .out = 6, .bend = 25, .end = -5};
  p.leftArm = {.forward = 25 + 8 * paddle, .out = 55, .bend = 25};
  p.rightArm = {.forward = 15 - 8 * paddle, .out = 60, .bend = 25};
  p.spineBend = -4;
  p.headPitch = 12;
  if (leadingLeg == Side::Right) p = Mirror(p);
  WritePose(p, pose);
}

void Land(float t, Pose& pose) {
  static const std::array<KeyPose, 3> keys = [] {
    BodyAngles absorb;
    for (Side side : {Side::Left, Side::Right}) {
      absorb.leg(side) = {.forward = 50, .out = 6, .bend = 85};
      absorb.leg(side).end = absorb.leg(side).bend - absorb.leg(side).forward;
      absorb.arm(side) = {.forward = 35, .out = 25, .bend = 30};
    }
    absorb.spineBend = 22;
    absorb.headPitch = -10;
    return std::array<KeyPose, 3>{
        {{0.0f, Lerp(absorb, StandingPose(), 0.6f)}, {0.3f, absorb}, {1.0f, StandingPose()}}};
  }();
  WritePose(SampleKeys(keys, t), pose);
  PlantFeet(pose);
}

}  // namespace tc::LocomotionClips
