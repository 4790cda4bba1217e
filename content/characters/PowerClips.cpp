#include "content/characters/PowerClips.h"

#include <array>
#include <cmath>

#include "content/characters/BodyAngles.h"

namespace tc::PowerClips {
namespace {

constexpr float kTwoPi = 2 * kPi;

float Sin(float phase) { return std::sin(kTwoPi * phase); }

// Level in the air, face down, head up to look ahead: the body of every flying pose.
BodyAngles Prone() {
  BodyAngles p;
  p.hipsPitch = 78;
  p.hipsOffset = {0, 0.15f, 0};
  for (Side side : {Side::Left, Side::Right}) p.leg(side) = {.forward = -6, .out = 3, .bend = 8, .end = -35};
  p.spineBend = -6;
  p.neckBend = -20;
  p.headPitch = -45;
  return p;
}

// Hands high on the wall, one knee pressed against it: the clinging pose the wall clips move from.
BodyAngles OnWall() {
  BodyAngles p;
  p.leftArm = {.forward = 150, .out = 22, .twist = -10, .bend = 35};
  p.rightArm = {.forward = 145, .out = 25, .twist = -10, .bend = 40};
  p.leftLeg = {.forward = 38, .out = 10, .bend = 70, .end = 10};
  p.rightLeg = {.forward = 12, .out = 8, .bend = 30, .end = 10};
  p.spineBend = 4;
  p.headPitch = -20;
  return p;
}

template <size_t N>
void Keys(const std::array<KeyPose, N>& keys, float t, Pose& pose, bool planted) {
  WritePose(SampleKeys(keys, t), pose);
  if (planted) PlantFeet(pose);
}

BodyAngles CastReady() {
  BodyAngles p = StandingPose();
  p.leftLeg.forward = 14;
  p.rightLeg.forward = -12;
  p.leftLeg.end = p.leftLeg.bend - p.leftLeg.forward;
  p.rightLeg.end = p.rightLeg.bend - p.rightLeg.forward;
  return p;
}

}  // namespace

void RopeThrow(float t, Pose& pose) {
  // The right arm cocks back by 0.35 and whips the rope up and out at 0.55, then stays reaching along it:
  // its last pose is where the pull begins.
  static const std::array<KeyPose, 4> keys = [] {
    BodyAngles cock = CastReady();
    cock.rightArm = {.forward = -30, .out = 35, .twist = 10, .bend = 95};
    cock.chestTwist = 25;
    cock.spineTwist = 8;
    BodyAngles release = CastReady();
    release.rightArm = {.forward = 128, .out = 12, .bend = 4};
    release.leftArm = {.forward = 20, .out = 25, .bend = 30};
    release.chestTwist = -14;
    release.headPitch = -15;
    return std::array<KeyPose, 4>{{{0.0f, StandingPose()}, {0.35f, cock}, {0.55f, release}, {1.0f, release}}};
  }();
  Keys(keys, t, pose, true);
}

void RopePull(float t, Pose& pose) {
  // Hand over hand, twice, leaning back against the load; the hands end at the chest as the pull lets go.
  BodyAngles p = CastReady();
  const float first = Pulse(t, 0.0f, 0.5f);
  const float second = Pulse(t, 0.5f, 1.0f);
  const float reach = Ease(t, 0.0f, 0.15f) * (1 - Ease(t, 0.85f, 1.0f));
  p.rightArm = {.forward = 128 - 60 * first - 20 * (1 - reach), .out = 12, .bend = 4 + 90 * first};
  p.leftArm = {.forward = 100 - 45 * second, .out = 10, .twist = 10, .bend = 20 + 90 * second};
  p.spineBend = -12;
  p.chestBend = -4;
  p.leftLeg.bend += 10;
  p.rightLeg.bend += 16;
  WritePose(p, pose);
  PlantFeet(pose);
}

void FlyIdle(float t, Pose& pose) {
  // Hovering upright, one knee drawn up, arms loose, a slow bob.
  BodyAngles p;
  p.leftLeg = {.forward = 8, .out = 5, .bend = 25, .end = -30};
  p.rightLeg = {.forward = 30, .out = 6, .bend = 60, .end = -30};
  p.leftArm = {.forward = 12, .out = 28 + 3 * Sin(t), .bend = 25};
  p.rightArm = {.forward = 12, .out = 28 - 3 * Sin(t), .bend = 25};
  p.spineBend = 3;
  p.headPitch = 5;
  p.hipsOffset = {0, 0.14f + 0.03f * Sin(t), 0};  // the hanging feet clear the ground he lifts off from
  WritePose(p, pose);
}

void FlyForward(float t, Pose& pose) {
  // Flat out ahead: right fist leading, left arm along the side.
  BodyAngles p = Prone();
  p.rightArm = {.forward = 172, .out = 4, .bend = 4};
  p.leftArm = {.forward = 8, .out = 12, .twist = -20, .bend = 10};
  p.hipsTwist = 3 * Sin(t);
  p.leftLeg.forward += 3 * Sin(t);
  p.rightLeg.forward -= 3 * Sin(t);
  WritePose(p, pose);
}

void FlyDescend(float t, Pose& pose) {
  // Sinking upright, legs down ready to land, arms out for balance.
  BodyAngles p;
  p.leftLeg = {.forward = 10, .out = 8, .bend = 15, .end = -10};
  p.rightLeg = {.forward = -4, .out = 8, .bend = 12, .end = -10};
  p.leftArm = {.forward = 25, .out = 48 + 4 * Sin(t), .bend = 20};
  p.rightArm = {.forward = 25, .out = 48 - 4 * Sin(t), .bend = 20};
  p.headPitch = 22;
  p.hipsOffset = {0, 0.08f, 0};
  WritePose(p, pose);
}

void FlyBank(float t, float direction, Pose& pose) {
  // Gliding through a turn: level, arms spread like wings, banked toward the turn.
  BodyAngles p = Prone();
  p.hipsTwist = 32 * direction;
  p.spineTwist = 8 * direction;
  p.headYaw = 20 * direction;
  for (Side side : {Side::Left, Side::Right}) p.arm(side) = {.forward = 20, .out = 82, .bend = 8};
  p.hipsOffset.y += 0.02f * Sin(t);
  WritePose(p, pose);
}

void IdleOnWall(float t, Pose& pose) {
  BodyAngles p = OnWall();
  p.chestBend = 1.5f * Sin(t);
  p.headYaw = 10 * Sin(0.5f * t);
  WritePose(p, pose);
}

void WallClimb(float t, Pose& pose) {
  // Reach up with one hand while the opposite knee steps up, then the other pair.
  BodyAngles p = OnWall();
  const float a = Sin(t);
  p.leftArm.forward = 160 + 14 * a;
  p.leftArm.bend = 40 - 30 * a;
  p.rightArm.forward = 160 - 14 * a;
  p.rightArm.bend = 40 + 30 * a;
  p.leftLeg.forward = 25 - 22 * a;
  p.leftLeg.bend = 55 - 35 * a;
  p.rightLeg.forward = 25 + 22 * a;
  p.rightLeg.bend = 55 + 35 * a;
  p.hipsRoll = 4 * a;
  WritePose(p, pose);
}

void WallRun(float t, float direction, Pose& pose) {
  // Crossing steps along the wall, hands walking with them, leaning the way it goes.
  BodyAngles p = OnWall();
  const float a = Sin(t);
  p.leftLeg = {.forward = 25, .out = 10 - 18 * a * direction, .bend = 45 + 20 * a};
  p.rightLeg = {.forward = 25, .out = 10 + 18 * a * direction, .bend = 45 - 20 * a};
  p.leftArm.out = 22 - 15 * a * direction;
  p.rightArm.out = 25 + 15 * a * direction;
  p.spineLean = 8 * direction;
  p.headYaw = 30 * direction;
  WritePose(p, pose);
}

void RoofClimb(float t, Pose& pose) {
  // From clinging at the top of the wall: heave up on the arms (0.35), press over the edge with a knee up
  // (0.6), step through (0.8) and stand (1.0). The body rises above the character's place while it climbs
  // and comes back to it standing, so the clip starts where the wall clips leave off and ends where the
  // ground clips begin.
  static const std::array<KeyPose, 5> keys = [] {
    BodyAngles pull = OnWall();
    pull.leftArm = {.forward = 60, .out = 30, .bend = 125};
    pull.rightArm = {.forward = 60, .out = 30, .bend = 125};
    pull.spineBend = 12;
    pull.hipsOffset = {0, 0.35f, 0};
    BodyAngles press = pull;
    press.leftArm = {.forward = 20, .out = 20, .bend = 20};
    press.rightArm = {.forward = 20, .out = 20, .bend = 20};
    press.rightLeg = {.forward = 100, .out = 8, .bend = 120, .end = 20};
    press.leftLeg = {.forward = 10, .out = 6, .bend = 30};
    press.spineBend = 35;
    press.hipsOffset = {0, 0.45f, 0.1f};
    BodyAngles step = StandingPose();
    step.rightLeg = {.forward = 45, .out = 5, .bend = 70, .end = 25};
    step.spineBend = 18;
    step.hipsOffset = {0, 0.12f, 0.1f};
    return std::array<KeyPose, 5>{
        {{0.0f, OnWall()}, {0.35f, pull}, {0.6f, press}, {0.8f, step}, {1.0f, StandingPose()}}};
  }();
  Keys(keys, t, pose, false);
}

void MagicBall(float t, Pose& pose) {
  // The ball is gathered between the hands (to 0.55), drawn back to the hip (0.7) and pushed out with both
  // palms by 0.9: the throw is done as the 1.5 s delay before the ball appears runs out.
  static const std::array<KeyPose, 6> keys = [] {
    BodyAngles gather = CastReady();
    for (Side side : {Side::Left, Side::Right})
      gather.arm(side) = {.forward = 50, .out = -22, .twist = 25, .bend = 100};
    gather.spineBend = 6;
    BodyAngles circle = gather;
    circle.leftArm.forward = 62;
    circle.rightArm.forward = 38;
    BodyAngles draw = gather;
    draw.chestTwist = 32;
    draw.spineTwist = 10;
    draw.leftArm = {.forward = 10, .out = -35, .twist = 30, .bend = 110};
    draw.rightArm = {.forward = -10, .out = 15, .twist = 20, .bend = 100};
    BodyAngles push = CastReady();
    for (Side side : {Side::Left, Side::Right})
      push.arm(side) = {.forward = 88, .out = -14, .bend = 5, .end = -50};
    push.chestTwist = -8;
    push.spineBend = 8;
    return std::array<KeyPose, 6>{
        {{0.0f, StandingPose()}, {0.25f, gather}, {0.45f, circle}, {0.7f, draw}, {0.9f, push}, {1.0f, push}}};
  }();
  Keys(keys, t, pose, true);
}

void MagicLaser(float t, Pose& pose) {
  // The beam leaves at once: the right arm is out by 0.1 with the left hand bracing the wrist, and holds
  // on target until 0.85.
  static const std::array<KeyPose, 4> keys = [] {
    BodyAngles aim = CastReady();
    aim.rightArm = {.forward = 90, .out = -4, .bend = 0, .end = -60};
    aim.leftArm = {.forward = 78, .out = -32, .twist = 25, .bend = 42};
    aim.chestTwist = 8;
    aim.spineBend = 4;
    return std::array<KeyPose, 4>{
        {{0.0f, StandingPose()}, {0.1f, aim}, {0.85f, aim}, {1.0f, Lerp(aim, StandingPose(), 0.7f)}}};
  }();
  Keys(keys, t, pose, true);
}

void AreaMagic1(float t, Pose& pose) {
  // Both fists raised overhead (0.4), slammed into the ground at 0.62 (0.75 s, when the area effect
  // appears), held, and up again.
  static const std::array<KeyPose, 5> keys = [] {
    BodyAngles raise = CastReady();
    for (Side side : {Side::Left, Side::Right}) raise.arm(side) = {.forward = 168, .out = 10, .bend = 40};
    raise.chestBend = -10;
    raise.headPitch = -15;
    BodyAngles slam;
    for (Side side : {Side::Left, Side::Right}) {
      slam.leg(side) = {.forward = 70, .out = 14, .bend = 105};
      slam.leg(side).end = slam.leg(side).bend - slam.leg(side).forward;
      slam.arm(side) = {.forward = 65, .out = 8, .bend = 10};
    }
    slam.rightLeg.forward = 20;  // down on one knee
    slam.rightLeg.bend = 110;
    slam.rightLeg.end = 20;
    slam.spineBend = 38;
    slam.headPitch = 10;
    return std::array<KeyPose, 5>{
        {{0.0f, StandingPose()}, {0.4f, raise}, {0.62f, slam}, {0.82f, slam}, {1.0f, StandingPose()}}};
  }();
  Keys(keys, t, pose, true);
}

void AreaMagic2(float t, Pose& pose) {
  // A burst from the chest at once: arms flung wide by 0.12, back arched, held while it spreads.
  static const std::array<KeyPose, 4> keys = [] {
    BodyAngles burst = CastReady();
    for (Side side : {Side::Left, Side::Right})
      burst.arm(side) = {.forward = 22, .out = 100, .twist = -30, .bend = 10};
    burst.leftLeg.out = 14;
    burst.rightLeg.out = 14;
    burst.chestBend = -16;
    burst.headPitch = -22;
    return std::array<KeyPose, 4>{
        {{0.0f, StandingPose()}, {0.12f, burst}, {0.7f, burst}, {1.0f, StandingPose()}}};
  }();
  Keys(keys, t, pose, true);
}

}  // namespace tc::PowerClips
