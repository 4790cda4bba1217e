/*
 * Turns an arrow model toward a target by a limited angle per frame, until shooting mode disables
 * the behaviour.
 */
#include "game/missions/ArrowManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "game/core/GameModes.h"
#include "game/core/GlobalConstant.h"

namespace tc {

void ArrowManager::Update() {
  if (GlobalConstant::Mode == kModeShooting) {
    SetEnabled(false);
    return;
  }
  if (!target || !arrow) return;
  Transform* arrowTransform = arrow->transform();
  targetDir = target->position() - arrowTransform->position();
  // At 60 frames per second and speed 200 this is about 3.3 radians, more than a half turn.
  step = speed * Time::deltaTime();
  newDir = Vec3::RotateTowards(arrowTransform->forward(), targetDir, step, 0);
  // A zero vector has no heading, so the arrow keeps its rotation.
  if (Vec3::SqrMagnitude(newDir) > 0) arrowTransform->SetRotation(Quat::LookRotation(newDir));
}

}  // namespace tc
