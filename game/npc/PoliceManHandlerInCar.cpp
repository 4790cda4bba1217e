/*
 * Runs a chain of early exits in Update (game over, skipped frame, no target, not seated, out of
 * range), and past the last of them aims, fires and turns the man.
 */
#include "game/npc/PoliceManHandlerInCar.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "game/core/GlobalConstant.h"
#include "game/missions/GameController.h"
#include "game/player/GunFire.h"
#include "game/vehicles/CarComponents.h"
#include "kits/weapons/WeaponLauncher.h"

namespace tc {

void PoliceManHandlerInCar::Start() { FindTarget(); }

void PoliceManHandlerInCar::FindTarget() {
  if (const GameController* controller = GameController::Instance.Get()) target = controller->MainPlayer;
}

// The search begins at his parent, so a man with no parent counts as out of the car.
bool PoliceManHandlerInCar::Seated() const {
  const Transform* parent = transform()->parent();
  return parent != nullptr && parent->GetComponentInParent<CarComponents>() != nullptr;
}

void PoliceManHandlerInCar::Update() {
  if (GlobalConstant::isGameOver) return;
  // With interval 3, frame 6 goes on while 7 and 8 return. The first test also keeps an interval
  // of 0 away from the modulo.
  if (interval > 1 && Time::frameCount() % interval != 0) return;
  // A car built before the level's set-up placed the hero finds him on a later look.
  if (!target) FindTarget();
  if (!target || !Seated()) return;
  Transform* me = transform();
  const Vector3 hero = target->position();
  dist = glm::distance(me->position(), hero);
  if (dist > attackDistance) return;
  if (WeaponLauncher* gun = weaponController.Get()) {
    if (targetlook) targetlook->SetPosition(hero + Vector3(0, kChestHeight, 0));
    GunFire::Attempt(*gun, Time::deltaTime());
  }
  Vector3 toward = hero - me->position();
  toward.y = 0;
  // Straight above or below the hero the flattened vector has no length to normalize, so he keeps
  // his present facing.
  if (glm::length(toward) > 1e-4f) me->SetRotation(Quat::LookRotation(glm::normalize(toward)));
}

}  // namespace tc
