#include "content/city/CityLimitsBuilder.h"

#include <string>

#include "content/city/CityMarker.h"

namespace tc {
namespace {

constexpr float kStopperThickness = 2.0f;  // m

}  // namespace

void CityLimitsBuilder::Build(const CityLayout& city, Transform* root, CityMeshChunks& chunks,
                              CityObjects& out) {
  CityLimitsBuilder(city, root, chunks, out).Limits();
}

void CityLimitsBuilder::Limits() {
  Transform* group = Group("Limits", root_);
  const CityRect& b = city_.bounds;
  const float t = kStopperThickness, y0 = -20.0f, y1 = city_.ceiling;
  const CityRect walls[4] = {{b.minX - t, b.minZ - t, b.maxX + t, b.minZ},
                             {b.minX - t, b.maxZ, b.maxX + t, b.maxZ + t},
                             {b.minX - t, b.minZ, b.minX, b.maxZ},
                             {b.maxX, b.minZ, b.maxX + t, b.maxZ}};
  for (int k = 0; k < 4; ++k) {
    out_.flyingStoppers.push_back(Slab("FlyingStopper_" + std::to_string(k), group, walls[k], y0, y1,
                                       "FlyingStopper", kLayerIgnoreRaycast, -1, true));
  }
  out_.flyingStopperRoof = Slab("FlyingStopperRoof", group, {b.minX - t, b.minZ - t, b.maxX + t, b.maxZ + t},
                                y1, y1 + t, "FlyingStopperRoof", kLayerIgnoreRaycast, -1, true);
}

}  // namespace tc
