#pragma once
// Queries on the current engine's navmesh (see NavSystem for when it is built). Area masks select areas by
// bit (NavArea.h): mask 1 is the walkable area alone, kNavAllAreas every area. Every query first brings the
// mesh up to date, so a call right after loading a scene builds it.
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavDebugLine.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

namespace tc {

class NavMesh {
 public:
  // The nearest point of the mesh within maxDistance (m, straight-line) of point, on an area in areaMask.
  // False, with hit.hit false, when there is none.
  static bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance, int areaMask);
  // The shortest path between the mesh points nearest source and target (within 2 m sideways, 4 m up or
  // down) over areas in areaMask. True for a complete or a partial path (path.status tells which), false
  // when either end is off the mesh.
  static bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);
  // Walks the mesh surface in a straight line from the point nearest source toward target. True when an
  // edge (a wall, a drop, an area outside the mask) stops it first: hit holds where and that edge's normal.
  // False when the line gets through (hit.position is then the end) or source is off the mesh.
  static bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask);

  // Builds the mesh now from the loaded scenes' NavMeshSource geometry.
  static void Build();
  static const NavBuildSettings& buildSettings();
  // Refused with an error line when the settings cannot be built with; otherwise the mesh is rebuilt when
  // next needed.
  static bool SetBuildSettings(const NavBuildSettings& settings);
  // False while nothing walkable is loaded.
  static bool HasMesh();

  // Every polygon edge of the mesh, for the debug overlay.
  static void DebugLines(std::vector<NavDebugLine>& out);
};

}  // namespace tc
