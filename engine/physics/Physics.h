/*
 * Declares a stateless set of static calls, so callers need no world pointer and hold nothing that
 * could outlive an engine. Distances default to infinity and masks to all 32 layers, which makes
 * the shortest call the widest query.
 */
#pragma once
// The game's face of the physics world: static queries and settings on the current engine's world.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace tc {

class Collider;

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr uint32_t kAllLayers = LayerMask::kEverything;

  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, uint32_t layerMask = kAllLayers);
  // For callers that only need to know whether something is hit, such as a line-of-sight test.
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                      uint32_t layerMask = kAllLayers);
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = kInfinity, uint32_t layerMask = kAllLayers);
  // The pointers do not own the colliders, so they must not be kept past a collider's destruction.
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                              uint32_t layerMask = kAllLayers);

  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  static Vector3 gravity();  // m/s², (0, −9.81, 0) until set
  static void SetGravity(const Vector3& gravity);
};

}  // namespace tc
