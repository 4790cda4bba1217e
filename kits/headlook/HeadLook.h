#pragma once
// Turns a character's head toward a target after the animation has posed it, within yaw and pitch limits
// measured in the character's own frame (its object's forward and up). The turn fades in while the
// component is enabled and has a target, and fades out when the target goes away; disabling the component
// puts the head back at once. A target beyond the limits gets the head turned as far as the limits allow.
//
// Works with or without an animator: when nothing re-poses the head between frames, the turn is applied to
// the pose the head had before the component first touched it, never on top of its own last turn.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace tc {

class Transform;

class HeadLook : public Behaviour {
  TC_COMPONENT(HeadLook)

 public:
  Ref<Transform> head;
  Ref<Transform> target;         // looked at while set
  Vector3 targetPoint{0, 0, 0};  // m, world: looked at while useTargetPoint and no target
  bool useTargetPoint = false;
  float maxYaw = 70;       // degrees either side of the body's forward
  float maxPitch = 40;     // degrees up or down
  float weight = 1;        // 0..1, share of the full turn at the end of the fade
  float blendTime = 0.3f;  // s to fade the turn in or out

  void LateUpdate() override;
  void OnDisable() override;

  // The turn applied last frame, after limits and fade (degrees; yaw to the right, pitch up).
  float appliedYaw() const { return appliedYaw_; }
  float appliedPitch() const { return appliedPitch_; }
  float blend() const { return blend_; }

 private:
  bool TargetPosition(Vector3& position) const;

  Quaternion baseLocal_{1, 0, 0, 0};     // the head's pose before the turn
  Quaternion writtenLocal_{1, 0, 0, 0};  // what the turn last wrote
  bool haveBase_ = false;
  float blend_ = 0;      // 0..1 of the fade
  float lookYaw_ = 0;    // degrees, the limited direction last aimed at
  float lookPitch_ = 0;  // degrees
  float appliedYaw_ = 0;
  float appliedPitch_ = 0;
};

}  // namespace tc
