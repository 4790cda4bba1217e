/*
 * Seats an ordinary driver in police colours, then arms him. The handler and the gun share one aim
 * object under the man, so that object is made before the gun.
 */
#include "content/vehicles/PoliceCar.h"

#include "content/prefabs/GunPrefabs.h"
#include "content/prefabs/PedestrianPrefab.h"
#include "content/vehicles/SeatedDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/npc/PoliceManHandlerInCar.h"
#include "game/vehicles/CarComponents.h"
#include "kits/weapons/WeaponLauncher.h"

namespace tc {
namespace {

constexpr int kUniform = 0;  // the first of the police looks

// Searches depth first, starting with the given transform itself, and returns the first match in
// child order, or null.
Transform* Bone(Transform* from, std::string_view name) {
  if (from->gameObject()->name() == name) return from;
  for (int i = 0; i < from->childCount(); ++i) {
    if (Transform* found = Bone(from->GetChild(i), name)) return found;
  }
  return nullptr;
}

}  // namespace

GameObject* SeatPoliceMan(GameObject& car) {
  auto* parts = car.GetComponent<CarComponents>();
  // Left before anyone is built, so a wrong object stays unchanged.
  if (parts == nullptr) return nullptr;
  const PedestrianLook uniform = PedestrianPrefab::Look(CharacterAction::PoliceMan, kUniform);
  GameObject* man = SeatDriver(*parts, {uniform.skin, uniform.shirt, uniform.trousers});
  man->SetName("PoliceMan");
  auto* handler = man->AddComponent<PoliceManHandlerInCar>();
  GameObject* aim = GameObject::Create("TargetFinder", man->transform());
  handler->targetlook = aim->transform();
  // A rig without this bone still gives a seated policeman with his handler, but no gun.
  if (Transform* hand = Bone(man->transform(), "RightHand")) {
    handler->weaponController = AddEnemyGun(hand->gameObject(), aim, EnemyGunKind::Pistol);
  }
  return man;
}

}  // namespace tc
