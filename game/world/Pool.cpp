#include "game/world/Pool.h"

#include "engine/physics/Collider.h"
#include "engine/render/RenderSettings.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/npc/AIVehicle.h"

namespace tc {

void Pool::Awake() { defaultFog = RenderSettings::Current().fog; }

void Pool::GameOver() { GlobalConstant::isGameOver = true; }

void Pool::OnTriggerEnter(Collider& other) {
  if (other.CompareTag(kTagVehicle) || other.CompareTag(kTagPlayerVehicle) ||
      other.CompareTag(kTagVehicleCollider)) {
    // A car's colliders sit on its parts; its traffic controller on the car's root.
    auto* vehicle = other.GetComponentInParent<AIVehicle>();
    if (!vehicle) return;
    aiVehicle = vehicle;
    if (vehicle->vehicleStatus == VehicleStatus::Player) GameOver();
  } else if (other.CompareTag(kTagPlayer)) {
    GlobalConstant::isGameOver = true;
  }
}

}  // namespace tc
