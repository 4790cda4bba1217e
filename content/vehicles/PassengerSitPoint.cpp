/*
 * Hangs a switched-off trigger box under the car's root at the second entry handle's place and
 * returns it, so the caller decides when it takes part in physics.
 */
#include "content/vehicles/PassengerSitPoint.h"

#include "content/modes/ModeProps.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/GameTags.h"
#include "game/vehicles/CarComponents.h"

namespace tc {
namespace {

const Vector3 kSize{1.6f, 2.0f, 2.0f};  // m: the entry zone's 1.2 × 2 × 1.4 and a margin

}  // namespace

GameObject* AddPassengerSitPoint(CarComponents& car) {
  // Tested first, so a car without that handle gains no object.
  if (!car.handleTrigger2) return nullptr;
  GameObject* volume = TriggerBox("PassengerSitPoint", kTagPassengerSitPoint, car.transform(),
                                  car.handleTrigger2->transform()->localPosition(), kSize);
  volume->SetActive(false);
  return volume;
}

}  // namespace tc
