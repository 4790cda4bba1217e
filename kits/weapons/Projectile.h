#pragma once
// A bullet in flight. Once per physics step it moves by its velocity and sweeps a ray over the stretch it
// covered; the first collider it crosses (triggers and the shooter's own bodies excepted) is its hit: every
// WeaponDamage on the projectile hears of it, the hit effect is spawned from the pool at the hit point,
// and the projectile goes back to the pool. Unhit, it goes back after its lifetime.
//
// Launch is called by the launcher each time the pooled copy leaves a muzzle; it resets the flight.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace tc {

class GameObject;
class Transform;

class Projectile : public Behaviour {
  TC_COMPONENT(Projectile)

 public:
  Ref<GameObject> hitEffect;         // template spawned at the hit point (optional)
  float hitEffectLifetime = 0.5f;    // s
  float lifetime = 1.5f;             // s of flight before it is taken back unhit
  uint32_t layerMask = 0xFFFFFFFFu;  // what it can strike

  // Sends the projectile off at velocity (m/s, world), ignoring bodies under shooter.
  void Launch(const Vector3& velocity, Transform* shooter);

  const Vector3& velocity() const { return velocity_; }
  bool hasHit() const { return hit_; }

  void FixedUpdate() override;

 private:
  void Retire();

  Vector3 velocity_{0, 0, 0};  // m/s
  float age_ = 0;              // s since launch
  bool hit_ = false;
  Ref<Transform> shooter_;
};

}  // namespace tc
