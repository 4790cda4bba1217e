#include "game/ui/RotateObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"

namespace tc {

void RotateObject::Update() {
  Transform* t = transform();
  t->SetRotation(Quat::Euler(0, static_cast<float>(speed) * Time::deltaTime(), 0) * t->rotation());
}

}  // namespace tc
