#pragma once
// Knocks loose props down: a trigger volume (on whatever moves through the street: the hero, a car) that
// gives each prop tagged PorpsTag it touches a physics body of its own, so the prop falls and tumbles,
// and takes it out of the scene 5 s later. A body alone would leave a standing prop standing until
// something shoves it, so the bump also tips it over: a push at its top, away from the volume.
#include <string>

#include "engine/core/Behaviour.h"
#include "game/core/GameTags.h"

namespace tc {

class PropsFallControl : public Behaviour {
  TC_COMPONENT(PropsFallControl)

 public:
  static constexpr float kRemoveAfter = 5;  // s from the bump
  static constexpr float kPropMass = 15;    // kg
  static constexpr float kKnockSpeed = 2;   // m/s the bump gives the prop's top

  std::string PorpsTag = kTagProps;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace tc
