#pragma once
// Lays the traffic over a layout's streets: one lane of way points per direction on the right-hand side
// of each road (one on a one-way road), the links from each lane's entry point through its junction to the
// leaving lanes, the junctions' exits, modes and light groups, and a light pole per approach.
#include "content/city/CityLayout.h"

namespace tc {

class CityTrafficPlanner {
 public:
  // Needs the layout's junctions and segments; fills its lanes, points, junction exits and lights.
  static void Plan(CityLayout& city);

 private:
  explicit CityTrafficPlanner(CityLayout& city) : city_(city), p_(city.params) {}
  void Lanes();
  CityJunctionExit* ExitOf(int junction, int segment);
  void AddLane(int segment, int from, int to);
  void Lights();

  CityLayout& city_;
  const CityParams& p_;
};

}  // namespace tc
