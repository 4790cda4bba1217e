/*
 * Sizes a sphere by its local radius times the largest scale axis, for the Bullet shape and the
 * point test alike.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <glm/geometric.hpp>

namespace tc {
namespace {
float MaxAxis(const Vector3& s) { return std::max({s.x, s.y, s.z}); }
}  // namespace

void SphereCollider::SetRadius(float radius) {
  radius_ = std::max(radius, 0.0f);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale, bool) {
  // Radius 0 still builds a 1 mm sphere; the point test has no such floor.
  return std::make_unique<btSphereShape>(std::max(radius_ * MaxAxis(scale), 0.001f));
}

bool SphereCollider::ContainsLocalPoint(const Vector3& point, const Vector3& scale) const {
  const float r = radius_ * MaxAxis(scale);
  return glm::dot(point, point) <= r * r;
}

}  // namespace tc
