#pragma once
// An invisible route marker: whatever shape the designer gave it to see it by in the scene is not drawn in
// play.
#include "engine/core/Behaviour.h"

namespace tc {

class Waypoint : public Behaviour {
  TC_COMPONENT(Waypoint)

 public:
  void Start() override;
};

}  // namespace tc
