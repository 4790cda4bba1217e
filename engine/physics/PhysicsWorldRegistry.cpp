// Registration: colliders, bodies and wheels join and leave the world (components call these from OnEnable,
// OnDisable and their setters); what changed waits in the rebuild queues for the next build.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <glm/vector_relational.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/PhysicsPose.h"
#include "engine/physics/PhysicsRuntime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace tc {

using physics::BodyState;
using physics::ColliderState;
using physics::kPoseEpsilon;
using physics::Offset;
using physics::PhysicsProxy;
using physics::ToBt;
using physics::ToVec;

// The state record is owned by colliders_, and the collider only holds a pointer to it. The layer
// noted here is what SyncColliders compares against later to notice a change.
void PhysicsWorld::AddCollider(Collider* collider) {
  ColliderState* st = colliders_.Add(collider);
  st->world = this;
  st->layer = collider->gameObject()->layer();
  PhysicsAccess::State(*collider) = st;
  // The state pointer has to be set first: QueueCollider looks the state up through the collider
  // and does nothing when it is null.
  QueueCollider(collider);
}

void PhysicsWorld::RemoveCollider(Collider* collider) {
  if (!PhysicsAccess::State(*collider)) return;
  contacts_.ColliderRemoved(collider);
  ColliderState* st = PhysicsAccess::State(*collider);
  if (!st) return;  // a message handler took it out already
  DetachFromOwner(collider);
  TakeColliderObjectOut(collider);
  // The queue holds plain pointers, so an entry left behind would outlive the collider's
  // registration.
  if (st->queued) std::erase(colliderQueue_, collider);
  PhysicsAccess::State(*collider) = nullptr;
  colliders_.Remove(st->index);
}

// The queued flag mirrors membership of colliderQueue_, so several changes between two builds
// leave a single entry.
void PhysicsWorld::QueueCollider(Collider* collider) {
  ColliderState* st = PhysicsAccess::State(*collider);
  if (!st || st->queued) return;
  st->queued = true;
  colliderQueue_.push_back(collider);
}

// The result is a copy, so a caller may add or remove bodies while walking it.
std::vector<Rigidbody*> PhysicsWorld::Bodies() const {
  std::vector<Rigidbody*> bodies;
  bodies.reserve(bodies_.size());
  for (Component* body : bodies_.items()) bodies.push_back(static_cast<Rigidbody*>(body));
  return bodies;
}

void PhysicsWorld::AddBody(Rigidbody* body) {
  BodyState* st = bodies_.Add(body);
  st->world = this;
  st->proxy.kind = PhysicsProxy::Kind::Body;
  st->proxy.body = body;
  // Bullet wants a shape at construction, before the body's colliders are gathered, so a small
  // sphere stands in. The state owns it, since Bullet keeps just a raw pointer.
  st->placeholder = std::make_unique<btSphereShape>(0.1f);
  btRigidBody::btRigidBodyConstructionInfo info(body->mass(), nullptr, st->placeholder.get());
  st->body = std::make_unique<btRigidBody>(info);
  st->body->setUserPointer(&st->proxy);
  const Transform& t = *body->transform();
  st->body->setWorldTransform(physics::ObjectPose(t));
  // Bullet derives a kinematic body's velocity from the gap between these two poses, so they must
  // start equal.
  st->body->setInterpolationWorldTransform(st->body->getWorldTransform());
  // These are the velocities set while the body was unregistered, or saved by RemoveBody, so
  // disabling and re-enabling a body keeps its motion.
  st->body->setLinearVelocity(ToBt(PhysicsAccess::StoredVelocity(*body)));
  st->body->setAngularVelocity(ToBt(PhysicsAccess::StoredAngularVelocity(*body)));
  st->position = st->prevPosition = t.position();
  st->rotation = st->prevRotation = t.rotation();
  PhysicsAccess::State(*body) = st;
  QueueBody(body);
  // Colliders below the new body may now belong to it, unless a body nearer to them holds them.
  for (Collider* c : body->GetComponentsInChildren<Collider>(true)) {
    ColliderState* cs = PhysicsAccess::State(*c);
    if (!cs) continue;
    if (cs->owner && cs->owner != body && cs->owner->transform()->IsChildOf(body->transform())) continue;
    QueueCollider(c);
  }
}

// Saves the velocities while Bullet's body still exists, then drops the joints, takes the body out
// and lets its colliders go. The colliders are queued again without an owner, so the next build
// can place them anew.
void PhysicsWorld::RemoveBody(Rigidbody* body) {
  BodyState* st = PhysicsAccess::State(*body);
  if (!st) return;
  PhysicsAccess::StoredVelocity(*body) = ToVec(st->body->getLinearVelocity());
  PhysicsAccess::StoredAngularVelocity(*body) = ToVec(st->body->getAngularVelocity());
  DropJointsOf(body);
  TakeBodyOut(body);
  auto release = [&](Collider* c) {
    ColliderState* cs = PhysicsAccess::State(*c);
    if (!cs) return;
    TakeColliderObjectOut(c);
    cs->owner = nullptr;
    cs->childIndex = -1;
    cs->ownComponentCount = SIZE_MAX;
    QueueCollider(c);
  };
  // These loops walk the body's own lists, so release must change nothing but each collider's
  // state.
  for (Collider* c : st->solids) release(c);
  for (Collider* c : st->triggers) release(c);
  if (st->queued) std::erase(bodyQueue_, body);
  PhysicsAccess::State(*body) = nullptr;
  bodies_.Remove(st->index);
}

void PhysicsWorld::QueueBody(Rigidbody* body) {
  BodyState* st = PhysicsAccess::State(*body);
  if (!st || st->queued) return;
  st->queued = true;
  bodyQueue_.push_back(body);
}

void PhysicsWorld::AddWheel(WheelCollider* wheel) {
  if (PhysicsAccess::Run(*wheel).registered) return;
  PhysicsAccess::Run(*wheel).registered = true;
  wheels_.push_back(wheel);
}

// Clearing grounded and body keeps an unregistered wheel from reporting old ground contact or
// holding a pointer to a body that may go away.
void PhysicsWorld::RemoveWheel(WheelCollider* wheel) {
  if (!PhysicsAccess::Run(*wheel).registered) return;
  std::erase(wheels_, wheel);
  PhysicsAccess::Run(*wheel).registered = false;
  PhysicsAccess::Run(*wheel).grounded = false;
  PhysicsAccess::Run(*wheel).body = nullptr;
}

void PhysicsWorld::BodySettingsChanged(Rigidbody* body) {
  BodyState* st = PhysicsAccess::State(*body);
  if (!st || st->queued) return;  // the coming build applies them
  ApplyBodySettings(body);
}

void PhysicsWorld::BodyCenterOfMassChanged(Rigidbody* body) {
  BodyState* st = PhysicsAccess::State(*body);
  if (!st || st->queued) return;
  if (!st->compound || st->direct) {
    // A single shape sits on the centre of mass by construction: a new centre needs a compound.
    TakeBodyOut(body);
    QueueBody(body);
    return;
  }
  // Without a set centre this falls back to the current one, so the comparison below ends the
  // call.
  const Vector3 com =
      PhysicsAccess::HasSetCenterOfMass(*body) ? PhysicsAccess::SetCenterOfMass(*body) : st->com;
  if (glm::all(glm::lessThan(glm::abs(com - st->com), Vector3(kPoseEpsilon)))) return;
  // Shift the children instead of rebuilding: the body stays in the world and keeps its contacts.
  const btTransform objectPose = st->body->getWorldTransform() * Offset(-st->com);
  st->com = com;
  for (size_t i = 0; i < st->solids.size(); ++i) {
    // Needs solids[i] to be child i of the compound. The children move opposite to the centre and
    // the body pose moves with it: lowering the centre by 0.5 m raises each child by 0.5 in the
    // compound and lowers the body by 0.5, so the colliders stay put in the world. The false puts
    // off the bounds update, done once after the loop.
    st->compound->updateChildTransform(static_cast<int>(i),
                                       Offset(-com) * PhysicsAccess::State(*st->solids[i])->bodyLocal, false);
  }
  st->compound->recalculateLocalAabb();
  const btTransform bodyPose = objectPose * Offset(com);
  st->body->setWorldTransform(bodyPose);
  st->body->setInterpolationWorldTransform(bodyPose);
  if (st->inWorld) world_->updateSingleAabb(st->body.get());
}

}  // namespace tc
