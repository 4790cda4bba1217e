/*
 * Turns the surface walker's input axes and ground state into animator parameters, waiting out
 * groundGrace seconds off the ground before reporting it airborne.
 */
#include "content/workshop/WorkshopWalkerAnimation.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/QM_CharController.h"
#include "kits/touch/CrossPlatformInput.h"

namespace tc {

void WorkshopWalkerAnimation::Update() {
  QM_CharController* w = walker.Get();
  Animator* a = figure.Get();
  if (!w || !a) return;
  const float dt = Time::deltaTime();
  a->SetFloat("Forward", std::abs(CrossPlatformInput::GetAxis(w->walkAxis)) * walkForward, 0.1f, dt);
  a->SetFloat("Turn", CrossPlatformInput::GetAxis(w->turnAxis), 0.1f, dt);
  // Time off the ground adds up and drops to 0 on contact, so a gap of 0.1 s stays under the
  // default limit of 0.25.
  offGround_ = w->isGrounded && !w->jumping ? 0 : offGround_ + dt;
  const bool onGround = offGround_ < groundGrace;
  a->SetBool("OnGround", onGround);
  if (!onGround && w->rbody) a->SetFloat("Jump", Vec3::Dot(w->rbody->velocity(), w->myNormal));
}

}  // namespace tc
