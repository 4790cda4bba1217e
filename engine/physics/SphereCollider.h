#pragma once
#include "engine/physics/Collider.h"

namespace tc {

// The radius scales with the largest axis of the object's scale (a sphere stays a sphere).
class SphereCollider : public Collider {
  TC_COMPONENT(SphereCollider)

 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius) : radius_(radius) {}

  float radius() const { return radius_; }  // m, local
  void SetRadius(float radius);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool onBody) override;
  bool ContainsLocalPoint(const Vector3& point, const Vector3& scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace tc
