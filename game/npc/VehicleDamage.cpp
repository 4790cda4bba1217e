/*
 * Charges the struck vehicle's health for one shot, priced by the gun the hero currently holds.
 */
#include "game/npc/VehicleDamage.h"

#include "engine/core/GameObject.h"
#include "game/core/GlobalConstant.h"
#include "game/npc/AIVehicle.h"
#include "game/npc/StatusInGame.h"
#include "game/player/GunController.h"
#include "kits/weapons/WeaponLauncher.h"

namespace tc {

bool VehicleDamage::HeroShot(GameObject& struck, const GameObject* hero) {
  const AIVehicle* vehicle = struck.GetComponentInParent<AIVehicle>();
  if (vehicle == nullptr || !vehicle->status) return false;
  // One projectile is charged when the hero, his gun controller or a current gun is absent.
  // Otherwise a gun with 8 per shot costs 8 times the ratio in one call.
  int projectiles = 1;
  if (const GunController* guns = hero != nullptr ? hero->GetComponent<GunController>() : nullptr) {
    if (const WeaponLauncher* gun = guns->Current()) projectiles = gun->projectilesPerShot;
  }
  vehicle->status->hp -= GlobalConstant::HpDecRatioEnemy * static_cast<float>(projectiles);
  return true;
}

}  // namespace tc
