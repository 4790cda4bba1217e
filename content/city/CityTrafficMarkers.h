#pragma once
// What the traffic code needs to know about the generated lanes, carried by the marker objects under
// "City/Traffic": one CityWayPointMarker per way point (named by its 1-based place in its lane, so the first
// point of every lane, the one a junction's exit leads to, is named "1"), one CityJunctionMarker per
// junction. Indices refer to CityLayout's lists; the references point at the marker objects themselves.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace tc {

class CityWayPointMarker : public Component {
  TC_COMPONENT(CityWayPointMarker)

 public:
  int point = -1;  // index in CityLayout::points
  int lane = -1;
  Ref<GameObject> previousNode;  // the point before it in its lane, or the first arriving entry point
  Ref<GameObject> nextNode;      // the point after it in its lane, or the junction it leads into
  std::vector<Ref<GameObject>> nextPoints;      // every way point a car may drive to from here
  std::vector<Ref<GameObject>> previousPoints;  // every way point a car may come from
  float widthDistance = 0;                      // m, half the lane's width
  std::string mode;                             // "TwoWay" or "OneWay"
  int entryOf = -1;                             // junction this point leads into
  int exitOf = -1;                              // junction this point leaves
};

class CityJunctionMarker : public Component {
  TC_COMPONENT(CityJunctionMarker)

 public:
  int junction = -1;  // index in CityLayout::junctions
  int ways = 0;       // exits in use, 1..4
  // Per exit 1..4 (index 0..3): the first point of the lane leaving along that road, the last point of the
  // lane arriving along it (either may be empty on a one-way road), and 1 for a two-way road.
  std::array<Ref<GameObject>, 4> exitPoints;
  std::array<Ref<GameObject>, 4> entryPoints;
  std::array<int, 4> wayModes{0, 0, 0, 0};
  std::string mode;  // "TwoWay" or "OneWay"
  bool lightsActive = false;
  // Light groups: bit k of entry i set = exit k + 1 has green while group i + 1 has.
  std::array<uint32_t, 3> trafficNumbers{0, 0, 0};
  int trafficWays = 0;    // groups in use
  float trafficTime = 0;  // s of green per group
};

}  // namespace tc
