/*
 * Water contacts set a shared flag, and each change is pushed at once with the swimming flag to
 * the footsteps component found on a parent. The physics step repeats the push because nothing
 * here is told when swimming starts or ends.
 */
#include "game/player/FootStepController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "kits/motor/FootstepSounds.h"

namespace tc {

void FootStepController::Start() {
  // The flag is global, so a value set before this object started would otherwise carry over.
  GlobalConstant::isWalkOnWater = false;
  PassFlagsToFootsteps();
}

void FootStepController::FixedUpdate() { PassFlagsToFootsteps(); }

void FootStepController::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag(kTagWater)) return;
  GlobalConstant::isWalkOnWater = true;
  PassFlagsToFootsteps();
}

void FootStepController::OnTriggerExit(Collider& other) {
  if (!other.CompareTag(kTagWater)) return;
  GlobalConstant::isWalkOnWater = false;
  PassFlagsToFootsteps();
}

void FootStepController::PassFlagsToFootsteps() const {
  // The footsteps live on the hero's body, above this trigger.
  FootstepSounds* footsteps = GetComponentInParent<FootstepSounds>();
  if (footsteps == nullptr) return;
  footsteps->walkOnWater = GlobalConstant::isWalkOnWater;
  footsteps->swimming = GlobalConstant::isSwmming;
}

}  // namespace tc
