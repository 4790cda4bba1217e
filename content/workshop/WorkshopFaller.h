#pragma once
// A figure that topples as a ragdoll, lies a while, and stands up again: the ragdoll's whole cycle, over and
// over, or at the press of the HUD's ragdoll button.
#include "engine/core/Behaviour.h"
#include "engine/math/MathTypes.h"

namespace tc {

class WorkshopFaller : public Behaviour {
  TC_COMPONENT(WorkshopFaller)

 public:
  float firstFall = 0.5f;  // s after start
  float lieFor = 5;        // s on the ground before standing up
  float standFor = 2;      // s standing before the next fall

  // Falls now when standing, stands up when lying.
  void Toggle();

  void Start() override;
  void Update() override;

 private:
  void Fall();
  void StandUp();

  Vector3 home_{0, 0, 0};  // m, where it stands
  Quaternion homeRotation_{1, 0, 0, 0};
  float timer_ = 0;  // s until the next change
  bool lying_ = false;
};

}  // namespace tc
