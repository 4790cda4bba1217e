#pragma once
// The hero in deep water: his swimming state, its animation and sound, the way out of the harbour, and
// drowning in pools. Where he swims and how he gets out, as this game has it:
//   - The harbour ("Water") and the pools ("pool") are deep water. Once the hero has sunk to floatDepth in
//     either, SwimngOnVehicle makes him swim: the animation bool "isSwimming", the head-look off and
//     GlobalConstant::isSwmming on (the walking controller's swimming sound, the footsteps' silence).
//     Gravity lets go of him and the water holds him with his head and shoulders out; he swims the way
//     he faces at up to swimSpeed, as far forward as the stick says (the motor still turns him, and its
//     "Forward" blends treading water into the crawl). Falling in, the water brakes him and lifts him back.
//   - The pond ("water") is shallow: he wades through it and the feet's trigger splashes his footsteps.
//   - Out of the harbour: the ladders down the quay's face (QuayLadder). Swimming into one's foot he
//     climbs it and over the railing onto the quay. The railing (and the pier's) stands higher than he
//     jumps, so a jump at a ladder's top is the way in (besides a fall from the sky). A climb is his
//     whole move while it lasts: the walking controller off, the body kinematic along the ladder, the
//     wall-climbing clip playing ("IdleOnWall", "WallForward" up or down), "IsGrounding" at the end.
//   - Pools stay deadly deep water: their rim is out of a swimmer's reach, and every physics step in one
//     starts one more drain of his health, 1 every 0.1 s from 0.2 s on, for the rest of the level
//     (DrowningDrain counts them rather than timing each). The drain that leaves him exactly 1 health adds
//     1 to "DIE BY DROWNING"; his death at 0 is the health controller's.
//
// Deep water is known by its trigger volume's enter and stay messages (to any of the hero's colliders),
// the drains by the physics step they came in, so two colliders in one pool still start one drain a
// step. He leaves the water in the first step in which no deep volume touched him: swimming ends, the
// body falls again and the head-look comes back. The drains run in this component's physics step (they
// wait while it is switched off, which nothing in the game does).
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "game/player/DrowningDrain.h"

namespace tc {

class Animator;
class Collider;
class QuayLadder;
class Rigidbody;
class ThirdPersonCharacter;
class ThirdPersonUserControl;

class SwimmingController : public Behaviour {
  TC_COMPONENT(SwimmingController)

 public:
  static constexpr float kDrainDelay = 0.2f;     // s from a step in a pool to its drain's first call
  static constexpr float kDrainInterval = 0.1f;  // s between a drain's calls

  Ref<Animator> animator;
  bool isSwimming = false;
  float floatDepth = 1.35f;  // m of the feet under the surface while he swims
  float swimSpeed = 2.5f;    // m/s at full forward
  float climbSpeed = 1.8f;   // m/s along a ladder

  SwimmingController();

  // Starts swimming wherever he is (also for a designer binding, such as leaving a vehicle in water).
  void SwimngOnVehicle();
  // One drain's call: 1 health less.
  void DecreaseHp();
  void GameOver();

  bool isClimbing() const { return climbNext_ < climbPath_.size(); }
  const DrowningDrain& drowning() const { return drain_; }

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;

 private:
  void Touch(Collider& other);
  // `calls` drains' calls at once, the achievement counted as the calls one by one would have.
  void Drain(int64_t calls);
  static void CountDrowning();
  void LeaveWater();
  void Swim(float dt);
  void StartClimb(const QuayLadder& ladder, bool intoWater);
  void Climb(float dt);

  Ref<Rigidbody> body_;
  Ref<ThirdPersonCharacter> motor_;
  Ref<ThirdPersonUserControl> control_;
  DrowningDrain drain_;
  uint64_t lastDrainStep_ = UINT64_MAX;  // the physics step whose pool started the last drain

  // What touched him in the step under way, and in the last one.
  bool deepSeen_ = false;
  float surfaceSeen_ = 0;  // m, the highest deep water's surface
  Ref<QuayLadder> ladderSeen_;
  bool inDeep_ = false;
  float surfaceY_ = 0;  // m
  Ref<QuayLadder> ladderAtHand_;
  Ref<QuayLadder> ladderLeft_;  // climbed down, not swum away from yet

  std::vector<Vector3> climbPath_;  // m, the feet's way, world
  size_t climbNext_ = 0;
  bool climbIntoWater_ = false;
  Ref<QuayLadder> climbLadder_;
  bool controlWasOn_ = false;
  float motorGravity_ = 1;  // × world gravity, the motor's own while he swims
};

}  // namespace tc
