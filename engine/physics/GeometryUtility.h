#pragma once
// Camera culling helpers: the six planes of a view frustum and a box-against-planes test.
#include <array>
#include <glm/mat4x4.hpp>

#include "engine/math/Bounds.h"
#include "engine/physics/Plane.h"

namespace tc {

class GeometryUtility {
 public:
  // The frustum of a projection × view matrix in the renderer's convention (OpenGL clip space, depth −1..1).
  // Order: left, right, bottom, top, near, far; every normal points into the frustum.
  static std::array<Plane, 6> CalculateFrustumPlanes(const glm::mat4& viewProjection);
  // True when the box is inside or crosses the frustum. Conservative: a box just outside a frustum corner may
  // still pass, which only costs a draw.
  static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);
};

}  // namespace tc
