#include "game/vehicles/WheelSkidmarks.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/core/GameControl.h"
#include "game/npc/AIVehicle.h"
#include "game/vehicles/BikeControl.h"
#include "game/vehicles/Skidmarks.h"

namespace tc {

void WheelSkidmarks::Start() {
  // The vehicle is the nearest object above the wheel with a traffic controller, not the scene root: placed
  // vehicles stand under the city's groups, and a group's root would make every car there the hero's.
  aiVehicle = GetComponentInParent<AIVehicle>();
  skidCaller = aiVehicle ? aiVehicle->transform() : transform()->root();
  wheel_col = GetComponent<WheelCollider>();
  if (!wheel_col) {
    Log::Warning("tyre marks on " + gameObject()->name() + ": no wheel collider");
    return;
  }
  skidWidth = skidCaller->gameObject()->GetComponent<BikeControl>() ? kBikeWidth : kCarWidth;
}

void WheelSkidmarks::FixedUpdate() {
  if (const AIVehicle* vehicle = aiVehicle.Get(); vehicle && vehicle->vehicleStatus != VehicleStatus::Player)
    return;
  const WheelCollider* wheel = wheel_col.Get();
  WheelHit hit;
  if (wheel && wheel->GetGroundHit(hit) && std::fabs(hit.sidewaysSlip) > startSlipValue) {
    // Taken when first needed: the city's parked cars start before the HUD's controls that hold the scene's
    // renderer are switched on.
    if (!skidmarks) {
      if (const GameControl* control = GameControl::manager.Get()) skidmarks = control->skidmark.Get();
    }
    if (Skidmarks* marks = skidmarks.Get()) {
      const Rigidbody* body = wheel->attachedRigidbody();
      const Vector3 velocity = body ? body->velocity() : Vector3(0, 0, 0);
      lastSkidmark = marks->AddSkidMark(hit.point + velocity * (2 * Time::fixedDeltaTime()), hit.normal,
                                        std::fabs(hit.sidewaysSlip) * 0.5f, skidWidth, lastSkidmark);
    }
    return;
  }
  lastSkidmark = -1;
}

}  // namespace tc
