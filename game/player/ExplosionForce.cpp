/*
 * Pushes the bodies found in a sphere once, at start, then schedules its object's removal.
 */
#include "game/player/ExplosionForce.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace tc {

void ExplosionForce::Start() {
  const Vector3 centre = transform()->position();
  std::vector<Rigidbody*> blown;
  for (Collider* collider : Physics::OverlapSphere(centre, radius)) {
    Rigidbody* body = collider->attachedRigidbody();
    // The overlap yields colliders, so a body with three of them comes up three times and only the
    // first gets through. Colliders without a body are skipped.
    if (!body || std::ranges::find(blown, body) != blown.end()) continue;
    blown.push_back(body);
    body->AddExplosionForce(power, centre, radius, kUpwardsModifier);
  }
  Destroy(gameObject(), kLifetime);
}

}  // namespace tc
