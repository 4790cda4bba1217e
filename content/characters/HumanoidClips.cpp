#include "content/characters/HumanoidClips.h"

#include <functional>
#include <vector>

#include "content/characters/ActivityClips.h"
#include "content/characters/CombatClips.h"
#include "content/characters/HumanoidBone.h"
#include "content/characters/LocomotionClips.h"
#include "content/characters/PowerClips.h"
#include "content/characters/VehicleClips.h"
#include "engine/anim/ClipLibrary.h"

namespace tc {
namespace {

namespace L = LocomotionClips;
namespace C = CombatClips;
namespace W = PowerClips;
namespace A = ActivityClips;
namespace V = VehicleClips;

struct ClipRow {
  const char* name;
  float length;  // s
  bool loop;
  float speed;  // m/s ahead, root motion
  float turn;   // degrees/s toward the right, root motion
  std::function<void(float, Pose&)> sample;
};

// The clip table. Lengths say how long one pass takes; where a game sequence reads the normalised time of
// a state (t > 0.3, t >= 1...), the length puts that threshold on the moment it stands for.
std::vector<ClipRow> ClipTable() {
  auto gait = [](const L::Gait& g, float turn) {
    return [&g, turn](float t, Pose& p) { L::SampleGait(g, t, turn, p); };
  };
  using S = Side;
  return {
      // --- standing and moving; every gait shares one phase so that blend trees mix them in step ---
      // One slow breath (15 a minute) and a shift of weight per loop.
      {"idle", 4.0f, true, 0, 0, L::Idle},
      // Two 0.75 m steps a second, an unhurried adult walk; the feet travel at the ground speed.
      {"walk", 1.0f, true, 1.5f, 0, gait(L::kWalk, 0)},
      // 1.4 m strides at 170 steps a minute.
      {"run", 0.7f, true, 4.0f, 0, gait(L::kRun, 0)},
      // The hero's fast run: 2.1 m bounds.
      {"sprint", 0.6f, true, 7.0f, 0, gait(L::kSprint, 0)},
      // Two shuffling steps per 96 degrees of turn.
      {"turn left", 0.8f, true, 0, -120, [](float t, Pose& p) { L::TurnInPlace(t, -1, p); }},
      {"turn right", 0.8f, true, 0, 120, [](float t, Pose& p) { L::TurnInPlace(t, 1, p); }},
      // The walk's and run's own cycles, leaning into the curve.
      {"walk turn left", 1.0f, true, 1.5f, -75, gait(L::kWalk, -1)},
      {"walk turn right", 1.0f, true, 1.5f, 75, gait(L::kWalk, 1)},
      {"run turn left", 0.7f, true, 4.0f, -60, gait(L::kRun, -1)},
      {"run turn right", 0.7f, true, 4.0f, 60, gait(L::kRun, 1)},
      // One breath per loop, down on the haunches.
      {"crouch idle", 3.0f, true, 0, 0, L::CrouchIdle},
      // Slower, shorter steps than the walk: 0.54 m each.
      {"crouch walk", 1.2f, true, 0.9f, 0, gait(L::kCrouchWalk, 0)},
      // Held airborne poses with a slow sway; the motor's vertical speed and leg choose between them.
      {"jump left", 1.0f, true, 0, 0, [](float t, Pose& p) { L::Jump(t, S::Left, p); }},
      {"jump right", 1.0f, true, 0, 0, [](float t, Pose& p) { L::Jump(t, S::Right, p); }},
      {"fall left", 1.0f, true, 0, 0, [](float t, Pose& p) { L::Fall(t, S::Left, p); }},
      {"fall right", 1.0f, true, 0, 0, [](float t, Pose& p) { L::Fall(t, S::Right, p); }},
      // The knees take the landing in 0.12 s and straighten in the rest.
      {"land", 0.4f, false, 0, 0, L::Land},

      // --- fighting ---
      // Two bounces a second on the balls of the feet.
      {"fight stance", 1.0f, true, 0, 0, C::Stance},
      {"fight walk", 1.0f, true, 1.1f, 0, C::FightWalk},
      // A left and a right, 0.6 s each: an enemy's fists swing through the hero's reach twice a loop.
      {"brawl", 1.2f, true, 0, 0, C::Brawl},
      // The fight controller's punch: sounds at 0.6 s and 1.2 s, the attack window closes at 1.4 s; the
      // jab and the cross land on the sounds.
      {"punch 1", 1.4f, false, 0, 0, C::Punch1},
      // A hook that ends the second punch by an animation event at its end.
      {"punch 2", 0.8f, false, 0, 0, C::Punch2},
      // The kick collider is on for exactly 0.9 s; the foot is out at 0.54 s, between the kick sound's
      // delays (0.5 s on touch, 0.6 s on the keyboard).
      {"kick 1", 0.9f, false, 0, 0, C::Kick1},
      {"kick 2", 0.9f, false, 0, 0, C::Kick2},

      // --- guns and reactions ---
      // Held aims: the muzzle flash shows the shots (and the first 0.8 s of a burst fires none).
      {"shoot rifle", 2.0f, true, 0, 0, C::ShootRifle},
      {"aim pistol", 2.0f, true, 0, 0, C::AimPistol},
      // One magazine change; it loops while a longer reload lasts.
      {"reload", 1.2f, true, 0, 0, C::Reload},
      // Two pumps of the arms a loop.
      {"hands up", 2.0f, true, 0, 0, C::HandsUp},
      // A fleeing run, a little faster than the run.
      {"run in panic", 0.65f, true, 4.5f, 0, C::RunInPanic},
      // A wall bump in flight: the recoil peaks at 0.15 s, before the hero is dropped 0.2 s after it.
      {"get hit", 0.6f, false, 0, 0, C::GetHit},
      // Crumples and falls; lies still from 1.28 s.
      {"death", 1.6f, false, 0, 0, C::Death},

      // --- rope, flight and walls ---
      // The rope reaches a pulled target 0.7 s after the throw.
      {"rope throw", 0.7f, false, 0, 0, W::RopeThrow},
      // Throw and pull together last the pull's 2.0 s.
      {"rope pull", 1.3f, false, 0, 0, W::RopePull},
      // A slow bob; the hover before a rope flight is only 0.2 s, a free hover as long as it lasts.
      {"fly idle", 2.0f, true, 0, 0, W::FlyIdle},
      {"fly forward", 1.5f, true, 0, 0, W::FlyForward},
      {"fly descend", 1.5f, true, 0, 0, W::FlyDescend},
      {"fly bank left", 1.5f, true, 0, 0, [](float t, Pose& p) { W::FlyBank(t, -1, p); }},
      {"fly bank right", 1.5f, true, 0, 0, [](float t, Pose& p) { W::FlyBank(t, 1, p); }},
      {"idle on wall", 2.0f, true, 0, 0, W::IdleOnWall},
      // The wall climb goes up 2.8 m/s: one reach per 0.4 s is 1.1 m, an arm's length.
      {"wall climb", 0.8f, true, 0, 0, W::WallClimb},
      // Down at 0.75 m/s, hand under hand, slower.
      {"wall climb down", 1.0f, true, 0, 0, [](float t, Pose& p) { W::WallClimb(1 - t, p); }},
      // Sideways at 1.5 m/s: two crossing steps of 0.6 m a loop.
      {"wall run left", 0.8f, true, 0, 0, [](float t, Pose& p) { W::WallRun(t, -1, p); }},
      {"wall run right", 0.8f, true, 0, 0, [](float t, Pose& p) { W::WallRun(t, 1, p); }},
      // Pull up, press over the edge, stand.
      {"roof climb", 1.2f, false, 0, 0, W::RoofClimb},

      // --- magic ---
      // The ball appears 1.5 s after the cast: the palms push it out at 0.9 (1.35 s).
      {"magic ball", 1.5f, false, 0, 0, W::MagicBall},
      // The laser appears at once: the arm is out by 0.12 s and holds while the beam burns.
      {"magic laser", 1.2f, false, 0, 0, W::MagicLaser},
      // The area effect appears 0.75 s after the cast: the fists hit the ground at 0.62.
      {"area magic 1", 1.2f, false, 0, 0, W::AreaMagic1},
      // This one appears at once: the burst is out by 0.12 s.
      {"area magic 2", 1.0f, false, 0, 0, W::AreaMagic2},

      // --- gym, club, water ---
      {"bicep curl", 2.5f, true, 0, 0, A::BicepCurl},        // two curls
      {"weight lift", 3.0f, true, 0, 0, A::WeightLift},      // two presses
      {"treadmill run", 0.7f, true, 0, 0, A::TreadmillRun},  // the run's cycle; the belt moves, he does not
      {"dance", 2.0f, true, 0, 0, A::Dance},                 // one bar of four beats at 120 a minute
      {"clap", 0.5f, true, 0, 0, A::Clap},                   // two claps a second
      {"swim", 1.2f, true, 1.4f, 0, A::Swim},                // one stroke of each arm
      {"tread water", 2.0f, true, 0, 0, A::TreadWater},

      // --- the car, from the driver's side (normalised thresholds of the entry sequence in brackets) ---
      // [t > 0.6: the door turns to 45 degrees at 300 degrees/s]: the hand takes the handle at 0.6 and the
      // door is open by 0.75.
      {"car open door", 1.0f, false, 0, 0, V::CarOpenDoor},
      // [t <= 0.3: turn to the seat at 500 degrees/s; t > 0.3: move to the seat at 3 m/s]: a quarter turn
      // takes 0.18 s, inside the first 0.36 s; the 0.8 m to the seat take 0.27 s while he ducks in.
      {"car get in", 1.2f, false, 0, 0, V::CarGetIn},
      // [t > 0.5: the door turns shut at 250 degrees/s]: the hand is on the door at 0.5; it is shut by 0.68,
      // as the pull ends.
      {"car close door", 1.0f, false, 0, 0, V::CarCloseDoor},
      // Steering this way and that; the hero may get out at any time.
      {"drive car", 3.0f, true, 0, 0, V::DriveCar},
      // [t > 0.1: the door opens at 250 degrees/s; t > 0.3: move to the entry point]: pushed open at 0.12 s,
      // open by 0.3 (0.36 s), when the leg swings out and he is moved out.
      {"car get out", 1.2f, false, 0, 0, V::CarGetOut},
      // [t > 0.2: the door shuts; t > 0.5: on foot]: the push lands at 0.35 while the door swings (0.2 s to
      // 0.38 s); he has his feet back at 0.5 s.
      {"car shut door", 1.0f, false, 0, 0, V::CarShutDoor},

      // --- the passenger, on the other side, mirrored ---
      // [t > 0.2: the door turns to -45 degrees]: he walked up to the handle, so it is in his hand at 0.2.
      {"passenger open door", 1.0f, false, 0, 0, V::PassengerOpenDoor},
      {"passenger get in", 1.2f, false, 0, 0, V::PassengerGetIn},          // [t > 0.3], as the driver's
      {"passenger close door", 1.0f, false, 0, 0, V::PassengerCloseDoor},  // [t > 0.5], as the driver's
      // [t >= 1: seated, he may ride on or leave]: a second to settle in before either.
      {"passenger sit", 1.0f, false, 0, 0, V::PassengerSit},
      {"passenger get out", 1.2f, false, 0, 0, V::PassengerGetOut},  // [t > 0.1, t > 0.3], as the driver's
      // [t > 0.5: the door shuts]: the push lands at 0.55; from 1.0 he walks away.
      {"passenger shut door", 1.0f, false, 0, 0, V::PassengerShutDoor},
      {"passenger walk", 1.1f, true, 1.3f, 0, V::PassengerWalk},

      // --- the bike ---
      // [t > 0.4: move onto the saddle]: the right leg swings over from 0.4 (0.48 s) to 0.65.
      {"bike get on", 1.2f, false, 0, 0, V::BikeGetOn},
      // [t >= 1 before getting off]: one pass of this loop, a second in the saddle, before he may hop off.
      {"ride bike", 1.0f, true, 0, 0, V::RideBikeLoop},
      // [0.4 < t <= 0.8: move to the entry point; t > 0.8: on foot]: the leg comes over the saddle in that
      // span and he stands beside the bike at 0.96 s.
      {"bike get off", 1.2f, false, 0, 0, V::BikeGetOff},
      // Thrown off in a crash: flailing as long as the flight lasts, down in 0.4 s, up again in 1.4 s.
      {"thrown", 0.8f, true, 0, 0, V::Thrown},
      {"knocked down", 0.8f, false, 0, 0, V::KnockedDown},
      {"get up", 1.4f, false, 0, 0, V::GetUp},
  };
}

}  // namespace

std::shared_ptr<const ClipLibrary> HumanoidClips::Library() {
  static const std::shared_ptr<const ClipLibrary> library = [] {
    auto lib = std::make_shared<ClipLibrary>("humanoid", HumanoidBoneNames());
    for (ClipRow& row : ClipTable()) {
      AnimationClip clip;
      clip.name = row.name;
      clip.length = row.length;
      clip.loop = row.loop;
      clip.rootVelocity = {0, 0, row.speed};
      clip.rootTurnSpeed = row.turn;
      clip.sample = std::move(row.sample);
      lib->Add(std::move(clip));
    }
    return lib;
  }();
  return library;
}

}  // namespace tc
