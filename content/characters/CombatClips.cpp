#include "content/characters/CombatClips.h"

#include <array>
#include <cmath>

#include "content/characters/HumanoidProportions.h"
#include "content/characters/LocomotionClips.h"

namespace tc::CombatClips {
namespace {

constexpr float kTwoPi = 2 * kPi;

template <size_t N>
void PlayPlanted(const std::array<KeyPose, N>& keys, float t, Pose& pose) {
  WritePose(SampleKeys(keys, t), pose);
  PlantFeet(pose);
}

// The stance with one fist thrown straight ahead (extension 0 guard .. 1 full reach).
BodyAngles Jab(BodyAngles p, Side side, float extension) {
  LimbAngles& arm = p.arm(side);
  arm.forward = arm.forward + (88 - arm.forward) * extension;
  arm.out = arm.out + (-6 - arm.out) * extension;
  arm.twist = arm.twist * (1 - extension);
  arm.bend = arm.bend + (4 - arm.bend) * extension;
  // The shoulder of the punching side goes forward: the chest turns away from that side.
  const float turn = side == Side::Left ? 1.0f : -1.0f;
  p.chestTwist += turn * 14 * extension;
  p.spineTwist += turn * 8 * extension;
  return p;
}

BodyAngles RifleAim() {
  BodyAngles p = StandingPose();
  p.rightArm = {.forward = 62, .out = 22, .twist = -10, .bend = 100};  // hand at the grip, elbow out
  p.leftArm = {.forward = 78, .out = -30, .twist = 20, .bend = 28};    // hand under the barrel
  p.chestTwist = 12;
  p.spineBend = 4;
  p.headPitch = 6;
  p.headYaw = -10;
  p.headRoll = 8;  // cheek on the stock
  p.leftLeg.forward = 10;
  p.rightLeg.forward = -6;
  return p;
}

}  // namespace

BodyAngles FightStance() {
  BodyAngles p;
  p.leftLeg = {.forward = 16, .out = 6, .twist = 10, .bend = 22};
  p.rightLeg = {.forward = -12, .out = 6, .twist = -15, .bend = 2};
  for (Side side : {Side::Left, Side::Right}) p.leg(side).end = p.leg(side).bend - p.leg(side).forward;
  p.hipsYaw = 18;
  p.spineTwist = -6;
  p.spineBend = 8;
  p.headPitch = 6;
  p.headYaw = -12;
  p.leftArm = {.forward = 52, .out = 8, .twist = 35, .bend = 122};
  p.rightArm = {.forward = 38, .out = 14, .twist = 35, .bend = 135};
  return p;
}

BodyAngles LyingOnBack() {
  BodyAngles p;
  // Tipped back a quarter turn about the hips, the pelvis a hand's width above the ground.
  p.hipsPitch = -90;
  p.hipsOffset = {0, 0.12f - HumanoidProportions::kHips.y, -0.35f};
  p.leftLeg = {.forward = 10, .out = 10, .bend = 20, .end = -20};  // knees up a little, heels on the ground
  p.rightLeg = {.forward = 14, .out = 14, .bend = 28, .end = -20};
  p.leftArm = {.forward = 0, .out = 70, .bend = 15};
  p.rightArm = {.forward = 10, .out = 55, .bend = 30};
  p.headPitch = 15;
  p.headYaw = 20;
  return p;
}

void Stance(float t, Pose& pose) {
  // Light on the feet: two small bounces a loop.
  BodyAngles p = FightStance();
  const float bounce = Pulse(2 * t, 0, 1);
  p.leftLeg.bend += 6 * bounce;
  p.rightLeg.bend += 6 * bounce;
  p.leftLeg.end += 6 * bounce;
  p.rightLeg.end += 6 * bounce;
  p.leftArm.forward += 3 * std::sin(kTwoPi * t);
  p.rightArm.forward -= 3 * std::sin(kTwoPi * t);
  WritePose(p, pose);
  PlantFeet(pose);
}

void FightWalk(float t, Pose& pose) {
  // The guard held over short, wary steps.
  constexpr LocomotionClips::Gait kWary{12, 18, 16, 40, 0, 0, 0, 0, 8, 3, 0};
  BodyAngles p = LocomotionClips::GaitPose(kWary, t);
  const BodyAngles guard = FightStance();
  p.leftArm = guard.leftArm;
  p.rightArm = guard.rightArm;
  p.headPitch = guard.headPitch;
  WritePose(p, pose);
  PlantFeet(pose);
}

void Brawl(float t, Pose& pose) {
  // Left, then right, from the guard: a swing every half loop.
  BodyAngles p = Jab(FightStance(), Side::Left, Pulse(t, 0.05f, 0.45f));
  p = Jab(p, Side::Right, Pulse(t, 0.55f, 0.95f));
  WritePose(p, pose);
  PlantFeet(pose);
}

void Punch1(float t, Pose& pose) {
  // The one-two: the jab lands at 0.43 (0.6 s of 1.4 s) and the cross at 0.86 (1.2 s), when the fight
  // controller plays its two punch sounds.
  static const std::array<KeyPose, 8> keys = [] {
    const BodyAngles guard = FightStance();
    BodyAngles cock = guard;
    cock.leftArm.bend = 130;
    cock.leftArm.forward = 44;
    cock.chestTwist = -6;
    BodyAngles cross = Jab(guard, Side::Right, 1);
    cross.hipsYaw = -4;  // the rear hip drives through
    cross.rightLeg.twist = 10;
    cross.rightLeg.end -= 18;  // up on the ball of the rear foot
    return std::array<KeyPose, 8>{{{0.00f, guard},
                                   {0.30f, cock},
                                   {0.43f, Jab(guard, Side::Left, 1)},
                                   {0.56f, guard},
                                   {0.74f, Lerp(guard, cock, 0.5f)},
                                   {0.86f, cross},
                                   {0.95f, Lerp(cross, guard, 0.6f)},
                                   {1.00f, guard}}};
  }();
  PlayPlanted(keys, t, pose);
}

void Punch2(float t, Pose& pose) {
  // A right hook: wound up by 0.35, lands at 0.6.
  static const std::array<KeyPose, 4> keys = [] {
    const BodyAngles guard = FightStance();
    BodyAngles wind = guard;
    wind.chestTwist = 16;
    wind.spineTwist = 6;
    wind.rightArm = {.forward = 45, .out = 45, .twist = 10, .bend = 95};
    BodyAngles hook = guard;
    hook.chestTwist = -30;
    hook.spineTwist = -12;
    hook.hipsYaw = 0;
    hook.rightArm = {.forward = 82, .out = 30, .twist = 50, .bend = 88};
    hook.rightLeg.end -= 15;
    return std::array<KeyPose, 4>{{{0.0f, guard}, {0.35f, wind}, {0.6f, hook}, {1.0f, guard}}};
  }();
  PlayPlanted(keys, t, pose);
}

void Kick1(float t, Pose& pose) {
  // A front kick with the right: knee chambered by 0.35, foot out at 0.6 (0.54 s), back on the ground by
  // the end of the 0.9 s window the kick collider is on.
  static const std::array<KeyPose, 5> keys = [] {
    const BodyAngles guard = FightStance();
    BodyAngles chamber = guard;
    chamber.rightLeg = {.forward = 85, .out = 4, .bend = 110, .end = -10};
    chamber.leftLeg.bend = 18;
    chamber.spineBend = -8;
    BodyAngles strike = chamber;
    strike.rightLeg = {.forward = 92, .out = 2, .bend = 4, .end = -30};
    strike.spineBend = -16;
    strike.headPitch = 10;
    return std::array<KeyPose, 5>{
        {{0.0f, guard}, {0.35f, chamber}, {0.6f, strike}, {0.8f, chamber}, {1.0f, guard}}};
  }();
  PlayPlanted(keys, t, pose);
}

void Kick2(float t, Pose& pose) {
  // A roundhouse with the right: the hip opens by 0.35, the shin sweeps in at 0.6.
  static const std::array<KeyPose, 5> keys = [] {
    const BodyAngles guard = FightStance();
    BodyAngles chamber = guard;
    chamber.rightLeg = {.forward = 50, .out = 55, .twist = -35, .bend = 115, .end = -20};
    // The hips turn away from the kicking side so that the leg swings round in front; the standing foot
    // pivots under them.
    chamber.leftLeg.twist = 40;
    chamber.spineLean = -18;
    chamber.hipsYaw = -50;
    chamber.spineTwist = 30;
    BodyAngles strike = chamber;
    strike.rightLeg = {.forward = 58, .out = 72, .twist = -40, .bend = 12, .end = -30};
    strike.spineLean = -26;
    strike.hipsYaw = -70;
    strike.spineTwist = 40;
    strike.leftLeg.twist = 55;
    strike.rightArm = {.forward = -20, .out = 35, .bend = 60};  // counter-swing
    return std::array<KeyPose, 5>{
        {{0.0f, guard}, {0.35f, chamber}, {0.6f, strike}, {0.8f, chamber}, {1.0f, guard}}};
  }();
  PlayPlanted(keys, t, pose);
}

void ShootRifle(float t, Pose& pose) {
  // The rifle held steady at the shoulder; the muzzle flash shows the shots, the body only breathes.
  BodyAngles p = RifleAim();
  const float sway = std::sin(kTwoPi * t);
  p.chestBend = 1.0f * sway;
  p.headPitch += 0.5f * sway;
  WritePose(p, pose);
  PlantFeet(pose);
}

void AimPistol(float t, Pose& pose) {
  // Both hands on the grip at eye height, arms nearly straight.
  BodyAngles p = StandingPose();
  const float sway = std::sin(kTwoPi * t);
  p.rightArm = {.forward = 86 + sway, .out = -8, .twist = 5, .bend = 6};
  p.leftArm = {.forward = 84 + sway, .out = -28, .twist = 20, .bend = 24};
  p.chestTwist = 6;
  p.headPitch = 4;
  p.leftLeg.forward = 8;
  p.rightLeg.forward = -5;
  WritePose(p, pose);
  PlantFeet(pose);
}

void Reload(float t, Pose& pose) {
  // The rifle dips; the left hand drops the magazine, fetches a new one from the belt and seats it.
  static const std::array<KeyPose, 5> keys = [] {
    BodyAngles low = RifleAim();
    low.rightArm.forward = 40;
    low.leftArm = {.forward = 45, .out = -20, .twist = 20, .bend = 70};
    low.headPitch = 20;
    low.headYaw = 0;
    low.headRoll = 0;
    BodyAngles belt = low;
    belt.leftArm = {.forward = -5, .out = 10, .bend = 50};
    return std::array<KeyPose, 5>{{{0.0f, low}, {0.3f, belt}, {0.55f, belt}, {0.8f, low}, {1.0f, low}}};
  }();
  WritePose(SampleKeys(keys, t), pose);
  PlantFeet(pose);
}

void HandsUp(float t, Pose& pose) {
  // Both arms up in a V, pumping twice a loop.
  BodyAngles p = StandingPose();
  const float pump = Pulse(2 * t, 0, 1);
  for (Side side : {Side::Left, Side::Right}) {
    p.arm(side) = {.forward = 12, .out = 150 + 10 * pump, .twist = -20, .bend = 25 - 15 * pump};
  }
  p.chestBend = -6;
  p.headPitch = -15;
  p.leftLeg.bend += 4 * pump;
  p.rightLeg.bend += 4 * pump;
  WritePose(p, pose);
  PlantFeet(pose);
}

void RunInPanic(float t, Pose& pose) {
  // Running with the arms flung up over the head, out of step with the legs.
  BodyAngles p = LocomotionClips::GaitPose(LocomotionClips::kRun, t);
  const float flail = std::sin(kTwoPi * t);
  p.leftArm = {.forward = 40 + 25 * flail, .out = 120 + 15 * flail, .bend = 50};
  p.rightArm = {.forward = 40 - 25 * flail, .out = 120 - 15 * flail, .bend = 50};
  p.spineBend = 16;
  p.headPitch = -10;
  p.headYaw = 20 * std::sin(kTwoPi * t * 0.5f);  // glancing back
  WritePose(p, pose);
  PlantFeet(pose, LocomotionClips::kRun.lift * (Pulse(t, 0.05f, 0.25f) + Pulse(t, 0.55f, 0.75f)));
}

void GetHit(float t, Pose& pose) {
  // Knocked back: the chest caves, the head snaps back, a step back to catch the weight.
  static const std::array<KeyPose, 3> keys = [] {
    BodyAngles hit = StandingPose();
    hit.spineBend = -18;
    hit.chestBend = -12;
    hit.headPitch = -25;
    hit.leftArm = {.forward = 40, .out = 45, .bend = 35};
    hit.rightArm = {.forward = 30, .out = 55, .bend = 30};
    hit.leftLeg = {.forward = -18, .out = 5, .bend = 20};
    hit.rightLeg = {.forward = 12, .out = 5, .bend = 25};
    for (Side side : {Side::Left, Side::Right})
      hit.leg(side).end = hit.leg(side).bend - hit.leg(side).forward;
    return std::array<KeyPose, 3>{{{0.0f, StandingPose()}, {0.25f, hit}, {1.0f, StandingPose()}}};
  }();
  PlayPlanted(keys, t, pose);
}

void Death(float t, Pose& pose) {
  // The knees give, the body folds, then falls back to lie still on the ground from 0.8 on.
  static const std::array<KeyPose, 5> keys = [] {
    BodyAngles buckle = StandingPose();
    for (Side side : {Side::Left, Side::Right}) {
      buckle.leg(side) = {.forward = 35, .out = 8, .bend = 70};
      buckle.leg(side).end = buckle.leg(side).bend - buckle.leg(side).forward;
    }
    buckle.spineBend = 25;
    buckle.headPitch = 25;
    buckle.leftArm = {.forward = 20, .out = 20, .bend = 30};
    buckle.rightArm = {.forward = 10, .out = 25, .bend = 25};
    buckle = Planted(buckle);
    BodyAngles falling = Lerp(buckle, LyingOnBack(), 0.5f);
    falling.spineBend = 5;
    falling = Planted(falling);
    return std::array<KeyPose, 5>{{{0.0f, StandingPose()},
                                   {0.3f, buckle},
                                   {0.55f, falling},
                                   {0.8f, LyingOnBack()},
                                   {1.0f, LyingOnBack()}}};
  }();
  WritePose(SampleKeys(keys, t), pose);
}

}  // namespace tc::CombatClips
