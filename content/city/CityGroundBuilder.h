#pragma once
// The city's ground as objects under "Ground": the margin ("ground", the quay along the harbour), road
// slabs and junction squares ("street", on their navmesh area) with their kerbs and paint, the zebra
// crossings' navmesh sources, the pier with its rails, the blocks' sidewalks, lots and parks (ponds and
// pools cut out of them), and the land beyond the city's fence, drawn only.
#include "content/city/CityBuildPass.h"

namespace tc {

class CityGroundBuilder : CityBuildPass {
 public:
  static void Build(const CityLayout& city, Transform* root, CityMeshChunks& chunks, CityObjects& out);

 private:
  using CityBuildPass::CityBuildPass;
  void Ground();
  void Roads();
  // In road coordinates: s along the road, c across it (m from its centre line).
  static Vector3 RoadPoint(const CitySegment& seg, float s, float c, float y);
  static void Paint(CityMeshBuilder& m, const CitySegment& seg, float s0, float s1, float c0, float c1,
                    Color32 color);
  void Markings(const CitySegment& seg, GameObject* road);
  void Pier(const CitySegment& seg, GameObject* road);
  void PierEnd(const CityRect& a);
  void Blocks();
  // Nothing holds one up out there: what gets over the fence falls to the world floor.
  void Outskirts();
  // Walls facing inward around a hole from y0 to y1.
  void HoleWalls(const CityRect& h, float y0, float y1, Color32 color);

  Transform* ground_ = nullptr;
};

}  // namespace tc
