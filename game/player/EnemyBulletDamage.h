#pragma once
// What an enemy's or a policeman's bullet costs when it strikes: the hero on foot loses HpDecRatioPlayer;
// a vehicle, whether traffic ("Vehicle") or the one the hero drives ("P_Vehicle"), is hurt too: a bike
// costs its rider, the hero, 5, a car loses HpDecRatioEnemy of its own health. The hero drives a car
// retagged "P_Vehicle", so a rule that knew only "Vehicle" would make his car bulletproof.
// A bullet without the police-or-enemy flag (the hero's own tracers) costs nothing.
#include "kits/weapons/WeaponDamage.h"

namespace tc {

class EnemyBulletDamage : public WeaponDamage {
  TC_COMPONENT(EnemyBulletDamage)

 public:
  static constexpr float kBikeRiderDamage = 5;  // health points a bullet on the hero's bike costs him

  void OnProjectileHit(GameObject& target, const Vector3& point) override;
};

}  // namespace tc
