/*
 * Each frame multiplies a small yaw onto the right of the rotation, scaled by frame time, which
 * keeps any tilt.
 */
#include "game/ui/RotateObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"

namespace tc {

void RotateObject::Update() {
  Transform* self = transform();
  self->SetRotation(self->rotation() * Quat::Euler(0, static_cast<float>(speed) * Time::deltaTime(), 0));
}

}  // namespace tc
