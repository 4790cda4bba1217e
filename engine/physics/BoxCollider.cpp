#include "engine/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include <glm/common.hpp>

#include "engine/physics/BulletConvert.h"

namespace tc {

void BoxCollider::SetSize(const Vector3& size) {
  size_ = glm::abs(size);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale, bool) {
  // Bullet keeps a box's margin inside its half extents, so the box is exactly this size.
  return std::make_unique<btBoxShape>(physics::ToBt(glm::max(size_ * scale * 0.5f, Vector3(0.001f))));
}

bool BoxCollider::ContainsLocalPoint(const Vector3& point, const Vector3& scale) const {
  const Vector3 half = size_ * scale * 0.5f;
  const Vector3 d = glm::abs(point);
  return d.x <= half.x && d.y <= half.y && d.z <= half.z;
}

}  // namespace tc
