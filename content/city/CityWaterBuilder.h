#pragma once
// The city's water as objects under "Water": the pond ("water"), the deep pool ("pool") and the harbour
// ("Water") as trigger volumes on the water layer, each with its blended surface, and the harbour's sea bed;
// the open sea beyond the harbour's wall is a surface and a bed, drawn only.
#include "content/city/CityBuildPass.h"

namespace tc {

class CityWaterBuilder : CityBuildPass {
 public:
  static void Build(const CityLayout& city, Transform* root, CityMeshChunks& chunks, CityObjects& out);

 private:
  using CityBuildPass::CityBuildPass;
  void Water();
};

}  // namespace tc
