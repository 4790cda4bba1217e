#pragma once
// The damage a projectile carries. The projectile calls OnProjectileHit on every WeaponDamage of its own
// object when it strikes a body, before its hit effect and before it goes back to the pool; the kit itself
// deals no damage, the game's subclass says what a hit costs whom.
#include "engine/core/Behaviour.h"
#include "engine/math/MathTypes.h"

namespace tc {

class GameObject;

class WeaponDamage : public Behaviour {
  TC_COMPONENT(WeaponDamage)

 public:
  bool isPoliceOrEnemy = false;  // the bullet of an enemy's or a policeman's gun

  // target: the struck body's object (the physics body's, or the collider's for a static one); point: m,
  // world.
  virtual void OnProjectileHit(GameObject& /*target*/, const Vector3& /*point*/) {}
};

}  // namespace tc
