#pragma once
#include "engine/physics/Collider.h"

namespace tc {

// A cylinder with half-sphere ends along one local axis. height is the full length, ends included; a height
// below twice the radius gives a sphere.
class CapsuleCollider : public Collider {
  TC_COMPONENT(CapsuleCollider)

 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };

  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, Axis axis = Axis::Y)
      : radius_(radius), height_(height), axis_(axis) {}

  float radius() const { return radius_; }  // m, local
  float height() const { return height_; }  // m, local
  Axis direction() const { return axis_; }
  void SetRadius(float radius);
  void SetHeight(float height);
  void SetDirection(Axis axis);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool onBody) override;
  bool ContainsLocalPoint(const Vector3& point, const Vector3& scale) const override;

 private:
  // World radius and half length of the straight part for the given scale.
  void Dimensions(const Vector3& scale, float& radius, float& halfSegment) const;

  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis axis_ = Axis::Y;
};

}  // namespace tc
