#pragma once
// The one door of engine/physics into the private parts of its own classes. Private to engine/physics.
//
// What crosses, and why:
//   - the world keeps its state on the components (a collider's and a body's state_, a wheel's run) and
//     builds Bullet objects from settings their public faces do not show (a collider's shape, a body's
//     set centre of mass, the velocities a body keeps while out of the world);
//   - the components call back into the world's registration from OnEnable, OnDisable and their setters;
//   - the wheel simulation and the contact tracker read the world's wheels, broadphase and layer matrix.
// Collider, Rigidbody, WheelCollider and PhysicsWorld each name PhysicsAccess as their only friend, so this
// list is all that passes between them behind their public faces.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace tc {

class PhysicsAccess {
 public:
  // --- the world's state on the components ---
  static physics::ColliderState*& State(Collider& c) { return c.state_; }
  static physics::ColliderState* State(const Collider& c) { return c.state_; }
  static physics::BodyState*& State(Rigidbody& b) { return b.state_; }
  static physics::BodyState* State(const Rigidbody& b) { return b.state_; }
  static auto& Run(WheelCollider& w) { return w.run_; }
  static const auto& Run(const WheelCollider& w) { return w.run_; }

  // --- the components' settings behind their public faces ---
  static std::unique_ptr<btCollisionShape> BuildShape(Collider& c, const Vector3& scale, bool onBody) {
    return c.BuildShape(scale, onBody);
  }
  static bool HasSetCenterOfMass(const Rigidbody& b) { return b.centerOfMassSet_; }
  static const Vector3& SetCenterOfMass(const Rigidbody& b) { return b.centerOfMass_; }  // m, local
  // Kept while the body is out of the world: m/s, rad/s.
  static Vector3& StoredVelocity(Rigidbody& b) { return b.velocity_; }
  static Vector3& StoredAngularVelocity(Rigidbody& b) { return b.angularVelocity_; }

  // --- the world's registration ---
  static void AddCollider(PhysicsWorld& w, Collider* c) { w.AddCollider(c); }
  static void RemoveCollider(PhysicsWorld& w, Collider* c) { w.RemoveCollider(c); }
  static void QueueCollider(PhysicsWorld& w, Collider* c) { w.QueueCollider(c); }
  static Rigidbody* FindOwner(const Collider* c) { return PhysicsWorld::FindOwner(c); }
  static void AddBody(PhysicsWorld& w, Rigidbody* b) { w.AddBody(b); }
  static void RemoveBody(PhysicsWorld& w, Rigidbody* b) { w.RemoveBody(b); }
  static void QueueBody(PhysicsWorld& w, Rigidbody* b) { w.QueueBody(b); }
  static void TakeBodyOut(PhysicsWorld& w, Rigidbody* b) { w.TakeBodyOut(b); }
  static void PutBodyIn(PhysicsWorld& w, Rigidbody* b) { w.PutBodyIn(b); }
  static void ApplyBodySettings(PhysicsWorld& w, Rigidbody* b) { w.ApplyBodySettings(b); }
  static void BodySettingsChanged(PhysicsWorld& w, Rigidbody* b) { w.BodySettingsChanged(b); }
  static void BodyCenterOfMassChanged(PhysicsWorld& w, Rigidbody* b) { w.BodyCenterOfMassChanged(b); }
  static void AddWheel(PhysicsWorld& w, WheelCollider* wheel) { w.AddWheel(wheel); }
  static void RemoveWheel(PhysicsWorld& w, WheelCollider* wheel) { w.RemoveWheel(wheel); }

  // --- the world's parts the wheel simulation reads ---
  static const std::vector<WheelCollider*>& Wheels(const PhysicsWorld& w) { return w.wheels_; }
  static btBroadphaseInterface& Broadphase(PhysicsWorld& w) { return *w.broadphase_; }
  // Bit j: layer j meets the layer.
  static uint32_t LayersMeeting(const PhysicsWorld& w, int layer) {
    return w.layerCollision_[static_cast<size_t>(layer)];
  }
};

}  // namespace tc
