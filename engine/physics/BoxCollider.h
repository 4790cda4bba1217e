/*
 * Holds a box as full local edge lengths; building the shape and testing a point both scale them
 * by the object's world scale and halve them.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace tc {

class BoxCollider : public Collider {
  TC_COMPONENT(BoxCollider)

 public:
  BoxCollider() = default;
  explicit BoxCollider(const Vector3& size) : size_(size) {}

  const Vector3& size() const { return size_; }  // m, local, full edge lengths
  void SetSize(const Vector3& size);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool onBody) override;
  bool ContainsLocalPoint(const Vector3& point, const Vector3& scale) const override;

 private:
  Vector3 size_{1, 1, 1};
};

}  // namespace tc
