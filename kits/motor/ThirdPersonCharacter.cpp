#include "kits/motor/ThirdPersonCharacter.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "kits/motor/FootstepSounds.h"

namespace tc {

namespace {

constexpr float kProbeLift = 0.1f;  // m above the soles where ground rays start
constexpr float kJumpGroundCheck =
    0.1f;  // m: short check right after take-off, so the jump leaves the ground
constexpr float kAirGroundCheck = 0.01f;  // m while still rising
constexpr float kStepProbeAhead = 0.25f;  // m beyond the capsule's skin where kerbs are looked for
constexpr float kHalf = 0.5f;
const Vector3 kUp(0, 1, 0);

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) { return v - normal * glm::dot(v, normal); }

}  // namespace

void ThirdPersonCharacter::Awake() {
  FindParts();
  groundCheck_ = m_GroundCheckDistance;
}

void ThirdPersonCharacter::FindParts() {
  Rigidbody* body = GetComponent<Rigidbody>();
  if (body == nullptr) body = gameObject()->AddComponent<Rigidbody>();
  // The motor turns the character itself; the solver must never tip it over.
  body->SetFreezeRotation(true);
  body_ = body;
  CapsuleCollider* capsule = GetComponent<CapsuleCollider>();
  if (capsule == nullptr) {
    capsule = gameObject()->AddComponent<CapsuleCollider>(0.3f, capsuleHeight_);
    capsule->SetCenter(capsuleCenter_);
  }
  capsule_ = capsule;
  capsuleHeight_ = capsule->height();
  capsuleCenter_ = capsule->center();
  animator_ = GetComponent<Animator>();
  footsteps_ = GetComponent<FootstepSounds>();
}

bool ThirdPersonCharacter::bodyIsDynamic() const { return body_ && !body_->isKinematic(); }

bool ThirdPersonCharacter::Cast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                RaycastHit& hit) const {
  for (const RaycastHit& h : Physics::RaycastAll(origin, direction, maxDistance, m_GroundLayers)) {
    // The character's own pieces (a ragdoll's boxes, props it carries) are not ground.
    if (h.collider != nullptr && h.collider->transform()->IsChildOf(transform())) continue;
    hit = h;
    return true;
  }
  return false;
}

void ThirdPersonCharacter::Move(Vector3 move, bool crouch, bool jump) {
  if (!body_ || !capsule_) FindParts();
  if (!animator_) animator_ = GetComponent<Animator>();
  const float dt = Time::fixedDeltaTime();
  const float length = glm::length(move);
  if (length > 1) move /= length;
  lastMove_ = move;

  CheckGround();
  Vector3 local = transform()->InverseTransformDirection(move);
  local = ProjectOnPlane(local, transform()->InverseTransformDirection(groundNormal_));
  turnAmount_ = (std::abs(local.x) + std::abs(local.z) > 1e-6f) ? std::atan2(local.x, local.z) : 0.0f;
  forwardAmount_ = local.z;

  Turn(dt);
  if (grounded_) {
    HandleGrounded(crouch, jump);
  } else {
    HandleAirborne();
  }
  ScaleCapsule(crouch);
  ApplyGait(dt);
  UpdateAnimator(dt, std::min(length, 1.0f));
}

void ThirdPersonCharacter::CheckGround() {
  const Vector3 feet = transform()->position();
  RaycastHit hit;
  if (Cast(feet + kUp * kProbeLift, -kUp, kProbeLift + groundCheck_, hit)) {
    grounded_ = true;
    groundNormal_ = hit.normal;
  } else {
    grounded_ = false;
    groundNormal_ = kUp;
  }
  if (animator_) animator_->applyRootMotion = false;  // the motor moves the body itself, per step
}

void ThirdPersonCharacter::Turn(float dt) {
  // Turning faster standing still than running keeps tight turns on the spot and wide arcs at speed.
  const float speed = m_StationaryTurnSpeed +
                      (m_MovingTurnSpeed - m_StationaryTurnSpeed) * std::clamp(forwardAmount_, 0.0f, 1.0f);
  const float maxStep = glm::radians(speed) * dt;
  const float step = std::clamp(turnAmount_, -maxStep, maxStep);
  if (step == 0) return;
  transform()->SetRotation(glm::angleAxis(step, kUp) * transform()->rotation());
}

void ThirdPersonCharacter::HandleGrounded(bool crouch, bool jump) {
  if (jump && !crouch && bodyIsDynamic()) {
    Vector3 v = body_->velocity();
    v.y = m_JumpPower;
    body_->SetVelocity(v);
    grounded_ = false;
    groundCheck_ = kJumpGroundCheck;
    if (animator_) animator_->applyRootMotion = false;
  }
}

void ThirdPersonCharacter::HandleAirborne() {
  if (!bodyIsDynamic()) return;
  const Vector3 extra = Physics::gravity() * (m_GravityMultiplier - 1);
  body_->AddForce(extra, ForceMode::Acceleration);
  // While rising, barely look for ground so the take-off is not cut short; falling, look as usual.
  groundCheck_ = body_->velocity().y < 0 ? m_GroundCheckDistance : kAirGroundCheck;
}

void ThirdPersonCharacter::ScaleCapsule(bool crouch) {
  if (!capsule_) return;
  if (grounded_ && crouch) {
    if (crouching_) return;
    capsule_->SetHeight(capsuleHeight_ * kHalf);
    capsule_->SetCenter(capsuleCenter_ * kHalf);
    crouching_ = true;
    return;
  }
  if (!crouching_) return;
  // Stay low under an overhang rather than pushing the head through it.
  const float radius = capsule_->radius();
  RaycastHit hit;
  const Vector3 from = transform()->position() + kUp * (capsuleHeight_ * kHalf);
  if (Cast(from, kUp, capsuleHeight_ * kHalf - radius * kHalf + radius, hit)) return;
  capsule_->SetHeight(capsuleHeight_);
  capsule_->SetCenter(capsuleCenter_);
  crouching_ = false;
}

void ThirdPersonCharacter::ApplyGait(float dt) {
  if (!bodyIsDynamic() || !grounded_) return;
  Vector3 gait(0);
  bool fromAnimation = false;
  if (animator_ && animator_->isActiveAndEnabled() && animator_->controller() != nullptr) {
    gait = animator_->velocity();
    gait.y = 0;
    fromAnimation = glm::length(gait) > 1e-4f;
  }
  if (!fromAnimation) {
    gait = transform()->forward() * (std::max(forwardAmount_, 0.0f) * m_RunSpeed);
    if (crouching_) gait *= m_CrouchSpeedFactor;
  }
  gait *= m_MoveSpeedMultiplier;
  Vector3 v = body_->velocity();
  body_->SetVelocity(Vector3(gait.x, v.y, gait.z));
  if (glm::length(gait) > 1e-3f) ClimbStep(glm::normalize(gait) * (glm::length(gait) * dt));
}

void ThirdPersonCharacter::ClimbStep(const Vector3& stepMove) {
  if (!capsule_) return;
  const Vector3 direction = glm::normalize(stepMove);
  const float radius = capsule_->radius();
  const Vector3 feet = transform()->position();
  // Something low in the way, just ahead of the capsule?
  RaycastHit block;
  const float reach = radius + kStepProbeAhead + glm::length(stepMove);
  if (!Cast(feet + kUp * 0.05f, direction, reach, block)) return;
  if (block.normal.y > 0.7f) return;  // a walkable slope, not a kerb
  // Its top: look down just past the edge from step height.
  RaycastHit top;
  const Vector3 above = feet + direction * (block.distance + 0.05f) + kUp * (m_StepHeight + 0.05f);
  if (!Cast(above, -kUp, m_StepHeight + 0.05f, top)) return;
  const float rise = top.point.y - feet.y;
  if (rise <= 0.01f || rise > m_StepHeight || top.normal.y < 0.7f) return;
  // Room for the whole body on top.
  RaycastHit head;
  if (Cast(top.point + kUp * 0.02f, kUp, capsule_->height(), head)) return;
  // Lift just enough to clear the edge; the gait carries the capsule over it.
  transform()->SetPosition(feet + kUp * (rise + 0.01f));
}

void ThirdPersonCharacter::UpdateAnimator(float dt, float moveLength) {
  if (animator_) {
    Animator& a = *animator_;
    a.SetFloat("Forward", forwardAmount_, 0.1f, dt);
    a.SetFloat("Turn", turnAmount_, 0.1f, dt);
    a.SetBool("Crouch", crouching_);
    a.SetBool("OnGround", grounded_);
    if (!grounded_) a.SetFloat("Jump", bodyIsDynamic() ? body_->velocity().y : 0.0f);
    // Which leg leads, read off the locomotion cycle, so a jump from a run pushes off the right foot.
    const float cycle =
        std::fmod(a.GetCurrentAnimatorStateInfo(0).normalizedTime + m_RunCycleLegOffset, 1.0f);
    const float jumpLeg = (cycle < kHalf ? 1.0f : -1.0f) * forwardAmount_;
    if (grounded_) a.SetFloat("JumpLeg", jumpLeg);
    a.speed = (grounded_ && moveLength > 0) ? m_AnimSpeedMultiplier : 1.0f;
  }
  // Prefab code may add the footsteps after the motor woke.
  if (!footsteps_) footsteps_ = GetComponent<FootstepSounds>();
  if (footsteps_ && !crouching_ && body_ && glm::length(body_->velocity()) > 0) {
    footsteps_->AdvanceCycle(moveLength * dt, grounded_);
  }
}

}  // namespace tc
