/*
 * Static front for physics queries and settings: each call fetches the current world through
 * PhysicsWorld::Get() and forwards its arguments unchanged. Nothing is cached here, so results and
 * settings live wholly in that world.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace tc {

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask) {
  return PhysicsWorld::Get().Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      uint32_t layerMask) {
  // The world's raycast needs somewhere to write its hit; this local one is dropped on return,
  // leaving the caller only the yes or no.
  RaycastHit hit;
  return PhysicsWorld::Get().Raycast(origin, direction, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, uint32_t layerMask) {
  return PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask) {
  return PhysicsWorld::Get().OverlapSphere(center, radius, layerMask);
}

// Takes plain layer numbers, unlike the queries' layerMask, where layer 3 alone is 1u << 3 = 8.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  PhysicsWorld::Get().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  return PhysicsWorld::Get().GetIgnoreLayerCollision(layerA, layerB);
}

Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }

void Physics::SetGravity(const Vector3& gravity) { PhysicsWorld::Get().SetGravity(gravity); }

}  // namespace tc
