#pragma once
// A ladder down the quay's face into the harbour, its stiles bent over the quay's railing. It sits on the
// ladder's trigger volume, which reaches over the water in front of the ladder and onto the quay behind
// the railing, and holds the three points of the climb: a swimmer at its foot climbs out to landPoint,
// and a jump at its top takes the hero the other way, into the water (SwimmingController).
#include "engine/core/Behaviour.h"
#include "engine/math/MathTypes.h"

namespace tc {

class QuayLadder : public Behaviour {
  TC_COMPONENT(QuayLadder)

 public:
  Vector3 footPoint{0, 0, 0};  // m, world: on the water's surface in front of the ladder
  Vector3 topPoint{0, 0, 0};   // m, world: where the feet pass over the railing
  Vector3 landPoint{0, 0, 0};  // m, world: on the quay behind the railing
};

}  // namespace tc
