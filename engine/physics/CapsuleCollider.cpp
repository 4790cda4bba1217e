/*
 * Derives a capsule's world radius and half segment from its local radius, full height and axis.
 * The Bullet shape and the point test both take their sizes from Dimensions, so they agree; each
 * setter reports its change through ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <glm/geometric.hpp>

namespace tc {

void CapsuleCollider::SetRadius(float radius) {
  radius_ = std::max(radius, 0.0f);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = std::max(height, 0.0f);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis axis) {
  axis_ = axis;
  ShapeChanged();
}

// Radius 0.5 and height 2 along Y at scale (1, 3, 2) give across 2, radius 1 and half segment 2 *
// 3 / 2 - 1 = 2.
void CapsuleCollider::Dimensions(const Vector3& scale, float& radius, float& halfSegment) const {
  const int a = static_cast<int>(axis_);
  const float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
  radius = std::max(radius_ * across, 0.001f);
  halfSegment = std::max(height_ * scale[a] * 0.5f - radius, 0.0f);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale, bool) {
  float radius, halfSegment;
  Dimensions(scale, radius, halfSegment);
  // Bullet's capsule height leaves out the round ends, hence twice the half segment.
  switch (axis_) {
    case Axis::X:
      return std::make_unique<btCapsuleShapeX>(radius, 2 * halfSegment);
    case Axis::Z:
      return std::make_unique<btCapsuleShapeZ>(radius, 2 * halfSegment);
    case Axis::Y:
      break;
  }
  return std::make_unique<btCapsuleShape>(radius, 2 * halfSegment);
}

bool CapsuleCollider::ContainsLocalPoint(const Vector3& point, const Vector3& scale) const {
  float radius, halfSegment;
  Dimensions(scale, radius, halfSegment);
  Vector3 nearest(0);
  const int a = static_cast<int>(axis_);
  nearest[a] = std::clamp(point[a], -halfSegment, halfSegment);
  const Vector3 d = point - nearest;
  return glm::dot(d, d) <= radius * radius;
}

}  // namespace tc
