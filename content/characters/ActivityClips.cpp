#include "content/characters/ActivityClips.h"

#include <cmath>

#include "content/characters/BodyAngles.h"
#include "content/characters/LocomotionClips.h"

namespace tc::ActivityClips {
namespace {

constexpr float kTwoPi = 2 * kPi;

float Sin(float phase) { return std::sin(kTwoPi * phase); }
// 0 -> 1 -> 0 once per unit of phase, easing at both ends.
float Rep(float phase) {
  const float s = std::sin(kPi * (phase - std::floor(phase)));
  return s * s;
}

}  // namespace

void BicepCurl(float t, Pose& pose) {
  // Two curls a loop, elbows pinned to the sides, palms turned forward.
  BodyAngles p = StandingPose();
  const float curl = Rep(2 * t);
  for (Side side : {Side::Left, Side::Right})
    p.arm(side) = {.forward = 6 + 10 * curl, .out = 10, .twist = -55, .bend = 12 + 128 * curl};
  p.chestBend = -3 * curl;
  WritePose(p, pose);
  PlantFeet(pose);
}

void WeightLift(float t, Pose& pose) {
  // Two overhead presses a loop: the bar from the shoulders to straight arms and back.
  BodyAngles p = StandingPose();
  const float press = Rep(2 * t);
  for (Side side : {Side::Left, Side::Right}) {
    p.arm(side) = {.forward = 18, .out = 82 + 86 * press, .twist = -15, .bend = 128 - 118 * press};
    p.leg(side).out = 8;
  }
  p.chestBend = -4;
  p.headPitch = -8 * press;
  p.leftLeg.bend += 6 * (1 - press);
  p.rightLeg.bend += 6 * (1 - press);
  WritePose(p, pose);
  PlantFeet(pose);
}

void TreadmillRun(float t, Pose& pose) {
  // A running stride that goes nowhere: the belt carries the feet back.
  LocomotionClips::SampleGait(LocomotionClips::kRun, t, 0, pose);
}

void Dance(float t, Pose& pose) {
  // A bar of four beats: a bounce on each, the hips swinging over two, one hand pointing up while the other
  // comes down.
  BodyAngles p = StandingPose();
  const float beat = Rep(4 * t);
  const float sway = Sin(t * 2);
  for (Side side : {Side::Left, Side::Right}) {
    p.leg(side).bend = 10 + 18 * beat;
    p.leg(side).forward = 6 + 9 * beat;
    p.leg(side).end = p.leg(side).bend - p.leg(side).forward;
    p.leg(side).out = 8;
  }
  p.hipsRoll = 7 * sway;
  p.hipsOffset.x = 0.04f * sway;
  p.spineLean = -5 * sway;
  p.leftArm = {.forward = 40 + 110 * Rep(t), .out = 30, .bend = 90 - 70 * Rep(t)};
  p.rightArm = {.forward = 40 + 110 * Rep(t + 0.5f), .out = 30, .bend = 90 - 70 * Rep(t + 0.5f)};
  p.headPitch = 8 * beat - 4;
  p.headYaw = 12 * sway;
  WritePose(p, pose);
  PlantFeet(pose);
}

void Clap(float t, Pose& pose) {
  // One clap a loop, the hands meeting in front of the chest at half time.
  BodyAngles p = StandingPose();
  const float close = Rep(t);
  for (Side side : {Side::Left, Side::Right})
    p.arm(side) = {.forward = 55, .out = 28 - 40 * close, .twist = 45, .bend = 75};
  p.headPitch = -5;
  p.chestBend = -2 * close;
  WritePose(p, pose);
  PlantFeet(pose);
}

void Swim(float t, Pose& pose) {
  // Front crawl: the arms windmill half a turn apart, the legs flutter four times a stroke, the body rolls
  // with each pull and the head stays up to see ahead.
  BodyAngles p;
  p.hipsPitch = 84;
  p.hipsOffset = {0, 0.22f, 0};
  p.hipsTwist = 14 * Sin(t);
  p.spineBend = -6;
  p.neckBend = -20;
  p.headPitch = -40;
  const float kick = Sin(4 * t);
  p.leftLeg = {.forward = -4 + 14 * kick, .out = 4, .bend = 12 + 10 * kick, .end = -40};
  p.rightLeg = {.forward = -4 - 14 * kick, .out = 4, .bend = 12 - 10 * kick, .end = -40};
  for (Side side : {Side::Left, Side::Right}) {
    const float phase = t + (side == Side::Left ? 0.0f : 0.5f);
    const float u = phase - std::floor(phase);
    // From straight ahead (forward 180 for a swimmer lying face down) the hand pulls down through the water
    // to the hip, then the elbow lifts it back over the back to the front.
    const float elbow = u < 0.5f ? 20 * Rep(2 * u) : 75 * Rep(2 * u);
    p.arm(side) = {.forward = 180 - 360 * u, .out = 12, .bend = elbow};
  }
  WritePose(p, pose);
}

void TreadWater(float t, Pose& pose) {
  // Upright in deep water: the legs pedal slowly, the hands scull at the sides, the chin stays up.
  BodyAngles p;
  const float a = Sin(t);
  p.leftLeg = {.forward = 32 + 14 * a, .out = 22, .bend = 65 + 20 * a, .end = 10};
  p.rightLeg = {.forward = 32 - 14 * a, .out = 22, .bend = 65 - 20 * a, .end = 10};
  p.leftArm = {.forward = 30 + 12 * a, .out = 48, .twist = 20 * a, .bend = 30};
  p.rightArm = {.forward = 30 - 12 * a, .out = 48, .twist = -20 * a, .bend = 30};
  p.spineBend = 8;
  p.headPitch = -12;
  p.hipsOffset = {0, 0.02f * a, 0};
  WritePose(p, pose);
}

}  // namespace tc::ActivityClips
