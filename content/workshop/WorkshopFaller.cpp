/*
 * Swaps a figure between animation and ragdoll on one countdown, which Update runs down and each
 * completed change sets anew. A press of the button goes through the same Toggle, so the wait
 * restarts from that moment.
 */
#include "content/workshop/WorkshopFaller.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Ragdoll.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace tc {

// The standing pose is saved here because the fall can carry the figure away from it.
void WorkshopFaller::Start() {
  home_ = transform()->position();
  homeRotation_ = transform()->rotation();
  timer_ = firstFall;
}

void WorkshopFaller::Update() {
  timer_ -= Time::deltaTime();
  if (timer_ <= 0) Toggle();
}

void WorkshopFaller::Toggle() {
  if (lying_) {
    StandUp();
  } else {
    Fall();
  }
}

void WorkshopFaller::Fall() {
  auto* ragdoll = GetComponent<Ragdoll>();
  if (!ragdoll) return;
  // The animator stops first, so it does not pose the bones that physics is about to move.
  if (auto* animator = GetComponent<Animator>()) animator->SetEnabled(false);
  ragdoll->SetRagdoll(true);
  // A shove in the chest sends him over backwards.
  if (ragdoll->bodyCount() > 1) {
    ragdoll->body(1)->AddForce(transform()->rotation() * Vector3(0, 20, -90), ForceMode::Impulse);
  }
  lying_ = true;
  timer_ = lieFor;
}

void WorkshopFaller::StandUp() {
  auto* ragdoll = GetComponent<Ragdoll>();
  if (!ragdoll) return;
  ragdoll->SetRagdoll(false);
  // Put back home before the animator resumes, so falls do not add up to a drift across the
  // square.
  transform()->SetPositionAndRotation(home_, homeRotation_);
  if (auto* animator = GetComponent<Animator>()) animator->SetEnabled(true);
  lying_ = false;
  timer_ = standFor;
}

}  // namespace tc
