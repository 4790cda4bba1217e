/*
 * Owns a Detour navmesh together with the tile cache that can rebuild its tiles around obstacles.
 * Init sizes and creates both and must succeed before obstacles are added. Adding or removing an
 * obstacle only queues a request and sets a pending flag; the mesh changes when ApplyObstacles
 * runs the cache until it is up to date. The counting and debug functions read the finished tiles
 * directly from the mesh.
 */
#include "engine/nav/NavMeshData.h"

#include <DetourCommon.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/nav/NavTileCompressor.h"
#include "engine/nav/NavTileMeshProcess.h"

namespace tc {
namespace {
// Detour packs tile, polygon and salt into a 32-bit reference and needs at least 10 bits of salt.
constexpr unsigned kRefBits = 22;
// Leaves at least 256 polygons per tile, which caps the tile part at 14 bits, or 16384 layers.
constexpr unsigned kMinPolyBits = 8;
// Tile rebuilds per ApplyObstacles are bounded so that a broken cache cannot hang the frame.
constexpr int kMaxObstacleUpdates = 4096;

// Smallest number of bits that can number v items: 1 gives 0, 5 gives 3 and 8 also gives 3.
unsigned Log2Ceil(unsigned v) {
  unsigned bits = 0;
  while ((1u << bits) < v) ++bits;
  return bits;
}
}  // namespace

// Only stores the values; the Detour objects are created in Init, which can report failure.
NavMeshData::NavMeshData(const NavBuildSettings& settings, const Vector3& boundsMin, const Vector3& boundsMax)
    : settings_(settings), boundsMin_(boundsMin), boundsMax_(boundsMax) {}

NavMeshData::~NavMeshData() {
  // The tile cache frees its layers through the allocator and compressor; it goes first.
  dtFreeTileCache(tileCache_);
  dtFreeNavMesh(navMesh_);
}

bool NavMeshData::Init(int tilesX, int tilesZ, int layerCount) {
  // Each layer takes a mesh tile of its own, so layers and not grid tiles set the size. For 100
  // layers this gives 7 bits: 128 tiles of up to 2^15 = 32768 polygons.
  const unsigned tileBits = Log2Ceil(static_cast<unsigned>(std::max(1, layerCount)));
  if (tileBits + kMinPolyBits > kRefBits) {
    Log::Error("Navmesh: ", layerCount, " tile layers are too many for one mesh; raise the tile size");
    return false;
  }
  const float tileWorld = static_cast<float>(settings_.tileSize) * settings_.cellSize;

  dtNavMeshParams meshParams{};
  dtVcopy(meshParams.orig, &boundsMin_.x);
  meshParams.tileWidth = tileWorld;
  meshParams.tileHeight = tileWorld;
  meshParams.maxTiles = 1 << tileBits;
  meshParams.maxPolys = 1 << (kRefBits - tileBits);
  navMesh_ = dtAllocNavMesh();
  if (!navMesh_ || dtStatusFailed(navMesh_->init(&meshParams))) {
    Log::Error("Navmesh: Detour could not set up a mesh of ", layerCount, " tiles");
    return false;
  }

  dtTileCacheParams cacheParams{};
  // Origin, cell size and tile size must match the mesh's, or rebuilt tiles would land in the
  // wrong place.
  dtVcopy(cacheParams.orig, &boundsMin_.x);
  cacheParams.cs = settings_.cellSize;
  cacheParams.ch = settings_.cellHeight;
  cacheParams.width = settings_.tileSize;
  cacheParams.height = settings_.tileSize;
  // These three are in world units, unlike the cell counts used while voxelising.
  cacheParams.walkableHeight = settings_.agentHeight;
  cacheParams.walkableRadius = settings_.agentRadius;
  cacheParams.walkableClimb = settings_.agentMaxClimb;
  // How far, in cells, a simplified outline may stray from the cell edges it follows.
  cacheParams.maxSimplificationError = 1.3f;
  cacheParams.maxTiles = std::max(1, layerCount);
  cacheParams.maxObstacles = std::max(1, settings_.maxObstacles);
  // The cache keeps plain pointers to these three helpers, so they are members and must live until
  // it is freed.
  alloc_ = std::make_unique<dtTileCacheAlloc>();
  compressor_ = std::make_unique<NavTileCompressor>();
  meshProcess_ = std::make_unique<NavTileMeshProcess>();
  tileCache_ = dtAllocTileCache();
  if (!tileCache_ ||
      dtStatusFailed(tileCache_->init(&cacheParams, alloc_.get(), compressor_.get(), meshProcess_.get()))) {
    Log::Error("Navmesh: Detour could not set up the tile cache of ", tilesX, " x ", tilesZ, " tiles");
    return false;
  }
  return true;
}

int NavMeshData::polygonCount() const {
  int count = 0;
  const dtNavMesh* mesh = navMesh_;
  for (int i = 0; mesh && i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    // Unused slots have no header, so they are passed over.
    if (tile && tile->header) count += tile->header->polyCount;
  }
  return count;
}

int NavMeshData::tileCount() const {
  int count = 0;
  const dtNavMesh* mesh = navMesh_;
  for (int i = 0; mesh && i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    if (tile && tile->header) ++count;
  }
  return count;
}

// Runs add, and once more if the request queue was full, so add must be repeatable. Other
// failures, such as no free obstacle slot, are not retried. Returns 0 on failure.
template <class Add>
dtObstacleRef NavMeshData::AddObstacle(Add add) {
  dtObstacleRef ref = 0;
  dtStatus status = add(&ref);
  if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
    // The request queue is full: let the cache take in what it holds, then ask again.
    ApplyObstacles();
    status = add(&ref);
  }
  if (dtStatusFailed(status)) return 0;
  obstaclesPending_ = true;
  return ref;
}

dtObstacleRef NavMeshData::AddCylinder(const Vector3& bottomCentre, float radius, float height) {
  // Detour reads three consecutive floats from the address of x.
  return AddObstacle(
      [&](dtObstacleRef* ref) { return tileCache_->addObstacle(&bottomCentre.x, radius, height, ref); });
}

dtObstacleRef NavMeshData::AddBox(const Vector3& centre, const Vector3& halfExtents, float yawRadians) {
  return AddObstacle([&](dtObstacleRef* ref) {
    return tileCache_->addBoxObstacle(&centre.x, &halfExtents.x, yawRadians, ref);
  });
}

void NavMeshData::RemoveObstacle(dtObstacleRef ref) {
  // A failed add returns 0, so its result can be passed here without a check.
  if (!ref) return;
  dtStatus status = tileCache_->removeObstacle(ref);
  if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
    ApplyObstacles();
    status = tileCache_->removeObstacle(ref);
  }
  // A failed removal must not clear a flag that an earlier request has set.
  obstaclesPending_ = obstaclesPending_ || dtStatusSucceed(status);
}

// False means nothing was queued; true means updates were run, even if they stopped early.
bool NavMeshData::ApplyObstacles() {
  if (!obstaclesPending_) return false;
  bool upToDate = false;
  for (int i = 0; i < kMaxObstacleUpdates && !upToDate; ++i) {
    // One call rebuilds at most one tile, hence the loop until the cache reports it is up to date.
    if (dtStatusFailed(tileCache_->update(0, navMesh_, &upToDate))) break;
  }
  if (!upToDate) Log::Warning("Navmesh: obstacle updates did not finish; some tiles are stale");
  obstaclesPending_ = false;
  return true;
}

void NavMeshData::CollectDebugLines(std::vector<NavDebugLine>& out) const {
  const dtNavMesh* mesh = navMesh_;
  for (int t = 0; mesh && t < mesh->getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh->getTile(t);
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      // Such a connection is a link between two points and has no outline.
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      for (int e = 0; e < poly.vertCount; ++e) {
        // Zero means no neighbour, the DT_EXT_LINK bit marks an edge on the tile's side, and other
        // values are the neighbour's index plus one. Polygon 7 with value 5 borders polygon 4 and
        // skips the edge; polygon 4 sees 8 and draws it.
        const unsigned short nei = poly.neis[e];
        const bool external = (nei & DT_EXT_LINK) != 0;
        // A shared inner edge is drawn once, by the polygon with the lower index.
        if (nei != 0 && !external && nei - 1 < p) continue;
        const float* a = &tile->verts[poly.verts[e] * 3];
        // The modulo joins the last corner back to the first.
        const float* b = &tile->verts[poly.verts[(e + 1) % poly.vertCount] * 3];
        bool boundary = nei == 0;
        if (external) {
          // An edge on the tile's side is a boundary unless a link crosses it into the next tile.
          boundary = true;
          // The polygon's links form a chain through the tile's link array, and each names the
          // edge it crosses.
          for (unsigned l = poly.firstLink; l != DT_NULL_LINK; l = tile->links[l].next) {
            if (tile->links[l].edge == e) {
              boundary = false;
              break;
            }
          }
        }
        // Edges on a tile's side are not filtered, so both tiles can add their own line there.
        out.push_back({Vector3(a[0], a[1], a[2]), Vector3(b[0], b[1], b[2]), boundary});
      }
    }
  }
}

}  // namespace tc
