/*
 * Turns a finished city layout into ground: drawn surfaces go into shared mesh chunks, while
 * slabs, colliders and navmesh boxes become objects under one ground group. One builder object
 * lives for a single build and runs its passes in turn, sharing the layout, the chunks and that
 * group. The road surface sits at height 0 and blocks, open ground and outskirts at kerb height,
 * so the passes meet without knowing of each other. Road segments also draw their own kerbs,
 * paint, crossings and pier parts.
 */
#include "content/city/CityGroundBuilder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/city/CityMarker.h"
#include "content/city/CityPalette.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GameTags.h"

namespace tc {
namespace {

// Paint lies flat over asphalt at height 0. In the same plane the two surfaces would flicker
// against each other, so the paint is raised slightly.
constexpr float kMarkingLift = 0.03f;  // m above the road: paint
constexpr float kPathLift = 0.02f;     // m above the grass: park paths

}  // namespace

using namespace city_palette;

void CityGroundBuilder::Build(const CityLayout& city, Transform* root, CityMeshChunks& chunks,
                              CityObjects& out) {
  CityGroundBuilder pass(city, root, chunks, out);
  // Must run first: it creates the ground group that the road and block passes use as the parent
  // of their slabs.
  pass.Ground();
  pass.Roads();
  pass.Blocks();
  pass.Outskirts();
}

// Draws land outside the playable ground as mesh only, with no slabs made for it.
void CityGroundBuilder::Outskirts() {
  const float kerb = city_.params.kerbHeight;
  const float seaBed = city_.params.harbourWaterLevel - city_.params.harbourDepth;
  for (const CityRect& r : city_.outskirts) {
    Mesh(kFlat, r.Center()).Top(r.minX, r.minZ, r.maxX, r.maxZ, kerb, kGrass);
    // The shore where the land beside the harbour meets the sea.
    if (r.maxZ >= city_.ground.maxZ - 0.01f) {
      // The shore face drops from kerb height to the sea bed and its normal points to +z, out over
      // the water. The 0.01 m tolerance in the test absorbs float rounding when matching the
      // ground's far edge.
      Mesh(kSolid, r.Center())
          .Quad({r.minX, seaBed, r.maxZ}, {r.maxX, seaBed, r.maxZ}, {r.maxX, kerb, r.maxZ},
                {r.minX, kerb, r.maxZ}, {0, 0, 1}, Shade(kQuay, 0.8f));
    }
  }
}

void CityGroundBuilder::Ground() {
  ground_ = Group("Ground", root_);
  const float kerb = city_.params.kerbHeight;
  // Stays null when the layout has no harbour; then no rectangle counts as quay and the harbour's
  // bottom is never read.
  const CityWater* harbour = nullptr;
  for (const CityWater& w : city_.waters) {
    if (w.kind == CityWaterKind::Harbour) harbour = &w;
  }
  for (size_t i = 0; i < city_.openGround.size(); ++i) {
    const CityRect& r = city_.openGround[i];
    const bool quay = harbour && r.maxZ >= city_.ground.maxZ - 0.01f;
    // A quay slab reaches down to the harbour bottom, so the solid ground is as deep as the wall
    // drawn on its sea side. Other open ground needs only the normal slab depth.
    const float bottom = quay ? harbour->bottomY : -kSlabDepth;
    Slab("Open_" + std::to_string(i), ground_, r, bottom, kerb, kTagGround, kLayerDefault, kNavAreaWalkable);
    Mesh(kFlat, r.Center()).Top(r.minX, r.minZ, r.maxX, r.maxZ, kerb, quay ? kQuay : kVerge);
    if (quay) {
      Mesh(kSolid, r.Center())
          .Quad({r.minX, bottom, r.maxZ}, {r.maxX, bottom, r.maxZ}, {r.maxX, kerb, r.maxZ},
                {r.minX, kerb, r.maxZ}, {0, 0, 1}, Shade(kQuay, 0.8f));
    }
  }
}

void CityGroundBuilder::Roads() {
  const float kerb = city_.params.kerbHeight;
  for (size_t s = 0; s < city_.segments.size(); ++s) {
    const CitySegment& seg = city_.segments[s];
    const CityRect& a = seg.area;
    // The pier deck is 1.2 m thick, the same depth at which its edge boxes end and its piles
    // begin.
    const float bottom = seg.pier ? -1.2f : -kSlabDepth;
    GameObject* road = Slab("Road_" + std::to_string(s), ground_, a, bottom, 0.0f, kTagStreet, kLayerDefault,
                            kCityNavAreaRoad);
    CityMeshBuilder& flat = Mesh(kFlat, a.Center());
    flat.Top(a.minX, a.minZ, a.maxX, a.maxZ, 0.0f, kAsphalt);
    if (seg.pier) {
      // A pier has railed edges in place of kerbs, so it skips the kerb faces below but still gets
      // its paint and crossings.
      Pier(seg, road);
      Markings(seg, road);
      continue;
    }
    // Kerb faces down to the road on both sides.
    CityMeshBuilder& solid = Mesh(kSolid, a.Center());
    // The faces stand on the segment's long edges, from the road up to kerb height, with normals
    // pointing in over the road. The short ends stay open, so no kerb is drawn across them.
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
    // A junction that starts beyond the ground's far edge can only be out over the water, so it
    // gets the thin pier deck and railings.
    const bool pierEnd = a.minZ > city_.ground.maxZ;
    Slab("Crossroad_" + std::to_string(j), ground_, a, pierEnd ? -1.2f : -kSlabDepth, 0.0f, kTagStreet,
         kLayerDefault, kCityNavAreaRoad);
    Mesh(kFlat, a.Center()).Top(a.minX, a.minZ, a.maxX, a.maxZ, 0.0f, kJunctionAsphalt);
    if (pierEnd) PierEnd(a);
  }
}

// Here s is a world coordinate along the road, not a distance from its start, while c is an offset
// from the centre line. For an x road centred on z = 40, s = 100 and c = -2 give x = 100, z = 38.
Vector3 CityGroundBuilder::RoadPoint(const CitySegment& seg, float s, float c, float y) {
  return seg.axis == 'x' ? Vector3(s, y, seg.area.Center().z + c) : Vector3(seg.area.Center().x + c, y, s);
}

void CityGroundBuilder::Paint(CityMeshBuilder& m, const CitySegment& seg, float s0, float s1, float c0,
                              float c1, Color32 color) {
  // Sorting the corners lets a caller pass either end first and still get a valid rectangle.
  const Vector3 a = RoadPoint(seg, s0, c0, kMarkingLift), b = RoadPoint(seg, s1, c1, kMarkingLift);
  m.Top(std::min(a.x, b.x), std::min(a.z, b.z), std::max(a.x, b.x), std::max(a.z, b.z), kMarkingLift, color);
}

void CityGroundBuilder::Markings(const CitySegment& seg, GameObject* road) {
  const bool alongX = seg.axis == 'x';
  const float lo = alongX ? seg.area.minX : seg.area.minZ, hi = alongX ? seg.area.maxX : seg.area.maxZ;
  const float half = seg.width * 0.5f;
  CityMeshBuilder& m = Mesh(kPaint, seg.area.Center());
  if (!seg.oneWay) {
    // Dashes are 3 m long with 3 m gaps and keep 6 m clear of both ends, leaving room for the
    // zebra and stop line. From 0 to 40 they start at 6, 12, 18, 24 and 30; one at 36 would run
    // too far. A road of 15 m or less gets none.
    for (float s = lo + 6.0f; s + 3.0f < hi - 6.0f; s += 6.0f)
      Paint(m, seg, s, s + 3.0f, -0.1f, 0.1f, kPaintYellow);
    // The solid lines mark the inner edge of the parking strips, measured in from each road edge.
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
    // Stripes and gaps are both 0.5 m. On an 8 m road the stripes start at -3.5 and then every
    // metre up to 2.5, seven in all; one at 3.5 would pass the 3.7 limit.
    for (float c = -half + 0.5f; c + 0.5f <= half - 0.3f; c += 1.0f)
      Paint(m, seg, s0, s1, c, c + 0.5f, kPaintWhite);
    const Vector3 centre = RoadPoint(seg, (s0 + s1) * 0.5f, 0, 0);
    GameObject* crossing = MakeCityMarker("Crossing", road->transform(), centre);
    auto* source = crossing->AddComponent<NavMeshSource>();
    // The box is 0.1 m high and centred 0.05 m down, so its top is flush with the road. It spans
    // the 3 m depth of the zebra and the full road width, with the sides swapped to suit the
    // road's axis.
    source->SetBox(Vector3(0, -0.05f, 0),
                   alongX ? Vector3(3.0f, 0.1f, seg.width) : Vector3(seg.width, 0.1f, 3.0f));
    source->SetArea(kCityNavAreaCrossing);
  }
  // Stop lines across the arriving half of each end.
  for (int lane : seg.lanes) {
    const CityLane& l = city_.lanes[static_cast<size_t>(lane)];
    const Vector3 last = city_.points[static_cast<size_t>(l.points.back())].position;
    const Vector3 first = city_.points[static_cast<size_t>(l.points.front())].position;
    // The direction of travel comes from the lane's first and last points, so a lane must have
    // points. It picks the end where traffic arrives, and the line there, 0.4 m thick, stops 0.3 m
    // short of the zebra.
    const float dir = (alongX ? last.x - first.x : last.z - first.z) > 0 ? 1.0f : -1.0f;
    const float s = dir > 0 ? hi - 4.0f : lo + 4.0f;
    const float c = alongX ? last.z - seg.area.Center().z : last.x - seg.area.Center().x;
    // On a two-way road the side of the centre line where the lane ends decides which half is
    // painted, leaving 0.2 m free at the middle. A one-way road is painted across nearly its full
    // width.
    const float from = seg.oneWay ? -half + 0.3f : (c > 0 ? 0.2f : -half + 0.3f);
    const float to = seg.oneWay ? half - 0.3f : (c > 0 ? half - 0.3f : -0.2f);
    Paint(m, seg, s - 0.2f, s + 0.2f, from, to, kPaintWhite);
  }
}

void CityGroundBuilder::Pier(const CitySegment& seg, GameObject* road) {
  const CityRect& a = seg.area;
  CityMeshBuilder& solid = Mesh(kSolid, a.Center());
  // Deck edge, rails and piles down to the sea bed.
  solid.Box({a.minX - 0.3f, -1.2f, a.minZ}, {a.minX, 0.9f, a.maxZ}, kQuay);
  solid.Box({a.maxX, -1.2f, a.minZ}, {a.maxX + 0.3f, 0.9f, a.maxZ}, kQuay);
  const float bed = city_.params.harbourWaterLevel - city_.params.harbourDepth;
  // Piles are 1 m square, set 1 m in from the deck edges and repeated every 10 m. They run from
  // the sea bed to the underside of the deck.
  for (float z = a.minZ + 6.0f; z < a.maxZ; z += 10.0f) {
    solid.Box({a.minX + 1.0f, bed, z}, {a.minX + 2.0f, -1.2f, z + 1.0f}, Shade(kQuay, 0.7f));
    solid.Box({a.maxX - 2.0f, bed, z}, {a.maxX - 1.0f, -1.2f, z + 1.0f}, Shade(kQuay, 0.7f));
  }
  GameObject* rails = MakeCityMarker("Rails", road->transform(), a.Center(0.45f));
  // Each collider matches the part of the drawn rail above the deck: 0.9 m high about a centre at
  // 0.45, and shifted half the width plus 0.15. On an 8 m deck that centres it 4.15 m out,
  // covering 4.0 to 4.3.
  rails->AddComponent<BoxCollider>(Vector3(0.3f, 0.9f, a.depth()))
      ->SetCenter({-a.width() * 0.5f - 0.15f, 0, 0});
  rails->AddComponent<BoxCollider>(Vector3(0.3f, 0.9f, a.depth()))
      ->SetCenter({a.width() * 0.5f + 0.15f, 0, 0});
}

// Rails close both sides and the far end, while the minZ side stays open for the road coming along
// the pier. The drawn side rails run 0.3 m past the deck to fill the corners.
void CityGroundBuilder::PierEnd(const CityRect& a) {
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

void CityGroundBuilder::Blocks() {
  const float kerb = city_.params.kerbHeight;
  for (size_t b = 0; b < city_.blocks.size(); ++b) {
    const CityBlock& block = city_.blocks[b];
    const CityRect& a = block.area;
    const CityRect& in = block.inner;
    const CityWater* hole = nullptr;
    for (const CityWater& w : city_.waters) {
      // A pond or pool belongs to the block that contains its centre. One hole is kept per block,
      // so a later match replaces an earlier one.
      if (w.kind != CityWaterKind::Harbour && a.Contains(w.area.Center().x, w.area.Center().z)) hole = &w;
    }
    const std::string name = "Block_" + std::to_string(b);
    if (!hole) {
      Slab(name, ground_, a, -kSlabDepth, kerb, kTagGround, kLayerDefault, kNavAreaWalkable);
    } else {
      GameObject* o = MakeCityMarker(name, ground_, a.Center());
      int k = 0;
      // A single slab would fill the water in, so the block is built from pieces around the hole,
      // with a separate bed whose top is the water's bottom.
      for (const CityRect& r : a.Around(hole->area)) {
        Slab("Piece_" + std::to_string(k++), o->transform(), r, -kSlabDepth, kerb, kTagGround, kLayerDefault,
             kNavAreaWalkable);
      }
      Slab("Bed", o->transform(), hole->area, hole->bottomY - kSlabDepth, hole->bottomY, kTagGround);
    }
    CityMeshBuilder& flat = Mesh(kFlat, a.Center());
    for (const CityRect& r : a.Around(in)) flat.Top(r.minX, r.minZ, r.maxX, r.maxZ, kerb, kSidewalk);
    const Color32 inside = block.kind == CityBlockKind::Park ? kGrass : kLot;
    if (!hole) {
      flat.Top(in.minX, in.minZ, in.maxX, in.maxZ, kerb, inside);
    } else {
      // The floor is cut in the same way as the slabs, or it would cover the water.
      for (const CityRect& r : in.Around(hole->area)) flat.Top(r.minX, r.minZ, r.maxX, r.maxZ, kerb, inside);
      const bool pool = hole->kind == CityWaterKind::Pool;
      HoleWalls(hole->area, hole->bottomY, kerb, pool ? kPoolTile : kPondBed);
      Mesh(kSolid, a.Center())
          .Top(hole->area.minX, hole->area.minZ, hole->area.maxX, hole->area.maxZ, hole->bottomY,
               pool ? kPoolTile : kPondBed);
      if (pool) {
        // A paved surround.
        CityRect rim = hole->area.Shrunk(-1.5f);
        for (const CityRect& r : rim.Around(hole->area))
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
      for (const CityRect& r : p.Around(w.area)) {
        // Water wider than the path can leave pieces that reach outside it or have no size, so
        // each is clamped to the path and empty ones are dropped. A path 2 m wide and 30 m long,
        // crossed by a pond from 10 to 20, keeps 0 to 10 and 20 to 30.
        CityRect c = {std::max(r.minX, p.minX), std::max(r.minZ, p.minZ), std::min(r.maxX, p.maxX),
                      std::min(r.maxZ, p.maxZ)};
        if (c.width() > 0 && c.depth() > 0) pieces.push_back(c);
      }
    }
    for (const CityRect& r : pieces)
      flat.Top(r.minX, r.minZ, r.maxX, r.maxZ, city_.params.kerbHeight + kPathLift, kPath);
  }
}

// Draws the four sides of a hole from y0 up to y1. The normals point inward, since the walls are
// seen from inside the basin.
void CityGroundBuilder::HoleWalls(const CityRect& h, float y0, float y1, Color32 color) {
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

}  // namespace tc
