#pragma once
// The workshop's camera: orbits a point under look input (the touch look area, or the mouse while its
// right button is held), walks that point over the ground under the move stick or WASD, and comes in and
// goes out with Q and E. While it follows a character the point is that character and the move input
// is left alone.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace tc {

class Transform;

class WorkshopCamera : public Behaviour {
  TC_COMPONENT(WorkshopCamera)

 public:
  Vector3 focus{0, 1.5f, 0};  // m, the point looked at
  float yaw = 35;             // degrees about +Y
  float pitch = 22;           // degrees down
  float distance = 26;        // m from the focus
  float lookSpeed = 3;        // degrees per look-axis unit
  float moveSpeed = 12;       // m/s of the focus at full stick
  Ref<Transform> follow;      // the character looked at, if any

  void LateUpdate() override;
};

}  // namespace tc
