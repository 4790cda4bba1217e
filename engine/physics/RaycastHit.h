#pragma once
// What a ray query found. The pointers are valid for the current frame only (hold a Ref<> to keep one).
#include "engine/math/MathTypes.h"

namespace tc {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vector3 point{0, 0, 0};   // m, world
  Vector3 normal{0, 1, 0};  // surface normal at the point, facing the ray's origin side
  float distance = 0;       // m, from the ray's origin
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, or null for a static collider
  // The body's transform when there is one, otherwise the collider's.
  Transform* transform() const;
};

}  // namespace tc
