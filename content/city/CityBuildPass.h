#pragma once
// What every pass of the city's builder shares: the layout it reads, the city's root, the merged geometry
// it draws into and the objects it hands back, with the helpers that make groups and solid slabs.
#include <string>

#include "content/city/CityBuilder.h"
#include "content/city/CityMeshChunks.h"
#include "game/core/GameLayers.h"

namespace tc {

class CityBuildPass {
 protected:
  static constexpr float kSlabDepth = 1.0f;  // m of ground under every walkable surface
  static constexpr CityMeshKind kFlat = CityMeshKind::Flat;
  static constexpr CityMeshKind kSolid = CityMeshKind::Solid;
  static constexpr CityMeshKind kFacade = CityMeshKind::Facade;
  static constexpr CityMeshKind kProps = CityMeshKind::Props;
  static constexpr CityMeshKind kPaint = CityMeshKind::Paint;

  CityBuildPass(const CityLayout& city, Transform* root, CityMeshChunks& chunks, CityObjects& out)
      : city_(city), root_(root), chunks_(chunks), out_(out) {}

  static Transform* Group(const char* name, Transform* parent);
  // A solid (or trigger) box between y0 and y1 over rect, optionally a navmesh source of the area.
  static GameObject* Slab(const std::string& name, Transform* parent, const CityRect& r, float y0, float y1,
                          const char* tag, int layer = kLayerDefault, int navArea = -1, bool trigger = false);
  CityMeshBuilder& Mesh(CityMeshKind kind, const Vector3& at) { return chunks_.At(kind, at); }

  const CityLayout& city_;
  Transform* root_;
  CityMeshChunks& chunks_;
  CityObjects& out_;
};

}  // namespace tc
