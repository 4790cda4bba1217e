#include "game/camera/LookAtHead.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace tc {

void LookAtHead::Update() {
  if (!target) return;
  const Vector3 to = target->position() - transform()->position();
  if (glm::dot(to, to) < 1e-8f) return;  // on top of the target: no direction to face
  transform()->LookAt(target->position());
}

}  // namespace tc
