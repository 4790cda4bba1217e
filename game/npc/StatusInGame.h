#pragma once
// The health record every NPC and vehicle carries: whoever deals damage subtracts from hp, the owner polls
// it and dies (or explodes) at 0 or below.
#include "engine/core/Behaviour.h"

namespace tc {

class StatusInGame : public Behaviour {
  TC_COMPONENT(StatusInGame)

 public:
  float hp = 100;  // hit points
};

}  // namespace tc
