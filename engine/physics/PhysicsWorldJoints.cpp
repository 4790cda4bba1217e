// Joints of the physics world: Bullet cone-twist constraints between two bodies. Each joint keeps its frames
// in the two objects' own spaces, because Bullet's body frame sits at the centre of mass, which moves
// whenever a body's colliders change; the constraint's frames are refreshed from them before each step.
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/PhysicsRuntime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace tc {

using physics::ToBt;

namespace {

btTransform ObjectSpace(const Transform& t) { return btTransform(ToBt(t.rotation()), ToBt(t.position())); }

btTransform ShiftedBy(const Vector3& com) { return btTransform(btQuaternion::getIdentity(), ToBt(-com)); }

// A rotation whose x axis is the given direction (Bullet twists a cone-twist joint about its frame's x).
Quaternion XAlongDirection(const Vector3& direction) {
  const Vector3 d = glm::length(direction) > 1e-6f ? glm::normalize(direction) : Vector3(1, 0, 0);
  return Quat::FromToRotation(Vector3(1, 0, 0), d);
}

}  // namespace

int PhysicsWorld::AddJoint(Rigidbody* body, Rigidbody* connected, const Vector3& anchor,
                           const Vector3& twistAxis, const JointLimits& limits) {
  if (!body || !connected || body == connected || !PhysicsAccess::State(*body) ||
      !PhysicsAccess::State(*connected)) {
    Log::Warning("a joint needs two different bodies in the physics world");
    return -1;
  }
  auto joint = std::make_unique<physics::JointState>();
  joint->id = nextJointId_++;
  joint->body = body;
  joint->connected = connected;
  const btTransform world(ToBt(XAlongDirection(twistAxis)), ToBt(anchor));
  joint->inBody = ObjectSpace(*body->transform()).inverse() * world;
  joint->inConnected = ObjectSpace(*connected->transform()).inverse() * world;
  joint->bodyCom = PhysicsAccess::State(*body)->com;
  joint->connectedCom = PhysicsAccess::State(*connected)->com;
  joint->constraint = std::make_unique<btConeTwistConstraint>(
      *PhysicsAccess::State(*body)->body, *PhysicsAccess::State(*connected)->body,
      ShiftedBy(joint->bodyCom) * joint->inBody, ShiftedBy(joint->connectedCom) * joint->inConnected);
  const float swing = glm::radians(limits.swing);
  // Softness below 1 lets the limit give a little instead of snapping a limb back in one step.
  joint->constraint->setLimit(swing, swing, glm::radians(limits.twist), 0.9f, 0.3f, 1.0f);
  joint->constraint->setDamping(0.05f);
  world_->addConstraint(joint->constraint.get(), true);
  // Contacts the two already had would otherwise stay in their pair's manifold and keep pushing them apart.
  for (btRigidBody* rb :
       {PhysicsAccess::State(*body)->body.get(), PhysicsAccess::State(*connected)->body.get()}) {
    if (rb->getBroadphaseHandle()) {
      broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(rb->getBroadphaseHandle(),
                                                                  dispatcher_.get());
    }
  }
  joints_.push_back(std::move(joint));
  return joints_.back()->id;
}

void PhysicsWorld::RemoveJoint(int id) {
  for (size_t i = 0; i < joints_.size(); ++i) {
    if (joints_[i]->id != id) continue;
    world_->removeConstraint(joints_[i]->constraint.get());
    joints_.erase(joints_.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

void PhysicsWorld::DropJointsOf(const Rigidbody* body) {
  for (size_t i = joints_.size(); i-- > 0;) {
    if (joints_[i]->body == body || joints_[i]->connected == body) RemoveJoint(joints_[i]->id);
  }
}

void PhysicsWorld::SyncJoints() {
  for (const auto& joint : joints_) {
    const Vector3 bodyCom = PhysicsAccess::State(*joint->body)->com;
    const Vector3 connectedCom = PhysicsAccess::State(*joint->connected)->com;
    if (bodyCom == joint->bodyCom && connectedCom == joint->connectedCom) continue;
    joint->bodyCom = bodyCom;
    joint->connectedCom = connectedCom;
    joint->constraint->setFrames(ShiftedBy(bodyCom) * joint->inBody,
                                 ShiftedBy(connectedCom) * joint->inConnected);
  }
}

}  // namespace tc
