#pragma once
// Hands each race marker its way point at start: nodeCounters[i] stands for nodes[i]. A marker list shorter
// than the way points leaves the extra way points without a marker.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class GameObject;
class NodeCounter;

class NodeAssigneHandler : public Behaviour {
  TC_COMPONENT(NodeAssigneHandler)

 public:
  std::vector<Ref<GameObject>> nodes;
  std::vector<Ref<NodeCounter>> nodeCounters;

  void Start() override;
};

}  // namespace tc
