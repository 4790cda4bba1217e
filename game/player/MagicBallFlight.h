#pragma once
// The magic ball's travel: the ball flies straight along its forward axis for flightTime, then stops, its
// glow and trail go out and its burst object is switched on. The ball's area damage fires 2 s after it
// appears, so a flight of 2 s puts the burst and the damage at the same place and moment.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class GameObject;
class ParticleSystem;

class MagicBallFlight : public Behaviour {
  TC_COMPONENT(MagicBallFlight)

 public:
  float speed = 12;                       // m/s
  float flightTime = 2;                   // s
  std::vector<Ref<ParticleSystem>> glow;  // stop emitting at the burst
  Ref<GameObject> burst;                  // hidden until the ball stops

  bool hasBurst() const { return flown_ >= flightTime; }

  void Update() override;

 private:
  float flown_ = 0;  // s of flight so far
};

}  // namespace tc
