#pragma once
// A way point on a lane. Traffic walks the graph through previousNode/nextNode (the neighbours along the
// lane, or the junction at either end) and, past a junction, through nextNodes: every way point a car may
// drive on to from here. A node that arrives at a junction with lights carries the light its cars obey.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace tc {

enum class TrafficMode { Go = 1, Wait = 2, Stop = 3 };

class Node : public Behaviour {
  TC_COMPONENT(Node)

 public:
  Ref<GameObject> previousNode;  // the way point or junction before this one
  Ref<GameObject> nextNode;      // the way point or junction after this one
  float widthDistance = 5;       // m, half-width of the road a car may take its lane offset in
  Color nodeColor{0, 1, 0, 1};   // editor colour
  TrafficMode trafficMode = TrafficMode::Go;
  std::string nodeState;        // "NextPoint" when nextNode is a junction, otherwise "PreviousPoint"
  std::string mode = "OneWay";  // junctions set "TwoWay" or "OnWay"
  std::string parentPath;       // the lane's name, for messages
  bool firistNode = false;
  bool lastNode = false;
  bool trafficNode = false;              // a junction's lights write trafficMode
  std::vector<Ref<Node>> nextNodes;      // every way point reachable from here in one step
  std::vector<Ref<Node>> previousNodes;  // every way point that leads here in one step

  void Awake() override;
};

}  // namespace tc
