#pragma once
// One edge of a navmesh polygon, for the debug overlay.
#include "engine/math/MathTypes.h"

namespace tc {

struct NavDebugLine {
  Vector3 from{0, 0, 0};  // m
  Vector3 to{0, 0, 0};    // m
  bool boundary = false;  // an outer edge of the mesh (a wall or drop) rather than one shared by two polygons
};

}  // namespace tc
