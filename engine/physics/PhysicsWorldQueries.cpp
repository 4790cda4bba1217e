// PhysicsWorld's scene queries: rays and sphere overlaps.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsRuntime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayCaster.h"
#include "engine/physics/Rigidbody.h"

namespace tc {

using physics::PhysicsProxy;
using physics::ToBt;
using physics::ToVec;

namespace {

// Collects the colliders a probe shape overlaps.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCollector(const btCollisionObject* probe, uint32_t mask) : probe_(probe), mask_(mask) {}

  // A body passes whatever its own layer, because its child colliders each carry their own;
  // addSingleResult applies the mask to them. Other kinds are settled here by the proxy's layer.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const PhysicsProxy* p = physics::ProxyOf(object);
    if (!p || p->solidless) return false;
    if (p->kind != PhysicsProxy::Kind::Body) return (mask_ & LayerMask::Of(p->layer)) != 0;
    return true;
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet may also report pairs that are close but apart, with a positive distance. Touching at
    // exactly 0 counts as overlap.
    if (cp.getDistance() > 0) return 0;
    // The probe may arrive on either side of the pair, so it is recognised by address, and the
    // other side's index picks the child.
    const bool probeFirst = w0->getCollisionObject() == probe_;
    const btCollisionObject* object = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    const int child = probeFirst ? index1 : index0;
    Collider* c = physics::ColliderOf(object, child);
    if (!c || !(mask_ & LayerMask::Of(c->gameObject()->layer()))) return 0;
    // One collider can give several contact points, so it is added only the first time.
    if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }

  std::vector<Collider*> found;

 private:
  const btCollisionObject* probe_;
  uint32_t mask_;
};

}  // namespace

float PhysicsWorld::ClampRayLength(const Vector3& origin, float maxDistance) const {
  // Bullet needs an end point; past the bounds of everything in the world a ray finds nothing anyway, and a
  // shorter ray keeps the hit distance precise.
  btVector3 lo, hi;
  broadphase_->getBroadphaseAabb(lo, hi);
  // The larger distance per axis reaches the farthest corner of the bounds. With bounds from -10
  // to 10 and the origin at 0, an infinite maxDistance becomes sqrt(300) + 1, about 18.3 m.
  const Vector3 far = glm::max(glm::abs(ToVec(lo) - origin), glm::abs(ToVec(hi) - origin));
  return std::min(maxDistance, glm::length(far) + 1.0f);
}

void PhysicsWorld::NoteRay(const Vector3& from, const Vector3& to, bool hit) {
  if (debugDrawing_)
    rayLines_.Add(from, to, hit ? PhysicsDebugLines::kRayHitColor : PhysicsDebugLines::kRayColor);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, uint32_t layerMask) {
  const float len = glm::length(direction);
  // The negated tests also turn away NaN, which fails every comparison. A maxDistance of 0 is
  // accepted. On any false return, hit keeps its old contents.
  if (!(maxDistance >= 0) || !(len > 0) || !std::isfinite(len)) return false;
  // Runs before ClampRayLength and Cast, so both read the broadphase in the same state.
  SyncPending();
  const Vector3 dir = direction / len;
  const float reach = ClampRayLength(origin, maxDistance);
  physics::RayCaster caster(origin, dir, reach, layerMask, nullptr, false);
  caster.Cast(*broadphase_);
  if (caster.hits().empty()) {
    // Caps the debug line of a miss at 1000 m; the query itself used the full reach.
    NoteRay(origin, origin + dir * std::min(reach, 1000.0f), false);
    return false;
  }
  hit = caster.hits().front();
  NoteRay(origin, hit.point, true);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, uint32_t layerMask) {
  const float len = glm::length(direction);
  if (!(maxDistance >= 0) || !(len > 0) || !std::isfinite(len)) return {};
  SyncPending();
  const Vector3 dir = direction / len;
  const float reach = ClampRayLength(origin, maxDistance);
  physics::RayCaster caster(origin, dir, reach, layerMask, nullptr, true);
  caster.Cast(*broadphase_);
  std::vector<RaycastHit> hits = caster.hits();
  // Hits arrive in the order the broadphase visits objects, so nearest-first order has to be made
  // here.
  std::sort(hits.begin(), hits.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  NoteRay(origin, origin + dir * std::min(reach, 1000.0f), !hits.empty());
  return hits;
}

// Unlike the ray queries, this does not filter out triggers. The probe is a local object that is
// never added to the world, so there is nothing to remove afterwards.
std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask) {
  if (!(radius >= 0)) return {};
  SyncPending();
  // A radius of 0 becomes 0.1 mm, so a point query still has a shape to test.
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapCollector collector(&probe, layerMask);
  world_->contactTest(&probe, collector);
  // A member of a local is not moved on return by itself; without std::move the vector would be
  // copied.
  return std::move(collector.found);
}

}  // namespace tc
