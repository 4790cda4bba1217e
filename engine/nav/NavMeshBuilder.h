#pragma once
// Turns the build input into a tiled navmesh. Each tile voxelises the geometry around it, keeps the floors
// an agent fits on, shrinks them by the agent radius, splits them into height layers (so a bridge and the
// street under it both stay walkable) which the tile cache keeps, and turns each layer into polygons.
//
// Threads: the voxel stage of the tiles runs on a small pool (NavBuildSettings::buildWorkers, 4 by default)
// that exists only inside Build and is joined before it returns. Tiles are independent and each tile's
// layers land in the tile's own slot; the mesh is then assembled in tile order on the calling thread, so the
// result is the same for any number of workers. Nothing else in navigation uses threads.
#include <memory>

#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavMeshData.h"

namespace tc {

class NavMeshBuilder {
 public:
  // Null for an empty input (quietly), for one without a floor an agent fits on (a warning), and when the
  // settings, the input or Detour are at fault (one error line).
  static std::unique_ptr<NavMeshData> Build(const NavBuildInput& input, const NavBuildSettings& settings);
  // Empty when the settings can be built with, else what is wrong with them.
  static const char* CheckSettings(const NavBuildSettings& settings);
};

}  // namespace tc
