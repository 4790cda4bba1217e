#include "game/player/SwimmingController.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameInput.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/economy/AchievementNames.h"
#include "game/economy/AchievementUpdater.h"
#include "game/player/ThirdPersonUserControl.h"
#include "game/world/QuayLadder.h"
#include "kits/headlook/HeadLook.h"
#include "kits/motor/ThirdPersonCharacter.h"

namespace tc {

namespace {

using G = GlobalConstant;

constexpr float kStep = 0.02f;            // s, the physics step the drain's delays are counted in
constexpr float kBuoyancyGain = 3;        // 1/s: m/s of rise per m below the floating depth
constexpr float kMaxRise = 1.5f;          // m/s
constexpr float kMaxSink = 1.0f;          // m/s, drifting down to the floating depth
constexpr float kWaterBrake = 14;         // m/s², how fast the water takes up a fall or a rise
constexpr float kStrokeResponse = 3;      // 1/s, share of the wanted speed taken up per second
constexpr float kFacingTheLadder = 0.5f;  // cos of the widest angle between his facing and the ladder
constexpr float kSwimmingIntoIt = 0.2f;   // the motor's forward amount that counts as swimming on

int Steps(float seconds) { return std::max(1, static_cast<int>(std::lround(seconds / kStep))); }

bool IsDeep(const Collider& other) {
  return other.CompareTag(kTagPool) || other.CompareTag(kTagHarbourWater);
}

Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0, v.z); }

}  // namespace

SwimmingController::SwimmingController() : drain_(Steps(kDrainDelay), Steps(kDrainInterval)) {
  RegisterMethod("SwimngOnVehicle", &SwimmingController::SwimngOnVehicle);
  RegisterMethod("DecreaseHp", &SwimmingController::DecreaseHp);
  RegisterMethod("GameOver", &SwimmingController::GameOver);
}

void SwimmingController::Start() {
  G::isSwmming = false;
  if (!animator) animator = GetComponent<Animator>();
  body_ = GetComponent<Rigidbody>();
  motor_ = GetComponent<ThirdPersonCharacter>();
  control_ = GetComponent<ThirdPersonUserControl>();
}

void SwimmingController::SwimngOnVehicle() {
  if (animator) animator->SetBool("isSwimming", true);
  if (auto* headLook = GetComponent<HeadLook>()) headLook->SetEnabled(false);
  if (!isSwimming) {
    // The water carries him: no gravity, and none of the motor's extra pull of a fall either.
    if (body_) body_->SetUseGravity(false);
    if (motor_) {
      motorGravity_ = motor_->m_GravityMultiplier;
      motor_->m_GravityMultiplier = 1;
    }
  }
  isSwimming = true;
  G::isSwmming = true;
}

void SwimmingController::LeaveWater() {
  if (isSwimming) {
    if (body_) body_->SetUseGravity(true);
    if (motor_) motor_->m_GravityMultiplier = motorGravity_;
  }
  isSwimming = false;
  if (animator) animator->SetBool("isSwimming", false);
  G::isSwmming = false;
  if (auto* headLook = GetComponent<HeadLook>()) headLook->SetEnabled(true);
}

void SwimmingController::DecreaseHp() { Drain(1); }

void SwimmingController::Drain(int64_t calls) {
  const float before = G::playerHealth;
  G::playerHealth = before - static_cast<float>(calls);
  // One by one the calls would leave before - 1, before - 2, ... before - calls (each exact: a step of 1
  // down from a float under 2^24 loses nothing), so exactly 1 comes up once when before is a whole
  // number from 2 to calls + 1, and never otherwise.
  if (before == std::floor(before) && before >= 2 && before <= static_cast<float>(calls) + 1) CountDrowning();
}

void SwimmingController::CountDrowning() { AchievementUpdater::Instance().Add(kAchievementDieByDrowning, 1); }

void SwimmingController::GameOver() { G::isGameOver = true; }

void SwimmingController::OnTriggerEnter(Collider& other) { Touch(other); }
void SwimmingController::OnTriggerStay(Collider& other) { Touch(other); }

void SwimmingController::Touch(Collider& other) {
  if (IsDeep(other)) {
    const float surface = other.bounds().max().y;
    surfaceSeen_ = deepSeen_ ? std::max(surfaceSeen_, surface) : surface;
    deepSeen_ = true;
  }
  if (other.CompareTag(kTagPool) && G::playerHealth >= 0) {
    const uint64_t step = PhysicsWorld::Get().stepCount();
    if (step != lastDrainStep_) {
      lastDrainStep_ = step;
      drain_.Start();
    }
  }
  if (auto* ladder = other.GetComponent<QuayLadder>()) ladderSeen_ = ladder;
}

void SwimmingController::FixedUpdate() {
  if (const int64_t due = drain_.Step(); due > 0) Drain(due);

  inDeep_ = deepSeen_;
  surfaceY_ = surfaceSeen_;
  ladderAtHand_ = ladderSeen_;
  deepSeen_ = false;
  ladderSeen_ = nullptr;

  const float dt = Time::fixedDeltaTime();
  if (isClimbing()) {
    Climb(dt);
    return;
  }
  if (isSwimming && !inDeep_) LeaveWater();
  if (!isSwimming && inDeep_ && transform()->position().y < surfaceY_ - floatDepth) SwimngOnVehicle();
  if (!isSwimming) return;

  // The ladder he has just come down stays out of reach until he has swum off its foot.
  if (!ladderAtHand_) ladderLeft_ = nullptr;
  if (ladderAtHand_ && ladderAtHand_ != ladderLeft_ && motor_ && control_ && control_->isActiveAndEnabled()) {
    const QuayLadder& ladder = *ladderAtHand_;
    const Vector3 toLand = Flat(ladder.landPoint - ladder.footPoint);
    const bool facing = glm::length(toLand) > 1e-3f &&
                        glm::dot(Flat(transform()->forward()), glm::normalize(toLand)) > kFacingTheLadder;
    if (facing && motor_->forwardAmount() > kSwimmingIntoIt) {
      StartClimb(ladder, false);
      return;
    }
  }
  Swim(dt);
}

void SwimmingController::Swim(float dt) {
  if (!body_ || body_->isKinematic()) return;
  Vector3 v = body_->velocity();
  const float depth = surfaceY_ - floatDepth - transform()->position().y;
  const float rise = Mathf::Clamp(depth * kBuoyancyGain, -kMaxSink, kMaxRise);
  v.y += (rise - v.y) * std::min(1.0f, kWaterBrake * dt);
  // He swims the way he faces, as far forward as the stick says; stopped, he treads water.
  const bool steered = control_ && control_->isActiveAndEnabled() && motor_;
  const float forward = steered ? Mathf::Clamp01(motor_->forwardAmount()) : 0.0f;
  const Vector3 facing = Flat(transform()->forward());
  const Vector3 wanted =
      glm::length(facing) > 1e-4f ? glm::normalize(facing) * (forward * swimSpeed) : Vector3(0);
  const Vector3 now = Flat(v);
  const Vector3 stroke = now + (wanted - now) * std::min(1.0f, kStrokeResponse * dt);
  body_->SetVelocity(Vector3(stroke.x, v.y, stroke.z));
}

void SwimmingController::StartClimb(const QuayLadder& ladder, bool intoWater) {
  const Vector3 foot(ladder.footPoint.x, ladder.footPoint.y - floatDepth, ladder.footPoint.z);
  const Vector3 footTop(ladder.footPoint.x, ladder.topPoint.y, ladder.footPoint.z);
  if (intoWater) {
    climbPath_ = {ladder.landPoint, ladder.topPoint, footTop, foot};
  } else {
    climbPath_ = {foot, footTop, ladder.topPoint, ladder.landPoint};
    LeaveWater();
  }
  climbNext_ = 0;
  climbIntoWater_ = intoWater;
  climbLadder_ = const_cast<QuayLadder*>(&ladder);
  // Facing the ladder both ways, as one climbs a ladder; the climb is his whole move until it ends.
  const Vector3 toLand = Flat(ladder.landPoint - ladder.footPoint);
  if (glm::length(toLand) > 1e-3f) transform()->SetRotation(Quat::LookRotation(glm::normalize(toLand)));
  controlWasOn_ = control_ && control_->enabled();
  if (controlWasOn_) control_->SetEnabled(false);
  if (body_) {
    body_->SetVelocity(Vector3(0));
    body_->SetKinematic(true);
  }
  if (animator) {
    animator->SetFloat("WallForward", intoWater ? -1.0f : 1.0f);
    animator->SetTrigger("IdleOnWall");
  }
}

void SwimmingController::Climb(float dt) {
  float reach = climbSpeed * dt;
  Vector3 at = transform()->position();
  while (isClimbing() && reach > 0) {
    const Vector3 next = climbPath_[climbNext_];
    const float gap = glm::length(next - at);
    if (gap > reach) {
      at += (next - at) * (reach / gap);
      reach = 0;
    } else {
      at = next;
      reach -= gap;
      ++climbNext_;
    }
  }
  transform()->SetPosition(at);
  if (isClimbing()) return;

  climbPath_.clear();
  climbNext_ = 0;
  if (body_) {
    body_->SetKinematic(false);
    body_->SetVelocity(Vector3(0));
  }
  if (controlWasOn_ && control_) control_->SetEnabled(true);
  if (animator) {
    animator->SetFloat("WallForward", 0);
    animator->SetTrigger("IsGrounding");
  }
  if (climbIntoWater_) {
    SwimngOnVehicle();
    ladderLeft_ = climbLadder_;
  }
}

void SwimmingController::Update() {
  if (isSwimming || isClimbing() || !ladderAtHand_) return;
  if (!control_ || !control_->isActiveAndEnabled()) return;
  // Standing at a ladder's top, on the quay: a jump takes him over the railing and down into the water.
  if (transform()->position().y > ladderAtHand_->footPoint.y && GameInput::Pressed(GameAction::Jump))
    StartClimb(*ladderAtHand_, true);
}

}  // namespace tc
