/*
 * Gives each building one object with wall colliders, a navmesh box and roof children, and draws
 * the matching facades, roofs and details into the merged chunks. Colliders and drawn surfaces are
 * worked out separately from the same rectangles and heights, so a change to one side needs the
 * same change on the other. Heights are measured from the kerb, and the building's index varies
 * the look, so the same layout gives the same city.
 */
#include "content/city/CityBuildingsBuilder.h"

#include <cmath>
#include <string>

#include "content/city/CityMarker.h"
#include "content/city/CityPalette.h"
#include "content/city/CityTextures.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GameTags.h"

namespace tc {
namespace {

constexpr float kRoofThickness = 0.3f;      // m
constexpr float kParapetHeight = 1.0f;      // m, on the taller buildings
constexpr float kLowLipHeight = 0.3f;       // m, on the low roofs one jumps onto
constexpr float kParapetThickness = 0.35f;  // m
constexpr float kShopFloorHeight = 4.2f;    // m

}  // namespace

using namespace city_palette;

void CityBuildingsBuilder::Build(const CityLayout& city, Transform* root, CityMeshChunks& chunks,
                                 CityObjects& out) {
  CityBuildingsBuilder(city, root, chunks, out).Buildings();
}

void CityBuildingsBuilder::Buildings() {
  Transform* group = Group("Buildings", root_);
  const float base = city_.params.kerbHeight;
  for (size_t i = 0; i < city_.buildings.size(); ++i) {
    const CityBuilding& b = city_.buildings[i];
    const CityRect& f = b.footprint;
    // Without a podium, tower is the footprint and podiumTop equals top, so the code below serves
    // both shapes. With a podium of 12 m and a height of 50 m, the lower walls end 12 m above the
    // kerb and the tower fills the remaining 38 m.
    const bool stepped = b.podium > 0;
    const CityRect& tower = stepped ? b.tower : f;
    const float top = base + b.height;
    const float podiumTop = stepped ? base + b.podium : top;
    // The small tolerance keeps a building exactly at the low limit on the low side.
    const bool low = b.height <= city_.params.lowHeight.max + 0.01f;
    GameObject* o =
        MakeCityMarker("Building_" + std::to_string(i), group, f.Center(base), kTagBuilding, kLayerBuilding);
    // The walls stop 0.3 m short because the roof slab, a separate object on another layer, fills
    // that gap.
    WallBox(o, f, base, podiumTop - kRoofThickness);
    if (stepped) WallBox(o, tower, podiumTop, top - kRoofThickness);
    auto* nav = o->AddComponent<NavMeshSource>();
    // Covers the whole footprint up to full height, so on a stepped building the podium's roof
    // lies inside the unwalkable box too.
    nav->SetBox({0, b.height * 0.5f, 0}, Vector3(f.width(), b.height, f.depth()));
    nav->SetArea(kNavAreaNotWalkable);
    // Roof edges: a parapet hides the roof clutter; the low roofs one jumps onto get a small lip.
    const float lip = low ? kLowLipHeight : kParapetHeight;
    Roof(o, "Roof", tower, top, lip);
    if (stepped) Roof(o, "PodiumRoof", f, podiumTop, kParapetHeight);

    const Vector3 c = f.Center();
    // Taller ground floors with taller panes (the tile's four floors stretched to shop height): shop
    // fronts and lobbies.
    const float shops = low ? base : base + kShopFloorHeight;
    const float uOffset = static_cast<float>(i % 4) * 0.25f;
    CityMeshBuilder& facade = Mesh(kFacade, c);
    if (!low) {
      // The tile holds four floors, so a tile height of 4 * 4.2 = 16.8 m makes one of them fill
      // the 4.2 m band exactly.
      facade.Walls(f.minX, f.minZ, f.maxX, f.maxZ, base, shops, Shade(b.color, 0.82f),
                   {kCityWindowTile.x, kShopFloorHeight * 4.0f}, uOffset);
    }
    facade.Walls(f.minX, f.minZ, f.maxX, f.maxZ, shops, podiumTop, b.color, kCityWindowTile, uOffset);
    if (stepped) {
      facade.Walls(tower.minX, tower.minZ, tower.maxX, tower.maxZ, podiumTop, top, b.color, kCityWindowTile,
                   uOffset + 0.5f);
    }
    CityMeshBuilder& solid = Mesh(kSolid, c);
    const Color32 roofColor = Shade(kRoof, 0.85f + 0.1f * static_cast<float>(i % 3));
    const Color32 edgeColor = Shade(b.color, 0.8f);
    solid.Top(tower.minX, tower.minZ, tower.maxX, tower.maxZ, top, roofColor);
    Parapet(solid, tower, top, lip, edgeColor);
    if (stepped) {
      // Draws just the podium roof around the tower; the part beneath it is hidden.
      for (const CityRect& r : f.Around(tower))
        solid.Top(r.minX, r.minZ, r.maxX, r.maxZ, podiumTop, roofColor);
      Parapet(solid, f, podiumTop, kParapetHeight, edgeColor);
    }
    // A darker plinth where the building meets the street.
    solid.Box({f.minX - 0.05f, base, f.minZ - 0.05f}, {f.maxX + 0.05f, base + 0.6f, f.maxZ + 0.05f},
              Shade(b.color, 0.55f));
    RoofDetails(b, tower, top, solid, static_cast<int>(i));
    if (b.site >= 0) Awning(b, solid);
  }
}

void CityBuildingsBuilder::WallBox(GameObject* building, const CityRect& r, float y0, float y1) {
  // The centre is found in world space and made local by subtraction alone, which holds only while
  // the building's object is neither turned nor scaled.
  building->AddComponent<BoxCollider>(Vector3(r.width(), y1 - y0, r.depth()))
      ->SetCenter(r.Center((y0 + y1) * 0.5f) - building->transform()->position());
}

void CityBuildingsBuilder::Roof(GameObject* building, const char* name, const CityRect& r, float y,
                                float lip) {
  // The object stands on the roof's top surface: the slab hangs below it, from -0.3 m to 0, and
  // the edge boxes rise from it by lip.
  GameObject* roof =
      MakeCityMarker(name, building->transform(), r.Center(y), kTagBuilding, kLayerRopeSurface);
  roof->AddComponent<BoxCollider>(Vector3(r.width(), kRoofThickness, r.depth()))
      ->SetCenter({0, -kRoofThickness * 0.5f, 0});
  const float t = kParapetThickness, h = lip * 0.5f;
  roof->AddComponent<BoxCollider>(Vector3(r.width(), lip, t))
      ->SetCenter({0, h, -r.depth() * 0.5f + t * 0.5f});
  roof->AddComponent<BoxCollider>(Vector3(r.width(), lip, t))->SetCenter({0, h, r.depth() * 0.5f - t * 0.5f});
  // The side pieces are shorter by both end pieces, so the four meet at the corners without
  // overlapping: a roof 12 m deep gets sides of 11.3 m.
  roof->AddComponent<BoxCollider>(Vector3(t, lip, r.depth() - 2 * t))
      ->SetCenter({-r.width() * 0.5f + t * 0.5f, h, 0});
  roof->AddComponent<BoxCollider>(Vector3(t, lip, r.depth() - 2 * t))
      ->SetCenter({r.width() * 0.5f - t * 0.5f, h, 0});
}

// Draws the same four boxes that Roof makes solid, so thickness, lip and corner layout have to
// stay equal in both.
void CityBuildingsBuilder::Parapet(CityMeshBuilder& m, const CityRect& r, float y, float lip, Color32 color) {
  const float t = kParapetThickness;
  m.Box({r.minX, y, r.minZ}, {r.maxX, y + lip, r.minZ + t}, color);
  m.Box({r.minX, y, r.maxZ - t}, {r.maxX, y + lip, r.maxZ}, color);
  m.Box({r.minX, y, r.minZ + t}, {r.minX + t, y + lip, r.maxZ - t}, color);
  m.Box({r.maxX - t, y, r.minZ + t}, {r.maxX, y + lip, r.maxZ - t}, color);
}

void CityBuildingsBuilder::RoofDetails(const CityBuilding& b, const CityRect& roof, float top,
                                       CityMeshBuilder& m, int salt) {
  const CityRect f = roof.Shrunk(2.0f);
  // Too small a roof stays bare, since the details have fixed sizes and would crowd or overhang
  // it.
  if (f.width() < 4 || f.depth() < 4) return;
  const Vector3 c = f.Center(top);
  const float sx = f.width() * 0.25f, sz = f.depth() * 0.25f;
  switch (b.roofStyle) {
    case 1:  // water tanks on legs
      for (int k = 0; k < 2; ++k) {
        const Vector3 at = c + Vector3(k == 0 ? -sx : sx, 0, sz);
        m.Box(at + Vector3(-1.1f, 0, -1.1f), at + Vector3(1.1f, 1.2f, 1.1f), kDarkMetal);
        m.Cylinder(at + Vector3(0, 1.2f, 0), 1.3f, 2.6f, 8, Shade(kWood, 1.1f));
      }
      break;
    case 2:  // machinery: air conditioning boxes
      // Three to five boxes, by the building's index. The fifth stands 1.8 * sx from the centre,
      // which is 0.45 of the shrunk width and so still within its half.
      for (int k = 0; k < 3 + salt % 3; ++k) {
        const Vector3 at = c + Vector3(-sx + static_cast<float>(k) * sx * 0.7f, 0, (k % 2 == 0 ? -sz : sz));
        m.Box(at + Vector3(-0.9f, 0, -0.6f), at + Vector3(0.9f, 1.1f, 0.6f), kMetal);
        m.Cylinder(at + Vector3(0, 1.1f, 0), 0.45f, 0.15f, 8, kDarkMetal);
      }
      break;
    case 3:  // stair hut and a tank
      m.Box(c + Vector3(-sx - 1.6f, 0, -1.6f), c + Vector3(-sx + 1.6f, 2.8f, 1.6f), Shade(b.color, 0.75f));
      m.Cylinder(c + Vector3(sx, 0, -sz), 1.2f, 2.2f, 8, kMetal);
      break;
    default:
      break;
  }
}

void CityBuildingsBuilder::Awning(const CityBuilding& b, CityMeshBuilder& m) {
  const Vector3 front = b.front;
  // The middle of the front face at kerb level. Half the depth is used for a front along z, half
  // the width for one along x: a front of (0, 0, -1) on a footprint 20 m deep gives a point 10 m
  // from the centre towards -z.
  const Vector3 face =
      b.footprint.Center(city_.params.kerbHeight) +
      front * ((std::abs(front.x) > 0.5f ? b.footprint.width() : b.footprint.depth()) * 0.5f);
  static const Color32 kColors[] = {
      {190, 40, 40, 255}, {40, 90, 170, 255}, {40, 140, 70, 255}, {220, 150, 30, 255}};
  // The 0.9 m offset is half the awning's depth of 1.8 m, so its back edge touches the facade. The
  // colour index needs a site of 0 or more, which Buildings checks before calling.
  m.TurnedBox(face + front * 0.9f + Vector3(0, 3.0f, 0), {5.0f, 0.25f, 1.8f},
              std::atan2(front.x, front.z) * kRad2Deg, kColors[b.site % 4]);
}

}  // namespace tc
