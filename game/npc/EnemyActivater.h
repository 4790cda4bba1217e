#pragma once
// A trigger volume that wakes a group of placed policemen or enemies when the hero walks or drives in:
// each listed person is switched on and told the enemy is active (a static policeman starts his chase).
// A traffic car, or anyone else, passing through wakes nobody; a car tagged "Vehicle" that the hero drives
// wakes them without switching anyone on. Every entry fires again; leaving resets nothing. An empty list
// does nothing at all.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class AICharacterControl;

class EnemyActivater : public Behaviour {
  TC_COMPONENT(EnemyActivater)

 public:
  std::vector<Ref<AICharacterControl>> nearObjController;  // the group it wakes (designer)
  float raduis = 3;                                        // m; the volume's own shape is what counts

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace tc
