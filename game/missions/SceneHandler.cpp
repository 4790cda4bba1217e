/*
 * Filters what enters the trigger, by the player tag on the body itself or by a vehicle among its
 * parents with Player status, then applies the switches, skipping each one whose reference is
 * empty.
 */
#include "game/missions/SceneHandler.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/GameTags.h"
#include "game/npc/AIVehicle.h"

namespace tc {

void SceneHandler::OnTriggerEnter(Collider& other) {
  GameObject* body = other.gameObject();
  aiVehicle = other.GetComponentInParent<AIVehicle>();
  const bool player = body->tag() == kTagPlayer;
  const bool driven = aiVehicle && aiVehicle->vehicleStatus == VehicleStatus::Player;
  if (!player && !driven) return;
  if (activePart) activePart->SetActive(true);
  if (deactivePart) deactivePart->SetActive(false);
  if (nextPoint) nextPoint->SetActive(true);
  gameObject()->SetActive(false);
}

}  // namespace tc
