#pragma once
// A path over the navmesh as the corners an agent walks between, start and end included.
#include <vector>

#include "engine/math/MathTypes.h"

namespace tc {

enum class NavMeshPathStatus {
  Complete,  // reaches the target
  Partial,   // ends at the reachable point nearest the target
  Invalid,   // no path
};

struct NavMeshPath {
  std::vector<Vector3> corners;  // m, world positions
  NavMeshPathStatus status = NavMeshPathStatus::Invalid;

  // m, summed along the corners.
  float Length() const;
  void Clear() {
    corners.clear();
    status = NavMeshPathStatus::Invalid;
  }
};

}  // namespace tc
