#pragma once
// Turns the traffic markers into the runtime road graph that traffic walks: a Node on every way point (its
// neighbours, the way points it leads on to, its lane offset), a VehiclePath on every lane, a WaysControl
// on every junction (its exits, the lane arriving along each, its light groups and cycle) and a
// TrafficLight on every light's lamps.
#include "content/city/CityBuilder.h"

namespace tc {

class CityTrafficGraph {
 public:
  // Needs the traffic fields of city filled (CityTrafficBuilder).
  static void Attach(const CityObjects& city);
};

}  // namespace tc
