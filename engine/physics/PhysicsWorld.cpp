#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsRuntime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelSimulation.h"

namespace tc {

using physics::BodyState;
using physics::ColliderState;
using physics::PhysicsProxy;
using physics::ToBt;
using physics::ToQuat;
using physics::ToVec;

namespace {

PhysicsWorld* gCurrentWorld = nullptr;

constexpr float kPoseEpsilon = 1e-5f;  // m and quaternion components: below this a child has not moved

Vector3 AbsScale(const Transform& t) { return glm::abs(t.lossyScale()); }

bool SameScale(const Vector3& a, const Vector3& b) {
  const Vector3 d = glm::abs(a - b);
  return d.x < kPoseEpsilon && d.y < kPoseEpsilon && d.z < kPoseEpsilon;
}

bool SameTransform(const btTransform& a, const btTransform& b) {
  const btVector3 dp = a.getOrigin() - b.getOrigin();
  const btQuaternion qa = a.getRotation(), qb = b.getRotation();
  const float dq = std::min((qa - qb).length2(), (qa + qb).length2());
  return dp.length2() < kPoseEpsilon * kPoseEpsilon && dq < kPoseEpsilon * kPoseEpsilon;
}

btTransform Offset(const Vector3& v) { return btTransform(btQuaternion::getIdentity(), ToBt(v)); }

// Bullet damps by (1 - d)^dt per step; we promise 1 / (1 + drag × dt).
float BulletDamping(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0;
  return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

int Depth(const Transform* t) {
  int d = 0;
  for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
  return d;
}

}  // namespace

// ------------------------------------------------------------------------------------------- helpers

namespace physics {

btTransform ObjectPose(const Transform& transform) {
  return MakeTransform(transform.position(), transform.rotation());
}

btTransform ColliderPose(const Collider& collider) {
  const Transform& t = *collider.transform();
  const Quaternion rot = t.rotation();
  return MakeTransform(t.position() + rot * (collider.center() * t.lossyScale()), rot);
}

Collider* ColliderOf(const btCollisionObject* object, int childIndex) {
  const PhysicsProxy* proxy = ProxyOf(object);
  if (!proxy) return nullptr;
  if (proxy->kind != PhysicsProxy::Kind::Body) return proxy->collider;
  const BodyState* bs = proxy->body->state_;
  if (!bs || bs->solids.empty()) return nullptr;
  if (bs->direct || bs->solids.size() == 1) return bs->solids.front();
  if (childIndex < 0 || childIndex >= static_cast<int>(bs->solids.size())) return bs->solids.front();
  return bs->solids[static_cast<size_t>(childIndex)];
}

}  // namespace physics

// Decides which collision objects may form pairs; see the header for the rules.
class PhysicsWorld::LayerFilter : public btOverlapFilterCallback {
 public:
  explicit LayerFilter(const PhysicsWorld& world) : world_(world) {}

  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    const auto* a = physics::ProxyOf(static_cast<btCollisionObject*>(proxy0->m_clientObject));
    const auto* b = physics::ProxyOf(static_cast<btCollisionObject*>(proxy1->m_clientObject));
    if (!a || !b) return false;
    if (a->body && a->body == b->body) return false;
    if (a->solidless || b->solidless) return false;
    if (!world_.LayersCollide(a->layer, b->layer)) return false;
    if (a->kind == PhysicsProxy::Kind::Trigger || b->kind == PhysicsProxy::Kind::Trigger) {
      return a->hasBody() || b->hasBody();
    }
    return a->dynamic || b->dynamic;
  }

 private:
  const PhysicsWorld& world_;
};

// ------------------------------------------------------------------------------------------- life

PhysicsWorld::PhysicsWorld() {
  if (Engine::HasCurrent()) engine_ = &Engine::Current();
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                     config_.get());
  world_->setGravity(ToBt(gravity_));
  // Static objects are put to sleep and moved by us (with their bounds updated then), so Bullet need not
  // recompute every static bound each step.
  world_->setForceUpdateAllAabbs(false);
  filter_ = std::make_unique<LayerFilter>(*this);
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  layerCollision_.fill(LayerMask::kEverything);
}

PhysicsWorld::~PhysicsWorld() {
  if (gCurrentWorld == this) gCurrentWorld = nullptr;
  // Normally every component has left already (scenes unload before systems go); anything left behind is
  // cut loose so that it never reaches back into a dead world.
  for (WheelCollider* w : wheels_) {
    w->run_.registered = false;
    w->run_.grounded = false;
    w->run_.body.Reset();
  }
  wheels_.clear();
  while (!joints_.empty()) RemoveJoint(joints_.back()->id);
  while (!colliders_.empty()) {
    Collider* c = colliders_.back();
    TakeColliderObjectOut(c);
    delete c->state_;
    c->state_ = nullptr;
    colliders_.pop_back();
  }
  while (!bodies_.empty()) {
    Rigidbody* b = bodies_.back();
    TakeBodyOut(b);
    delete b->state_;
    b->state_ = nullptr;
    bodies_.pop_back();
  }
  world_.reset();
  solver_.reset();
  broadphase_.reset();
  dispatcher_.reset();
  config_.reset();
}

PhysicsWorld& PhysicsWorld::Get() {
  Engine& engine = Engine::Current();
  if (gCurrentWorld && gCurrentWorld->engine_ == &engine) return *gCurrentWorld;
  PhysicsWorld* world = engine.FindSystem<PhysicsWorld>();
  if (!world) world = engine.AdoptSystem(std::make_unique<PhysicsWorld>());
  world->engine_ = &engine;
  gCurrentWorld = world;
  return *world;
}

PhysicsWorld* PhysicsWorld::Find() {
  if (!Engine::HasCurrent()) return nullptr;
  Engine& engine = Engine::Current();
  if (gCurrentWorld && gCurrentWorld->engine_ == &engine) return gCurrentWorld;
  return engine.FindSystem<PhysicsWorld>();
}

// ------------------------------------------------------------------------------------------- settings

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  gravity_ = gravity;
  world_->setGravity(ToBt(gravity));
  for (Rigidbody* b : bodies_) {
    if (!b->state_->inWorld) ApplyBodySettings(b);
  }
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= LayerMask::kLayerCount || layerB < 0 || layerB >= LayerMask::kLayerCount) {
    Log::Error("physics: IgnoreLayerCollision(", layerA, ", ", layerB,
               "): layers are 0..31; nothing changed");
    return;
  }
  const uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
  auto& a = layerCollision_[static_cast<size_t>(layerA)];
  auto& b = layerCollision_[static_cast<size_t>(layerB)];
  const uint32_t oldA = a;
  if (ignore) {
    a &= ~bitB;
    b &= ~bitA;
  } else {
    a |= bitB;
    b |= bitA;
  }
  // Existing pairs were admitted under the old matrix: every object is filtered again before the next step.
  if (a != oldA) refilterAll_ = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  return !LayersCollide(layerA, layerB);
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= LayerMask::kLayerCount || layerB < 0 || layerB >= LayerMask::kLayerCount)
    return false;
  return (layerCollision_[static_cast<size_t>(layerA)] >> layerB) & 1u;
}

float PhysicsWorld::InterpolationAlpha() const {
  const TimeState& t = engine_ ? engine_->time() : Time::State();
  if (t.fixedDeltaTime <= 0) return 1;
  return std::clamp(static_cast<float>((t.time - t.fixedTime) / t.fixedDeltaTime), 0.0f, 1.0f);
}

void PhysicsWorld::SetDebugDrawing(bool on) {
  debugDrawing_ = on;
  if (!on) {
    debugLines_.Clear();
    rayLines_.Clear();
  }
}

// ------------------------------------------------------------------------------------------- registration

void PhysicsWorld::AddCollider(Collider* collider) {
  auto* st = new ColliderState;
  st->world = this;
  st->index = colliders_.size();
  st->layer = collider->gameObject()->layer();
  colliders_.push_back(collider);
  collider->state_ = st;
  QueueCollider(collider);
}

void PhysicsWorld::RemoveCollider(Collider* collider) {
  if (!collider->state_) return;
  contacts_.ColliderRemoved(collider);
  ColliderState* st = collider->state_;
  if (!st) return;  // a message handler took it out already
  DetachFromOwner(collider);
  TakeColliderObjectOut(collider);
  if (st->queued) std::erase(colliderQueue_, collider);
  Collider* last = colliders_.back();
  colliders_[st->index] = last;
  last->state_->index = st->index;
  colliders_.pop_back();
  delete st;
  collider->state_ = nullptr;
}

void PhysicsWorld::QueueCollider(Collider* collider) {
  ColliderState* st = collider->state_;
  if (!st || st->queued) return;
  st->queued = true;
  colliderQueue_.push_back(collider);
}

void PhysicsWorld::AddBody(Rigidbody* body) {
  auto* st = new BodyState;
  st->world = this;
  st->index = bodies_.size();
  st->proxy.kind = PhysicsProxy::Kind::Body;
  st->proxy.body = body;
  st->placeholder = std::make_unique<btSphereShape>(0.1f);
  btRigidBody::btRigidBodyConstructionInfo info(body->mass_, nullptr, st->placeholder.get());
  st->body = std::make_unique<btRigidBody>(info);
  st->body->setUserPointer(&st->proxy);
  const Transform& t = *body->transform();
  st->body->setWorldTransform(physics::ObjectPose(t));
  st->body->setInterpolationWorldTransform(st->body->getWorldTransform());
  st->body->setLinearVelocity(ToBt(body->velocity_));
  st->body->setAngularVelocity(ToBt(body->angularVelocity_));
  st->position = st->prevPosition = t.position();
  st->rotation = st->prevRotation = t.rotation();
  bodies_.push_back(body);
  body->state_ = st;
  QueueBody(body);
  // Colliders below the new body may now belong to it, unless a body nearer to them holds them.
  for (Collider* c : body->GetComponentsInChildren<Collider>(true)) {
    ColliderState* cs = c->state_;
    if (!cs) continue;
    if (cs->owner && cs->owner != body && cs->owner->transform()->IsChildOf(body->transform())) continue;
    QueueCollider(c);
  }
}

void PhysicsWorld::RemoveBody(Rigidbody* body) {
  BodyState* st = body->state_;
  if (!st) return;
  body->velocity_ = ToVec(st->body->getLinearVelocity());
  body->angularVelocity_ = ToVec(st->body->getAngularVelocity());
  DropJointsOf(body);
  TakeBodyOut(body);
  auto release = [&](Collider* c) {
    ColliderState* cs = c->state_;
    if (!cs) return;
    TakeColliderObjectOut(c);
    cs->owner = nullptr;
    cs->childIndex = -1;
    cs->ownComponentCount = SIZE_MAX;
    QueueCollider(c);
  };
  for (Collider* c : st->solids) release(c);
  for (Collider* c : st->triggers) release(c);
  if (st->queued) std::erase(bodyQueue_, body);
  Rigidbody* last = bodies_.back();
  bodies_[st->index] = last;
  last->state_->index = st->index;
  bodies_.pop_back();
  delete st;
  body->state_ = nullptr;
}

void PhysicsWorld::QueueBody(Rigidbody* body) {
  BodyState* st = body->state_;
  if (!st || st->queued) return;
  st->queued = true;
  bodyQueue_.push_back(body);
}

void PhysicsWorld::AddWheel(WheelCollider* wheel) {
  if (wheel->run_.registered) return;
  wheel->run_.registered = true;
  wheels_.push_back(wheel);
}

void PhysicsWorld::RemoveWheel(WheelCollider* wheel) {
  if (!wheel->run_.registered) return;
  std::erase(wheels_, wheel);
  wheel->run_.registered = false;
  wheel->run_.grounded = false;
  wheel->run_.body = nullptr;
}

void PhysicsWorld::BodySettingsChanged(Rigidbody* body) {
  BodyState* st = body->state_;
  if (!st || st->queued) return;  // the coming build applies them
  ApplyBodySettings(body);
}

void PhysicsWorld::BodyCenterOfMassChanged(Rigidbody* body) {
  BodyState* st = body->state_;
  if (!st || st->queued) return;
  if (!st->compound || st->direct) {
    // A single shape sits on the centre of mass by construction: a new centre needs a compound.
    TakeBodyOut(body);
    QueueBody(body);
    return;
  }
  const Vector3 com = body->centerOfMassSet_ ? body->centerOfMass_ : st->com;
  if (glm::all(glm::lessThan(glm::abs(com - st->com), Vector3(kPoseEpsilon)))) return;
  // Shift the children instead of rebuilding: the body stays in the world and keeps its contacts.
  const btTransform objectPose = st->body->getWorldTransform() * Offset(-st->com);
  st->com = com;
  for (size_t i = 0; i < st->solids.size(); ++i) {
    st->compound->updateChildTransform(static_cast<int>(i), Offset(-com) * st->solids[i]->state_->bodyLocal,
                                       false);
  }
  st->compound->recalculateLocalAabb();
  const btTransform bodyPose = objectPose * Offset(com);
  st->body->setWorldTransform(bodyPose);
  st->body->setInterpolationWorldTransform(bodyPose);
  if (st->inWorld) world_->updateSingleAabb(st->body.get());
}

// ------------------------------------------------------------------------------------------- building

Rigidbody* PhysicsWorld::FindOwner(const Collider* collider) {
  for (Transform* t = collider->transform(); t; t = t->parent()) {
    Rigidbody* body = t->gameObject()->GetComponent<Rigidbody>();
    if (body && body->state_) return body;
  }
  return nullptr;
}

void PhysicsWorld::TakeBodyOut(Rigidbody* body) {
  BodyState* st = body->state_;
  if (!st || !st->inWorld) return;
  world_->removeRigidBody(st->body.get());
  st->inWorld = false;
}

void PhysicsWorld::PutBodyIn(Rigidbody* body) {
  BodyState* st = body->state_;
  if (!st || st->inWorld) return;
  world_->addRigidBody(st->body.get());
  // addRigidBody resets the gravity of bodies that want the world's; ours carry their own flag.
  if (!body->useGravity_ || body->isKinematic_) st->body->setGravity(btVector3(0, 0, 0));
  st->inWorld = true;
}

void PhysicsWorld::TakeColliderObjectOut(Collider* collider) {
  ColliderState* st = collider->state_;
  if (!st || !st->objectInWorld) return;
  world_->removeCollisionObject(st->object.get());
  st->objectInWorld = false;
}

void PhysicsWorld::DetachFromOwner(Collider* collider) {
  ColliderState* st = collider->state_;
  Rigidbody* owner = st->owner;
  if (!owner) return;
  st->owner = nullptr;
  st->childIndex = -1;
  st->ownComponentCount = SIZE_MAX;
  BodyState* bs = owner->state_;
  if (!bs) return;
  TakeBodyOut(owner);
  // The body must not keep pointing at a shape that is about to go.
  if (bs->compound && st->shape) bs->compound->removeChildShape(st->shape.get());
  if (bs->direct && st->shape && bs->body->getCollisionShape() == st->shape.get()) {
    bs->body->setCollisionShape(bs->placeholder.get());
    bs->direct = false;
  }
  std::erase(bs->solids, collider);
  std::erase(bs->triggers, collider);
  QueueBody(owner);
}

void PhysicsWorld::RebuildCollider(Collider* collider) {
  ColliderState* st = collider->state_;
  DetachFromOwner(collider);
  TakeColliderObjectOut(collider);
  Rigidbody* owner = FindOwner(collider);
  const Vector3 scale = AbsScale(*collider->transform());
  const bool onBody = owner != nullptr;
  if (st->shapeDirty || !SameScale(scale, st->shapeScale) || onBody != st->shapeOnBody) {
    if (st->object) st->object->setCollisionShape(nullptr);
    st->shape = collider->BuildShape(scale, onBody);
    st->shapeScale = scale;
    st->shapeOnBody = onBody;
    st->shapeDirty = false;
  }
  st->layer = collider->gameObject()->layer();
  st->ownComponentCount = SIZE_MAX;
  if (!st->shape) return;  // nothing to collide with (an empty mesh)

  if (owner && !collider->isTrigger_) {
    st->owner = owner;
    st->bodyLocal = physics::ObjectPose(*owner->transform()).inverse() * physics::ColliderPose(*collider);
    TakeBodyOut(owner);
    owner->state_->solids.push_back(collider);
    QueueBody(owner);
    return;
  }
  // Its own object: a static solid, a static trigger, or a trigger that follows its body.
  if (!st->object) st->object = std::make_unique<btCollisionObject>();
  btCollisionObject* obj = st->object.get();
  obj->setCollisionShape(st->shape.get());
  obj->setUserPointer(&st->proxy);
  st->proxy.kind = collider->isTrigger_ ? PhysicsProxy::Kind::Trigger : PhysicsProxy::Kind::StaticCollider;
  st->proxy.collider = collider;
  st->proxy.body = owner;
  st->proxy.layer = st->layer;
  st->proxy.dynamic = false;
  int flags = obj->getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (collider->isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  flags |= owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  obj->setCollisionFlags(flags);
  if (owner) {
    st->owner = owner;
    st->bodyLocal = physics::ObjectPose(*owner->transform()).inverse() * physics::ColliderPose(*collider);
    owner->state_->triggers.push_back(collider);
    // A follower is moved by us every step, so Bullet must treat it as awake.
    obj->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    obj->forceActivationState(ISLAND_SLEEPING);
  }
  PlaceColliderObject(collider);
  world_->addCollisionObject(obj);
  st->objectInWorld = true;
}

void PhysicsWorld::PlaceColliderObject(Collider* collider) {
  ColliderState* st = collider->state_;
  if (!st->object) return;
  btTransform pose = st->owner ? physics::ObjectPose(*st->owner->transform()) * st->bodyLocal
                               : physics::ColliderPose(*collider);
  st->object->setWorldTransform(pose);
  st->object->setInterpolationWorldTransform(pose);
}

void PhysicsWorld::PlaceFollowers(Rigidbody* body) {
  BodyState* bs = body->state_;
  if (bs->triggers.empty()) return;
  const btTransform pose = physics::ObjectPose(*body->transform());
  for (Collider* c : bs->triggers) {
    ColliderState* st = c->state_;
    st->object->setWorldTransform(pose * st->bodyLocal);
  }
}

void PhysicsWorld::BuildBody(Rigidbody* body) {
  BodyState* st = body->state_;
  btRigidBody* rb = st->body.get();
  const Transform& t = *body->transform();

  // Automatic centre of mass: the colliders' centres weighted by the volume of their bounds.
  Vector3 com(0, 0, 0);
  if (body->centerOfMassSet_) {
    com = body->centerOfMass_;
  } else if (!st->solids.empty()) {
    float total = 0;
    for (Collider* c : st->solids) {
      btVector3 lo, hi;
      c->state_->shape->getAabb(c->state_->bodyLocal, lo, hi);
      const btVector3 size = hi - lo;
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
  if (st->solids.size() == 1 && !body->centerOfMassSet_) {
    const btTransform local = Offset(-com) * st->solids[0]->state_->bodyLocal;
    if (SameTransform(local, btTransform::getIdentity())) {
      shape = st->solids[0]->state_->shape.get();
      st->direct = true;
      st->solids[0]->state_->childIndex = 0;
    }
  }
  if (!st->direct && !st->solids.empty()) {
    st->compound = std::make_unique<btCompoundShape>(true, static_cast<int>(st->solids.size()));
    for (size_t i = 0; i < st->solids.size(); ++i) {
      ColliderState* cs = st->solids[i]->state_;
      st->compound->addChildShape(Offset(-com) * cs->bodyLocal, cs->shape.get());
      cs->childIndex = static_cast<int>(i);
    }
    shape = st->compound.get();
  }
  rb->setCollisionShape(shape);
  st->proxy.solidless = st->solids.empty();
  st->layer = body->gameObject()->layer();
  st->proxy.layer = st->layer;
  ApplyBodySettings(body);

  const btTransform pose = physics::ObjectPose(t) * Offset(com);
  rb->setWorldTransform(pose);
  rb->setInterpolationWorldTransform(pose);
  st->position = st->prevPosition = t.position();
  st->rotation = st->prevRotation = t.rotation();
  PlaceFollowers(body);
}

void PhysicsWorld::ApplyBodySettings(Rigidbody* body) {
  BodyState* st = body->state_;
  btRigidBody* rb = st->body.get();
  const bool kinematic = body->isKinematic_;
  btVector3 inertia(0, 0, 0);
  if (!kinematic) {
    rb->getCollisionShape()->calculateLocalInertia(body->mass_, inertia);
    // A locked axis has no give: infinite inertia about it.
    if (HasLock(body->locks_, RotationLock::X)) inertia.setX(0);
    if (HasLock(body->locks_, RotationLock::Y)) inertia.setY(0);
    if (HasLock(body->locks_, RotationLock::Z)) inertia.setZ(0);
  }
  rb->setMassProps(kinematic ? 0 : body->mass_, inertia);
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
  if (body->locks_ != RotationLock::None) {
    rb->setFlags(rb->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  } else {
    rb->setFlags(rb->getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  }
  if (body->useGravity_ && !kinematic) {
    rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(ToBt(gravity_));
  } else {
    rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(btVector3(0, 0, 0));
  }
  const float dt = dampingStep_ > 0 ? dampingStep_ : Time::State().fixedDeltaTime;
  rb->setDamping(BulletDamping(body->drag_, dt), BulletDamping(body->angularDrag_, dt));
  // Continuous collision for anything that could cross its own half size in one step.
  btVector3 lo, hi;
  rb->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 half = (hi - lo) * 0.5f;
  const float smallest = std::max(0.01f, std::min({half.x(), half.y(), half.z()}));
  rb->setCcdMotionThreshold(smallest);
  rb->setCcdSweptSphereRadius(smallest * 0.5f);
  st->proxy.dynamic = !kinematic;
  rb->activate(true);
}

void PhysicsWorld::SyncPending() {
  if (refilterAll_) {
    refilterAll_ = false;
    // Taking everything out and back in makes the broadphase ask the filter about every pair again.
    for (Collider* c : colliders_) {
      if (c->state_->objectInWorld) QueueCollider(c);
    }
    for (Rigidbody* b : bodies_) {
      if (b->state_->inWorld) {
        TakeBodyOut(b);
        QueueBody(b);
      }
    }
  }
  if (colliderQueue_.empty() && bodyQueue_.empty()) return;
  std::vector<Collider*> colliders;
  colliders.swap(colliderQueue_);
  for (Collider* c : colliders) {
    if (!c->state_) continue;
    c->state_->queued = false;
    RebuildCollider(c);
  }
  std::vector<Rigidbody*> bodies;
  bodies.swap(bodyQueue_);
  for (Rigidbody* b : bodies) {
    if (!b->state_) continue;
    b->state_->queued = false;
    BuildBody(b);
    PutBodyIn(b);
  }
}

// ------------------------------------------------------------------------------------------- stepping

void PhysicsWorld::RefreshDamping(float dt) {
  if (dt == dampingStep_) return;
  dampingStep_ = dt;
  for (Rigidbody* b : bodies_) {
    b->state_->body->setDamping(BulletDamping(b->drag_, dt), BulletDamping(b->angularDrag_, dt));
  }
}

void PhysicsWorld::SyncColliders() {
  for (Collider* c : colliders_) {
    ColliderState* st = c->state_;
    if (st->queued || !st->shape) continue;
    GameObject* go = c->gameObject();
    Transform* t = go->transform();
    if (Rigidbody* owner = st->owner) {
      const bool trigger = c->isTrigger_;
      if (trigger && go->layer() != st->layer) {
        QueueCollider(c);
        continue;
      }
      if (!t->hasChanged()) continue;
      if (!SameScale(AbsScale(*t), st->shapeScale)) {
        QueueCollider(c);
        continue;
      }
      if (go == owner->gameObject()) continue;
      if (!t->IsChildOf(owner->transform())) {  // re-parented away from its body
        QueueCollider(c);
        continue;
      }
      const btTransform local =
          physics::ObjectPose(*owner->transform()).inverse() * physics::ColliderPose(*c);
      if (SameTransform(local, st->bodyLocal)) continue;
      st->bodyLocal = local;
      BodyState* bs = owner->state_;
      if (trigger) continue;  // followers are placed with their body
      if (bs->compound && !bs->direct && st->childIndex >= 0) {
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
    if (st->objectInWorld) world_->updateSingleAabb(st->object.get());
    t->SetHasChanged(false);
  }
}

void PhysicsWorld::SyncBodies() {
  for (Rigidbody* b : bodies_) {
    BodyState* st = b->state_;
    if (!st->inWorld) continue;
    btRigidBody* rb = st->body.get();
    Transform* t = b->transform();
    if (b->gameObject()->layer() != st->layer) {
      TakeBodyOut(b);
      QueueBody(b);
      continue;
    }
    const bool moved = t->hasChanged() || st->hasMovePosition || st->hasMoveRotation;
    if (moved) {
      const Vector3 pos = st->hasMovePosition ? st->movePosition : t->position();
      const Quaternion rot = st->hasMoveRotation ? st->moveRotation : t->rotation();
      const btTransform pose = physics::MakeTransform(pos, rot) * Offset(st->com);
      rb->setWorldTransform(pose);
      if (b->isKinematic_) {
        // Leaving the old pose as the interpolation start lets Bullet give the body the velocity of the
        // move, so it pushes what it meets instead of teleporting into it.
        st->kinematicMoved = true;
      } else {
        rb->setInterpolationWorldTransform(pose);
        rb->activate(true);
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
  for (Rigidbody* b : bodies_) {
    const int depth = Depth(b->transform());
    nested |= depth != (order.empty() ? depth : order.front().first);
    order.emplace_back(depth, b);
  }
  if (nested) {
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
  }
  for (const auto& [depth, b] : order) {
    BodyState* st = b->state_;
    if (!st->inWorld) continue;
    btRigidBody* rb = st->body.get();
    Transform* t = b->transform();
    if (b->isKinematic_) {
      if (!st->kinematicMoved) continue;
      st->kinematicMoved = false;
      st->prevPosition = st->position;
      st->prevRotation = st->rotation;
      st->position = t->position();
      st->rotation = t->rotation();
      st->poseStep = stepCount_;
      continue;
    }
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
    t->SetHasChanged(false);
    PlaceFollowers(b);
  }
}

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
  world_->stepSimulation(dt, 0, dt);
  WriteBack();
  contacts_.Process(*dispatcher_, stepCount_);
}

}  // namespace tc
