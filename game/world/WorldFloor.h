#pragma once
// The floor under the world: whatever gets below floorY has left the city through a hole its edge should
// not have had, and is dealt with here rather than falling for ever.
//
// The hero (an object tagged "Player") and the car he drives ("P_Vehicle") are put back at safePlace, the
// city's player start, standing still: the level is not lost, because falling out of the world is the
// world's fault and not the player's, and the start is the one place known to be clear and on the ground
// whatever hole he fell through. Anything else with a body (a car, a pedestrian, a prop) is removed from
// the scene: its DestroyFarObject, when it carries one, says what goes (its root) and lowers the traffic
// manager's count it was counted in as it goes, as for any other removal.
//
// The bodies (the physics world's list, not a walk through the scene) are looked over every kCheckInterval
// of game time, not every step: the floor lies far below anything walkable (under the rooms behind the
// doors), so a body found late has only fallen a little further.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class GameObject;
class Rigidbody;
class Transform;

class WorldFloor : public Behaviour {
  TC_COMPONENT(WorldFloor)

 public:
  static constexpr float kCheckInterval = 0.25f;  // s of game time between looks

  float floorY = -200;       // m
  Ref<Transform> safePlace;  // where the hero is put back, facing its way

  // Deals with every body below the floor now.
  void Sweep();
  void FixedUpdate() override;

 private:
  // The hero or his car (with him in it) when the body belongs to one of them, else nullptr.
  static GameObject* HeroOf(Rigidbody* body);
  void PutBack(GameObject* hero);

  float sinceLook_ = 0;  // s
  bool warned_ = false;  // the missing safe place is told once
};

}  // namespace tc
