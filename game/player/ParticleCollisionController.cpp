#include "game/player/ParticleCollisionController.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameLayers.h"
#include "game/core/GameTags.h"
#include "game/npc/StatusInGame.h"

namespace tc {

void ParticleCollisionController::Start() { Invoke("DemageCall", kDamageDelay); }

void ParticleCollisionController::DemageCall() {
  const GameObject* hero = GameObject::FindWithTag(kTagPlayer);
  for (Collider* collider : Physics::OverlapSphere(transform()->position(), radius)) {
    GameObject* target = collider->gameObject();
    // A car's colliders hang under the object that carries its health.
    auto* status = target->layer() == kLayerVehicles ? target->GetComponentInParent<StatusInGame>()
                                                     : target->GetComponent<StatusInGame>();
    if (!status) continue;
    switch (target->layer()) {
      case kLayerHumans:
        status->hp = 0;
        break;
      case kLayerVehicles: {
        Rigidbody* body = collider->attachedRigidbody();
        if (body && hero) {
          const Vector3 away = collider->transform()->position() - hero->transform()->position();
          const float length = glm::length(away);
          // A collider exactly at the hero has no "away": it loses its hp but is not thrown.
          if (length > 1e-4f) body->AddForce(away / length * kVehicleFling, ForceMode::VelocityChange);
        }
        status->hp -= kVehicleDamage;
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace tc
