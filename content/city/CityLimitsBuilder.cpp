#include "content/city/CityLimitsBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/city/CityInteriors.h"
#include "content/city/CityMarker.h"
#include "content/city/CityPalette.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GameTags.h"
#include "game/world/QuayLadder.h"
#include "game/world/WorldFloor.h"

namespace tc {
namespace {

using namespace city_palette;

constexpr float kStopperThickness = 2.0f;  // m
constexpr float kFloorBelow = 50.0f;       // m under the lowest thing built: the world floor
constexpr float kPieceLength = 30.0f;      // m, the longest run drawn into one square of the map
constexpr float kFenceFooting = 0.5f;      // m of concrete under the fence's bars
constexpr float kFenceBarSpacing = 0.5f;   // m
constexpr float kFencePostSpacing = 3.0f;  // m
constexpr float kRailDepth = 0.08f;        // m, a rail's height and thickness
constexpr float kSeaWallRail = 1.0f;       // m of railing on the sea wall's top
// m of solid behind every edge's outer face: a body pressed on a thin box for long enough is pushed out on
// its far side, and a car at speed crosses a third of a metre in one physics step.
constexpr float kSolidBehind = 2.0f;

constexpr Color32 kFenceMetal{58, 64, 62, 255};
constexpr Color32 kConcrete{150, 146, 138, 255};

bool AlongX(const CityWall& w) { return w.area.width() >= w.area.depth(); }

// The part of the wall between s0 and s1 along its long side (world metres) and c0 and c1 across it
// (metres from its min side).
CityRect Span(const CityWall& w, float s0, float s1, float c0, float c1) {
  const CityRect& a = w.area;
  return AlongX(w) ? CityRect{s0, a.minZ + c0, s1, a.minZ + c1} : CityRect{a.minX + c0, s0, a.minX + c1, s1};
}
float Lo(const CityWall& w) { return AlongX(w) ? w.area.minX : w.area.minZ; }
float Hi(const CityWall& w) { return AlongX(w) ? w.area.maxX : w.area.maxZ; }
float Across(const CityWall& w) { return AlongX(w) ? w.area.depth() : w.area.width(); }

}  // namespace

void CityLimitsBuilder::Build(const CityLayout& city, Transform* root, CityMeshChunks& chunks,
                              CityObjects& out) {
  CityLimitsBuilder pass(city, root, chunks, out);
  pass.Limits();
  pass.Edge();
  pass.Ladders();
  pass.Floor();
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
                                       kTagFlyingStopper, kLayerIgnoreRaycast, -1, true));
  }
  out_.flyingStopperRoof = Slab("FlyingStopperRoof", group, {b.minX - t, b.minZ - t, b.maxX + t, b.maxZ + t},
                                y1, y1 + t, kTagFlyingStopperRoof, kLayerIgnoreRaycast, -1, true);
}

void CityLimitsBuilder::Edge() {
  Transform* group = Group("Edge", root_);
  int counts[3] = {0, 0, 0};
  static const char* const kNames[3] = {"Fence_", "SeaWall_", "QuayRail_"};
  for (const CityWall& w : city_.walls) {
    const int k = static_cast<int>(w.kind);
    // Solid from foot to rail top: what is drawn as bars and railings holds like a wall.
    const Vector3 o = w.outward * kSolidBehind;
    const CityRect solid = {w.area.minX + std::min(o.x, 0.0f), w.area.minZ + std::min(o.z, 0.0f),
                            w.area.maxX + std::max(o.x, 0.0f), w.area.maxZ + std::max(o.z, 0.0f)};
    out_.walls.push_back(
        Slab(kNames[k] + std::to_string(counts[k]++), group, solid, w.bottomY, w.topY, nullptr));
    switch (w.kind) {
      case CityWallKind::Fence:
        Fence(w);
        break;
      case CityWallKind::SeaWall:
        SeaWall(w);
        break;
      case CityWallKind::QuayRail:
        QuayRail(w);
        break;
    }
  }
}

// A concrete footing, then steel bars between posts up to a top rail: one sees the land go on through it.
void CityLimitsBuilder::Fence(const CityWall& w) {
  const float across = Across(w), footing = w.bottomY + kFenceFooting;
  Rail(w, w.bottomY, footing, 0, Shade(kConcrete, 0.9f));
  const float bar = 0.05f, mid = (across - bar) * 0.5f;
  for (float s = Lo(w) + kFenceBarSpacing * 0.5f; s < Hi(w); s += kFenceBarSpacing) {
    const CityRect r = Span(w, s - bar * 0.5f, s + bar * 0.5f, mid, mid + bar);
    Mesh(kSolid, r.Center())
        .Box({r.minX, footing, r.minZ}, {r.maxX, w.topY - kRailDepth, r.maxZ}, kFenceMetal);
  }
  Posts(w, kFencePostSpacing, 0.14f, footing, w.topY, Shade(kFenceMetal, 0.8f));
  Rail(w, w.topY - kRailDepth, w.topY, mid - 0.02f, kFenceMetal);
  Rail(w, footing + 1.4f, footing + 1.4f + kRailDepth, mid - 0.02f, kFenceMetal);
}

// A concrete wall up from the sea bed, with a railing along its top.
void CityLimitsBuilder::SeaWall(const CityWall& w) {
  const float top = w.topY - kSeaWallRail, across = Across(w);
  Rail(w, w.bottomY, top - 0.2f, 0, kConcrete);
  Rail(w, top - 0.2f, top, -0.1f, Shade(kConcrete, 1.12f));  // the coping stands proud of the faces
  for (float c : {0.15f, across - 0.15f - kRailDepth}) {
    const CityWall edge{w.kind, Span(w, Lo(w), Hi(w), c, c + kRailDepth), top, w.topY};
    Posts(edge, 2.5f, kRailDepth, top, w.topY, kMetal);
    Rail(edge, w.topY - kRailDepth, w.topY, -0.02f, kMetal);
    Rail(edge, top + 0.5f, top + 0.5f + kRailDepth * 0.6f, 0, kMetal);
  }
}

void CityLimitsBuilder::QuayRail(const CityWall& w) {
  Posts(w, 2.0f, Across(w) * 0.5f, w.bottomY, w.topY, kMetal);
  Rail(w, w.topY - kRailDepth, w.topY, 0, kMetal);
  Rail(w, w.bottomY + 0.5f, w.bottomY + 0.5f + kRailDepth * 0.6f, Across(w) * 0.3f, kMetal);
}

void CityLimitsBuilder::Posts(const CityWall& w, float spacing, float size, float y0, float y1,
                              Color32 color) {
  const float length = Hi(w) - Lo(w), c = (Across(w) - size) * 0.5f;
  const int n = std::max(1, static_cast<int>(std::lround(length / spacing)));
  for (int k = 0; k <= n; ++k) {
    const float s = std::clamp(Lo(w) + length * static_cast<float>(k) / static_cast<float>(n),
                               Lo(w) + size * 0.5f, Hi(w) - size * 0.5f);
    const CityRect r = Span(w, s - size * 0.5f, s + size * 0.5f, c, c + size);
    Mesh(kSolid, r.Center()).Box({r.minX, y0, r.minZ}, {r.maxX, y1, r.maxZ}, color);
  }
}

void CityLimitsBuilder::Rail(const CityWall& w, float y0, float y1, float inset, Color32 color) {
  const float across = Across(w);
  for (float s = Lo(w); s < Hi(w) - 0.01f; s += kPieceLength) {
    const CityRect r = Span(w, s, std::min(s + kPieceLength, Hi(w)), inset, across - inset);
    Mesh(kSolid, r.Center()).Box({r.minX, y0, r.minZ}, {r.maxX, y1, r.maxZ}, color);
  }
}

// Steel stiles down the quay's face into the water, bent over the railing and down to the quay behind it,
// with rungs on both sides; drawn only. The climb itself is the trigger volume's: one box over the water
// at the foot and one on the quay at the top.
void CityLimitsBuilder::Ladders() {
  const float kerb = city_.params.kerbHeight, water = city_.params.harbourWaterLevel;
  float rail = kerb + 1.2f;
  for (const CityWall& w : city_.walls) {
    if (w.kind == CityWallKind::QuayRail) rail = w.topY;
  }
  const float over = rail + 0.35f, bottom = water - 1.6f;  // m: the bend's underside, the stiles' feet
  const float out = 0.04f, in = -0.66f;                    // m from the face: the two flights' backs
  const float stile = 0.06f, half = 0.25f, rung = 0.04f, pitch = 0.3f;
  Transform* group = root_->Find("Edge");
  int k = 0;
  for (const CityLadder& l : city_.ladders) {
    const Vector3 t = l.top;
    CityMeshBuilder& m = Mesh(kSolid, t);
    for (float sx : {-half, half}) {
      const float x0 = t.x + sx - stile * 0.5f, x1 = t.x + sx + stile * 0.5f;
      m.Box({x0, bottom, t.z + out}, {x1, over + stile, t.z + out + stile}, kMetal);
      m.Box({x0, over, t.z + in}, {x1, over + stile, t.z + out + stile}, kMetal);
      m.Box({x0, kerb, t.z + in}, {x1, over + stile, t.z + in + stile}, kMetal);
    }
    for (float y = bottom + 0.1f; y < over; y += pitch)
      m.Box({t.x - half, y, t.z + out + 0.01f}, {t.x + half, y + rung, t.z + out + 0.05f}, kMetal);
    for (float y = kerb + pitch; y < over; y += pitch)
      m.Box({t.x - half, y, t.z + in + 0.01f}, {t.x + half, y + rung, t.z + in + 0.05f}, kMetal);

    GameObject* o = MakeCityMarker("QuayLadder_" + std::to_string(k++), group, t);
    o->SetLayer(kLayerIgnoreRaycast);
    auto* foot = o->AddComponent<BoxCollider>(Vector3(1.6f, 2.6f, 1.2f));
    foot->SetCenter({0, water - kerb - 0.5f, 0.6f});
    foot->SetTrigger(true);
    auto* top = o->AddComponent<BoxCollider>(Vector3(1.6f, 2.0f, 1.2f));
    top->SetCenter({0, 1.0f, -0.9f});
    top->SetTrigger(true);
    auto* ladder = o->AddComponent<QuayLadder>();
    ladder->footPoint = {t.x, water, t.z + 0.45f};
    ladder->topPoint = {t.x, rail + 0.1f, t.z - 0.1f};
    ladder->landPoint = {t.x, kerb, t.z - 0.9f};
    out_.ladders.push_back(ladder);
  }
}

void CityLimitsBuilder::Floor() {
  float lowest = city_.params.kerbHeight - CityInteriors::kDepth;
  for (const CityWater& w : city_.waters) lowest = std::min(lowest, w.bottomY - kSlabDepth);
  GameObject* o = MakeCityMarker("WorldFloor", root_->Find("Limits"), Vector3(0, lowest - kFloorBelow, 0));
  out_.worldFloor = o->AddComponent<WorldFloor>();
  out_.worldFloor->floorY = lowest - kFloorBelow;
}

}  // namespace tc
