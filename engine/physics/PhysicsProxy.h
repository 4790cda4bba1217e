#pragma once
// What a Bullet collision object stands for in our world. Every collision object we add carries one as its
// user pointer; the pair filter, the queries and the contact reports read it. Private to engine/physics.
#include <cstdint>

namespace tc {
class Collider;
class Rigidbody;
}  // namespace tc

namespace tc::physics {

struct PhysicsProxy {
  enum class Kind : uint8_t { Body, StaticCollider, Trigger };
  Kind kind = Kind::StaticCollider;
  Rigidbody* body = nullptr;     // Body: the body itself; Trigger: the body it follows, or null
  Collider* collider = nullptr;  // StaticCollider and Trigger: the collider
  int layer = 0;                 // layer used for pair filtering (a body uses its own object's layer)
  bool dynamic = false;          // a body that is simulated (not kinematic)
  bool solidless = false;        // a body without solid colliders: it falls but touches nothing

  bool hasBody() const { return body != nullptr; }
};

}  // namespace tc::physics
