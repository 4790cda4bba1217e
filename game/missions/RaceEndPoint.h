#pragma once
// Marks a race's finish line in the scene. It has no behaviour of its own: the racers' records react to the
// line's "finishPoint" volume.
#include "engine/core/Behaviour.h"

namespace tc {

class RaceEndPoint : public Behaviour {
  TC_COMPONENT(RaceEndPoint)
};

}  // namespace tc
