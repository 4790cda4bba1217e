/*
 * Finds where a ray enters colliders, by walking Bullet's broadphase and testing the shapes it
 * meets. Cast starts the walk, which calls process for each candidate; process filters it,
 * HitShape computes entry distance and normal, and Offer records the hit. They share m_lambda_max,
 * the current reach in metres: in nearest-only mode Offer shortens it, which trims both later
 * shape tests and the broadphase walk. Neither the reach nor the hits are reset, so a caster
 * serves one Cast.
 */
#include "engine/physics/RayCaster.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsRuntime.h"
#include "engine/physics/Rigidbody.h"

namespace tc::physics {
namespace {

// Compared with a direction component for boxes, but with a squared length for capsules, where it
// means about 3e-5 radians off the axis.
constexpr float kParallel = 1e-9f;

// Nearest hit of Bullet's own ray test against one posed shape (meshes, hulls).
class NearestOnly : public btCollisionWorld::RayResultCallback {
 public:
  NearestOnly() { m_flags = btTriangleRaycastCallback::kF_FilterBackfaces; }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // The closest fraction starts at 1, so a hit must lie strictly before the ray's end, and of
    // equal hits the first stays.
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
  btVector3 normal{0, 1, 0};
};

// Ray entry into a sphere at the local origin: t (m) or -1; -1 too when the ray starts inside.
float EnterSphere(const btVector3& o, const btVector3& d, const btVector3& c, float r) {
  // Solves the quadratic for a sphere centred at c; d must be unit length, as the leading
  // coefficient is taken as 1. With oc = (0, 0, -5), d = (0, 0, 1) and r = 1: cc = 24, b = -5, h =
  // 1, so t = 5 - 1 = 4.
  const btVector3 oc = o - c;
  const float cc = oc.dot(oc) - r * r;
  if (cc <= 0) return -1;
  const float b = oc.dot(d);
  const float h = b * b - cc;
  if (h < 0) return -1;
  const float t = -b - std::sqrt(h);
  // A negative t means the sphere lies behind the ray.
  return t >= 0 ? t : -1;
}

}  // namespace

RayCaster::RayCaster(const Vector3& origin, const Vector3& direction, float length, uint32_t layerMask,
                     const btCollisionObject* ignore, bool all)
    : origin_(ToBt(origin)),
      direction_(ToBt(direction)),
      length_(length),
      mask_(layerMask),
      ignore_(ignore),
      all_(all) {
  // The broadphase reads these inherited fields for its box tests, and Cast calls it directly, so
  // they must be filled here. A zero component gets a huge inverse instead of a division by zero.
  for (int i = 0; i < 3; ++i) {
    m_rayDirectionInverse[i] = direction_[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction_[i];
    m_signs[i] = m_rayDirectionInverse[i] < 0;
  }
  m_lambda_max = length;
}

void RayCaster::Cast(btBroadphaseInterface& broadphase) {
  broadphase.rayTest(origin_, origin_ + direction_ * length_, *this);
}

// Returns true on every path to keep the walk going; pruning is done through m_lambda_max instead.
bool RayCaster::process(const btBroadphaseProxy* proxy) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  const PhysicsProxy* p = ProxyOf(object);
  if (!p || object == ignore_ || p->solidless || p->kind == PhysicsProxy::Kind::Trigger) return true;
  const btTransform& pose = object->getWorldTransform();
  const btCollisionShape* shape = object->getCollisionShape();
  float distance;
  btVector3 normal;
  if (p->kind == PhysicsProxy::Kind::Body && shape->isCompound()) {
    // Each child is its own collider, with its own layer.
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
      Collider* c = ColliderOf(object, i);
      if (!c || !(mask_ & LayerMask::Of(c->gameObject()->layer()))) continue;
      // The child's transform is relative to the body, so the product is its world pose. In
      // nearest-only mode a hit on one child already shortens the reach for the next.
      if (HitShape(compound->getChildShape(i), pose * compound->getChildTransform(i), object, distance,
                   normal)) {
        Offer(c, object, distance, normal);
      }
    }
    return true;
  }
  Collider* c = ColliderOf(object, 0);
  if (!c || !(mask_ & LayerMask::Of(c->gameObject()->layer()))) return true;
  if (HitShape(shape, pose, object, distance, normal)) Offer(c, object, distance, normal);
  return true;
}

bool RayCaster::HitShape(const btCollisionShape* shape, const btTransform& pose,
                         const btCollisionObject* object, float& distance, btVector3& normal) const {
  const btMatrix3x3& basis = pose.getBasis();
  // Moves the ray into the shape's own frame. For a rotation the transpose is the inverse, so d
  // stays unit length and distances along it stay in metres.
  const btVector3 o = pose.invXform(origin_);
  const btVector3 d = basis.transpose() * direction_;
  const float reach = m_lambda_max;
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      // Slab test: the ray is in the box between the last entry and the first exit over the three
      // axes. With half = 1, o = (-5, 0.5, 0) and d = (1, 0, 0), x gives 4 to 6 and the others set
      // no limit, so it enters at 4 through the x face.
      float enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
      int axis = 0;
      for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them: it misses if it is outside
        // them, otherwise the axis sets no limit. Dividing by d[i] would blow up here.
        if (std::fabs(d[i]) < kParallel) {
          if (o[i] < -half[i] || o[i] > half[i]) return false;
          continue;
        }
        float t0 = (-half[i] - o[i]) / d[i], t1 = (half[i] - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
          enter = t0;
          axis = i;
        }
        leave = std::min(leave, t1);
      }
      if (enter > leave || enter <= 0 || enter > reach) return false;  // misses, starts inside, or too far
      btVector3 n(0, 0, 0);
      // The entered face looks back against the ray.
      n[axis] = d[axis] > 0 ? -1 : 1;
      distance = enter;
      normal = basis * n;
      return true;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const float r = static_cast<const btSphereShape*>(shape)->getRadius();
      const float t = EnterSphere(o, d, btVector3(0, 0, 0), r);
      if (t < 0 || t > reach) return false;
      distance = t;
      normal = basis * (o + d * t).normalized();
      return true;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* capsule = static_cast<const btCapsuleShape*>(shape);
      const int up = capsule->getUpAxis();
      const float r = capsule->getRadius(), h = capsule->getHalfHeight();
      btVector3 a(0, 0, 0), b(0, 0, 0);
      a[up] = -h;
      b[up] = h;
      // Inside: nearer than the radius to the core segment.
      const btVector3 core = a + (b - a) * std::clamp((o[up] + h) / std::max(2 * h, 1e-9f), 0.0f, 1.0f);
      // core is the segment's point nearest the ray's start. Starting exactly on the surface
      // counts as inside, as in EnterSphere, and the floor on 2 * h avoids dividing by zero for a
      // zero-length segment.
      if ((o - core).length2() <= r * r) return false;
      float best = -1;
      // The cylinder: distance to the axis equals r, within the segment.
      btVector3 dp = d, op = o;
      // Without the up components this is a circle test in the plane across the axis. dp is no
      // longer unit length, so qa must stay in the formula.
      dp[up] = 0;
      op[up] = 0;
      const float qa = dp.dot(dp), qb = op.dot(dp), qc = op.dot(op) - r * r;
      if (qa > kParallel) {
        const float disc = qb * qb - qa * qc;
        if (disc >= 0) {
          const float t = (-qb - std::sqrt(disc)) / qa;
          const float y = o[up] + d[up] * t;
          if (t >= 0 && y >= -h && y <= h) best = t;
        }
      }
      // Both end spheres lie wholly within the capsule, so entering one never comes before
      // entering the capsule, and the smallest t is the true entry.
      for (const btVector3& end : {a, b}) {
        const float t = EnterSphere(o, d, end, r);
        if (t >= 0 && (best < 0 || t < best)) best = t;
      }
      if (best < 0 || best > reach) return false;
      const btVector3 p = o + d * best;
      btVector3 axisPoint(0, 0, 0);
      // On the cylinder this gives a purely sideways normal; past the segment's ends it gives the
      // end centre, so the normal is the sphere's.
      axisPoint[up] = std::clamp(p[up], -h, h);
      distance = best;
      normal = basis * (p - axisPoint).normalized();
      return true;
    }
    default: {
      // Meshes filter back faces; a hull hit from inside is left to Bullet.
      NearestOnly nearest;
      // The test ray is exactly reach long, so a fraction turns into metres by one multiplication:
      // 0.25 of 20 gives 5.
      const btVector3 to = origin_ + direction_ * reach;
      btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), origin_),
                                      btTransform(btQuaternion::getIdentity(), to),
                                      const_cast<btCollisionObject*>(object), shape, pose, nearest);
      if (!nearest.hasHit()) return false;
      distance = nearest.m_closestHitFraction * reach;
      // A zero-length normal cannot be normalised, so up stands in.
      normal = nearest.normal.length2() > 0 ? nearest.normal.normalized() : btVector3(0, 1, 0);
      return true;
    }
  }
}

void RayCaster::Offer(Collider* collider, const btCollisionObject* object, float distance,
                      const btVector3& normal) {
  RaycastHit hit;
  hit.point = ToVec(origin_ + direction_ * distance);
  hit.normal = ToVec(normal);
  hit.distance = distance;
  hit.collider = collider;
  hit.rigidbody = collider->attachedRigidbody();
  if (all_) {
    for (RaycastHit& h : hits_) {
      if (h.collider == collider) {
        // A collider offered more than once keeps its nearest hit.
        if (distance < h.distance) h = hit;
        return;
      }
    }
    hits_.push_back(hit);
    return;
  }
  // On a tie the first one found stays.
  if (!hits_.empty() && distance >= hits_.front().distance) return;
  hits_.assign(1, hit);
  // Set only in nearest-only mode; with all_ it stays null.
  nearestObject_ = object;
  m_lambda_max = distance;  // nothing further away can win: let the broadphase prune it
}

}  // namespace tc::physics
