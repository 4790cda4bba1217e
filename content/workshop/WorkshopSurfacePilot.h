#pragma once
// Drives the workshop's surface walker through the two touch-layer axes its controller reads (turnAxis,
// walkAxis). The workshop's camera already takes the usual move axes, the left stick and W/A/S/D, the arrows,
// Q and E, so the walker has inputs of its own: the orange stick at the bottom right (its axes stickTurnAxis
// and stickWalkAxis), or I and K to walk forward and back and J and L to turn; Space is the engine's "Jump",
// which its controller reads itself. Keys win over the stick. Left alone for autoAfter seconds it walks on
// by itself, turning slowly, so that it keeps going round its cube. Jumped down to the street (Space on
// the lower half of a side, facing down, reaches the ground) or lost, it is put back where it started once
// it has been away from the cube for homeAfter seconds.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace tc {

class Collider;

class WorkshopSurfacePilot : public Behaviour {
  TC_COMPONENT(WorkshopSurfacePilot)

 public:
  std::string turnAxis = "WalkerTurn";
  std::string walkAxis = "WalkerWalk";
  std::string stickTurnAxis = "WalkerStickX";
  std::string stickWalkAxis = "WalkerStickY";
  float autoWalk = 1;     // walk axis on its own, -1..1
  float autoTurn = 0.1f;  // turn axis on its own, -1..1
  float autoAfter = 2;    // s without keys or stick before it walks on its own
  Ref<Collider> stage;    // the cube it walks round
  Vector3 homePosition{0, 0, 0};
  Quaternion homeRotation{1, 0, 0, 0};
  float strayDistance = 2;  // m off the cube's box, beyond its own height, that counts as away
  float homeAfter = 4;      // s away before it is put back

  // Someone steered it within the last autoAfter seconds.
  bool steered() const { return idle_ < autoAfter; }

  void Update() override;

 private:
  void ComeHomeWhenAway();

  float idle_ = 1e9f;  // s since the keys or the stick last steered it; it starts on its own
  float away_ = 0;     // s it has been away from its cube
};

}  // namespace tc
