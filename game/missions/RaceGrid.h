#pragma once
// Puts the computer racers on the grid when the race's environment comes on. Each racer is a vehicle, so
// it stands at the top of the scene rather than under the environment (the crash and tag rules look at a
// vehicle's root): the grid switches them on at its start, drivers still off until the countdown's "GO".
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class GameObject;

class RaceGrid : public Behaviour {
  TC_COMPONENT(RaceGrid)

 public:
  std::vector<Ref<GameObject>> cars;  // the computer racers, switched off until the race

  void Start() override;
};

}  // namespace tc
