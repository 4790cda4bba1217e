/*
 * Keeps a body's settings and passes motion requests on to Bullet while the body is registered
 * with the physics world. state_ decides between the two modes: it is set from OnEnable until
 * OnDisable or destruction, and during that time the velocities live in Bullet's body, otherwise
 * in velocity_ and angularVelocity_. Setters store the value first and then have the world apply
 * it. Forces reach a registered, dynamic body and are dropped otherwise, while MovePosition and
 * MoveRotation leave a target for the next fixed step. The interpolated getters blend the last two
 * poses recorded by that step.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/PhysicsRuntime.h"
#include "engine/physics/PhysicsWorld.h"

namespace tc {

using physics::ToBt;
using physics::ToVec;

namespace {
// Bullet treats a mass of 0 as a static body, so SetMass(0) stores this instead.
constexpr float kMinMass = 1e-6f;  // kg
}

// state_ stays null in the copy, which has to register for itself: the record belongs to the other
// body.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      interpolate_(other.interpolate_),
      locks_(other.locks_),
      centerOfMassSet_(other.centerOfMassSet_),
      centerOfMass_(other.centerOfMass_) {}

// The world keeps plain pointers to its bodies, so a registered one must leave before it dies.
// After OnDisable state_ is null and nothing happens here.
Rigidbody::~Rigidbody() {
  if (state_) PhysicsAccess::RemoveBody(*state_->world, this);
}

void Rigidbody::OnEnable() { PhysicsAccess::AddBody(PhysicsWorld::Get(), this); }

void Rigidbody::OnDisable() {
  if (state_) PhysicsAccess::RemoveBody(*state_->world, this);
}

// ------------------------------------------------------------------------------------------- settings

void Rigidbody::SetMass(float mass) {
  const float value = std::max(mass, kMinMass);
  if (value == mass_) return;  // re-applying the settings would wake the body
  mass_ = value;
  if (state_) PhysicsAccess::BodySettingsChanged(*state_->world, this);
}

void Rigidbody::SetDrag(float drag) {
  const float value = std::max(drag, 0.0f);
  if (value == drag_) return;  // re-applying the settings would wake the body
  drag_ = value;
  if (state_) PhysicsAccess::BodySettingsChanged(*state_->world, this);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
  const float value = std::max(angularDrag, 0.0f);
  if (value == angularDrag_) return;  // re-applying the settings would wake the body
  angularDrag_ = value;
  if (state_) PhysicsAccess::BodySettingsChanged(*state_->world, this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
  if (useGravity_ == useGravity) return;
  useGravity_ = useGravity;
  if (state_) PhysicsAccess::BodySettingsChanged(*state_->world, this);
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (!state_) {
    // A body outside the world is stopped too, or AddBody would hand it the old velocity later.
    velocity_ = angularVelocity_ = Vector3(0);
    return;
  }
  PhysicsWorld* world = state_->world;
  btRigidBody* rb = state_->body.get();
  // Written straight to Bullet because isKinematic_ already has its new value, and SetVelocity
  // ignores kinematic bodies.
  rb->setLinearVelocity(btVector3(0, 0, 0));
  rb->setAngularVelocity(btVector3(0, 0, 0));
  rb->clearForces();
  // Where it is now is where it stays: no velocity from the switch itself.
  rb->setInterpolationWorldTransform(rb->getWorldTransform());
  state_->kinematicMoved = false;
  // A queued body gets its settings from the coming build.
  if (state_->queued) return;
  // Kinematic and dynamic bodies meet different things: back through the pair filter.
  const bool wasIn = state_->inWorld;
  PhysicsAccess::TakeBodyOut(*world, this);
  PhysicsAccess::ApplyBodySettings(*world, this);
  if (wasIn) PhysicsAccess::PutBodyIn(*world, this);
}

void Rigidbody::SetRotationLocks(RotationLock locks) {
  locks_ = locks;
  if (!state_) return;
  PhysicsAccess::BodySettingsChanged(*state_->world, this);
  // Sends the current spin through the lock filter again, which reads the locks_ stored above.
  SetAngularVelocity(angularVelocity());
}

// A set centre wins, then the one worked out for the registered body; without either it is zero.
Vector3 Rigidbody::centerOfMass() const {
  if (centerOfMassSet_) return centerOfMass_;
  return state_ ? state_->com : Vector3(0);
}

void Rigidbody::SetCenterOfMass(const Vector3& localCenter) {
  // The flag is tested as well, so setting (0, 0, 0) for the first time still counts although
  // centerOfMass_ already holds it.
  if (centerOfMassSet_ && localCenter == centerOfMass_) return;
  centerOfMassSet_ = true;
  centerOfMass_ = localCenter;
  if (state_) PhysicsAccess::BodyCenterOfMassChanged(*state_->world, this);
}

void Rigidbody::ResetCenterOfMass() {
  if (!centerOfMassSet_) return;
  centerOfMassSet_ = false;
  if (state_ && !state_->queued) {
    // The automatic centre comes out of a build, so the body is taken out and queued. One that is
    // already queued needs nothing more.
    PhysicsAccess::TakeBodyOut(*state_->world, this);
    PhysicsAccess::QueueBody(*state_->world, this);
  }
}

Vector3 Rigidbody::worldCenterOfMass() const { return position() + rotation() * centerOfMass(); }

// ------------------------------------------------------------------------------------------- motion

Vector3 Rigidbody::velocity() const { return state_ ? ToVec(state_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vector3& velocity) {
  if (!state_) {
    velocity_ = velocity;
    return;
  }
  if (isKinematic_) return;
  state_->body->setLinearVelocity(ToBt(velocity));
  // Bullet does not move a sleeping body, so a new velocity would have no effect without waking
  // it.
  state_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  return state_ ? ToVec(state_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
  // Spin about a locked axis is taken out, in the body's own frame.
  Vector3 w = angularVelocity;
  // Example: a body turned 90° about Y with X locked has its own X axis along world -Z. A world
  // spin of (0, 0, 2) becomes (-2, 0, 0) locally and is removed entirely.
  if (locks_ != RotationLock::None) {
    const Quaternion rot = rotation();
    Vector3 local = glm::inverse(rot) * w;
    if (HasLock(locks_, RotationLock::X)) local.x = 0;
    if (HasLock(locks_, RotationLock::Y)) local.y = 0;
    if (HasLock(locks_, RotationLock::Z)) local.z = 0;
    w = rot * local;
  }
  if (!state_) {
    angularVelocity_ = w;
    return;
  }
  if (isKinematic_) return;
  state_->body->setAngularVelocity(ToBt(w));
  state_->body->activate(true);
}

// Adds the spin's share to the velocity of the centre of mass: a spin of (0, 2, 0) at a point 3 m
// along X from the centre adds (0, 0, -6) m/s.
Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

Vector3 Rigidbody::InterpolatedPosition(float alpha) const {
  const Vector3 now = position();
  // Blends only when the latest step recorded this pose and nothing has moved the transform since;
  // otherwise an old pose would be shown. Between x = 1 and x = 2, alpha 0.25 gives 1.25.
  if (!interpolate_ || !state_ || state_->poseStep != state_->world->stepCount() || now != state_->position)
    return now;
  return glm::mix(state_->prevPosition, state_->position, std::clamp(alpha, 0.0f, 1.0f));
}

Quaternion Rigidbody::InterpolatedRotation(float alpha) const {
  const Quaternion now = rotation();
  if (!interpolate_ || !state_ || state_->poseStep != state_->world->stepCount() || now != state_->rotation)
    return now;
  return glm::slerp(state_->prevRotation, state_->rotation, std::clamp(alpha, 0.0f, 1.0f));
}

// ------------------------------------------------------------------------------------------- forces

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (!state_ || isKinematic_) return;
  btRigidBody* rb = state_->body.get();
  // Bullet divides by the mass, so multiplying by it first cancels it. For 10 units on a 2 kg body
  // over a 0.02 s step, the speed gained is 0.1 m/s for Force, 0.2 for Acceleration, 5 for Impulse
  // and 10 for VelocityChange.
  switch (mode) {
    case ForceMode::Force:
      rb->applyCentralForce(ToBt(force));
      break;
    case ForceMode::Acceleration:
      rb->applyCentralForce(ToBt(force * mass_));
      break;
    case ForceMode::Impulse:
      rb->applyCentralImpulse(ToBt(force));
      break;
    case ForceMode::VelocityChange:
      rb->applyCentralImpulse(ToBt(force * mass_));
      break;
  }
  rb->activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) {
  AddForce(rotation() * localForce, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
  if (!state_ || isKinematic_) return;
  btRigidBody* rb = state_->body.get();
  // Bullet expects the offset from the centre of mass in world axes. It is taken from Bullet's
  // pose, so a transform moved since the last step does not count yet.
  const btVector3 arm = ToBt(worldPoint) - rb->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force:
      rb->applyForce(ToBt(force), arm);
      break;
    case ForceMode::Acceleration:
      // The mass cancels for the push alone; the turning still goes through the body's inertia.
      rb->applyForce(ToBt(force * mass_), arm);
      break;
    case ForceMode::Impulse:
      rb->applyImpulse(ToBt(force), arm);
      break;
    case ForceMode::VelocityChange:
      rb->applyImpulse(ToBt(force * mass_), arm);
      break;
  }
  rb->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (!state_ || isKinematic_) return;
  btRigidBody* rb = state_->body.get();
  switch (mode) {
    case ForceMode::Force:
      rb->applyTorque(ToBt(torque));
      break;
    case ForceMode::Impulse:
      rb->applyTorqueImpulse(ToBt(torque));
      break;
    // Inertia-free modes change the spin directly; an acceleration acts over one step.
    case ForceMode::Acceleration:
      // 10 rad/s² over a 0.02 s step adds 0.2 rad/s. Going through SetAngularVelocity also keeps
      // locked axes free of spin.
      SetAngularVelocity(angularVelocity() + torque * Time::fixedDeltaTime());
      break;
    case ForceMode::VelocityChange:
      SetAngularVelocity(angularVelocity() + torque);
      break;
  }
  rb->activate(true);
}

void Rigidbody::AddExplosionForce(float power, const Vector3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (!state_ || isKinematic_) return;
  const Vector3 com = worldCenterOfMass();
  // Distance to the body: to the nearest point of its colliders' bounds, or its centre without colliders.
  float distance = glm::length(com - center);
  if (!state_->solids.empty()) {
    // Compares squared distances and takes one root at the end.
    float best = std::numeric_limits<float>::max();
    for (Collider* c : state_->solids) best = std::min(best, c->bounds().SqrDistance(center));
    distance = std::sqrt(best);
  }
  if (radius > 0 && distance >= radius) return;
  // With power 100 and radius 10, a body 4 m away gets 60.
  const float strength = radius > 0 ? power * (1.0f - distance / radius) : power;
  // Lowering the blast point tilts the push upwards; the falloff above still uses the real centre.
  Vector3 dir = com - (center - Vector3(0, upwardsModifier, 0));
  const float len = glm::length(dir);
  // With the blast point on the centre of mass there is no direction to normalise, so the push
  // goes straight up.
  dir = len > 1e-6f ? dir / len : Vector3(0, 1, 0);
  AddForce(dir * strength, mode);
}

// For a registered body this only leaves a request, which SyncBodies applies and clears; of
// several calls before a step, the last one counts.
void Rigidbody::MovePosition(const Vector3& position) {
  if (!state_) {
    transform()->SetPosition(position);
    return;
  }
  state_->hasMovePosition = true;
  state_->movePosition = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  if (!state_) {
    transform()->SetRotation(rotation);
    return;
  }
  state_->hasMoveRotation = true;
  state_->moveRotation = glm::normalize(rotation);
}

// A body waiting outside Bullet's world does not count as asleep.
bool Rigidbody::IsSleeping() const { return state_ && state_->inWorld && !state_->body->isActive(); }

void Rigidbody::WakeUp() {
  if (state_) state_->body->activate(true);
}

void Rigidbody::Sleep() {
  if (!state_ || isKinematic_) return;
  btRigidBody* rb = state_->body.get();
  // Bullet keeps a sleeping body's velocities, so without zeroing them the body would move off
  // again on waking.
  rb->setLinearVelocity(btVector3(0, 0, 0));
  rb->setAngularVelocity(btVector3(0, 0, 0));
  rb->setActivationState(ISLAND_SLEEPING);
}

}  // namespace tc
