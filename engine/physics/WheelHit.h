#pragma once
// A wheel's contact with the ground during the last step (see WheelCollider for the meaning of slip).
#include "engine/math/MathTypes.h"

namespace tc {

class Collider;

struct WheelHit {
  Vector3 point{0, 0, 0};        // m, world: where the tyre touches the ground
  Vector3 normal{0, 1, 0};       // ground normal there
  Vector3 forwardDir{0, 0, 1};   // the tyre's rolling direction, in the ground plane
  Vector3 sidewaysDir{1, 0, 0};  // to the wheel's right, in the ground plane
  float force = 0;               // N: the suspension force, which is the tyre's load
  float forwardSlip = 0;         // m/s: + the tyre turns faster than the ground passes (driving), − slower
  float sidewaysSlip = 0;        // m/s: + the contact patch slides toward sidewaysDir
  Collider* collider = nullptr;  // what the wheel stands on; valid for this frame only
};

}  // namespace tc
