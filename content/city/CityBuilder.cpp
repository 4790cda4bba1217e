#include "content/city/CityBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "content/city/CityGenerator.h"
#include "content/city/CityMarker.h"
#include "content/city/CityMeshChunks.h"
#include "content/city/CityTextures.h"
#include "content/city/CityTrafficBuilder.h"
#include "engine/core/Engine.h"
#include "engine/math/Quat.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameLayers.h"
#include "game/core/GameTags.h"

namespace tc {
namespace {

constexpr float kSlabDepth = 1.0f;          // m of ground under every walkable surface
constexpr float kMarkingLift = 0.03f;       // m above the road: paint
constexpr float kPathLift = 0.02f;          // m above the grass: park paths
constexpr float kRoofThickness = 0.3f;      // m
constexpr float kParapetHeight = 1.0f;      // m, on the taller buildings
constexpr float kLowLipHeight = 0.3f;       // m, on the low roofs one jumps onto
constexpr float kParapetThickness = 0.35f;  // m
constexpr float kStopperThickness = 2.0f;   // m
constexpr float kShopFloorHeight = 4.2f;    // m

// Palette.
constexpr Color32 kAsphalt{58, 60, 64, 255};
constexpr Color32 kJunctionAsphalt{54, 56, 60, 255};
constexpr Color32 kPaintWhite{226, 226, 220, 255};
constexpr Color32 kPaintYellow{222, 184, 58, 255};
constexpr Color32 kSidewalk{168, 166, 160, 255};
constexpr Color32 kKerb{196, 194, 188, 255};
constexpr Color32 kLot{142, 140, 134, 255};
constexpr Color32 kGrass{86, 128, 62, 255};
constexpr Color32 kVerge{98, 136, 70, 255};
constexpr Color32 kPath{186, 172, 146, 255};
constexpr Color32 kQuay{128, 124, 116, 255};
constexpr Color32 kRoof{92, 92, 96, 255};
constexpr Color32 kMetal{120, 124, 128, 255};
constexpr Color32 kDarkMetal{44, 46, 50, 255};
constexpr Color32 kTrunk{92, 70, 50, 255};
constexpr Color32 kWood{128, 92, 60, 255};
constexpr Color32 kBinGreen{40, 76, 52, 255};
constexpr Color32 kHydrantRed{176, 40, 32, 255};
constexpr Color32 kLampGlass{250, 236, 190, 255};
constexpr Color32 kPoolTile{150, 200, 214, 255};
constexpr Color32 kPondBed{92, 84, 60, 255};
constexpr Color32 kSeaBed{52, 58, 56, 255};

Color32 Shade(Color32 c, float f) {
  auto ch = [f](uint8_t v) {
    return static_cast<uint8_t>(std::clamp(static_cast<float>(v) * f, 0.0f, 255.0f));
  };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

constexpr CityMeshKind kFlat = CityMeshKind::Flat;
constexpr CityMeshKind kSolid = CityMeshKind::Solid;
constexpr CityMeshKind kFacade = CityMeshKind::Facade;
constexpr CityMeshKind kProps = CityMeshKind::Props;
constexpr CityMeshKind kPaint = CityMeshKind::Paint;

class Builder {
 public:
  Builder(std::shared_ptr<const CityLayout> layout, Transform* parent)
      : city_(*layout), chunks_(layout->bounds, layout->params.chunkSize) {
    out_.layout = std::move(layout);
    out_.root = GameObject::Create("City", parent);
    root_ = out_.root->transform();
    geometry_ = Group("Geometry", root_);
    water_ = Material::Create(Color(0.16f, 0.36f, 0.46f, 0.78f), BlendMode::Transparent);
    poolWater_ = Material::Create(Color(0.35f, 0.72f, 0.86f, 0.7f), BlendMode::Transparent);
  }

  CityObjects Run() {
    Ground();
    Roads();
    Blocks();
    Buildings();
    Water();
    Limits();
    CityTrafficBuilder::Build(city_, root_, chunks_, out_);
    Furniture();
    Markers();
    chunks_.Flush(geometry_);
    return std::move(out_);
  }

 private:
  // --- objects ---
  Transform* Group(const char* name, Transform* parent) {
    return GameObject::Create(name, parent)->transform();
  }

  // A solid (or trigger) box between y0 and y1 over rect, optionally a navmesh source of the area.
  GameObject* Slab(const std::string& name, Transform* parent, const CityRect& r, float y0, float y1,
                   const char* tag, int layer = kLayerDefault, int navArea = -1, bool trigger = false) {
    GameObject* o = MakeCityMarker(name, parent, r.Center((y0 + y1) * 0.5f), tag, layer);
    const Vector3 size(r.width(), y1 - y0, r.depth());
    o->AddComponent<BoxCollider>(size)->SetTrigger(trigger);
    if (navArea >= 0) {
      auto* source = o->AddComponent<NavMeshSource>();
      source->SetBox(Vector3(0), size);
      source->SetArea(navArea);
    }
    return o;
  }

  CityMeshBuilder& Mesh(CityMeshKind kind, const Vector3& at) { return chunks_.At(kind, at); }

  // Walls facing inward around a hole from y0 to y1.
  void HoleWalls(const CityRect& h, float y0, float y1, Color32 color) {
    CityMeshBuilder& m = Mesh(kSolid, h.Center());
    m.Quad({h.minX, y0, h.minZ}, {h.maxX, y0, h.minZ}, {h.maxX, y1, h.minZ}, {h.minX, y1, h.minZ}, {0, 0, 1},
           color);
    m.Quad({h.minX, y0, h.maxZ}, {h.maxX, y0, h.maxZ}, {h.maxX, y1, h.maxZ}, {h.minX, y1, h.maxZ}, {0, 0, -1},
           color);
    m.Quad({h.minX, y0, h.minZ}, {h.minX, y0, h.maxZ}, {h.minX, y1, h.maxZ}, {h.minX, y1, h.minZ}, {1, 0, 0},
           color);
    m.Quad({h.maxX, y0, h.minZ}, {h.maxX, y0, h.maxZ}, {h.maxX, y1, h.maxZ}, {h.maxX, y1, h.minZ}, {-1, 0, 0},
           color);
  }

  static std::vector<CityRect> Around(const CityRect& o, const CityRect& h) {
    return {{o.minX, o.minZ, o.maxX, h.minZ},
            {o.minX, h.maxZ, o.maxX, o.maxZ},
            {o.minX, h.minZ, h.minX, h.maxZ},
            {h.maxX, h.minZ, o.maxX, h.maxZ}};
  }

  // --- ground ---
  void Ground() {
    ground_ = Group("Ground", root_);
    const float kerb = city_.params.kerbHeight;
    const CityWater* harbour = nullptr;
    for (const CityWater& w : city_.waters) {
      if (w.kind == CityWaterKind::Harbour) harbour = &w;
    }
    for (size_t i = 0; i < city_.openGround.size(); ++i) {
      const CityRect& r = city_.openGround[i];
      const bool quay = harbour && r.maxZ >= city_.ground.maxZ - 0.01f;
      const float bottom = quay ? harbour->bottomY : -kSlabDepth;
      Slab("Open_" + std::to_string(i), ground_, r, bottom, kerb, kTagGround, kLayerDefault,
           kNavAreaWalkable);
      Mesh(kFlat, r.Center()).Top(r.minX, r.minZ, r.maxX, r.maxZ, kerb, quay ? kQuay : kVerge);
      if (quay) {
        Mesh(kSolid, r.Center())
            .Quad({r.minX, bottom, r.maxZ}, {r.maxX, bottom, r.maxZ}, {r.maxX, kerb, r.maxZ},
                  {r.minX, kerb, r.maxZ}, {0, 0, 1}, Shade(kQuay, 0.8f));
      }
    }
  }

  void Roads() {
    const float kerb = city_.params.kerbHeight;
    for (size_t s = 0; s < city_.segments.size(); ++s) {
      const CitySegment& seg = city_.segments[s];
      const CityRect& a = seg.area;
      const float bottom = seg.pier ? -1.2f : -kSlabDepth;
      GameObject* road = Slab("Road_" + std::to_string(s), ground_, a, bottom, 0.0f, kTagStreet,
                              kLayerDefault, kCityNavAreaRoad);
      CityMeshBuilder& flat = Mesh(kFlat, a.Center());
      flat.Top(a.minX, a.minZ, a.maxX, a.maxZ, 0.0f, kAsphalt);
      if (seg.pier) {
        Pier(seg, road);
        Markings(seg, road);
        continue;
      }
      // Kerb faces down to the road on both sides.
      CityMeshBuilder& solid = Mesh(kSolid, a.Center());
      if (seg.axis == 'x') {
        solid.Quad({a.minX, 0, a.minZ}, {a.maxX, 0, a.minZ}, {a.maxX, kerb, a.minZ}, {a.minX, kerb, a.minZ},
                   {0, 0, 1}, kKerb);
        solid.Quad({a.minX, 0, a.maxZ}, {a.maxX, 0, a.maxZ}, {a.maxX, kerb, a.maxZ}, {a.minX, kerb, a.maxZ},
                   {0, 0, -1}, kKerb);
      } else {
        solid.Quad({a.minX, 0, a.minZ}, {a.minX, 0, a.maxZ}, {a.minX, kerb, a.maxZ}, {a.minX, kerb, a.minZ},
                   {1, 0, 0}, kKerb);
        solid.Quad({a.maxX, 0, a.minZ}, {a.maxX, 0, a.maxZ}, {a.maxX, kerb, a.maxZ}, {a.maxX, kerb, a.minZ},
                   {-1, 0, 0}, kKerb);
      }
      Markings(seg, road);
    }
    for (size_t j = 0; j < city_.junctions.size(); ++j) {
      const CityJunction& junction = city_.junctions[j];
      const CityRect& a = junction.area;
      const bool pierEnd = a.minZ > city_.ground.maxZ;
      Slab("Crossroad_" + std::to_string(j), ground_, a, pierEnd ? -1.2f : -kSlabDepth, 0.0f, kTagStreet,
           kLayerDefault, kCityNavAreaRoad);
      Mesh(kFlat, a.Center()).Top(a.minX, a.minZ, a.maxX, a.maxZ, 0.0f, kJunctionAsphalt);
      if (pierEnd) PierEnd(a);
    }
  }

  // In road coordinates: s along the road, c across it (m from its centre line).
  static Vector3 RoadPoint(const CitySegment& seg, float s, float c, float y) {
    return seg.axis == 'x' ? Vector3(s, y, seg.area.Center().z + c) : Vector3(seg.area.Center().x + c, y, s);
  }
  static void Paint(CityMeshBuilder& m, const CitySegment& seg, float s0, float s1, float c0, float c1,
                    Color32 color) {
    const Vector3 a = RoadPoint(seg, s0, c0, kMarkingLift), b = RoadPoint(seg, s1, c1, kMarkingLift);
    m.Top(std::min(a.x, b.x), std::min(a.z, b.z), std::max(a.x, b.x), std::max(a.z, b.z), kMarkingLift,
          color);
  }

  void Markings(const CitySegment& seg, GameObject* road) {
    const bool alongX = seg.axis == 'x';
    const float lo = alongX ? seg.area.minX : seg.area.minZ, hi = alongX ? seg.area.maxX : seg.area.maxZ;
    const float half = seg.width * 0.5f;
    CityMeshBuilder& m = Mesh(kPaint, seg.area.Center());
    if (!seg.oneWay) {
      for (float s = lo + 6.0f; s + 3.0f < hi - 6.0f; s += 6.0f)
        Paint(m, seg, s, s + 3.0f, -0.1f, 0.1f, kPaintYellow);
      const float park = half - city_.params.parkingWidth;
      Paint(m, seg, lo + 5.0f, hi - 5.0f, park - 0.06f, park + 0.06f, kPaintWhite);
      Paint(m, seg, lo + 5.0f, hi - 5.0f, -park - 0.06f, -park + 0.06f, kPaintWhite);
    } else {
      for (float s = lo + 6.0f; s + 2.0f < hi - 6.0f; s += 8.0f) {
        Paint(m, seg, s, s + 2.0f, -half + 1.4f, -half + 1.52f, kPaintWhite);
        Paint(m, seg, s, s + 2.0f, half - 1.52f, half - 1.4f, kPaintWhite);
      }
    }
    // Zebra crossings at both ends, with their own navmesh area, and the stop lines before them.
    for (int end = 0; end < 2; ++end) {
      const float s0 = end == 0 ? lo + 0.5f : hi - 3.5f, s1 = s0 + 3.0f;
      for (float c = -half + 0.5f; c + 0.5f <= half - 0.3f; c += 1.0f)
        Paint(m, seg, s0, s1, c, c + 0.5f, kPaintWhite);
      const Vector3 centre = RoadPoint(seg, (s0 + s1) * 0.5f, 0, 0);
      GameObject* crossing = MakeCityMarker("Crossing", road->transform(), centre);
      auto* source = crossing->AddComponent<NavMeshSource>();
      source->SetBox(Vector3(0, -0.05f, 0),
                     alongX ? Vector3(3.0f, 0.1f, seg.width) : Vector3(seg.width, 0.1f, 3.0f));
      source->SetArea(kCityNavAreaCrossing);
    }
    // Stop lines across the arriving half of each end.
    for (int lane : seg.lanes) {
      const CityLane& l = city_.lanes[static_cast<size_t>(lane)];
      const Vector3 last = city_.points[static_cast<size_t>(l.points.back())].position;
      const Vector3 first = city_.points[static_cast<size_t>(l.points.front())].position;
      const float dir = (alongX ? last.x - first.x : last.z - first.z) > 0 ? 1.0f : -1.0f;
      const float s = dir > 0 ? hi - 4.0f : lo + 4.0f;
      const float c = alongX ? last.z - seg.area.Center().z : last.x - seg.area.Center().x;
      const float from = seg.oneWay ? -half + 0.3f : (c > 0 ? 0.2f : -half + 0.3f);
      const float to = seg.oneWay ? half - 0.3f : (c > 0 ? half - 0.3f : -0.2f);
      Paint(m, seg, s - 0.2f, s + 0.2f, from, to, kPaintWhite);
    }
  }

  void Pier(const CitySegment& seg, GameObject* road) {
    const CityRect& a = seg.area;
    CityMeshBuilder& solid = Mesh(kSolid, a.Center());
    // Deck edge, rails and piles down to the sea bed.
    solid.Box({a.minX - 0.3f, -1.2f, a.minZ}, {a.minX, 0.9f, a.maxZ}, kQuay);
    solid.Box({a.maxX, -1.2f, a.minZ}, {a.maxX + 0.3f, 0.9f, a.maxZ}, kQuay);
    const float bed = city_.params.harbourWaterLevel - city_.params.harbourDepth;
    for (float z = a.minZ + 6.0f; z < a.maxZ; z += 10.0f) {
      solid.Box({a.minX + 1.0f, bed, z}, {a.minX + 2.0f, -1.2f, z + 1.0f}, Shade(kQuay, 0.7f));
      solid.Box({a.maxX - 2.0f, bed, z}, {a.maxX - 1.0f, -1.2f, z + 1.0f}, Shade(kQuay, 0.7f));
    }
    GameObject* rails = MakeCityMarker("Rails", road->transform(), a.Center(0.45f));
    rails->AddComponent<BoxCollider>(Vector3(0.3f, 0.9f, a.depth()))
        ->SetCenter({-a.width() * 0.5f - 0.15f, 0, 0});
    rails->AddComponent<BoxCollider>(Vector3(0.3f, 0.9f, a.depth()))
        ->SetCenter({a.width() * 0.5f + 0.15f, 0, 0});
  }

  void PierEnd(const CityRect& a) {
    CityMeshBuilder& solid = Mesh(kSolid, a.Center());
    solid.Box({a.minX - 0.3f, -1.2f, a.minZ}, {a.minX, 0.9f, a.maxZ + 0.3f}, kQuay);
    solid.Box({a.maxX, -1.2f, a.minZ}, {a.maxX + 0.3f, 0.9f, a.maxZ + 0.3f}, kQuay);
    solid.Box({a.minX, -1.2f, a.maxZ}, {a.maxX, 0.9f, a.maxZ + 0.3f}, kQuay);
    GameObject* rail = MakeCityMarker("PierEndRails", ground_, a.Center(0.45f));
    rail->AddComponent<BoxCollider>(Vector3(a.width(), 0.9f, 0.3f))
        ->SetCenter({0, 0, a.depth() * 0.5f + 0.15f});
    rail->AddComponent<BoxCollider>(Vector3(0.3f, 0.9f, a.depth()))
        ->SetCenter({-a.width() * 0.5f - 0.15f, 0, 0});
    rail->AddComponent<BoxCollider>(Vector3(0.3f, 0.9f, a.depth()))
        ->SetCenter({a.width() * 0.5f + 0.15f, 0, 0});
  }

  // --- blocks ---
  void Blocks() {
    const float kerb = city_.params.kerbHeight;
    for (size_t b = 0; b < city_.blocks.size(); ++b) {
      const CityBlock& block = city_.blocks[b];
      const CityRect& a = block.area;
      const CityRect& in = block.inner;
      const CityWater* hole = nullptr;
      for (const CityWater& w : city_.waters) {
        if (w.kind != CityWaterKind::Harbour && a.Contains(w.area.Center().x, w.area.Center().z)) hole = &w;
      }
      const std::string name = "Block_" + std::to_string(b);
      if (!hole) {
        Slab(name, ground_, a, -kSlabDepth, kerb, kTagGround, kLayerDefault, kNavAreaWalkable);
      } else {
        GameObject* o = MakeCityMarker(name, ground_, a.Center());
        int k = 0;
        for (const CityRect& r : Around(a, hole->area)) {
          Slab("Piece_" + std::to_string(k++), o->transform(), r, -kSlabDepth, kerb, kTagGround,
               kLayerDefault, kNavAreaWalkable);
        }
        Slab("Bed", o->transform(), hole->area, hole->bottomY - kSlabDepth, hole->bottomY, kTagGround);
      }
      CityMeshBuilder& flat = Mesh(kFlat, a.Center());
      for (const CityRect& r : Around(a, in)) flat.Top(r.minX, r.minZ, r.maxX, r.maxZ, kerb, kSidewalk);
      const Color32 inside = block.kind == CityBlockKind::Park ? kGrass : kLot;
      if (!hole) {
        flat.Top(in.minX, in.minZ, in.maxX, in.maxZ, kerb, inside);
      } else {
        for (const CityRect& r : Around(in, hole->area))
          flat.Top(r.minX, r.minZ, r.maxX, r.maxZ, kerb, inside);
        const bool pool = hole->kind == CityWaterKind::Pool;
        HoleWalls(hole->area, hole->bottomY, kerb, pool ? kPoolTile : kPondBed);
        Mesh(kSolid, a.Center())
            .Top(hole->area.minX, hole->area.minZ, hole->area.maxX, hole->area.maxZ, hole->bottomY,
                 pool ? kPoolTile : kPondBed);
        if (pool) {
          // A paved surround.
          CityRect rim = hole->area.Shrunk(-1.5f);
          for (const CityRect& r : Around(rim, hole->area))
            flat.Top(r.minX, r.minZ, r.maxX, r.maxZ, kerb + 0.01f, kKerb);
        }
      }
    }
    for (const CityRect& p : city_.parkPaths) {
      CityMeshBuilder& flat = Mesh(kFlat, p.Center());
      // Paths stop at the water.
      std::vector<CityRect> pieces = {p};
      for (const CityWater& w : city_.waters) {
        if (w.kind == CityWaterKind::Harbour || !p.Overlaps(w.area)) continue;
        pieces.clear();
        for (const CityRect& r : Around(p, w.area)) {
          CityRect c = {std::max(r.minX, p.minX), std::max(r.minZ, p.minZ), std::min(r.maxX, p.maxX),
                        std::min(r.maxZ, p.maxZ)};
          if (c.width() > 0 && c.depth() > 0) pieces.push_back(c);
        }
      }
      for (const CityRect& r : pieces)
        flat.Top(r.minX, r.minZ, r.maxX, r.maxZ, city_.params.kerbHeight + kPathLift, kPath);
    }
  }

  // --- buildings ---
  void Buildings() {
    Transform* group = Group("Buildings", root_);
    const float base = city_.params.kerbHeight;
    for (size_t i = 0; i < city_.buildings.size(); ++i) {
      const CityBuilding& b = city_.buildings[i];
      const CityRect& f = b.footprint;
      const bool stepped = b.podium > 0;
      const CityRect& tower = stepped ? b.tower : f;
      const float top = base + b.height;
      const float podiumTop = stepped ? base + b.podium : top;
      const bool low = b.height <= city_.params.lowHeight.max + 0.01f;
      GameObject* o = MakeCityMarker("Building_" + std::to_string(i), group, f.Center(base), kTagBuilding,
                                     kLayerBuilding);
      WallBox(o, f, base, podiumTop - kRoofThickness);
      if (stepped) WallBox(o, tower, podiumTop, top - kRoofThickness);
      auto* nav = o->AddComponent<NavMeshSource>();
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
        for (const CityRect& r : Around(f, tower))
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

  // A wall box from y0 to y1 over rect, on the building's object (which stands at the footprint's foot).
  static void WallBox(GameObject* building, const CityRect& r, float y0, float y1) {
    building->AddComponent<BoxCollider>(Vector3(r.width(), y1 - y0, r.depth()))
        ->SetCenter(r.Center((y0 + y1) * 0.5f) - building->transform()->position());
  }

  // The roof slab whose top is at y and its edge, on layer 23.
  void Roof(GameObject* building, const char* name, const CityRect& r, float y, float lip) {
    GameObject* roof =
        MakeCityMarker(name, building->transform(), r.Center(y), kTagBuilding, kLayerRopeSurface);
    roof->AddComponent<BoxCollider>(Vector3(r.width(), kRoofThickness, r.depth()))
        ->SetCenter({0, -kRoofThickness * 0.5f, 0});
    const float t = kParapetThickness, h = lip * 0.5f;
    roof->AddComponent<BoxCollider>(Vector3(r.width(), lip, t))
        ->SetCenter({0, h, -r.depth() * 0.5f + t * 0.5f});
    roof->AddComponent<BoxCollider>(Vector3(r.width(), lip, t))
        ->SetCenter({0, h, r.depth() * 0.5f - t * 0.5f});
    roof->AddComponent<BoxCollider>(Vector3(t, lip, r.depth() - 2 * t))
        ->SetCenter({-r.width() * 0.5f + t * 0.5f, h, 0});
    roof->AddComponent<BoxCollider>(Vector3(t, lip, r.depth() - 2 * t))
        ->SetCenter({r.width() * 0.5f - t * 0.5f, h, 0});
  }

  static void Parapet(CityMeshBuilder& m, const CityRect& r, float y, float lip, Color32 color) {
    const float t = kParapetThickness;
    m.Box({r.minX, y, r.minZ}, {r.maxX, y + lip, r.minZ + t}, color);
    m.Box({r.minX, y, r.maxZ - t}, {r.maxX, y + lip, r.maxZ}, color);
    m.Box({r.minX, y, r.minZ + t}, {r.minX + t, y + lip, r.maxZ - t}, color);
    m.Box({r.maxX - t, y, r.minZ + t}, {r.maxX, y + lip, r.maxZ - t}, color);
  }

  void RoofDetails(const CityBuilding& b, const CityRect& roof, float top, CityMeshBuilder& m, int salt) {
    const CityRect f = roof.Shrunk(2.0f);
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

  // A coloured awning over a site's door.
  void Awning(const CityBuilding& b, CityMeshBuilder& m) {
    const Vector3 front = b.front;
    const Vector3 face =
        b.footprint.Center(city_.params.kerbHeight) +
        front * ((std::abs(front.x) > 0.5f ? b.footprint.width() : b.footprint.depth()) * 0.5f);
    static const Color32 kColors[] = {
        {190, 40, 40, 255}, {40, 90, 170, 255}, {40, 140, 70, 255}, {220, 150, 30, 255}};
    m.TurnedBox(face + front * 0.9f + Vector3(0, 3.0f, 0), {5.0f, 0.25f, 1.8f},
                std::atan2(front.x, front.z) * kRad2Deg, kColors[b.site % 4]);
  }

  // --- water and limits ---
  void Water() {
    Transform* group = Group("Water", root_);
    for (const CityWater& w : city_.waters) {
      const char* name = w.kind == CityWaterKind::Pond   ? "Pond"
                         : w.kind == CityWaterKind::Pool ? "Pool"
                                                         : "Harbour";
      const char* tag = w.kind == CityWaterKind::Pond   ? kTagWater
                        : w.kind == CityWaterKind::Pool ? kTagPool
                                                        : kTagHarbourWater;
      GameObject* volume = Slab(name, group, w.area, w.bottomY, w.surfaceY, tag, kLayerWater, -1, true);
      // The surface, drawn on its own: it blends over what lies under it.
      GameObject* surface = MakeCityMarker("Surface", volume->transform(), w.area.Center(w.surfaceY));
      surface->SetLayer(kLayerWater);
      auto* r = surface->AddComponent<MeshRenderer>(MeshFactory::Plane(w.area.width(), w.area.depth(), 1),
                                                    w.kind == CityWaterKind::Pool ? poolWater_ : water_);
      r->castShadows = false;
      if (w.kind == CityWaterKind::Harbour) {
        Slab("SeaBed", volume->transform(), w.area, w.bottomY - kSlabDepth, w.bottomY, kTagGround);
        Mesh(kFlat, w.area.Center())
            .Top(w.area.minX, w.area.minZ, w.area.maxX, w.area.maxZ, w.bottomY, kSeaBed);
      }
    }
  }

  void Limits() {
    Transform* group = Group("Limits", root_);
    const CityRect& b = city_.bounds;
    const float t = kStopperThickness, y0 = -20.0f, y1 = city_.ceiling;
    const CityRect walls[4] = {{b.minX - t, b.minZ - t, b.maxX + t, b.minZ},
                               {b.minX - t, b.maxZ, b.maxX + t, b.maxZ + t},
                               {b.minX - t, b.minZ, b.minX, b.maxZ},
                               {b.maxX, b.minZ, b.maxX + t, b.maxZ}};
    for (int k = 0; k < 4; ++k) {
      out_.flyingStoppers.push_back(Slab("FlyingStopper_" + std::to_string(k), group, walls[k], y0, y1,
                                         kTagFlyingStopper, kLayerIgnoreRaycast, -1, true));
    }
    out_.flyingStopperRoof =
        Slab("FlyingStopperRoof", group, {b.minX - t, b.minZ - t, b.maxX + t, b.maxZ + t}, y1, y1 + t,
             kTagFlyingStopperRoof, kLayerIgnoreRaycast, -1, true);
  }

  // --- furniture, trees ---
  void Furniture() {
    Transform* lights = Group("StreetLights", root_);
    int lit = 0;
    for (const CityProp& p : city_.props) {
      CityMeshBuilder& m = Mesh(kProps, p.position);
      const float r = p.yaw * kDeg2Rad;
      const Vector3 forward(std::sin(r), 0, std::cos(r));
      switch (p.kind) {
        case CityPropKind::Lamp: {
          m.TurnedBox(p.position, {0.16f, 6.2f, 0.16f}, p.yaw, kDarkMetal);
          m.TurnedBox(p.position + forward * 0.7f + Vector3(0, 6.0f, 0), {0.1f, 0.1f, 1.5f}, p.yaw,
                      kDarkMetal);
          m.TurnedBox(p.position + forward * 1.35f + Vector3(0, 5.85f, 0), {0.36f, 0.16f, 0.6f}, p.yaw,
                      kLampGlass);
          if (p.lit) {
            GameObject* o = MakeCityMarker("StreetLight_" + std::to_string(lit++), lights,
                                           p.position + forward * 1.35f + Vector3(0, 5.6f, 0));
            auto* light = o->AddComponent<Light>();
            light->type = LightType::Point;
            light->color = Color(1.0f, 0.86f, 0.62f);
            light->intensity = 1.4f;
            light->range = 16.0f;
            // The city is seen by day, when a lamp's pool of light is lost in the sun and only costs every
            // pixel near it: the lights stand ready, switched off, for an evening to switch on.
            light->SetEnabled(false);
          }
          break;
        }
        case CityPropKind::Bench:
          m.TurnedBox(p.position + Vector3(0, 0.0f, 0), {1.8f, 0.45f, 0.5f}, p.yaw, kWood);
          m.TurnedBox(p.position - forward * 0.22f + Vector3(0, 0.45f, 0), {1.8f, 0.45f, 0.08f}, p.yaw,
                      kWood);
          break;
        case CityPropKind::Bin:
          m.TurnedBox(p.position, {0.5f, 0.9f, 0.5f}, p.yaw, kBinGreen);
          break;
        case CityPropKind::Hydrant:
          m.Cylinder(p.position, 0.16f, 0.7f, 6, kHydrantRed);
          break;
      }
    }
    for (size_t i = 0; i < city_.trees.size(); ++i) {
      const CityTree& t = city_.trees[i];
      CityMeshBuilder& m = Mesh(kSolid, t.position);
      m.TurnedBox(t.position, {0.3f, t.height * 0.6f, 0.3f}, static_cast<float>(i * 37 % 90), kTrunk);
      const Color32 leaves{static_cast<uint8_t>(48 + i * 13 % 30), static_cast<uint8_t>(96 + i * 7 % 40),
                           static_cast<uint8_t>(40 + i * 11 % 20), 255};
      m.Ball(t.position + Vector3(0, t.height - t.crown * 0.9f, 0), t.crown, 1.1f, leaves);
    }
  }

  // --- sites, spawns, start ---
  void Markers() {
    Transform* sites = Group("Sites", root_);
    for (const CitySite& s : city_.sites) {
      CitySiteObjects objects;
      objects.site = MakeCityMarker(s.name, sites, s.footprint.Center(city_.params.kerbHeight));
      objects.door = MakeCityMarker("Door", objects.site->transform(), s.door);
      objects.door->transform()->SetRotation(Quat::Euler(0, s.doorYaw, 0));
      out_.sites[s.name] = objects;
    }
    Transform* spawns = Group("Spawns", root_);
    Transform* groups[5] = {Group("Coins", spawns), Group("Money", spawns), Group("HealthBags", spawns),
                            Group("ParkedCars", spawns), Group("LotCars", spawns)};
    std::vector<GameObject*>* lists[5] = {&out_.coins, &out_.money, &out_.healthBags, &out_.parkedCars,
                                          &out_.lotCars};
    for (const CitySpawn& s : city_.spawns) {
      const int k = static_cast<int>(s.kind);
      GameObject* o = MakeCityMarker("Spawn_" + std::to_string(lists[k]->size()), groups[k], s.position);
      o->transform()->SetRotation(Quat::Euler(0, s.yaw, 0));
      lists[k]->push_back(o);
    }
    GameObject* start = MakeCityMarker("PlayerStart", root_, city_.playerStart);
    start->transform()->SetRotation(Quat::Euler(0, city_.playerStartYaw, 0));
    out_.playerStart = start->transform();
  }

  const CityLayout& city_;
  CityObjects out_;
  Transform* root_ = nullptr;
  Transform* geometry_ = nullptr;
  Transform* ground_ = nullptr;
  MaterialPtr water_, poolWater_;
  CityMeshChunks chunks_;
};

}  // namespace

const CitySiteObjects* CityObjects::Site(std::string_view name) const {
  const auto it = sites.find(name);
  return it == sites.end() ? nullptr : &it->second;
}

CityObjects CityBuilder::Build(std::shared_ptr<const CityLayout> layout, Transform* parent) {
  // Components wake once every value is set, so colliders and navmesh sources are shaped only once.
  Engine& engine = Engine::Current();
  engine.BeginDeferredActivation();
  CityObjects objects = Builder(std::move(layout), parent).Run();
  engine.EndDeferredActivation();
  return objects;
}

std::optional<CityObjects> CityBuilder::BuildFromData(uint32_t seed, Transform* parent) {
  const std::optional<CityParams> params = CityParams::Load();
  if (!params) return std::nullopt;
  return Build(std::make_shared<const CityLayout>(CityGenerator::Generate(*params, seed)), parent);
}

}  // namespace tc
