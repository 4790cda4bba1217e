#pragma once
// Drives the workshop's surface walker through the two touch-layer axes its controller reads (turnAxis,
// walkAxis). The workshop's camera already takes the usual move axes and W/A/S/D, the arrows, Q and E, so the
// walker has axes of its own: I and K walk it forward and back, J and L turn it, and Space is the engine's
// "Jump" that its controller reads itself. While none of I, J, K, L is held it walks on its own, turning
// slowly, so that it keeps going round its cube.
#include <string>

#include "engine/core/Behaviour.h"

namespace tc {

class WorkshopSurfacePilot : public Behaviour {
  TC_COMPONENT(WorkshopSurfacePilot)

 public:
  std::string turnAxis = "WalkerTurn";
  std::string walkAxis = "WalkerWalk";
  float autoWalk = 1;     // walk axis on its own, -1..1
  float autoTurn = 0.1f;  // turn axis on its own, -1..1

  bool steeredByKeys() const { return steeredByKeys_; }

  void Update() override;

 private:
  bool steeredByKeys_ = false;
};

}  // namespace tc
