#pragma once
// The city's places as plain markers: Sites/<name>/Door, Spawns/<kind>/Spawn_N and PlayerStart.
#include "content/city/CityBuildPass.h"

namespace tc {

class CityMarkersBuilder : CityBuildPass {
 public:
  // Fills out's sites, spawn lists and player start.
  static void Build(const CityLayout& city, Transform* root, CityMeshChunks& chunks, CityObjects& out);

 private:
  using CityBuildPass::CityBuildPass;
  void Markers();
};

}  // namespace tc
