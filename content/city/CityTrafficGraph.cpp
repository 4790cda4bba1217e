/*
 * Copies what the marker components hold into the components that traffic uses at run time. Nodes
 * are made in one pass and linked in a second, and junctions and lights come after both because
 * they look up nodes on the way-point objects. It adds components without checking for existing
 * ones, so it should run once per city, after the markers are complete.
 */
#include "content/city/CityTrafficGraph.h"

#include <algorithm>

#include "content/city/CityTrafficMarkers.h"
#include "engine/core/Transform.h"
#include "game/npc/Node.h"
#include "game/npc/TrafficLight.h"
#include "game/npc/VehiclePath.h"
#include "game/npc/WaysControl.h"

namespace tc {
namespace {

// Gives null for an empty reference as well as for an object without a Node, so one-way roads need
// no special case.
Node* NodeOf(const Ref<GameObject>& o) { return o ? o->GetComponent<Node>() : nullptr; }

}  // namespace

void CityTrafficGraph::Attach(const CityObjects& city) {
  if (city.lanes) {
    Transform* lanes = city.lanes->transform();
    for (int l = 0; l < lanes->childCount(); ++l)
      lanes->GetChild(l)->gameObject()->AddComponent<VehiclePath>();
  }
  for (GameObject* o : city.wayPoints) {
    const auto* marker = o->GetComponent<CityWayPointMarker>();
    auto* node = o->AddComponent<Node>();
    node->previousNode = marker->previousNode;
    node->nextNode = marker->nextNode;
    node->widthDistance = marker->widthDistance;
    node->mode = marker->mode;
    // The parent is the lane's object, so this is a name such as "Lane_3".
    node->parentPath = o->transform()->parent()->gameObject()->name();
    // A lane's ends are told by their junctions: a point that leaves one is a first node, a point
    // that leads into one is a last node.
    node->firistNode = marker->exitOf >= 0;
    node->lastNode = marker->entryOf >= 0;
  }
  // Every node exists now, so the links past the junctions can point at them.
  for (GameObject* o : city.wayPoints) {
    const auto* marker = o->GetComponent<CityWayPointMarker>();
    auto* node = o->GetComponent<Node>();
    for (const Ref<GameObject>& n : marker->nextPoints) node->nextNodes.emplace_back(NodeOf(n));
    for (const Ref<GameObject>& n : marker->previousPoints) node->previousNodes.emplace_back(NodeOf(n));
  }
  for (GameObject* o : city.junctionObjects) {
    const auto* marker = o->GetComponent<CityJunctionMarker>();
    auto* junction = o->AddComponent<WaysControl>();
    // Kept within the four way slots filled below, and at least 1 even for a junction without
    // exits.
    junction->ways = std::clamp(marker->ways, 1, 4);
    junction->TCActive = marker->lightsActive;
    junction->TrafficTime = marker->trafficTime;
    // A junction without lights still gets one group; its masks stay 0 and TCActive is false.
    junction->TrafficWays = std::max(marker->trafficWays, 1);
    for (size_t g = 0; g < marker->trafficNumbers.size(); ++g)
      junction->trafficNumbers[g] = static_cast<int>(marker->trafficNumbers[g]);
    junction->way1 = marker->exitPoints[0];
    junction->way2 = marker->exitPoints[1];
    junction->way3 = marker->exitPoints[2];
    junction->way4 = marker->exitPoints[3];
    junction->way1Mode = marker->wayModes[0];
    junction->way2Mode = marker->wayModes[1];
    junction->way3Mode = marker->wayModes[2];
    junction->way4Mode = marker->wayModes[3];
    // A road with no arriving lane leaves its approach null.
    for (size_t k = 0; k < 4; ++k) junction->approaches[k] = NodeOf(marker->entryPoints[k]);
  }
  for (const CityTrafficLightObjects& t : city.trafficLights) {
    auto* light = t.lamps->AddComponent<TrafficLight>();
    light->currentNode = t.entryNode ? t.entryNode->GetComponent<Node>() : nullptr;
    light->redLight = t.red;
    light->yellowLight = t.yellow;
    light->greenLight = t.green;
  }
}

}  // namespace tc
