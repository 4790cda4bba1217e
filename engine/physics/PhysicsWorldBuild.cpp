// Building: Bullet's objects made from the queued colliders and bodies (shapes, compounds, centres of mass,
// mass and damping settings), and bodies taken out of and put back into Bullet's world.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/PhysicsPose.h"
#include "engine/physics/PhysicsRuntime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace tc {

using physics::AbsScale;
using physics::BodyState;
using physics::BulletDamping;
using physics::ColliderState;
using physics::Offset;
using physics::PhysicsProxy;
using physics::SameScale;
using physics::SameTransform;
using physics::ToBt;
using physics::ToVec;

// Climbs from the collider's own object towards the root and takes the nearest Rigidbody that has
// physics state. One without state is passed over, so its colliders go to a body further up, or
// count as static when the result is null.
Rigidbody* PhysicsWorld::FindOwner(const Collider* collider) {
  for (Transform* t = collider->transform(); t; t = t->parent()) {
    Rigidbody* body = t->gameObject()->GetComponent<Rigidbody>();
    if (body && PhysicsAccess::State(*body)) return body;
  }
  return nullptr;
}

void PhysicsWorld::TakeBodyOut(Rigidbody* body) {
  BodyState* st = PhysicsAccess::State(*body);
  if (!st || !st->inWorld) return;
  // Removal also drops the body's broadphase pairs, which is why taking a body out and putting it
  // back has its pairs filtered afresh.
  world_->removeRigidBody(st->body.get());
  st->inWorld = false;
}

void PhysicsWorld::PutBodyIn(Rigidbody* body) {
  BodyState* st = PhysicsAccess::State(*body);
  if (!st || st->inWorld) return;
  // No collision group or mask is given: the filter on the pair cache decides instead.
  world_->addRigidBody(st->body.get());
  // addRigidBody resets the gravity of bodies that want the world's; ours carry their own flag.
  if (!body->useGravity() || body->isKinematic()) st->body->setGravity(btVector3(0, 0, 0));
  st->inWorld = true;
}

void PhysicsWorld::TakeColliderObjectOut(Collider* collider) {
  ColliderState* st = PhysicsAccess::State(*collider);
  if (!st || !st->objectInWorld) return;
  world_->removeCollisionObject(st->object.get());
  st->objectInWorld = false;
}

// Undoes the link RebuildCollider made, for solids and triggers alike. It must run while the
// collider still has its old shape, since the shape pointer is what finds the part to remove.
void PhysicsWorld::DetachFromOwner(Collider* collider) {
  ColliderState* st = PhysicsAccess::State(*collider);
  Rigidbody* owner = st->owner;
  if (!owner) return;
  st->owner = nullptr;
  st->childIndex = -1;
  st->ownComponentCount = SIZE_MAX;
  BodyState* bs = PhysicsAccess::State(*owner);
  // The owner may have lost its physics state already, and then it has no lists or shapes to tidy.
  if (!bs) return;
  TakeBodyOut(owner);
  // The body must not keep pointing at a shape that is about to go.
  if (bs->compound && st->shape) bs->compound->removeChildShape(st->shape.get());
  // A direct body uses the collider's shape itself, so it gets the placeholder until BuildBody
  // chooses a new shape.
  if (bs->direct && st->shape && bs->body->getCollisionShape() == st->shape.get()) {
    bs->body->setCollisionShape(bs->placeholder.get());
    bs->direct = false;
  }
  // Erasing shifts the solids behind this one, so their child indices are out of date until the
  // queued BuildBody numbers them again.
  std::erase(bs->solids, collider);
  std::erase(bs->triggers, collider);
  QueueBody(owner);
}

// Detaches the collider, renews its shape if needed, then either hands it to its body as a solid
// or gives it a collision object of its own. Detaching and taking out come first because both work
// on the old shape.
void PhysicsWorld::RebuildCollider(Collider* collider) {
  ColliderState* st = PhysicsAccess::State(*collider);
  DetachFromOwner(collider);
  TakeColliderObjectOut(collider);
  Rigidbody* owner = FindOwner(collider);
  const Vector3 scale = AbsScale(*collider->transform());
  const bool onBody = owner != nullptr;
  // Shapes have the scale baked in and may differ on a body, so a change of either calls for a new
  // one; a plain move or layer change keeps the old.
  if (st->shapeDirty || !SameScale(scale, st->shapeScale) || onBody != st->shapeOnBody) {
    // The object lets go of the old shape before the assignment below destroys it.
    if (st->object) st->object->setCollisionShape(nullptr);
    st->shape = PhysicsAccess::BuildShape(*collider, scale, onBody);
    st->shapeScale = scale;
    st->shapeOnBody = onBody;
    st->shapeDirty = false;
  }
  st->layer = collider->gameObject()->layer();
  st->ownComponentCount = SIZE_MAX;
  if (!st->shape) return;  // nothing to collide with (an empty mesh)

  if (owner && !collider->isTrigger()) {
    st->owner = owner;
    // The collider's pose relative to the body's object, not to its centre of mass; BuildBody
    // applies that shift. With no rotation, a body at (0, 1, 0) and a collider at (0, 3, 0) give
    // (0, 2, 0).
    st->bodyLocal = physics::ObjectPose(*owner->transform()).inverse() * physics::ColliderPose(*collider);
    TakeBodyOut(owner);
    PhysicsAccess::State(*owner)->solids.push_back(collider);
    // A solid on a body has no object of its own. The queued BuildBody puts its shape into the
    // body, and SyncPending puts the body back into the world.
    QueueBody(owner);
    return;
  }
  // Its own object: a static solid, a static trigger, or a trigger that follows its body.
  if (!st->object) st->object = std::make_unique<btCollisionObject>();
  btCollisionObject* obj = st->object.get();
  obj->setCollisionShape(st->shape.get());
  // ColliderOf and the layer filter get back to the collider through this pointer.
  obj->setUserPointer(&st->proxy);
  st->proxy.kind = collider->isTrigger() ? PhysicsProxy::Kind::Trigger : PhysicsProxy::Kind::StaticCollider;
  st->proxy.collider = collider;
  st->proxy.body = owner;
  st->proxy.layer = st->layer;
  st->proxy.dynamic = false;
  // The object is reused across rebuilds, so flags from an earlier role are cleared first.
  int flags = obj->getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (collider->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  flags |= owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  obj->setCollisionFlags(flags);
  if (owner) {
    st->owner = owner;
    st->bodyLocal = physics::ObjectPose(*owner->transform()).inverse() * physics::ColliderPose(*collider);
    PhysicsAccess::State(*owner)->triggers.push_back(collider);
    // A follower is moved by us every step, so Bullet must treat it as awake.
    obj->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // The forced form is needed because Bullet's plain setter will not leave DISABLE_DEACTIVATION,
    // which the object may still have from following a body.
    obj->forceActivationState(ISLAND_SLEEPING);
  }
  // Placed before it is added, so that its first broadphase bounds are already right.
  PlaceColliderObject(collider);
  world_->addCollisionObject(obj);
  st->objectInWorld = true;
}

void PhysicsWorld::PlaceColliderObject(Collider* collider) {
  ColliderState* st = PhysicsAccess::State(*collider);
  if (!st->object) return;
  btTransform pose = st->owner ? physics::ObjectPose(*st->owner->transform()) * st->bodyLocal
                               : physics::ColliderPose(*collider);
  st->object->setWorldTransform(pose);
  // Both transforms are set alike so that the jump does not look like motion.
  st->object->setInterpolationWorldTransform(pose);
}

void PhysicsWorld::PlaceFollowers(Rigidbody* body) {
  BodyState* bs = PhysicsAccess::State(*body);
  if (bs->triggers.empty()) return;
  // The object's own pose is used because bodyLocal is relative to it; Bullet's body transform
  // sits at the centre of mass.
  const btTransform pose = physics::ObjectPose(*body->transform());
  for (Collider* c : bs->triggers) {
    ColliderState* st = PhysicsAccess::State(*c);
    st->object->setWorldTransform(pose * st->bodyLocal);
  }
}

// Works out the centre of mass, chooses the shape, applies the settings and places the body. It
// needs the shapes and bodyLocal of its solids, so their colliders are rebuilt first.
void PhysicsWorld::BuildBody(Rigidbody* body) {
  BodyState* st = PhysicsAccess::State(*body);
  btRigidBody* rb = st->body.get();
  const Transform& t = *body->transform();

  // Automatic centre of mass: the colliders' centres weighted by the volume of their bounds.
  Vector3 com(0, 0, 0);
  if (PhysicsAccess::HasSetCenterOfMass(*body)) {
    com = PhysicsAccess::SetCenterOfMass(*body);
  } else if (!st->solids.empty()) {
    float total = 0;
    for (Collider* c : st->solids) {
      btVector3 lo, hi;
      PhysicsAccess::State(*c)->shape->getAabb(PhysicsAccess::State(*c)->bodyLocal, lo, hi);
      const btVector3 size = hi - lo;
      // The floor gives flat shapes some weight and keeps the total above zero. Bounds of volume 1
      // centred at x = 0 and volume 2 centred at x = 3 put the centre of mass at x = 2.
      const float volume = std::max(size.x() * size.y() * size.z(), 1e-6f);
      com += ToVec((lo + hi) * 0.5f) * volume;
      total += volume;
    }
    com /= total;
  }
  st->com = com;

  st->compound.reset();
  st->direct = false;
  btCollisionShape* shape = st->placeholder.get();
  // A lone collider can be used without a compound when it ends up exactly at the body's origin.
  // Since the automatic centre of mass is the middle of its bounds, an unrotated box off to one
  // side still qualifies, but a rotated one does not.
  if (st->solids.size() == 1 && !PhysicsAccess::HasSetCenterOfMass(*body)) {
    const btTransform local = Offset(-com) * PhysicsAccess::State(*st->solids[0])->bodyLocal;
    if (SameTransform(local, btTransform::getIdentity())) {
      shape = PhysicsAccess::State(*st->solids[0])->shape.get();
      st->direct = true;
      PhysicsAccess::State(*st->solids[0])->childIndex = 0;
    }
  }
  if (!st->direct && !st->solids.empty()) {
    st->compound = std::make_unique<btCompoundShape>(true, static_cast<int>(st->solids.size()));
    for (size_t i = 0; i < st->solids.size(); ++i) {
      ColliderState* cs = PhysicsAccess::State(*st->solids[i]);
      // Bullet takes a body's origin as its centre of mass, so every child is shifted back by it.
      st->compound->addChildShape(Offset(-com) * cs->bodyLocal, cs->shape.get());
      cs->childIndex = static_cast<int>(i);
    }
    shape = st->compound.get();
  }
  rb->setCollisionShape(shape);
  st->proxy.solidless = st->solids.empty();
  st->layer = body->gameObject()->layer();
  st->proxy.layer = st->layer;
  // Comes after setCollisionShape, because inertia and the continuous collision sizes are taken
  // from the shape.
  ApplyBodySettings(body);

  // The body sits at the centre of mass: an unrotated object at (0, 5, 0) with com (0, 1, 0) gives
  // a body at (0, 6, 0).
  const btTransform pose = physics::ObjectPose(t) * Offset(com);
  rb->setWorldTransform(pose);
  rb->setInterpolationWorldTransform(pose);
  // Current and previous pose start equal, so a rebuild leaves no motion between them.
  st->position = st->prevPosition = t.position();
  st->rotation = st->prevRotation = t.rotation();
  PlaceFollowers(body);
}

void PhysicsWorld::ApplyBodySettings(Rigidbody* body) {
  BodyState* st = PhysicsAccess::State(*body);
  btRigidBody* rb = st->body.get();
  const bool kinematic = body->isKinematic();
  btVector3 inertia(0, 0, 0);
  if (!kinematic) {
    rb->getCollisionShape()->calculateLocalInertia(body->mass(), inertia);
    // A locked axis has no give: infinite inertia about it.
    if (HasLock(body->rotationLocks(), RotationLock::X)) inertia.setX(0);
    if (HasLock(body->rotationLocks(), RotationLock::Y)) inertia.setY(0);
    if (HasLock(body->rotationLocks(), RotationLock::Z)) inertia.setZ(0);
  }
  // Bullet turns zero mass or zero inertia into a zero inverse, which makes it immovable in that
  // respect. It also marks a massless body static, so the flags are rewritten after this call.
  rb->setMassProps(kinematic ? 0 : body->mass(), inertia);
  int flags = rb->getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rb->setCollisionFlags(flags);
  rb->updateInertiaTensor();
  if (kinematic) {
    rb->forceActivationState(DISABLE_DEACTIVATION);
  } else if (rb->getActivationState() == DISABLE_DEACTIVATION) {
    rb->forceActivationState(ACTIVE_TAG);
  }
  // The gyroscopic term solves with the inertia itself, which a locked axis makes singular.
  if (body->rotationLocks() != RotationLock::None) {
    rb->setFlags(rb->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  } else {
    rb->setFlags(rb->getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  }
  // Bullet turns gravity into a force using the mass, so this has to follow setMassProps.
  if (body->useGravity() && !kinematic) {
    rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(ToBt(gravity_));
  } else {
    rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(btVector3(0, 0, 0));
  }
  // Bullet's damping depends on the step length. Until a step has set dampingStep_, the configured
  // fixed step is used.
  const float dt = dampingStep_ > 0 ? dampingStep_ : Time::State().fixedDeltaTime;
  rb->setDamping(BulletDamping(body->drag(), dt), BulletDamping(body->angularDrag(), dt));
  // Continuous collision for anything that could cross its own half size in one step.
  btVector3 lo, hi;
  rb->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 half = (hi - lo) * 0.5f;
  // Half sizes of 1, 0.05 and 0.5 give a threshold of 0.05 and a swept radius of 0.025. The lower
  // bound matters because a threshold of zero would switch continuous collision off.
  const float smallest = std::max(0.01f, std::min({half.x(), half.y(), half.z()}));
  rb->setCcdMotionThreshold(smallest);
  rb->setCcdSweptSphereRadius(smallest * 0.5f);
  st->proxy.dynamic = !kinematic;
  // Wakes a sleeping body so that the new settings take effect.
  rb->activate(true);
}

// Colliders are handled before bodies, because rebuilding a collider changes its owner's solids
// and queues the owner.
void PhysicsWorld::SyncPending() {
  if (refilterAll_) {
    refilterAll_ = false;
    // Taking everything out and back in makes the broadphase ask the filter about every pair again.
    for (Collider* c : colliders_.items()) {
      if (PhysicsAccess::State(*c)->objectInWorld) QueueCollider(c);
    }
    for (Rigidbody* b : bodies_.items()) {
      if (PhysicsAccess::State(*b)->inWorld) {
        // Taken out here because PutBodyIn skips a body that is still in the world, and its old
        // pairs would stay.
        TakeBodyOut(b);
        QueueBody(b);
      }
    }
  }
  if (colliderQueue_.empty() && bodyQueue_.empty()) return;
  std::vector<Collider*> colliders;
  // The queue is swapped out so that it can take new entries while this list is being walked.
  colliders.swap(colliderQueue_);
  for (Collider* c : colliders) {
    // A collider without state has left the world since it was queued.
    if (!PhysicsAccess::State(*c)) continue;
    PhysicsAccess::State(*c)->queued = false;
    RebuildCollider(c);
  }
  std::vector<Rigidbody*> bodies;
  // Swapped only now, so that it includes the owners queued by the collider loop above.
  bodies.swap(bodyQueue_);
  for (Rigidbody* b : bodies) {
    if (!PhysicsAccess::State(*b)) continue;
    PhysicsAccess::State(*b)->queued = false;
    BuildBody(b);
    PutBodyIn(b);
  }
}

}  // namespace tc
