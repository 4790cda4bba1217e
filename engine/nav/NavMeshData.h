#pragma once
// A built navmesh: the tiled Detour mesh, and the tile cache that keeps each tile's voxel layers so that
// obstacles can carve tiles and be lifted again without the source geometry. Made by NavMeshBuilder.
//
// Obstacles are DetourTileCache obstacles: a cylinder or a box turned about the vertical axis marks the cells
// under it as not walkable and the touched tiles are rebuilt from their cached layers. That works on the
// tiled mesh at the cost of a tile rebuild (milliseconds) per change, and paths plan around the carved hole;
// the crowd replans agents whose corridors crossed a rebuilt tile. An obstacle may touch at most 8 tile
// layers, so obstacles are for props and vehicles; big structures belong in the static geometry.
#include <DetourNavMesh.h>
#include <DetourTileCache.h>

#include <memory>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavDebugLine.h"

namespace tc {

class NavTileCompressor;
class NavTileMeshProcess;

class NavMeshData {
 public:
  NavMeshData(const NavBuildSettings& settings, const Vector3& boundsMin, const Vector3& boundsMax);
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  // Sets up the empty mesh and tile cache for a grid of tilesX x tilesZ tiles holding layerCount layers.
  bool Init(int tilesX, int tilesZ, int layerCount);

  dtNavMesh* navMesh() const { return navMesh_; }
  dtTileCache* tileCache() const { return tileCache_; }
  const NavBuildSettings& settings() const { return settings_; }
  const Vector3& boundsMin() const { return boundsMin_; }  // m
  const Vector3& boundsMax() const { return boundsMax_; }  // m
  int polygonCount() const;
  int tileCount() const;

  // --- obstacles (carve the walkable surface; see above) ---
  // Returns 0 when the obstacle could not be added (too many obstacles).
  dtObstacleRef AddCylinder(const Vector3& bottomCentre, float radius, float height);
  dtObstacleRef AddBox(const Vector3& centre, const Vector3& halfExtents, float yawRadians);
  void RemoveObstacle(dtObstacleRef ref);
  // Rebuilds the tiles the pending obstacle changes touch; true when there were any. Queries see obstacles
  // only after this.
  bool ApplyObstacles();

  void CollectDebugLines(std::vector<NavDebugLine>& out) const;

 private:
  // The tile cache takes a limited number of obstacle requests between updates.
  template <class Add>
  dtObstacleRef AddObstacle(Add add);

  NavBuildSettings settings_;
  Vector3 boundsMin_;
  Vector3 boundsMax_;
  dtNavMesh* navMesh_ = nullptr;
  dtTileCache* tileCache_ = nullptr;
  std::unique_ptr<dtTileCacheAlloc> alloc_;
  std::unique_ptr<NavTileCompressor> compressor_;
  std::unique_ptr<NavTileMeshProcess> meshProcess_;
  bool obstaclesPending_ = false;
};

}  // namespace tc
