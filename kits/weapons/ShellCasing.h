#pragma once
// A spent case thrown out of a gun's side. It flies on its own (gravity and a tumble, no physics body, so a
// burst costs the physics world nothing) until the pool takes it back.
#include "engine/core/Behaviour.h"
#include "engine/math/MathTypes.h"

namespace tc {

class ShellCasing : public Behaviour {
  TC_COMPONENT(ShellCasing)

 public:
  float gravity = 9.81f;  // m/s^2
  float spin = 900;       // degrees/s of tumble

  void Throw(const Vector3& velocity) { velocity_ = velocity; }
  const Vector3& velocity() const { return velocity_; }

  void Update() override;

 private:
  Vector3 velocity_{0, 0, 0};  // m/s
};

}  // namespace tc
