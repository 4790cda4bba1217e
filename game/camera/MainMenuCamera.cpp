/*
 * Moves and turns the camera toward its target by one shared factor per frame, so both motions
 * keep pace; without a target it stays put.
 */
#include "game/camera/MainMenuCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"

namespace tc {

void MainMenuCamera::Update() {
  if (!target) return;
  const float t = Time::deltaTime() * speed;
  Transform* self = transform();
  const Vector3 position = self->position() + (target->position() - self->position()) * t;
  self->SetPositionAndRotation(position, Quat::Lerp(self->rotation(), target->rotation(), t));
}

}  // namespace tc
