/*
 * Sorts a hit by the struck object's tag, then takes the cost from the hero's health or the
 * vehicle's own.
 */
#include "game/player/EnemyBulletDamage.h"

#include "engine/core/GameObject.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/npc/AIVehicle.h"
#include "game/npc/StatusInGame.h"

namespace tc {

void EnemyBulletDamage::OnProjectileHit(GameObject& target, const Vector3& /*point*/) {
  using G = GlobalConstant;
  if (!isPoliceOrEnemy) return;
  if (target.CompareTag(kTagPlayer)) {
    G::playerHealth -= G::HpDecRatioPlayer;
    return;
  }
  if (!target.CompareTag(kTagVehicle) && !target.CompareTag(kTagPlayerVehicle)) return;
  const AIVehicle* vehicle = target.GetComponentInParent<AIVehicle>();
  // The bike test comes first, so a bike's own health record is left alone. A tagged object with
  // neither component on it or its parents costs nothing.
  if (vehicle != nullptr && vehicle->isBike) {
    G::playerHealth -= kBikeRiderDamage;
  } else if (auto* status = target.GetComponentInParent<StatusInGame>()) {
    status->hp -= G::HpDecRatioEnemy;
  }
}

}  // namespace tc
