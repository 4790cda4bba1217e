#include "engine/render/Frustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace tc {

Frustum::Frustum(const Matrix4& clipFromWorld) {
  // Each clip-space bound -w <= x, y, z <= w is a plane in world space: row 3 plus or minus row i.
  const Matrix4 t = glm::transpose(clipFromWorld);
  const Vector4 rows[4] = {t[0], t[1], t[2], t[3]};
  for (int i = 0; i < 3; ++i) {
    planes_[static_cast<size_t>(2 * i)] = rows[3] + rows[i];
    planes_[static_cast<size_t>(2 * i + 1)] = rows[3] - rows[i];
  }
  for (Vector4& p : planes_) {
    const float length = glm::length(Vector3(p));
    if (length > 0) p /= length;
  }
}

bool Frustum::Intersects(const Bounds& box) const {
  for (const Vector4& p : planes_) {
    const Vector3 n(p);
    // Distance of the box's centre from the plane against the box's reach toward it.
    const float reach = glm::dot(box.extents, glm::abs(n));
    if (glm::dot(n, box.center) + p.w + reach < 0) return false;
  }
  return true;
}

bool Frustum::Intersects(const Vector3& centre, float radius) const {
  for (const Vector4& p : planes_) {
    if (glm::dot(Vector3(p), centre) + p.w + radius < 0) return false;
  }
  return true;
}

}  // namespace tc
