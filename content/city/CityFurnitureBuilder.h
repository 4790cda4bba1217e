#pragma once
// The city's furniture and trees, drawn into the merged geometry (lamps, benches, bins and hydrants on the
// detail layer), and the lamps' lights under "StreetLights" (switched off by day).
#include "content/city/CityBuildPass.h"

namespace tc {

class CityFurnitureBuilder : CityBuildPass {
 public:
  static void Build(const CityLayout& city, Transform* root, CityMeshChunks& chunks, CityObjects& out);

 private:
  using CityBuildPass::CityBuildPass;
  void Furniture();
};

}  // namespace tc
