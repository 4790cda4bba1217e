#pragma once
// A plain projectile gun of the shooting levels, on the keyboard only: each press of F throws a copy of
// bulletTemplate from bulletSpawn along its forward at `speed`, gone 2 s later.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class GameObject;
class Transform;

class ShootingController : public Behaviour {
  TC_COMPONENT(ShootingController)

 public:
  static constexpr float kBulletLifetime = 2;  // s

  Ref<GameObject> bulletTemplate;  // carries a Rigidbody (designer)
  Ref<Transform> bulletSpawn;      // the main camera's placement, taken on creation
  float speed = 10;                // m/s

  void Start() override;
  void Update() override;
};

}  // namespace tc
