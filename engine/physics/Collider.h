#pragma once
// Collider: a shape on an object that takes part in physics. A collider belongs to the nearest Rigidbody on
// its object or above it (a car's child boxes move with the car); without one it is static. A trigger
// collider does not push: it reports what overlaps it (OnTriggerEnter/Stay/Exit). Disabling the collider
// (or deactivating or destroying its object) takes it out of the world at once and sends the exits.
//
// Shapes are sized in the object's local units and scaled by its world scale (lossyScale); changing a
// shape, the trigger flag or the object's scale rebuilds the collider before the next step or query.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/MathTypes.h"

class btCollisionShape;

namespace tc {

class PhysicsWorld;
class Rigidbody;
namespace physics {
struct ColliderState;
}

class Collider : public Behaviour {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // m, in the object's local space: where the shape sits relative to the object.
  const Vector3& center() const { return center_; }
  void SetCenter(const Vector3& center);

  // The body this collider moves with, or null when static.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the shape; empty (zero extents at the object's position) while the collider is
  // not in the world.
  Bounds bounds() const;
  // True when the world point lies inside the shape (always false for triangle meshes: they have no inside).
  bool ContainsPoint(const Vector3& worldPoint) const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider() = default;
  Collider(const Collider& other);
  // Call after changing anything BuildShape reads.
  void ShapeChanged();

  // The Bullet shape for the given world scale, centred on the collider's centre; null when the collider
  // describes nothing that can collide (an empty mesh). onBody: the shape will move with a body.
  virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool onBody) = 0;
  // The point is in the collider's frame: object rotation, origin at the centre, world units.
  virtual bool ContainsLocalPoint(const Vector3& point, const Vector3& scale) const = 0;

 private:
  friend class PhysicsAccess;

  bool isTrigger_ = false;
  Vector3 center_{0, 0, 0};                  // m, local
  physics::ColliderState* state_ = nullptr;  // owned by the world while the collider is registered
};

}  // namespace tc
