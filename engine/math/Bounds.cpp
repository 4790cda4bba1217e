/*
 * Grows and queries a box kept as centre and half size; most operations work on its two corners,
 * and growth to take in a point or box goes back through SetMinMax.
 */
#include "engine/math/Bounds.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace tc {

Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) {
  Bounds b;
  b.SetMinMax(min, max);
  return b;
}

void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
  // The centre is built from the new extents, so they come first: 2 and 6 on an axis give extents
  // 2 and centre 4.
  extents = (max - min) * 0.5f;
  center = min + extents;
}

void Bounds::Encapsulate(const Vector3& point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
  SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

void Bounds::Expand(float amount) { extents += Vector3(amount * 0.5f); }

bool Bounds::Intersects(const Bounds& other) const {
  const Vector3 a0 = min(), a1 = max(), b0 = other.min(), b1 = other.max();
  // Boxes overlap only if their ranges meet on all three axes.
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

bool Bounds::Contains(const Vector3& point) const {
  const Vector3 d = glm::abs(point - center);
  return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const { return glm::clamp(point, min(), max()); }

// Gives 0 for a point inside, since ClosestPoint then returns the point itself.
float Bounds::SqrDistance(const Vector3& point) const {
  const Vector3 d = point - ClosestPoint(point);
  return glm::dot(d, d);
}

}  // namespace tc
