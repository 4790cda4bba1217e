/*
 * Puts a placed car on its lane once, at wake-up, using the spawner's own ground ray
 * (CreateAI::SpotUnder), so it gets the same lift over the road as spawned traffic. A missing
 * reference or missing ground leaves the car where it was, with a warning.
 */
#include "game/npc/AutoRunCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/npc/AIVehicle.h"
#include "game/npc/CreateAI.h"
#include "game/npc/Node.h"

namespace tc {

void AutoRunCar::Awake() {
  if (!AIVehicleScript) AIVehicleScript = GetComponent<AIVehicle>();
  AIVehicle* ai = AIVehicleScript.Get();
  Node* node = CurrentNode.Get();
  if (ai == nullptr || node == nullptr) {
    Log::Warning(gameObject()->name() + ": AutoRunCar without a traffic controller or a way point stays put");
    return;
  }
  Vector3 spot;
  if (!CreateAI::SpotUnder(node->transform()->position(), spot)) {
    Log::Warning(gameObject()->name() + ": no road under its way point " + node->gameObject()->name());
    return;
  }
  transform()->SetPosition(spot);
  ai->PlaceOnNode(node->gameObject());
}

}  // namespace tc
