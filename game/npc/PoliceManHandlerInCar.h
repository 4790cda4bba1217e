#pragma once
// A policeman riding in a police car: every third frame, while the level runs, he measures how far the hero
// is; within 10 m he turns in his seat to face him (about the vertical only) and fires his gun at the hero's
// chest. His gun's own rate of fire spaces the shots that leave. Pulled out of the car (the hero takes it:
// CarComponents throws its driver) he is no longer seated and shoots no more.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class Transform;
class WeaponLauncher;

class PoliceManHandlerInCar : public Behaviour {
  TC_COMPONENT(PoliceManHandlerInCar)

 public:
  static constexpr float kChestHeight = 1.2f;  // m above the hero's feet, where the gun aims

  Ref<Transform> target;                 // the hero (GameController::MainPlayer)
  Ref<Transform> targetlook;             // the gun's aim point, kept on the hero's chest
  Ref<WeaponLauncher> weaponController;  // his gun
  float attackDistance = 10;             // m
  float dist = 0;                        // m, the last measured distance
  int interval = 3;                      // frames between looks

  void Start() override;
  void Update() override;

 private:
  void FindTarget();
  bool Seated() const;
};

}  // namespace tc
