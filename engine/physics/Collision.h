#pragma once
// What a collision message carries, seen from the receiving side: everything about "other" is the other
// party. The pointers are valid during the message only.
#include <vector>

#include "engine/math/MathTypes.h"

namespace tc {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point{0, 0, 0};   // m, world
  Vector3 normal{0, 1, 0};  // points from the other collider toward this one
  float separation = 0;     // m; negative while the two overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

class Collision {
 public:
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the other collider's body, null when it is static
  GameObject* gameObject = nullptr;  // the other collider's object
  Transform* transform = nullptr;    // the other body's transform, or the other collider's when static
  // m/s: velocity of the other party minus this one's. On enter it is taken just before the step in which
  // they met (the approach speed), on stay and exit from the current velocities.
  Vector3 relativeVelocity{0, 0, 0};
  std::vector<ContactPoint> contacts;  // empty on exit
};

}  // namespace tc
