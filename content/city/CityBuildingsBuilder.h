#pragma once
// The city's buildings as objects under "Buildings": one wall box per building (layer 12, "building"), its
// roof and roof edge (layer 23, "building"), with the facades, roofs, parapets, roof clutter and the sites'
// awnings drawn into the merged geometry.
#include "content/city/CityBuildPass.h"

namespace tc {

class CityBuildingsBuilder : CityBuildPass {
 public:
  static void Build(const CityLayout& city, Transform* root, CityMeshChunks& chunks, CityObjects& out);

 private:
  using CityBuildPass::CityBuildPass;
  void Buildings();
  // A wall box from y0 to y1 over rect, on the building's object (which stands at the footprint's foot).
  static void WallBox(GameObject* building, const CityRect& r, float y0, float y1);
  // The roof slab whose top is at y and its edge, on layer 23.
  void Roof(GameObject* building, const char* name, const CityRect& r, float y, float lip);
  static void Parapet(CityMeshBuilder& m, const CityRect& r, float y, float lip, Color32 color);
  void RoofDetails(const CityBuilding& b, const CityRect& roof, float top, CityMeshBuilder& m, int salt);
  // A coloured awning over a site's door.
  void Awning(const CityBuilding& b, CityMeshBuilder& m);
};

}  // namespace tc
