// How often a person's animator runs: every frame near the camera, less often further off. The animator
// is switched off while paced and advanced here by all the game time it missed, so a far person walks at
// the same pace, only in coarser steps.
#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/npc/AICharacterControl.h"

namespace tc {

int AICharacterControl::AnimationStride() const {
  const Camera* camera = Camera::main();
  const Transform* viewer = camera ? camera->transform() : player.Get();
  if (!viewer) return 1;
  const float distance = glm::length(viewer->position() - transform()->position());
  if (distance <= kEveryFrameRange) return 1;
  return distance <= kEverySecondRange ? 2 : 4;
}

void AICharacterControl::PaceAnimation() {
  Animator* animator = h_animator.Get();
  if (!animator) return;
  const int stride = AnimationStride();
  if (stride == 1) {
    StopPacingAnimation();
    return;
  }
  if (!pacingAnimator_) {
    // Its own update may have run this frame already: the debt starts from the next one.
    if (!animator->enabled()) return;  // switched off by someone else: not ours to drive
    pacingAnimator_ = true;
    animationDebt_ = 0;
    animationPhase_ = GetInstanceID() & 3;
    animator->SetEnabled(false);
    return;
  }
  animationDebt_ += Time::deltaTime();
  if ((Time::frameCount() + animationPhase_) % stride != 0) return;
  animator->Evaluate(animationDebt_);
  animationDebt_ = 0;
}

void AICharacterControl::StopPacingAnimation() {
  if (!pacingAnimator_) return;
  pacingAnimator_ = false;
  Animator* animator = h_animator.Get();
  if (!animator) return;
  animator->Evaluate(animationDebt_);
  animationDebt_ = 0;
  animator->SetEnabled(true);
}

void AICharacterControl::OnDisable() {
  // The animator goes back to running itself, unless death has stopped it for good.
  if (!dead_) StopPacingAnimation();
}

}  // namespace tc
