/*
 * Ties a collider's settings to its registration in the physics world. OnEnable registers it and
 * OnDisable takes it out; in between, setters only mark the shape dirty and queue the collider,
 * and bounds() flushes that pending work before it reads. While state_ is null the setters just
 * store their values.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/PhysicsRuntime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace tc {

// state_ is left out, so a copy starts unregistered and does not share the original's world state.
Collider::Collider(const Collider& other)
    : Behaviour(other), isTrigger_(other.isTrigger_), center_(other.center_) {}

Collider::~Collider() {
  if (state_) PhysicsAccess::RemoveCollider(*state_->world, this);
}

void Collider::OnEnable() { PhysicsAccess::AddCollider(PhysicsWorld::Get(), this); }

void Collider::OnDisable() {
  if (state_) PhysicsAccess::RemoveCollider(*state_->world, this);
}

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (!state_) return;
  state_->shapeDirty = true;
  PhysicsAccess::QueueCollider(*state_->world, this);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (!state_) return nullptr;
  // While the collider is queued the stored owner may be out of date, so it is looked up afresh.
  return state_->queued ? PhysicsAccess::FindOwner(this) : state_->owner;
}

Bounds Collider::bounds() const {
  if (!state_) return Bounds(transform()->position(), Vector3(0));
  state_->world->SyncPending();
  // Tested again because the sync runs pending work; a collider that describes nothing has no
  // shape either.
  if (!state_ || !state_->shape) return Bounds(transform()->position(), Vector3(0));
  btTransform pose;
  if (state_->owner && !isTrigger_) {
    pose = physics::ObjectPose(*state_->owner->transform()) * state_->bodyLocal;
  } else if (state_->object) {
    pose = state_->object->getWorldTransform();
  } else {
    pose = physics::ColliderPose(*this);
  }
  btVector3 lo, hi;
  state_->shape->getAabb(pose, lo, hi);
  return Bounds::FromMinMax(physics::ToVec(lo), physics::ToVec(hi));
}

bool Collider::ContainsPoint(const Vector3& worldPoint) const {
  const Transform& t = *transform();
  const Quaternion rot = t.rotation();
  const Vector3 origin = t.position() + rot * (center_ * t.lossyScale());
  // The point is un-rotated but not un-scaled, so the shape test needs the scale: a box of size 1
  // at scale 4 reaches 2 m from its centre.
  return ContainsLocalPoint(glm::inverse(rot) * (worldPoint - origin), glm::abs(t.lossyScale()));
}

}  // namespace tc
