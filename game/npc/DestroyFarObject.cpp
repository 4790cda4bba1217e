#include "game/npc/DestroyFarObject.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/npc/AIContoller.h"

namespace tc {

GameObject* DestroyFarObject::Root() const { return myRoot ? myRoot.Get() : gameObject(); }

void DestroyFarObject::Update() {
  if (isAuto || isStaticMan) return;
  AIContoller* manager = AIContoller::manager.Get();
  if (!manager || !manager->player) return;
  if (glm::distance(transform()->position(), manager->player->position()) > clearDistance) Destroy(Root());
}

void DestroyFarObject::OnDestroy() {
  AIContoller* manager = AIContoller::manager.Get();
  if (!manager) return;  // the level is ending and its counts with it
  if (human) --manager->currentHumans;
  if (vehicle) --manager->currentVehicles;
  if (PoliceChase) --manager->currentCahseVehicles;
}

}  // namespace tc
