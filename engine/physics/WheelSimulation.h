#pragma once
// The wheel model's step (see WheelCollider.h for what it computes). Private to engine/physics.
#include <vector>

namespace tc {

class PhysicsWorld;
class PhysicsDebugLines;
class Rigidbody;
class WheelCollider;

class WheelSimulation {
 public:
  // Casts every wheel's ray, then applies suspension and tyre forces to the bodies for a step of dt (s).
  static void Step(PhysicsWorld& world, float dt);
  static void DrawDebug(const PhysicsWorld& world, PhysicsDebugLines& lines);

 private:
  static Rigidbody* OwnerOf(WheelCollider* wheel);
};

}  // namespace tc
