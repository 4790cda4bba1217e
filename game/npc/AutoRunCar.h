#pragma once
// A traffic car that starts out on the road: as it wakes it is set down on its lane at CurrentNode, facing
// along the lane with its lane offset, and its traffic controller (AIVehicle) drives it from there, on
// through the junctions, for as long as the level lasts.
//
// Our lanes run one way each (a two-way road has one on either side), so the car drives its lane's own
// way, towards the node's nextNode, exactly as the spawner's traffic is set down (AIVehicle::PlaceOnNode):
// facing the other way, towards previousNode, would send it against the lane's traffic.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class AIVehicle;
class Node;

class AutoRunCar : public Behaviour {
  TC_COMPONENT(AutoRunCar)

 public:
  Ref<Node> CurrentNode;           // the way point where the car starts
  Ref<AIVehicle> AIVehicleScript;  // the car's traffic controller; its own when left empty

  // Before any Start: the traffic controller's own start reads the route state set here.
  void Awake() override;
};

}  // namespace tc
