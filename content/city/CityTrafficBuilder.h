#pragma once
// The city's traffic as objects: under "Traffic", Lanes/Lane_N/1..n (one marker per way point: tag "Node",
// layer 17, a small trigger sphere, a CityWayPointMarker) and Junctions/Junction_N (a CityJunctionMarker)
// with, per approach that has lights, Light_E and its Red, Yellow and Green lamps; the light poles go into
// the merged geometry. The road graph traffic walks is then attached to them (CityTrafficGraph).
#include "content/city/CityBuilder.h"
#include "content/city/CityMeshChunks.h"

namespace tc {

class CityTrafficBuilder {
 public:
  // Fills the traffic fields of out.
  static void Build(const CityLayout& city, Transform* root, CityMeshChunks& chunks, CityObjects& out);

 private:
  CityTrafficBuilder(const CityLayout& city, Transform* root, CityMeshChunks& chunks, CityObjects& out)
      : city_(city), root_(root), chunks_(chunks), out_(out) {}
  void Run();
  void TrafficLights();

  const CityLayout& city_;
  Transform* root_;
  CityMeshChunks& chunks_;
  CityObjects& out_;
};

}  // namespace tc
