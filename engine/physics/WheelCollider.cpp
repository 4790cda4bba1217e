/*
 * Ties a wheel to the physics world's list and turns the state held in run_ into readings for
 * callers. WheelSimulation::Step writes that state, so spin, contact and extension date from the
 * last step.
 */
#include "engine/physics/WheelCollider.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace tc {

WheelCollider::WheelCollider() {
  // Our own tyre defaults: a road tyre that peaks at a small slip and gives a little when it slides.
  forwardFriction = {1.0f, 1.0f, 3.0f, 0.7f, 1.0f};
  sidewaysFriction = {0.5f, 1.0f, 2.0f, 0.8f, 1.0f};
}

WheelCollider::~WheelCollider() {
  if (!run_.registered) return;
  if (PhysicsWorld* world = PhysicsWorld::Find()) PhysicsAccess::RemoveWheel(*world, this);
}

void WheelCollider::OnEnable() { PhysicsAccess::AddWheel(PhysicsWorld::Get(), this); }

void WheelCollider::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) PhysicsAccess::RemoveWheel(*world, this);
  run_.registered = false;
  run_.grounded = false;
  run_.body.Reset();
}

float WheelCollider::rpm() const { return run_.angularVelocity * 60.0f / (2.0f * std::numbers::pi_v<float>); }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!run_.grounded) return false;
  hit = run_.hit;
  return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  const Transform& t = *transform();
  const Vector3 up = t.up();
  // Without registration no step keeps the extension current, so the wheel is placed at full
  // extension.
  const float extension = run_.registered ? run_.extension : suspensionDistance;
  position = t.TransformPoint(center) - up * extension;
  // Applied right to left: roll about the axle, then steer, then the object's rotation; rolling
  // after steering would turn about the wrong axis.
  rotation = t.rotation() * glm::angleAxis(glm::radians(steerAngle), Vector3(0, 1, 0)) *
             glm::angleAxis(run_.rollAngle, Vector3(1, 0, 0));
}

Rigidbody* WheelCollider::attachedRigidbody() const {
  // OnDisable empties this reference, hence the search up the parents.
  if (Rigidbody* body = run_.body.Get()) return body;
  return GetComponentInParent<Rigidbody>();
}

}  // namespace tc
