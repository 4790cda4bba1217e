#pragma once
// The answer of a navmesh query: NavMesh::SamplePosition or NavMesh::Raycast.
#include "engine/math/MathTypes.h"

namespace tc {

struct NavMeshHit {
  Vector3 position{0, 0, 0};   // m, the point on the mesh (SamplePosition) or where the ray stopped
  Vector3 normal{0, 0, 0};     // unit; the wall's normal where a ray stopped, up for SamplePosition
  float distance = kInfinity;  // m, from the query point to position
  int mask = 0;                // area mask bit of the polygon under position
  bool hit = false;
};

}  // namespace tc
