/*
 * Turns triangles and upright boxes into a tiled navmesh, using Recast to voxelise and Detour's
 * tile cache to make polygons. Build checks settings and input, derives one grid for the whole
 * geometry and sorts the geometry into tiles. Worker threads then voxelise each tile into
 * compressed layers, with one TileRasterizer per worker and one result slot per tile. After the
 * workers are joined, the calling thread logs their errors, hands the layers to the tile cache and
 * builds the polygons. Any failure frees the layers not yet handed over and returns null.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourCommon.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nav/NavArea.h"
#include "engine/nav/NavTileCompressor.h"
#include "engine/nav/NavTileMeshProcess.h"

namespace tc {
namespace {

// Tile-cache layers store a cell's height in a byte and a tile's side in a byte, border included.
constexpr int kMaxLayerSide = 255;
// Recast stores span heights in 13 bits.
constexpr int kMaxSpanHeight = (1 << 13) - 1;

// Keeps Recast's own complaints for the calling thread to log (workers do not touch the log); its timers
// stay off.
class RecastLog final : public rcContext {
 public:
  // The base constructor switches on both logging and timers, so the timers are turned off again.
  RecastLog() : rcContext(true) { enableTimer(false); }
  std::vector<std::string> errors;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int /*len*/) override {
    if (category == RC_LOG_ERROR) errors.emplace_back(msg);
  }
};

// Derived once in Build from the metric settings and shared by all tiles, so that neighbouring
// tiles agree on their grid and border.
struct RecastConfig {
  int walkableHeight;  // cells
  int walkableClimb;   // cells
  int walkableRadius;  // cells
  int borderSize;      // cells
  int side;            // cells, tile plus border
};

// One compressed layer of one tile, ready for the tile cache.
struct LayerData {
  // Allocated by Detour and not freed by this struct, whose copies share the pointer. It ends
  // either with the tile cache, which then frees it, or in freeLayers.
  unsigned char* data = nullptr;
  int size = 0;
};

// Voxelises one tile at a time. The scratch vectors, log and compressor are reused from tile to
// tile, so an instance must stay on one thread at a time. Input, settings and areas are held by
// reference and have to outlive it.
class TileRasterizer {
 public:
  TileRasterizer(const NavBuildInput& input, const NavBuildSettings& settings,
                 const std::vector<unsigned char>& recastAreas, const Vector3& origin,
                 const Vector3& boundsMax, const RecastConfig& config)
      : input_(input),
        settings_(settings),
        recastAreas_(recastAreas),
        origin_(origin),
        boundsMax_(boundsMax),
        config_(config) {}

  // Appends the layers of tile (tx, tz) built from the given triangles and boxes; false on a Recast failure.
  bool Build(int tx, int tz, const std::vector<int>& triangles, const std::vector<int>& boxes,
             std::vector<LayerData>& out) {
    // The grid reaches past the tile by the border on each side. With the default settings a tile
    // is 38.4 m and the border 4 cells or 1.2 m, so tile 1 spans 37.2 to 78 m from the origin:
    // 40.8 m, or 136 cells.
    const float tileWorld = static_cast<float>(settings_.tileSize) * settings_.cellSize;
    const float border = static_cast<float>(config_.borderSize) * settings_.cellSize;
    float bmin[3] = {origin_.x + static_cast<float>(tx) * tileWorld - border, origin_.y,
                     origin_.z + static_cast<float>(tz) * tileWorld - border};
    float bmax[3] = {origin_.x + static_cast<float>(tx + 1) * tileWorld + border, boundsMax_.y,
                     origin_.z + static_cast<float>(tz + 1) * tileWorld + border};

    tris_.clear();
    areas_.clear();
    for (int t : triangles) {
      // Only the indices are copied; they still refer to the full vertex array, which is passed to
      // Recast whole.
      tris_.insert(tris_.end(), &input_.triangles[static_cast<size_t>(t) * 3],
                   &input_.triangles[static_cast<size_t>(t) * 3] + 3);
      areas_.push_back(recastAreas_[static_cast<size_t>(t)]);
    }

    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcHeightfieldLayerSet* layers = rcAllocHeightfieldLayerSet();
    // The chain stops at the first failure and ok carries the result through the later steps, so
    // the frees at the end are reached on every path.
    bool ok =
        solid && chf && layers &&
        rcCreateHeightfield(&ctx_, *solid, config_.side, config_.side, bmin, bmax, settings_.cellSize,
                            settings_.cellHeight) &&
        rcRasterizeTriangles(&ctx_, input_.vertices.data(), input_.vertexCount(), tris_.data(), areas_.data(),
                             static_cast<int>(areas_.size()), *solid, config_.walkableClimb);
    // Boxes join the same heightfield before the filters run, so ledges and head room are judged
    // on triangles and boxes together.
    for (size_t i = 0; ok && i < boxes.size(); ++i)
      ok = FillBox(input_.boxes[static_cast<size_t>(boxes[i])], *solid);
    if (ok) {
      // Kerbs and low edges stay walkable; ledges and floors without head room go.
      rcFilterLowHangingWalkableObstacles(&ctx_, config_.walkableClimb, *solid);
      // The order counts: the pass before this one can mark spans walkable, and this one and the
      // next may take that away again.
      rcFilterLedgeSpans(&ctx_, config_.walkableHeight, config_.walkableClimb, *solid);
      rcFilterWalkableLowHeightSpans(&ctx_, config_.walkableHeight, *solid);
      // The open space above the floors is extracted first, then shrunk by the agent radius, and
      // last split into layers, because a layer holds a single height per cell and floors above
      // one another need one each.
      ok = rcBuildCompactHeightfield(&ctx_, config_.walkableHeight, config_.walkableClimb, *solid, *chf) &&
           rcErodeWalkableArea(&ctx_, config_.walkableRadius, *chf) &&
           rcBuildHeightfieldLayers(&ctx_, *chf, config_.borderSize, config_.walkableHeight, *layers);
    }
    for (int i = 0; ok && i < layers->nlayers; ++i) {
      const rcHeightfieldLayer& layer = layers->layers[i];
      dtTileCacheLayerHeader header{};
      header.magic = DT_TILECACHE_MAGIC;
      header.version = DT_TILECACHE_VERSION;
      header.tx = tx;
      // The tile cache's grid is flat, so its y is the world's z.
      header.ty = tz;
      header.tlayer = i;
      dtVcopy(header.bmin, layer.bmin);
      dtVcopy(header.bmax, layer.bmax);
      // The sizes fit in a byte because CheckSettings keeps a tile with its border within 255
      // cells.
      header.width = static_cast<unsigned char>(layer.width);
      header.height = static_cast<unsigned char>(layer.height);
      header.minx = static_cast<unsigned char>(layer.minx);
      header.maxx = static_cast<unsigned char>(layer.maxx);
      header.miny = static_cast<unsigned char>(layer.miny);
      header.maxy = static_cast<unsigned char>(layer.maxy);
      header.hmin = static_cast<unsigned short>(layer.hmin);
      header.hmax = static_cast<unsigned short>(layer.hmax);
      LayerData built;
      // A failure here ends the loop but leaves the earlier layers in out; Build collects them
      // from there to free them.
      ok = dtStatusSucceed(dtBuildTileCacheLayer(&compressor_, &header, layer.heights, layer.areas,
                                                 layer.cons, &built.data, &built.size));
      if (ok) out.push_back(built);
    }
    rcFreeHeightfieldLayerSet(layers);
    rcFreeCompactHeightfield(chf);
    rcFreeHeightField(solid);
    return ok;
  }

  const std::vector<std::string>& errors() const { return ctx_.errors; }

 private:
  // Fills every cell the box's footprint overlaps (by more than a sliver) with one solid span from its
  // bottom to its top: what voxelising its faces gives, without the cost.
  bool FillBox(const NavBuildBox& box, rcHeightfield& hf) {
    // Heights are measured from the grid's floor, as span heights are.
    const float cs = hf.cs, ch = hf.ch;
    const float bottom = box.center.y - box.halfExtents.y - hf.bmin[1];
    const float top = box.center.y + box.halfExtents.y - hf.bmin[1];
    if (top < 0 || bottom > hf.bmax[1] - hf.bmin[1]) return true;
    // Rounds outward, so the span covers the whole box: with 0.05 m cells, a box from 0.12 to 0.31
    // m fills cells 2 up to 7. A box without thickness still gets one cell.
    const int smin = std::clamp(static_cast<int>(std::floor(bottom / ch)), 0, RC_SPAN_MAX_HEIGHT);
    const int smax = std::clamp(static_cast<int>(std::ceil(top / ch)), smin + 1, RC_SPAN_MAX_HEIGHT);
    // A box with the not-walkable area or an index out of range still becomes solid; it merely
    // offers no floor on top.
    const bool walkable = box.area != kNavAreaNotWalkable && box.area >= 0 && box.area < kNavAreaCount;
    const unsigned char id = walkable ? NavRecastArea(box.area) : RC_NULL_AREA;

    // The box's own horizontal axes and how far its footprint reaches along the world's.
    const float c = std::cos(box.yaw), s = std::sin(box.yaw);
    const float ux = c, uz = -s;  // local +X
    const float wx = s, wz = c;   // local +Z
    const float hx = box.halfExtents.x, hz = box.halfExtents.z;
    // Projects both half extents onto the world axes. Half extents of 2 along x and 1 along z,
    // turned by 90 degrees, reach 1 along x and 2 along z.
    const float reachX = hx * std::abs(ux) + hz * std::abs(wx);
    const float reachZ = hx * std::abs(uz) + hz * std::abs(wz);
    const float sliver = 1e-4f;  // m; a face lying on a cell's edge does not fill the next cell
    // The sliver works inward at both ends: an unturned box from 0.6 to 1.2 m on 0.3 m cells fills
    // cells 2 and 3, not 1 or 4. Clamping to the grid keeps just this tile's part, and a box
    // beside the grid gives an empty range.
    const int x0 =
        std::max(0, static_cast<int>(std::floor((box.center.x - reachX - hf.bmin[0]) / cs + sliver)));
    const int x1 = std::min(
        hf.width - 1, static_cast<int>(std::ceil((box.center.x + reachX - hf.bmin[0]) / cs - sliver)) - 1);
    const int z0 =
        std::max(0, static_cast<int>(std::floor((box.center.z - reachZ - hf.bmin[2]) / cs + sliver)));
    const int z1 = std::min(
        hf.height - 1, static_cast<int>(std::ceil((box.center.z + reachZ - hf.bmin[2]) / cs - sliver)) - 1);
    // Half the width of a cell as seen along the box's axes: 0.15 m for a 0.3 m cell when aligned,
    // 0.21 m when the box is turned by 45 degrees.
    const float cellReachU = 0.5f * cs * (std::abs(ux) + std::abs(uz));
    const float cellReachW = 0.5f * cs * (std::abs(wx) + std::abs(wz));
    for (int z = z0; z <= z1; ++z) {
      const float dz = hf.bmin[2] + (static_cast<float>(z) + 0.5f) * cs - box.center.z;
      for (int x = x0; x <= x1; ++x) {
        const float dx = hf.bmin[0] + (static_cast<float>(x) + 0.5f) * cs - box.center.x;
        // Separating axes: the world's are covered by the cell range, the box's are checked here.
        if (std::abs(dx * ux + dz * uz) >= hx + cellReachU - sliver) continue;
        // The cell is skipped once its centre lies further out than the box's half extent and the
        // cell's own reach together, for example 1 + 0.15 m.
        if (std::abs(dx * wx + dz * wz) >= hz + cellReachW - sliver) continue;
        // Recast merges the span with those it overlaps in the column; if their tops lie within
        // the climb, the larger area id is kept.
        if (!rcAddSpan(&ctx_, hf, x, z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax),
                       id, config_.walkableClimb)) {
          return false;
        }
      }
    }
    return true;
  }

  const NavBuildInput& input_;
  const NavBuildSettings& settings_;
  const std::vector<unsigned char>& recastAreas_;
  Vector3 origin_;
  Vector3 boundsMax_;
  RecastConfig config_;
  RecastLog ctx_;
  NavTileCompressor compressor_;
  std::vector<int> tris_;
  std::vector<unsigned char> areas_;
};

// Recast's area per input triangle: our area as its id where the face is a floor, else solid only.
std::vector<unsigned char> ClassifyTriangles(const NavBuildInput& input, const NavBuildSettings& settings) {
  // Compared with the upward part of the unit normal: 45 degrees gives 0.707, so a flat floor at 1
  // passes and a wall at 0 does not. Faces that look down are negative and fail at every slope
  // limit CheckSettings lets through.
  const float minUp = std::cos(settings.agentMaxSlope * kDeg2Rad);
  std::vector<unsigned char> ids(static_cast<size_t>(input.triangleCount()), RC_NULL_AREA);
  for (int t = 0; t < input.triangleCount(); ++t) {
    const int area = input.areas[static_cast<size_t>(t)];
    // The triangle keeps the null area it started with, so it still blocks but is never a floor.
    if (area == kNavAreaNotWalkable || area < 0 || area >= kNavAreaCount) continue;
    const int* tri = &input.triangles[static_cast<size_t>(t) * 3];
    const float* a = &input.vertices[static_cast<size_t>(tri[0]) * 3];
    const float* b = &input.vertices[static_cast<size_t>(tri[1]) * 3];
    const float* c = &input.vertices[static_cast<size_t>(tri[2]) * 3];
    float e0[3], e1[3], n[3];
    dtVsub(e0, b, a);
    dtVsub(e1, c, a);
    dtVcross(n, e0, e1);
    const float length = dtVlen(n);
    // The length test comes first so that a triangle without area does not divide by zero; it
    // stays null. A face exactly at the slope limit is not walkable.
    if (length > 0 && n[1] / length > minUp) ids[static_cast<size_t>(t)] = NavRecastArea(area);
  }
  return ids;
}

// How far an upright box reaches from its centre along the world axes (m).
Vector3 BoxReach(const NavBuildBox& box) {
  // The same projection as in FillBox; the two must agree, or a box could be missing from a tile
  // whose cells it covers.
  const float c = std::abs(std::cos(box.yaw)), s = std::abs(std::sin(box.yaw));
  return Vector3(box.halfExtents.x * c + box.halfExtents.z * s, box.halfExtents.y,
                 box.halfExtents.x * s + box.halfExtents.z * c);
}

int WorkerCount(const NavBuildSettings& settings, int tiles) {
#if defined(__EMSCRIPTEN__)
  (void)settings;
  (void)tiles;
  return 1;
#else
  // hardware_concurrency may return 0 when the number is unknown, which counts as one core here.
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  // More workers than tiles would sit idle: 4 wanted on 8 cores with 2 tiles gives 2. A setting of
  // 0 or less still gives 1.
  return std::clamp(std::min(settings.buildWorkers, cores > 0 ? cores : 1), 1, std::max(1, tiles));
#endif
}

}  // namespace

// Returns the empty string when the settings are fine, never null, since Build reads the first
// character. The negated comparisons also turn NaN away.
const char* NavMeshBuilder::CheckSettings(const NavBuildSettings& s) {
  if (!(s.cellSize > 0) || !(s.cellHeight > 0)) return "cell size and cell height must be positive";
  if (!(s.agentHeight > 0) || !(s.agentRadius >= 0) || !(s.agentMaxClimb >= 0)) {
    return "agent height must be positive, radius and climb not negative";
  }
  if (!(s.agentMaxSlope > 0 && s.agentMaxSlope < 90)) return "max slope must lie between 0 and 90 degrees";
  // The same border as Build derives, but without its rounding slack, so it is never the smaller
  // of the two. The defaults give 4 cells, which leaves room for tiles of up to 247.
  const int border = static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + 3;
  if (s.tileSize < 16 || s.tileSize + 2 * border > kMaxLayerSide) {
    return "tile size must be 16 cells or more and leave room for the border within 255 cells";
  }
  // Recast does not accept a walkable height below 3 cells.
  if (s.agentHeight / s.cellHeight < 3) return "agent height must span at least 3 cells";
  return "";
}

std::unique_ptr<NavMeshData> NavMeshBuilder::Build(const NavBuildInput& input,
                                                   const NavBuildSettings& settings) {
  const auto started = std::chrono::steady_clock::now();
  if (const char* problem = CheckSettings(settings); *problem) {
    Log::Error("Navmesh: bad build settings: ", problem);
    return nullptr;
  }
  if (input.empty()) return nullptr;
  // Must hold before anything is indexed, since the triangle count is taken from the areas.
  if (input.triangles.size() != input.areas.size() * 3) {
    Log::Error("Navmesh: build input has ", input.triangles.size(), " indices for ", input.areas.size(),
               " triangles");
    return nullptr;
  }
  // The later steps and the workers index the vertices without checking, so a bad index has to be
  // caught here.
  for (int index : input.triangles) {
    if (index < 0 || index >= input.vertexCount()) {
      Log::Error("Navmesh: build input refers to vertex ", index, " of ", input.vertexCount());
      return nullptr;
    }
  }

  // Starting from reversed infinities lets the first point set both ends. Vertices no triangle
  // uses widen the bounds too.
  Vector3 bmin(kInfinity), bmax(-kInfinity);
  for (int v = 0; v < input.vertexCount(); ++v) {
    const Vector3 p(input.vertices[static_cast<size_t>(v) * 3],
                    input.vertices[static_cast<size_t>(v) * 3 + 1],
                    input.vertices[static_cast<size_t>(v) * 3 + 2]);
    bmin = glm::min(bmin, p);
    bmax = glm::max(bmax, p);
  }
  for (const NavBuildBox& box : input.boxes) {
    const Vector3 reach = BoxReach(box);
    bmin = glm::min(bmin, box.center - reach);
    bmax = glm::max(bmax, box.center + reach);
  }
  // Head room above the highest floor, so that an agent standing there still has its height in the grid.
  bmax.y += settings.agentHeight;
  // Heights above the limit would not fit Recast's spans; at 0.05 m per cell, 8191 cells allow
  // about 409 m.
  if ((bmax.y - bmin.y) / settings.cellHeight > kMaxSpanHeight) {
    Log::Error("Navmesh: the geometry spans ", bmax.y - bmin.y, " m vertically; at most ",
               kMaxSpanHeight * settings.cellHeight, " m fit the cell height");
    return nullptr;
  }

  RecastConfig config{};
  // Height and radius round up and climb rounds down, so the agent is never given more room than
  // it has. The small slack absorbs float error: 0.35 / 0.05 may come out just under 7 and would
  // lose a cell.
  config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / settings.cellHeight));
  config.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / settings.cellHeight + 1e-4f));
  config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize - 1e-4f));
  // The cells beyond the radius let erosion at a tile's edge see the geometry next door, so that
  // neighbouring tiles match there.
  config.borderSize = config.walkableRadius + 3;
  config.side = settings.tileSize + 2 * config.borderSize;

  const float tileWorld = static_cast<float>(settings.tileSize) * settings.cellSize;
  // Even geometry without any width gets one tile; 600 m at 38.4 m per tile gives 16.
  const int tilesX = std::max(1, static_cast<int>(std::ceil((bmax.x - bmin.x) / tileWorld)));
  const int tilesZ = std::max(1, static_cast<int>(std::ceil((bmax.z - bmin.z) / tileWorld)));

  // Each triangle and box goes to every tile its bounds reach, border included.
  std::vector<std::vector<int>> buckets(static_cast<size_t>(tilesX) * static_cast<size_t>(tilesZ));
  std::vector<std::vector<int>> boxBuckets(buckets.size());
  const float border = static_cast<float>(config.borderSize) * settings.cellSize;
  // An item near an edge lands in several tiles: with a border of 1.2 m, one from 37.5 to 38 m
  // goes to tiles 0 and 1. Clamping puts an item on the far edge into the last tile, not one past
  // it.
  auto bin = [&](std::vector<std::vector<int>>& into, int item, float loX, float hiX, float loZ, float hiZ) {
    const int x0 =
        std::clamp(static_cast<int>(std::floor((loX - border - bmin.x) / tileWorld)), 0, tilesX - 1);
    const int x1 =
        std::clamp(static_cast<int>(std::floor((hiX + border - bmin.x) / tileWorld)), 0, tilesX - 1);
    const int z0 =
        std::clamp(static_cast<int>(std::floor((loZ - border - bmin.z) / tileWorld)), 0, tilesZ - 1);
    const int z1 =
        std::clamp(static_cast<int>(std::floor((hiZ + border - bmin.z) / tileWorld)), 0, tilesZ - 1);
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) into[static_cast<size_t>(z * tilesX + x)].push_back(item);
    }
  };
  for (int t = 0; t < input.triangleCount(); ++t) {
    float lo[2] = {kInfinity, kInfinity}, hi[2] = {-kInfinity, -kInfinity};
    for (int k = 0; k < 3; ++k) {
      const float* p =
          &input.vertices[static_cast<size_t>(input.triangles[static_cast<size_t>(t) * 3 + k]) * 3];
      lo[0] = std::min(lo[0], p[0]);
      hi[0] = std::max(hi[0], p[0]);
      lo[1] = std::min(lo[1], p[2]);
      hi[1] = std::max(hi[1], p[2]);
    }
    bin(buckets, t, lo[0], hi[0], lo[1], hi[1]);
  }
  for (int b = 0; b < static_cast<int>(input.boxes.size()); ++b) {
    const NavBuildBox& box = input.boxes[static_cast<size_t>(b)];
    const Vector3 reach = BoxReach(box);
    bin(boxBuckets, b, box.center.x - reach.x, box.center.x + reach.x, box.center.z - reach.z,
        box.center.z + reach.z);
  }

  // Tiles are independent: workers take them in turn and each tile's layers land in the tile's own slot, so
  // the mesh comes out the same whatever the number of workers. All workers are joined before the mesh is
  // put together in tile order on this thread.
  const std::vector<unsigned char> recastAreas = ClassifyTriangles(input, settings);
  const int tileCount = tilesX * tilesZ;
  std::vector<std::vector<LayerData>> tileLayers(static_cast<size_t>(tileCount));
  // Chars rather than bools, because vector<bool> packs its flags into shared bytes and workers
  // writing neighbouring tiles would race.
  std::vector<char> tileFailed(static_cast<size_t>(tileCount), 0);
  std::atomic<int> nextTile{0};
  const int workerCount = WorkerCount(settings, tileCount);
  std::vector<std::unique_ptr<TileRasterizer>> rasterizers;
  rasterizers.reserve(static_cast<size_t>(workerCount));
  for (int w = 0; w < workerCount; ++w) {
    rasterizers.push_back(std::make_unique<TileRasterizer>(input, settings, recastAreas, bmin, bmax, config));
  }
  auto work = [&](TileRasterizer& rasterizer) {
    // The atomic increment hands each tile number to exactly one worker; each worker stops at its
    // first number past the end.
    for (int tile = nextTile++; tile < tileCount; tile = nextTile++) {
      const auto& triangles = buckets[static_cast<size_t>(tile)];
      const auto& boxes = boxBuckets[static_cast<size_t>(tile)];
      // A tile without geometry stays empty and does not count as failed.
      if (triangles.empty() && boxes.empty()) continue;
      // Undoes the z * tilesX + x order of the buckets: with 16 tiles along x, tile 35 is x 3, z
      // 2.
      tileFailed[static_cast<size_t>(tile)] = !rasterizer.Build(tile % tilesX, tile / tilesX, triangles,
                                                                boxes, tileLayers[static_cast<size_t>(tile)]);
    }
  };
  {
    std::vector<std::thread> threads;
    // The calling thread acts as worker 0, so a single worker starts no thread at all.
    for (int w = 1; w < workerCount; ++w)
      threads.emplace_back(work, std::ref(*rasterizers[static_cast<size_t>(w)]));
    work(*rasterizers[0]);
    for (std::thread& t : threads) t.join();
  }
  // Read only after the join, when no worker can still be adding to the lists.
  for (const auto& rasterizer : rasterizers) {
    for (const std::string& error : rasterizer->errors()) Log::Error("Navmesh: Recast: ", error);
  }
  std::vector<LayerData> layers;
  // Layers of failed tiles are gathered as well, so that freeLayers can release them.
  for (const auto& tile : tileLayers) layers.insert(layers.end(), tile.begin(), tile.end());
  auto freeLayers = [&layers](size_t from) {
    for (size_t i = from; i < layers.size(); ++i) dtFree(layers[i].data);
  };
  // One failed tile rejects the whole mesh instead of leaving a hole in it.
  for (int tile = 0; tile < tileCount; ++tile) {
    if (tileFailed[static_cast<size_t>(tile)]) {
      Log::Error("Navmesh: Recast could not build tile ", tile % tilesX, ",", tile / tilesX);
      freeLayers(0);
      return nullptr;
    }
  }
  if (layers.empty()) {
    Log::Warning("Navmesh: the geometry has no floor an agent fits on");
    return nullptr;
  }

  auto data = std::make_unique<NavMeshData>(settings, bmin, bmax);
  if (!data->Init(tilesX, tilesZ, static_cast<int>(layers.size()))) {
    freeLayers(0);
    return nullptr;
  }
  for (size_t i = 0; i < layers.size(); ++i) {
    // With this flag the cache owns the data once it accepts a layer. On a refusal, the layers
    // before i are therefore the cache's to free, and those from i on are still ours.
    if (dtStatusFailed(data->tileCache()->addTile(layers[i].data, layers[i].size, DT_COMPRESSEDTILE_FREE_DATA,
                                                  nullptr))) {
      Log::Error("Navmesh: the tile cache refused a layer");
      freeLayers(i);
      return nullptr;
    }
  }
  for (int z = 0; z < tilesZ; ++z) {
    for (int x = 0; x < tilesX; ++x) {
      if (tileLayers[static_cast<size_t>(z * tilesX + x)].empty()) continue;
      // By now the cache owns every layer, so a failure here needs no freeLayers; dropping data is
      // enough.
      if (dtStatusFailed(data->tileCache()->buildNavMeshTilesAt(x, z, data->navMesh()))) {
        Log::Error("Navmesh: Detour could not build the polygons of tile ", x, ",", z);
        return nullptr;
      }
    }
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  // The triangle count leaves out the boxes, so a scene made of boxes alone reports 0 triangles.
  Log::Info("Navmesh: built ", data->tileCount(), " tiles, ", data->polygonCount(), " polygons from ",
            input.triangleCount(), " triangles in ", static_cast<int>(ms), " ms");
  return data;
}

}  // namespace tc
