// The physics world's life, settings and helpers. Its stages have files of their own: registration
// (PhysicsWorldRegistry.cpp), building Bullet objects (PhysicsWorldBuild.cpp), the fixed step
// (PhysicsWorldStep.cpp), queries, joints and debug lines.
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/PhysicsRuntime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace tc {

using physics::BodyState;
using physics::PhysicsProxy;
using physics::ToBt;

namespace {
// The world Get() last returned, kept so that repeated calls skip the system lookup. It counts
// only while its engine_ is the current engine, and a dying world clears it.
PhysicsWorld* gCurrentWorld = nullptr;
}  // namespace

// ------------------------------------------------------------------------------------------- helpers

namespace physics {

// Scale is left out because a Bullet transform here carries only rotation and position; the
// collider shapes are built with the scale in them.
btTransform ObjectPose(const Transform& transform) {
  return MakeTransform(transform.position(), transform.rotation());
}

// The centre offset is scaled per axis first and then rotated into world space. An unrotated
// object at (10, 0, 0) with scale 2 and centre (0, 1, 0) gives a pose at (10, 2, 0).
btTransform ColliderPose(const Collider& collider) {
  const Transform& t = *collider.transform();
  const Quaternion rot = t.rotation();
  return MakeTransform(t.position() + rot * (collider.center() * t.lossyScale()), rot);
}

// Finds the collider behind a Bullet hit. For a body, childIndex is a position in solids, because
// BuildBody adds the compound's children in that order; a body with one solid ignores the index.
Collider* ColliderOf(const btCollisionObject* object, int childIndex) {
  const PhysicsProxy* proxy = ProxyOf(object);
  if (!proxy) return nullptr;
  if (proxy->kind != PhysicsProxy::Kind::Body) return proxy->collider;
  const BodyState* bs = PhysicsAccess::State(*proxy->body);
  if (!bs || bs->solids.empty()) return nullptr;
  if (bs->direct || bs->solids.size() == 1) return bs->solids.front();
  // Without a usable child index the first solid stands in for the whole body.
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
    // A trigger on a body carries that body in its proxy too, so this also keeps a body's triggers
    // from meeting its own solids.
    if (a->body && a->body == b->body) return false;
    // A body without solids still has a placeholder shape in Bullet, which must not touch
    // anything.
    if (a->solidless || b->solidless) return false;
    if (!world_.LayersCollide(a->layer, b->layer)) return false;
    // A static trigger and a static wall are refused here, while a kinematic body's trigger
    // against a static trigger passes.
    if (a->kind == PhysicsProxy::Kind::Trigger || b->kind == PhysicsProxy::Kind::Trigger) {
      return a->hasBody() || b->hasBody();
    }
    // Two solids need a dynamic one between them, so a kinematic body makes no pair with a static
    // collider or another kinematic body.
    return a->dynamic || b->dynamic;
  }

 private:
  const PhysicsWorld& world_;
};

// ------------------------------------------------------------------------------------------- life

PhysicsWorld::PhysicsWorld() {
  if (Engine::HasCurrent()) engine_ = &Engine::Current();
  // Bullet keeps raw pointers to these parts, so each is built before the one that uses it, and
  // the destructor resets them in the opposite order.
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
  // The filter goes in before any object does, since a pair is filtered when it is formed.
  filter_ = std::make_unique<LayerFilter>(*this);
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  layerCollision_.fill(LayerMask::kEverything);
}

PhysicsWorld::~PhysicsWorld() {
  if (gCurrentWorld == this) gCurrentWorld = nullptr;
  // Normally every component has left already (scenes unload before systems go); anything left behind is
  // cut loose so that it never reaches back into a dead world.
  for (WheelCollider* w : wheels_) {
    PhysicsAccess::Run(*w).registered = false;
    PhysicsAccess::Run(*w).grounded = false;
    PhysicsAccess::Run(*w).body.Reset();
  }
  wheels_.clear();
  while (!joints_.empty()) RemoveJoint(joints_.back()->id);
  while (!colliders_.empty()) {
    Collider* c = colliders_.items().back();
    TakeColliderObjectOut(c);
    // The slot is read before the state pointer is cleared, because the registry removes by index.
    const size_t slot = PhysicsAccess::State(*c)->index;
    PhysicsAccess::State(*c) = nullptr;
    colliders_.Remove(slot);
  }
  // The joints went first, so no constraint still refers to a body taken out here.
  while (!bodies_.empty()) {
    Rigidbody* b = bodies_.items().back();
    TakeBodyOut(b);
    const size_t slot = PhysicsAccess::State(*b)->index;
    PhysicsAccess::State(*b) = nullptr;
    bodies_.Remove(slot);
  }
  // The world goes before the parts it points into. The filter, a member, outlives this body and
  // so also the pair cache that refers to it.
  world_.reset();
  solver_.reset();
  broadphase_.reset();
  dispatcher_.reset();
  config_.reset();
}

// Takes the cached world when it belongs to the current engine, otherwise looks for one in the
// engine and adopts a new one if there is none.
PhysicsWorld& PhysicsWorld::Get() {
  Engine& engine = Engine::Current();
  if (gCurrentWorld && gCurrentWorld->engine_ == &engine) return *gCurrentWorld;
  PhysicsWorld* world = engine.FindSystem<PhysicsWorld>();
  if (!world) world = engine.AdoptSystem(std::make_unique<PhysicsWorld>());
  // Set even on a world that was found, so that the cache test above matches on the next call.
  world->engine_ = &engine;
  gCurrentWorld = world;
  return *world;
}

// Never creates a world and leaves the cache as it is, so it suits callers that may run without an
// engine or without physics.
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
  // Bullet can pass the new gravity only to bodies it holds; those taken out get it through their
  // own settings.
  for (Rigidbody* b : bodies_.items()) {
    if (!PhysicsAccess::State(*b)->inWorld) ApplyBodySettings(b);
  }
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= LayerMask::kLayerCount || layerB < 0 || layerB >= LayerMask::kLayerCount) {
    Log::Error("physics: IgnoreLayerCollision(", layerA, ", ", layerB,
               "): layers are 0..31; nothing changed");
    return;
  }
  // Both entries change so that the matrix stays symmetric. Ignoring layers 3 and 5 clears bit 32
  // in entry 3 and bit 8 in entry 5; when both layers are the same, both lines touch the same bit.
  const uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
  auto& a = layerCollision_[static_cast<size_t>(layerA)];
  auto& b = layerCollision_[static_cast<size_t>(layerB)];
  // Comparing one entry is enough, as the other changes in step with it.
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

// An out-of-range layer is reported as ignored, because LayersCollide returns false for it.
bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  return !LayersCollide(layerA, layerB);
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= LayerMask::kLayerCount || layerB < 0 || layerB >= LayerMask::kLayerCount)
    return false;
  return (layerCollision_[static_cast<size_t>(layerA)] >> layerB) & 1u;
}

// With a fixed step of 0.02 s, the last step at 1.00 s and the time now 1.005 s, the result is
// 0.25. The clamp holds it at 1 when time has run past a whole step.
float PhysicsWorld::InterpolationAlpha() const {
  const TimeState& t = engine_ ? engine_->time() : Time::State();
  if (t.fixedDeltaTime <= 0) return 1;
  return std::clamp(static_cast<float>((t.time - t.fixedTime) / t.fixedDeltaTime), 0.0f, 1.0f);
}

void PhysicsWorld::SetDebugDrawing(bool on) {
  debugDrawing_ = on;
  // Both lists are emptied so that no old lines stay visible to readers of debugLines() or turn up
  // when drawing is switched on again.
  if (!on) {
    debugLines_.Clear();
    rayLines_.Clear();
  }
}

}  // namespace tc
