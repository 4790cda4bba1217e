/*
 * Removes its root when the player is too far away, and settles the manager's live counts when it
 * is destroyed itself. Counted stores which counts were raised for this object, and OnDestroy
 * lowers one only if the matching kind flag is set too.
 */
#include "game/npc/DestroyFarObject.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/npc/AIContoller.h"

namespace tc {
namespace {

void CountDown(int& count, bool& counted) {
  if (counted && count > 0) --count;
  // Clearing the mark means the same object cannot lower the count twice.
  counted = false;
}

}  // namespace

GameObject* DestroyFarObject::Root() const { return myRoot ? myRoot.Get() : gameObject(); }

void DestroyFarObject::Counted(bool inHumans, bool inVehicles, bool inChaseVehicles) {
  countedHumans_ = inHumans;
  countedVehicles_ = inVehicles;
  countedChase_ = inChaseVehicles;
}

void DestroyFarObject::Update() {
  // These flags stop only the distance check; OnDestroy still gives back any marked count.
  if (isAuto || isStaticMan) return;
  AIContoller* manager = AIContoller::manager.Get();
  if (!manager || !manager->player) return;
  // The distance is measured from this component's object, though Root() is what goes.
  if (glm::distance(transform()->position(), manager->player->position()) > clearDistance) Destroy(Root());
}

void DestroyFarObject::OnDestroy() {
  if (mapIcon) mapIcon->SetActive(false);
  AIContoller* manager = AIContoller::manager.Get();
  if (!manager) return;  // the level is ending and its counts with it
  if (human) CountDown(manager->currentHumans, countedHumans_);
  if (vehicle) CountDown(manager->currentVehicles, countedVehicles_);
  if (PoliceChase) CountDown(manager->currentCahseVehicles, countedChase_);
}

}  // namespace tc
