#pragma once
// A trigger that swaps parts of a game-play scene as the player advances: when the hero, or a vehicle he
// drives, enters it, activePart and nextPoint (the next trigger) are switched on, deactivePart off, and the
// trigger switches itself off, so each fires once. Pedestrians and computer-driven vehicles pass through.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class AIVehicle;
class GameObject;

class SceneHandler : public Behaviour {
  TC_COMPONENT(SceneHandler)

 public:
  Ref<GameObject> activePart;
  Ref<GameObject> deactivePart;
  Ref<GameObject> nextPoint;
  Ref<AIVehicle> aiVehicle;  // of the body that entered last; none for a character

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace tc
