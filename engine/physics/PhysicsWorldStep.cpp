// The fixed step (order in PhysicsWorld.h): Bullet brought up to date with what game code moved, wheels,
// Bullet's step, poses written back, then the contact messages.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/PhysicsPose.h"
#include "engine/physics/PhysicsRuntime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelSimulation.h"

namespace tc {

using physics::AbsScale;
using physics::BodyState;
using physics::BulletDamping;
using physics::ColliderState;
using physics::Offset;
using physics::SameScale;
using physics::SameTransform;
using physics::ToQuat;
using physics::ToVec;

namespace {

// Counts the ancestors: 0 for a root, 1 for its child.
int Depth(const Transform* t) {
  int d = 0;
  for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
  return d;
}

}  // namespace

// Bullet applies damping as a power of the step time, so the value that yields a given drag
// depends on dt and is worked out again when dt changes.
void PhysicsWorld::RefreshDamping(float dt) {
  if (dt == dampingStep_) return;
  dampingStep_ = dt;
  for (Rigidbody* b : bodies_.items()) {
    PhysicsAccess::State(*b)->body->setDamping(BulletDamping(b->drag(), dt),
                                               BulletDamping(b->angularDrag(), dt));
  }
}

// Finds colliders that game code moved, scaled, re-parented or put on another layer. Small moves
// are applied in place; the rest goes to the queues, which FixedStep empties right after
// SyncBodies.
void PhysicsWorld::SyncColliders() {
  for (Collider* c : colliders_.items()) {
    ColliderState* st = PhysicsAccess::State(*c);
    if (st->queued || !st->shape) continue;
    GameObject* go = c->gameObject();
    Transform* t = go->transform();
    if (Rigidbody* owner = st->owner) {
      const bool trigger = c->isTrigger();
      if (trigger && go->layer() != st->layer) {
        QueueCollider(c);
        continue;
      }
      if (!t->hasChanged()) continue;
      if (!SameScale(AbsScale(*t), st->shapeScale)) {
        QueueCollider(c);
        continue;
      }
      // A collider on the body's own object moves with it. Its changed flag must stay set here,
      // because SyncBodies reads it next to notice that the body was moved.
      if (go == owner->gameObject()) continue;
      if (!t->IsChildOf(owner->transform())) {  // re-parented away from its body
        QueueCollider(c);
        continue;
      }
      // The pose relative to the body is compared, so moving both together changes nothing: body
      // at x = 10 and collider at 12 give 2, and so do 15 and 17.
      const btTransform local =
          physics::ObjectPose(*owner->transform()).inverse() * physics::ColliderPose(*c);
      if (SameTransform(local, st->bodyLocal)) continue;
      st->bodyLocal = local;
      BodyState* bs = PhysicsAccess::State(*owner);
      if (trigger) continue;  // followers are placed with their body
      if (bs->compound && !bs->direct && st->childIndex >= 0) {
        // Compound children are placed from the centre of mass: a local height of 1 with the
        // centre at 0.25 gives 0.75.
        bs->compound->updateChildTransform(st->childIndex, Offset(-bs->com) * local, true);
      } else {
        TakeBodyOut(owner);
        QueueBody(owner);
      }
      continue;
    }
    if (go->layer() != st->layer) {
      QueueCollider(c);
      continue;
    }
    if (!t->hasChanged()) continue;
    if (FindOwner(c) || !SameScale(AbsScale(*t), st->shapeScale)) {
      QueueCollider(c);
      continue;
    }
    PlaceColliderObject(c);
    // RayCaster finds its candidates through the broadphase, so the box there has to follow the
    // object.
    if (st->objectInWorld) world_->updateSingleAabb(st->object.get());
    t->SetHasChanged(false);
  }
}

void PhysicsWorld::SyncBodies() {
  for (Rigidbody* b : bodies_.items()) {
    BodyState* st = PhysicsAccess::State(*b);
    if (!st->inWorld) continue;
    btRigidBody* rb = st->body.get();
    Transform* t = b->transform();
    if (b->gameObject()->layer() != st->layer) {
      // Bullet fixes a body's collision filter when it is added, so a new layer means leaving the
      // world and coming back.
      TakeBodyOut(b);
      QueueBody(b);
      continue;
    }
    const bool moved = t->hasChanged() || st->hasMovePosition || st->hasMoveRotation;
    if (moved) {
      // Position and rotation are chosen separately: after MovePosition alone, the rotation still
      // comes from the transform.
      const Vector3 pos = st->hasMovePosition ? st->movePosition : t->position();
      const Quaternion rot = st->hasMoveRotation ? st->moveRotation : t->rotation();
      // Bullet's pose sits at the centre of mass. Unrotated, an object at height 1 with its centre
      // at 0.5 gets a Bullet origin at 1.5; WriteBack undoes this.
      const btTransform pose = physics::MakeTransform(pos, rot) * Offset(st->com);
      rb->setWorldTransform(pose);
      if (b->isKinematic()) {
        // Leaving the old pose as the interpolation start lets Bullet give the body the velocity of the
        // move, so it pushes what it meets instead of teleporting into it.
        st->kinematicMoved = true;
      } else {
        rb->setInterpolationWorldTransform(pose);
        rb->activate(true);
        // Both recorded poses jump together, so interpolation does not smear a teleport.
        st->position = st->prevPosition = pos;
        st->rotation = st->prevRotation = rot;
        st->poseStep = stepCount_;
      }
      if (st->hasMovePosition || st->hasMoveRotation) t->SetPositionAndRotation(pos, rot);
      st->hasMovePosition = st->hasMoveRotation = false;
      PlaceFollowers(b);
    }
    t->SetHasChanged(false);
    st->preStepVelocity = ToVec(rb->getLinearVelocity());
  }
}

void PhysicsWorld::WriteBack() {
  // Parents before children: writing a parent moves its children's world poses.
  thread_local std::vector<std::pair<int, Rigidbody*>> order;
  order.clear();
  bool nested = false;
  for (Rigidbody* b : bodies_.items()) {
    const int depth = Depth(b->transform());
    // Compares with the first body's depth: 0, 0, 1 sets nested at the third body, while equal
    // depths skip the sort.
    nested |= depth != (order.empty() ? depth : order.front().first);
    order.emplace_back(depth, b);
  }
  if (nested) {
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
  }
  for (const auto& [depth, b] : order) {
    BodyState* st = PhysicsAccess::State(*b);
    if (!st->inWorld) continue;
    btRigidBody* rb = st->body.get();
    Transform* t = b->transform();
    if (b->isKinematic()) {
      // A kinematic body's transform is the source of its pose, so it is only recorded here, not
      // written.
      if (!st->kinematicMoved) continue;
      st->kinematicMoved = false;
      st->prevPosition = st->position;
      st->prevRotation = st->rotation;
      st->position = t->position();
      st->rotation = t->rotation();
      st->poseStep = stepCount_;
      continue;
    }
    // A sleeping body has not moved. Its poseStep falls behind, which makes the interpolated
    // getters return the plain pose.
    if (!rb->isActive()) continue;
    const btTransform& w = rb->getWorldTransform();
    const Quaternion rot = glm::normalize(ToQuat(w.getRotation()));
    const Vector3 pos = ToVec(w.getOrigin()) - rot * st->com;
    st->prevPosition = st->position;
    st->prevRotation = st->rotation;
    st->position = pos;
    st->rotation = rot;
    st->poseStep = stepCount_;
    t->SetPositionAndRotation(pos, rot);
    // Otherwise the next SyncBodies would take this write for a teleport, wake the body and wipe
    // its previous pose.
    t->SetHasChanged(false);
    PlaceFollowers(b);
  }
}

// The first SyncPending builds what game code queued, the second what the two syncs queued or took
// out, so both are in place before joints, wheels and Bullet run. The contact messages come last,
// when the transforms already hold the new poses.
void PhysicsWorld::FixedStep(float dt) {
  if (dt <= 0) return;
  ++stepCount_;
  RefreshDamping(dt);
  SyncPending();
  SyncColliders();
  SyncBodies();
  SyncPending();
  SyncJoints();
  WheelSimulation::Step(*this, dt);
  // With 0 substeps Bullet advances by exactly dt, without saving up time of its own.
  world_->stepSimulation(dt, 0, dt);
  WriteBack();
  contacts_.Process(*dispatcher_, stepCount_);
}

}  // namespace tc
