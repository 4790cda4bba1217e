#pragma once
// The city's limits as objects under "Limits": the walls around the city ("FlyingStopper") and the flying
// roof ("FlyingStopperRoof"), triggers that turn a flyer back.
#include "content/city/CityBuildPass.h"

namespace tc {

class CityLimitsBuilder : CityBuildPass {
 public:
  // Fills out's flying stoppers.
  static void Build(const CityLayout& city, Transform* root, CityMeshChunks& chunks, CityObjects& out);

 private:
  using CityBuildPass::CityBuildPass;
  void Limits();
};

}  // namespace tc
