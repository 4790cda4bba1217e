#pragma once
// A lane: a chain of Node children in driving order. Its first node's mode is the lane's, given to all.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace tc {

class Node;

class VehiclePath : public Behaviour {
  TC_COMPONENT(VehiclePath)

 public:
  Color pathColor{1, 0.5f, 0, 1};  // editor colour
  Ref<Node> nodeComponent;
  Ref<Node> firstNode;  // the first child, taken at start

  void Start() override;
};

}  // namespace tc
