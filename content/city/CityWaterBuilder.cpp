/*
 * Makes the layout's bodies of water. Each one is a tagged volume with a separate see-through
 * surface as its child, and the harbour also gets a solid bed and a drawn one. The open sea gets a
 * surface and a drawn bed but no volume, so nothing there reports that something is in the water.
 */
#include "content/city/CityWaterBuilder.h"

#include <string>

#include "content/city/CityMarker.h"
#include "content/city/CityPalette.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameTags.h"

namespace tc {

using namespace city_palette;

void CityWaterBuilder::Build(const CityLayout& city, Transform* root, CityMeshChunks& chunks,
                             CityObjects& out) {
  CityWaterBuilder(city, root, chunks, out).Water();
}

void CityWaterBuilder::Water() {
  // The two materials are made once and shared by the surfaces; the pool has its own lighter blue.
  const MaterialPtr water = Material::Create(Color(0.16f, 0.36f, 0.46f, 0.78f), BlendMode::Transparent);
  const MaterialPtr poolWater = Material::Create(Color(0.35f, 0.72f, 0.86f, 0.7f), BlendMode::Transparent);
  Transform* group = Group("Water", root_);
  for (const CityWater& w : city_.waters) {
    const char* name = w.kind == CityWaterKind::Pond   ? "Pond"
                       : w.kind == CityWaterKind::Pool ? "Pool"
                                                       : "Harbour";
    // The tag is what tells the kinds of water apart, since the volumes share one layer.
    const char* tag = w.kind == CityWaterKind::Pond   ? kTagWater
                      : w.kind == CityWaterKind::Pool ? kTagPool
                                                      : kTagHarbourWater;
    // The volume fills the area from the bottom up to the surface height.
    GameObject* volume = Slab(name, group, w.area, w.bottomY, w.surfaceY, tag, kLayerWater, -1, true);
    // The surface, drawn on its own: it blends over what lies under it.
    GameObject* surface = MakeCityMarker("Surface", volume->transform(), w.area.Center(w.surfaceY));
    surface->SetLayer(kLayerWater);
    auto* r = surface->AddComponent<MeshRenderer>(MeshFactory::Plane(w.area.width(), w.area.depth(), 1),
                                                  w.kind == CityWaterKind::Pool ? poolWater : water);
    r->castShadows = false;
    if (w.kind == CityWaterKind::Harbour) {
      // The solid bed lies just under the volume, its top at bottomY. The flat drawn at the same
      // height is what the player sees through the water.
      Slab("SeaBed", volume->transform(), w.area, w.bottomY - kSlabDepth, w.bottomY, kTagGround);
      Mesh(kFlat, w.area.Center())
          .Top(w.area.minX, w.area.minZ, w.area.maxX, w.area.maxZ, w.bottomY, kSeaBed);
    }
  }
  int k = 0;
  for (const CityRect& r : city_.openSea) {
    GameObject* surface =
        MakeCityMarker("OpenSea_" + std::to_string(k++), group, r.Center(city_.params.harbourWaterLevel));
    surface->SetLayer(kLayerWater);
    surface->AddComponent<MeshRenderer>(MeshFactory::Plane(r.width(), r.depth(), 1), water)->castShadows =
        false;
    // The bed's height comes from the city's parameters, as these rectangles carry none: a level
    // of -1 m and a depth of 5 m would put it at -6 m.
    Mesh(kFlat, r.Center())
        .Top(r.minX, r.minZ, r.maxX, r.maxZ, city_.params.harbourWaterLevel - city_.params.harbourDepth,
             kSeaBed);
  }
}

}  // namespace tc
