#pragma once
// A numbered marker on a race route: the race's progress tracker reads its order number and the way point
// it stands for when a racer's trigger touches it (the marker is tagged "Node").
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class GameObject;

class NodeCounter : public Behaviour {
  TC_COMPONENT(NodeCounter)

 public:
  int CheckPointNum = 0;  // order along the route
  Ref<GameObject> node;   // the way point, set by NodeAssigneHandler
};

}  // namespace tc
