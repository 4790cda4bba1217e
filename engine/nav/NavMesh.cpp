/*
 * Answers point, path and line queries by asking the current engine's NavSystem for its mesh and
 * running Detour's query object on it. The queries follow one course: reset the output, give up
 * with false when there is no mesh, turn the area mask into a filter, snap the given points to
 * polygons and only then search. Nothing is stored here between calls, and the remaining functions
 * pass straight through to the NavSystem.
 */
#include "engine/nav/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include <cfloat>

#include "engine/nav/NavArea.h"
#include "engine/nav/NavSystem.h"

namespace tc {
namespace {

constexpr float kEndsExtents[3] = {2.0f, 4.0f, 2.0f};  // m, half extents for snapping path and ray ends
constexpr int kMaxPathPolys = 4096;
constexpr int kMaxRayPolys = 256;

// Detour accepts a polygon that shares a flag with the include set and none with the exclude set;
// with nothing excluded, the area mask alone decides.
dtQueryFilter MaskFilter(int areaMask) {
  dtQueryFilter filter;
  filter.setIncludeFlags(NavAreaFlags(areaMask));
  filter.setExcludeFlags(0);
  return filter;
}

Vector3 ToVector(const float* v) { return Vector3(v[0], v[1], v[2]); }

// Gives 0 for a reference that names no polygon, so callers can store the result unchecked.
int MaskOf(const dtNavMesh& mesh, dtPolyRef ref) {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (dtStatusFailed(mesh.getTileAndPolyByRef(ref, &tile, &poly))) return 0;
  return poly->flags;
}

}  // namespace

bool NavMesh::SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance, int areaMask) {
  hit = NavMeshHit{};
  NavSystem& nav = NavSystem::Get();
  // The negated comparison refuses NaN along with negative distances.
  if (!(maxDistance >= 0) || !nav.Mesh()) return false;
  const dtQueryFilter filter = MaskFilter(areaMask);
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  // The search can succeed and still find nothing, which leaves ref at 0, so both are tested.
  if (dtStatusFailed(nav.Query()->findNearestPoly(&point.x, extents, &filter, &ref, nearest)) || !ref)
    return false;
  const Vector3 found = ToVector(nearest);
  const float distance = glm::distance(point, found);
  // The search box is a cube that reaches further at its corners: with maxDistance 1, a point 0.9
  // m off along both x and z lies inside it but is 1.27 m away.
  if (distance > maxDistance) return false;
  hit.position = found;
  hit.normal = Vector3(0, 1, 0);
  hit.distance = distance;
  hit.mask = MaskOf(*nav.Mesh()->navMesh(), ref);
  hit.hit = true;
  return true;
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) {
  path.Clear();
  NavSystem& nav = NavSystem::Get();
  if (!nav.Mesh()) return false;
  dtNavMeshQuery& query = *nav.Query();
  const dtQueryFilter filter = MaskFilter(areaMask);
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  query.findNearestPoly(&source.x, kEndsExtents, &filter, &startRef, start);
  query.findNearestPoly(&target.x, kEndsExtents, &filter, &endRef, end);
  if (!startRef || !endRef) return false;

  std::vector<dtPolyRef> polys(kMaxPathPolys);
  int polyCount = 0;
  const dtStatus status =
      query.findPath(startRef, endRef, start, end, &filter, polys.data(), &polyCount, kMaxPathPolys);
  if (dtStatusFailed(status) || polyCount == 0) return false;
  // For an unreachable target Detour returns the way to the nearest polygon it got to, so the last
  // polygon is then not endRef.
  const bool complete =
      polys[static_cast<size_t>(polyCount - 1)] == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
  if (!complete) {
    // Aim at the reachable point nearest the target.
    bool inside = false;
    query.closestPointOnPoly(polys[static_cast<size_t>(polyCount - 1)], end, end, &inside);
  }
  std::vector<float> corners(static_cast<size_t>(kMaxPathPolys) * 3);
  int cornerCount = 0;
  // Pulls the chain of polygons taut into corner points; the flags and polygon references per
  // corner are not needed, hence the nulls.
  query.findStraightPath(start, end, polys.data(), polyCount, corners.data(), nullptr, nullptr, &cornerCount,
                         kMaxPathPolys);
  for (int i = 0; i < cornerCount; ++i)
    path.corners.push_back(ToVector(&corners[static_cast<size_t>(i) * 3]));
  path.status = complete ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
  return !path.corners.empty();
}

bool NavMesh::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask) {
  hit = NavMeshHit{};
  NavSystem& nav = NavSystem::Get();
  if (!nav.Mesh()) return false;
  dtNavMeshQuery& query = *nav.Query();
  const dtQueryFilter filter = MaskFilter(areaMask);
  dtPolyRef startRef = 0;
  float start[3];
  query.findNearestPoly(&source.x, kEndsExtents, &filter, &startRef, start);
  if (!startRef) return false;
  float t = 0;
  float normal[3] = {0, 0, 0};
  dtPolyRef visited[kMaxRayPolys];
  int visitedCount = 0;
  query.raycast(startRef, start, &target.x, &filter, &t, normal, visited, &visitedCount, kMaxRayPolys);
  // Detour sets t to FLT_MAX when the line reaches its end. Otherwise t is the fraction covered:
  // 0.4 on a 10 m line stops it after 4 m.
  const bool blocked = t <= 1.0f;
  const Vector3 from = ToVector(start);
  Vector3 stop = blocked ? from + (target - from) * t : target;
  // The ray runs in the ground plane; put the stop on the surface of the last polygon it crossed.
  if (visitedCount > 0) {
    float height = stop.y;
    if (dtStatusSucceed(query.getPolyHeight(visited[visitedCount - 1], &stop.x, &height))) stop.y = height;
    hit.mask = MaskOf(*nav.Mesh()->navMesh(), visited[visitedCount - 1]);
  }
  hit.position = stop;
  hit.normal = ToVector(normal);
  hit.distance = glm::distance(from, stop);
  hit.hit = blocked;
  return blocked;
}

void NavMesh::Build() { NavSystem::Get().Build(); }

const NavBuildSettings& NavMesh::buildSettings() { return NavSystem::Get().settings(); }

bool NavMesh::SetBuildSettings(const NavBuildSettings& settings) {
  return NavSystem::Get().SetSettings(settings);
}

bool NavMesh::HasMesh() { return NavSystem::Get().Mesh() != nullptr; }

void NavMesh::DebugLines(std::vector<NavDebugLine>& out) {
  out.clear();
  if (NavMeshData* mesh = NavSystem::Get().Mesh()) mesh->CollectDebugLines(out);
}

}  // namespace tc
