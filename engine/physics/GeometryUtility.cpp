#include "engine/physics/GeometryUtility.h"

#include <glm/geometric.hpp>

namespace tc {

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const glm::mat4& m) {
  // Each clip-space bound -w <= x, y, z <= w is a plane in world space made of two rows of the matrix
  // (glm stores columns, so row i is m[0][i], m[1][i], m[2][i], m[3][i]).
  auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  const glm::vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  std::array<Plane, 6> planes;
  for (int i = 0; i < 6; ++i) {
    const Vector3 n(raw[i]);
    const float len = glm::length(n);
    planes[static_cast<size_t>(i)] = len > 0 ? Plane(n / len, raw[i].w / len) : Plane(Vector3(0, 1, 0), 0.0f);
  }
  return planes;
}

bool GeometryUtility::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds) {
  for (const Plane& p : planes) {
    // The box corner furthest along the plane's normal; if even that is behind the plane, the box is out.
    const Vector3 far = bounds.center + Vector3(p.normal.x >= 0 ? bounds.extents.x : -bounds.extents.x,
                                                p.normal.y >= 0 ? bounds.extents.y : -bounds.extents.y,
                                                p.normal.z >= 0 ? bounds.extents.z : -bounds.extents.z);
    if (p.GetDistanceToPoint(far) < 0) return false;
  }
  return true;
}

}  // namespace tc
