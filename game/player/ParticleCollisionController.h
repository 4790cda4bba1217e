#pragma once
// The area damage of a magic effect: 2 s after the effect appears ("DemageCall") every collider within
// radius of it is looked at once. Colliders whose object has no StatusInGame (for a vehicle's collider: nor
// any object above it, as a car's colliders sit under the object with its health) are left alone; a human
// (layer 15) dies whatever his health, a vehicle (layer 16) is flung straight away from the hero at
// 200 m/s and loses 2000 hp for each of its colliders in range. Whoever walks in after the 2 s is safe:
// the effect hurts once. Lives in player/ beside the hero's caster, which spawns every effect that
// carries it.
#include "engine/core/Behaviour.h"

namespace tc {

class ParticleCollisionController : public Behaviour {
  TC_COMPONENT(ParticleCollisionController)

 public:
  static constexpr float kDamageDelay = 2;       // s after the effect appears
  static constexpr float kVehicleFling = 200;    // m/s, a velocity change away from the hero
  static constexpr float kVehicleDamage = 2000;  // hp per collider in range

  ParticleCollisionController() { RegisterMethod("DemageCall", &ParticleCollisionController::DemageCall); }

  float radius = 5;  // m

  void Start() override;
  void DemageCall();
};

}  // namespace tc
