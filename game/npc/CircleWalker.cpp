/*
 * Steers a character round a circle through its motor in the fixed step, while the frame step
 * times the punches. Punch raises one of two animator flags and starts a short hold, and Update
 * lowers both flags when the hold runs out. A boxer gets a zero move instead of the circle.
 */
#include "game/npc/CircleWalker.h"

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "kits/motor/ThirdPersonCharacter.h"

namespace tc {

void CircleWalker::Punch() {
  auto* animator = GetComponent<Animator>();
  if (!animator) return;
  // Hands alternate; the flag starts false, so the first punch raises isPunch2.
  secondHand_ = !secondHand_;
  animator->SetBool(secondHand_ ? "isPunch2" : "isPunch", true);
  punchTimer_ = 0.4f;
}

void CircleWalker::Update() {
  if (punchTimer_ > 0) {
    punchTimer_ -= Time::deltaTime();
    if (punchTimer_ <= 0) {
      if (auto* animator = GetComponent<Animator>()) {
        animator->SetBool("isPunch", false);
        animator->SetBool("isPunch2", false);
      }
    }
  }
  if (!boxer) return;
  nextPunch_ -= Time::deltaTime();
  if (nextPunch_ <= 0) {
    nextPunch_ = punchEvery;
    Punch();
  }
}

void CircleWalker::FixedUpdate() {
  auto* motor = GetComponent<ThirdPersonCharacter>();
  if (!motor) return;
  clock_ += Time::fixedDeltaTime();
  motor->m_MoveSpeedMultiplier = speedMultiplier;
  if (boxer) {
    motor->Move(Vector3(0), false, false);
    return;
  }
  // Head for a point a little ahead on the circle, which keeps the walker on it whatever its speed.
  Vector3 offset = transform()->position() - center;
  offset.y = 0;
  // Near the centre there is no usable direction, and normalizing a zero vector would give NaN, so
  // +x is taken as outward.
  if (glm::length(offset) < 0.1f) offset = Vector3(radius, 0, 0);
  const Vector3 outward = glm::normalize(offset);
  const Vector3 tangent(-outward.z, 0, outward.x);
  // With the centre at the origin and radius 6, a walker at (6, 0, 0) has tangent (0, 0, 1) and
  // target (6, 0, 2), so at pace 0.5 the move is (0, 0, 0.5).
  const Vector3 target = center + outward * radius + tangent * 2.0f;
  Vector3 move = target - transform()->position();
  move.y = 0;
  move = glm::length(move) > 1e-3f ? glm::normalize(move) * pace : Vector3(0);
  bool jump = false;
  if (jumpEvery > 0 && clock_ >= nextJump_) {
    nextJump_ = clock_ + jumpEvery;
    jump = true;
  }
  motor->Move(move, false, jump);
}

}  // namespace tc
