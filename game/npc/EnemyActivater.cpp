/*
 * Answers a collider entering the volume by setting activeEnemy on the listed people; the hero's
 * own tags also switch them on, while a "Vehicle" collider needs a controller with Player status.
 */
#include "game/npc/EnemyActivater.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/GameTags.h"
#include "game/npc/AICharacterControl.h"
#include "game/npc/AIVehicle.h"

namespace tc {

void EnemyActivater::OnTriggerEnter(Collider& other) {
  if (nearObjController.empty()) return;
  if (other.CompareTag(kTagVehicle)) {
    const auto* vehicle = other.GetComponentInParent<AIVehicle>();
    if (!vehicle || vehicle->vehicleStatus != VehicleStatus::Player) return;
    for (const Ref<AICharacterControl>& person : nearObjController) {
      if (person) person->activeEnemy = true;
    }
    // Vehicles end here, so the switching-on below is left to the player tags.
    return;
  }
  if (!other.CompareTag(kTagPlayer) && !other.CompareTag(kTagPlayerVehicle)) return;
  for (const Ref<AICharacterControl>& person : nearObjController) {
    if (!person) continue;
    person->gameObject()->SetActive(true);
    person->activeEnemy = true;
  }
}

}  // namespace tc
