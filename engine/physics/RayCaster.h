#pragma once
// Our ray query over Bullet's broadphase: solid colliders only, a layer mask per collider, an optional body
// to ignore (a wheel's own car), no hit on a collider the ray starts inside, no hit on the back of a mesh
// triangle. Boxes, spheres and capsules are intersected exactly here (Bullet's iterative ray test loses
// precision against large boxes such as a road); meshes and hulls go to Bullet. Private to engine/physics.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/physics/RaycastHit.h"

namespace tc::physics {

class RayCaster : public btBroadphaseRayCallback {
 public:
  // direction must be unit length; length in m. all: keep every hit (one per collider), not just the nearest.
  RayCaster(const Vector3& origin, const Vector3& direction, float length, uint32_t layerMask,
            const btCollisionObject* ignore, bool all);

  void Cast(btBroadphaseInterface& broadphase);
  // Hits with distance in m; nearest only unless all.
  const std::vector<RaycastHit>& hits() const { return hits_; }
  const btCollisionObject* nearestObject() const { return nearestObject_; }

  bool process(const btBroadphaseProxy* proxy) override;

 private:
  // Distance (m) at which the ray enters the posed shape; false when it misses or starts inside.
  bool HitShape(const btCollisionShape* shape, const btTransform& pose, const btCollisionObject* object,
                float& distance, btVector3& normal) const;
  void Offer(Collider* collider, const btCollisionObject* object, float distance, const btVector3& normal);

  btVector3 origin_, direction_;
  float length_;
  uint32_t mask_;
  const btCollisionObject* ignore_;
  bool all_;
  std::vector<RaycastHit> hits_;
  const btCollisionObject* nearestObject_ = nullptr;
};

}  // namespace tc::physics
