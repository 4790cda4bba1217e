#pragma once
// The kill switch on a bike's computer rider. The hero's shot on him (PlayerCamera::KillShotHuman) sets
// isDead; the next frame takes the bike's health to 0. Whenever the bike's health is gone, by his shot or
// by the bike burning out, he dies as a thrown driver does (CarComponents: a ragdoll beside the bike,
// removed 10 s later) and the bike, riderless, stands with its engine on (EmptyOn).
//
// The aim ray finds him by his own hit box ("Human", a kinematic body of its own so that the bike's body
// does not swallow the hit); the box goes with his death, before the ragdoll takes over.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class GameObject;
class StatusInGame;

class BikeRiderDeathController : public Behaviour {
  TC_COMPONENT(BikeRiderDeathController)

 public:
  Ref<StatusInGame> status;  // the health of the bike he rides
  bool isDead = false;       // set by the hero's shot
  Ref<GameObject> hitBox;    // what the aim ray hits of him while he rides

  void Update() override;

 private:
  void Die();
  bool dead_ = false;
};

}  // namespace tc
