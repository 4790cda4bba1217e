#pragma once
// What the hero picks up or steps into on the sidewalks: a health bag ("healthBag") on each health-bag
// spawn, a money bag ("money") on each money spawn, and the gun shop's counter zone ("GunShopingPoint") at
// the gun shop's door. Each is a trigger volume with its model, a child of its marker, so a bag taken away
// leaves the marker (and the lists that hold it) in place.
#include "content/city/CityBuildPass.h"

namespace tc {

class CityPickupsBuilder : CityBuildPass {
 public:
  static constexpr float kBagReach = 0.6f;        // m, radius of a bag's trigger
  static constexpr float kShopZoneWidth = 4.0f;   // m, across the door
  static constexpr float kShopZoneHeight = 2.5f;  // m
  static constexpr float kShopZoneDepth = 2.4f;   // m, from the facade out over the sidewalk

  // Needs the markers (CityMarkersBuilder) built first; adds to out's pickUps.
  static void Build(const CityLayout& city, Transform* root, CityMeshChunks& chunks, CityObjects& out);

 private:
  using CityBuildPass::CityBuildPass;
  void PickUps();
};

}  // namespace tc
