#pragma once
// Collects the navmesh geometry of the loaded scenes from their NavMeshSource components, in world space.
// Kept apart from the build so that other kinds of geometry (physics colliders) can feed the same input.
#include <vector>

#include "engine/nav/NavBuildInput.h"

namespace tc {

class Engine;
class NavMeshSource;

class NavMeshSourceGatherer {
 public:
  // Appends every enabled source on an active object whose layer is in layerMask, in scene order, and
  // lists the sources it took in gathered (when given).
  static void Gather(const Engine& engine, int layerMask, NavBuildInput& out,
                     std::vector<NavMeshSource*>* gathered = nullptr);
  static void Append(const NavMeshSource& source, NavBuildInput& out);
  static bool Counts(const NavMeshSource& source, int layerMask);
};

}  // namespace tc
