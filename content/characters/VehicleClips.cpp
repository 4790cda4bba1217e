#include "content/characters/VehicleClips.h"

#include <array>
#include <cmath>

#include "content/characters/CombatClips.h"
#include "content/characters/HumanoidProportions.h"
#include "content/characters/LocomotionClips.h"

namespace tc::VehicleClips {
namespace {

constexpr float kTwoPi = 2 * kPi;
constexpr float kSeatedDrop = 0.12f - HumanoidProportions::kHips.y;  // m, pelvis 0.12 m above the origin

float Sin(float phase) { return std::sin(kTwoPi * phase); }

template <size_t N>
void Keys(const std::array<KeyPose, N>& keys, float t, Pose& pose, bool planted) {
  WritePose(SampleKeys(keys, t), pose);
  if (planted) PlantFeet(pose);
}

template <size_t N>
std::array<KeyPose, N> Mirrored(const std::array<KeyPose, N>& keys) {
  std::array<KeyPose, N> out = keys;
  for (KeyPose& k : out) k.pose = Mirror(k.pose);
  return out;
}

BodyAngles Seated() {
  BodyAngles p;
  p.hipsOffset = {0, kSeatedDrop, -0.02f};
  p.hipsPitch = -8;
  for (Side side : {Side::Left, Side::Right}) {
    p.leg(side) = {.forward = 86, .out = 7, .bend = 84};
    p.leg(side).end = p.leg(side).bend - p.leg(side).forward - 8;
  }
  p.spineBend = 5;
  p.headPitch = 6;
  return p;
}

// Standing beside the open door, the near hand still on its edge (the car on the right).
BodyAngles StandAtDoor() {
  BodyAngles p = StandingPose();
  p.hipsYaw = 10;
  p.headYaw = 10;
  p.rightArm = {.forward = 30, .out = 45, .twist = 10, .bend = 30};
  return p;
}

BodyAngles ReachForHandle() {
  BodyAngles p = StandingPose();
  p.rightArm = {.forward = 58, .out = 38, .twist = 20, .bend = 28};
  p.spineTwist = 12;
  p.spineLean = 6;
  p.headYaw = 22;
  return p;
}

BodyAngles PullDoorOpen() {
  BodyAngles p = ReachForHandle();
  p.rightArm = {.forward = 36, .out = 62, .twist = 10, .bend = 55};
  p.spineTwist = 22;
  p.hipsYaw = 6;
  p.leftLeg.forward = -10;  // a step back out of the door's way
  p.leftLeg.end = p.leftLeg.bend - p.leftLeg.forward;
  return p;
}

// Half in: ducking under the roof with the near leg over the sill, a hand on the roof and one on the frame.
BodyAngles Ducking() {
  BodyAngles p = StandingPose();
  p.rightLeg = {.forward = 62, .out = 32, .bend = 85, .end = 10};
  p.leftLeg = {.forward = 8, .out = 4, .bend = 25};
  p.spineBend = 28;
  p.spineLean = 12;
  p.headPitch = 20;
  p.rightArm = {.forward = 105, .out = 40, .bend = 70};
  p.leftArm = {.forward = 40, .out = 30, .bend = 60};
  p.hipsOffset = {0, -0.15f, 0};
  return p;
}

BodyAngles Sliding(const BodyAngles& seat) {
  BodyAngles p = Lerp(Ducking(), seat, 0.55f);
  p.rightLeg = {.forward = 80, .out = 15, .bend = 85};
  p.leftLeg = {.forward = 50, .out = 25, .bend = 70};
  p.spineBend = 20;
  p.hipsOffset = {0, -0.5f, 0};
  return p;
}

std::array<KeyPose, 4> GetInKeys(const BodyAngles& seat) {
  return {{{0.0f, StandAtDoor()}, {0.3f, Ducking()}, {0.6f, Sliding(seat)}, {1.0f, seat}}};
}

// From the seat the door is on the left: reach out (0.4), take it (0.5), pull it shut (0.7).
std::array<KeyPose, 5> CloseDoorKeys(const BodyAngles& seat) {
  BodyAngles reach = seat;
  reach.leftArm = {.forward = 45, .out = 75, .twist = 10, .bend = 25};
  reach.spineTwist = -18;
  reach.spineLean = -10;
  reach.headYaw = -30;
  BodyAngles grip = reach;
  grip.leftArm.bend = 32;
  BodyAngles pull = seat;
  pull.leftArm = {.forward = 50, .out = 25, .bend = 95};
  pull.spineTwist = -8;
  return {{{0.0f, seat}, {0.4f, reach}, {0.5f, grip}, {0.7f, pull}, {1.0f, seat}}};
}

// Door pushed open (0.1), near leg swung out toward it (0.3), up and out under the roof (0.6), standing.
std::array<KeyPose, 5> GetOutKeys(const BodyAngles& seat) {
  BodyAngles push = seat;
  push.leftArm = {.forward = 40, .out = 60, .bend = 20};
  push.spineTwist = -10;
  BodyAngles swing = seat;
  swing.hipsYaw = -35;
  swing.leftLeg = {.forward = 65, .out = 40, .bend = 80};
  swing.leftArm = {.forward = 60, .out = 50, .bend = 40};
  swing.rightArm = {.forward = -10, .out = 20, .bend = 20};
  BodyAngles rise = StandingPose();
  rise.hipsOffset = {0, -0.4f, 0};
  rise.hipsYaw = -20;
  rise.spineBend = 30;
  rise.headPitch = 25;
  for (Side side : {Side::Left, Side::Right}) rise.leg(side) = {.forward = 55, .out = 8, .bend = 75};
  rise.leftArm = {.forward = 50, .out = 40, .bend = 40};
  return {{{0.0f, seat}, {0.1f, push}, {0.3f, swing}, {0.6f, rise}, {1.0f, StandingPose()}}};
}

// Outside, the door on the right: hand to the door, push it shut at `push`, hand back down.
std::array<KeyPose, 5> ShutDoorKeys(float raise, float push) {
  BodyAngles toDoor = StandingPose();
  toDoor.rightArm = {.forward = 50, .out = 45, .bend = 35};
  toDoor.spineTwist = 12;
  toDoor.headYaw = 20;
  BodyAngles pushed = StandingPose();
  pushed.rightArm = {.forward = 42, .out = 15, .bend = 5};
  pushed.spineTwist = 4;
  pushed.spineLean = 4;
  pushed.leftLeg.forward = 10;
  pushed.leftLeg.end = pushed.leftLeg.bend - pushed.leftLeg.forward;
  return {{{0.0f, StandingPose()},
           {raise, toDoor},
           {push, pushed},
           {push + 0.15f, Lerp(pushed, StandingPose(), 0.5f)},
           {1.0f, StandingPose()}}};
}

BodyAngles SittingOnGround() {
  BodyAngles p;
  p.hipsOffset = {0, kSeatedDrop, -0.2f};
  p.hipsPitch = -10;
  for (Side side : {Side::Left, Side::Right}) {
    p.leg(side) = {.forward = 97, .out = 10, .bend = 8};    // legs out along the ground
    p.arm(side) = {.forward = -28, .out = 20, .bend = 10};  // hands behind, on the ground
  }
  p.spineBend = 30;
  p.headPitch = 10;
  return p;
}

}  // namespace

BodyAngles DriverSeat() {
  BodyAngles p = Seated();
  for (Side side : {Side::Left, Side::Right})
    p.arm(side) = {.forward = 62, .out = -6, .twist = 15, .bend = 55};
  return p;
}

BodyAngles PassengerSeat() {
  BodyAngles p = Seated();
  for (Side side : {Side::Left, Side::Right})
    p.arm(side) = {.forward = 32, .out = 2, .twist = 20, .bend = 62};
  return p;
}

BodyAngles RideBike() {
  BodyAngles p;
  p.hipsOffset = {0, kSeatedDrop, 0};
  p.hipsPitch = 10;
  for (Side side : {Side::Left, Side::Right}) {
    p.leg(side) = {.forward = 48, .out = 16, .bend = 78, .end = 10};
    p.arm(side) = {.forward = 62, .out = 18, .twist = 10, .bend = 28};
  }
  p.spineBend = 22;
  p.neckBend = -10;
  p.headPitch = -20;
  return p;
}

void CarOpenDoor(float t, Pose& pose) {
  // Reach (to 0.45), hand on the handle at 0.6 as the door starts to swing, pull it open (0.8) and stand
  // clear of it.
  static const std::array<KeyPose, 5> keys{{{0.0f, StandingPose()},
                                            {0.45f, ReachForHandle()},
                                            {0.6f, ReachForHandle()},
                                            {0.8f, PullDoorOpen()},
                                            {1.0f, StandAtDoor()}}};
  Keys(keys, t, pose, true);
}

void CarGetIn(float t, Pose& pose) {
  // Turned to the seat and ducking by 0.3, when the sequence starts moving him in; seated by the end.
  static const std::array<KeyPose, 4> keys = GetInKeys(DriverSeat());
  Keys(keys, t, pose, false);
}

void CarCloseDoor(float t, Pose& pose) {
  static const std::array<KeyPose, 5> keys = CloseDoorKeys(DriverSeat());
  Keys(keys, t, pose, false);
}

void DriveCar(float t, Pose& pose) {
  // Hands on the wheel, steering a little this way and that, looking about.
  BodyAngles p = DriverSeat();
  const float steer = 10 * Sin(t);
  p.leftArm.forward -= 0.6f * steer;
  p.rightArm.forward += 0.6f * steer;
  p.spineLean = 0.2f * steer;
  p.headYaw = 12 * Sin(2 * t);
  WritePose(p, pose);
}

void CarGetOut(float t, Pose& pose) {
  static const std::array<KeyPose, 5> keys = GetOutKeys(DriverSeat());
  Keys(keys, t, pose, false);
}

void CarShutDoor(float t, Pose& pose) {
  // The push lands at 0.35, while the door swings shut (from 0.2).
  static const std::array<KeyPose, 5> keys = ShutDoorKeys(0.2f, 0.35f);
  Keys(keys, t, pose, true);
}

void PassengerOpenDoor(float t, Pose& pose) {
  // He has walked up to the door already: the hand is on the handle at 0.2, the door is open by 0.4.
  static const std::array<KeyPose, 4> keys = Mirrored(std::array<KeyPose, 4>{
      {{0.0f, StandingPose()}, {0.2f, ReachForHandle()}, {0.4f, PullDoorOpen()}, {1.0f, StandAtDoor()}}});
  Keys(keys, t, pose, true);
}

void PassengerGetIn(float t, Pose& pose) {
  static const std::array<KeyPose, 4> keys = Mirrored(GetInKeys(Mirror(PassengerSeat())));
  Keys(keys, t, pose, false);
}

void PassengerCloseDoor(float t, Pose& pose) {
  static const std::array<KeyPose, 5> keys = Mirrored(CloseDoorKeys(Mirror(PassengerSeat())));
  Keys(keys, t, pose, false);
}

void PassengerSit(float t, Pose& pose) {
  // Settling in: a shift of the weight and a look out of the window, then still.
  static const std::array<KeyPose, 3> keys = [] {
    BodyAngles shift = PassengerSeat();
    shift.spineLean = 5;
    shift.headYaw = 25;
    shift.hipsOffset.x = 0.03f;
    return std::array<KeyPose, 3>{{{0.0f, PassengerSeat()}, {0.5f, shift}, {1.0f, PassengerSeat()}}};
  }();
  Keys(keys, t, pose, false);
}

void PassengerGetOut(float t, Pose& pose) {
  static const std::array<KeyPose, 5> keys = Mirrored(GetOutKeys(Mirror(PassengerSeat())));
  Keys(keys, t, pose, false);
}

void PassengerShutDoor(float t, Pose& pose) {
  // The push lands at 0.55, just after the door starts to close (0.5).
  static const std::array<KeyPose, 5> keys = Mirrored(ShutDoorKeys(0.35f, 0.55f));
  Keys(keys, t, pose, true);
}

void PassengerWalk(float t, Pose& pose) {
  // An unhurried stroll: shorter strides and small arm swings.
  constexpr LocomotionClips::Gait kStroll{5, 22, 5, 50, 0, 12, 20, 10, 2, 4, 0};
  LocomotionClips::SampleGait(kStroll, t, 0, pose);
}

void BikeGetOn(float t, Pose& pose) {
  // Hands on the bars by 0.35; from 0.4 the right leg swings over the saddle (over at 0.65) while the
  // sequence moves him onto it; riding by the end.
  static const std::array<KeyPose, 5> keys = [] {
    BodyAngles grab = StandingPose();
    grab.leftArm = {.forward = 55, .out = 5, .bend = 30};
    grab.rightArm = {.forward = 55, .out = 35, .bend = 30};
    grab.spineBend = 15;
    grab.spineLean = 8;
    BodyAngles over = grab;
    over.rightLeg = {.forward = 25, .out = 85, .bend = 60, .end = -10};
    over.hipsOffset = {0, -0.15f, 0};
    over.spineBend = 25;
    over.spineLean = -10;
    return std::array<KeyPose, 5>{
        {{0.0f, StandingPose()}, {0.35f, grab}, {0.4f, grab}, {0.65f, over}, {1.0f, RideBike()}}};
  }();
  Keys(keys, t, pose, false);
}

void RideBikeLoop(float t, Pose& pose) {
  BodyAngles p = RideBike();
  p.headYaw = 8 * Sin(t);
  p.leftArm.forward += 3 * Sin(t);
  p.rightArm.forward -= 3 * Sin(t);
  WritePose(p, pose);
}

void BikeGetOff(float t, Pose& pose) {
  // Weight onto the left foot and the right leg up over the saddle (0.4), standing beside the bike with the
  // leg coming down at 0.8, when the sequence hands him back his feet.
  static const std::array<KeyPose, 4> keys = [] {
    BodyAngles lift = RideBike();
    lift.rightLeg = {.forward = 25, .out = 75, .bend = 70};
    lift.leftLeg = {.forward = 20, .out = 8, .bend = 30};
    lift.hipsOffset = {0, -0.45f, 0};
    lift.spineLean = -8;
    BodyAngles down = StandingPose();
    down.rightLeg.out = 15;
    return std::array<KeyPose, 4>{{{0.0f, RideBike()}, {0.4f, lift}, {0.8f, down}, {1.0f, StandingPose()}}};
  }();
  Keys(keys, t, pose, false);
}

void Thrown(float t, Pose& pose) {
  // Flying off the bike: arms windmilling, legs kicking, back arched.
  BodyAngles p;
  p.leftArm = {.forward = 80 + 60 * Sin(t), .out = 70, .bend = 30};
  p.rightArm = {.forward = 80 - 60 * Sin(t), .out = 70, .bend = 30};
  p.leftLeg = {.forward = 30 + 30 * Sin(t), .out = 10, .bend = 40 + 20 * Sin(t)};
  p.rightLeg = {.forward = 30 - 30 * Sin(t), .out = 10, .bend = 40 - 20 * Sin(t)};
  p.spineBend = -15;
  p.headPitch = -10;
  WritePose(p, pose);
}

void KnockedDown(float t, Pose& pose) {
  // Hitting the ground on the back (by 0.5) and lying still.
  static const std::array<KeyPose, 3> keys = [] {
    BodyAngles impact = CombatClips::LyingOnBack();
    impact.leftArm.out = 90;
    impact.rightArm.out = 85;
    impact.spineBend = -8;
    BodyAngles arriving = Lerp(impact, BodyAngles{}, 0.4f);
    return std::array<KeyPose, 3>{{{0.0f, arriving}, {0.5f, impact}, {1.0f, CombatClips::LyingOnBack()}}};
  }();
  Keys(keys, t, pose, false);
}

void GetUp(float t, Pose& pose) {
  // Sit up (0.35), draw the feet in under the body to a squat (0.65), stand.
  static const std::array<KeyPose, 5> keys = [] {
    // Half way up, the legs stay along the ground while the back lifts off it.
    BodyAngles rolling = Lerp(CombatClips::LyingOnBack(), SittingOnGround(), 0.5f);
    for (Side side : {Side::Left, Side::Right}) rolling.leg(side) = {.forward = 52, .out = 10, .bend = 12};
    BodyAngles squat;
    for (Side side : {Side::Left, Side::Right}) {
      squat.leg(side) = {.forward = 78, .out = 12, .bend = 118};
      squat.leg(side).end = squat.leg(side).bend - squat.leg(side).forward;
      squat.arm(side) = {.forward = 40, .out = 15, .bend = 35};
    }
    squat.spineBend = 32;
    squat.headPitch = -10;
    squat = Planted(squat);
    return std::array<KeyPose, 5>{{{0.0f, CombatClips::LyingOnBack()},
                                   {0.18f, rolling},
                                   {0.35f, SittingOnGround()},
                                   {0.65f, squat},
                                   {1.0f, StandingPose()}}};
  }();
  Keys(keys, t, pose, false);
}

}  // namespace tc::VehicleClips
