#pragma once
// The chase camera used while the hero drives, on the same object as the on-foot camera (which of the two
// runs is the vehicle logic's choice: Follow switches this one on for a car, StopFollowing off).
//
// After all per-frame work, unless the level is lost: the camera's yaw eases toward the car's with
// rotationDamping and its height toward the car's plus the view's height with heightDamping; it stands
// the view's distance behind the car along that yaw, pulled in to whatever lineOfSightMask hits first
// between the car and it, and looks at the car.
//
// The view: Switch 0 is the car's own placement (distance, height, Angle as the vehicle set them), Switch
// k from 1 on is cameraSwitchView[k - 1]; the HUD's VIEW button steps Switch round all of them.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace tc {

class Transform;

// One selectable camera placement relative to the car.
struct CameraView {
  float distance = 5;  // m behind the car
  float height = 1;    // m above it
  float angle = 20;    // degrees of downward tilt
};

class VehicleCamera : public Behaviour {
  TC_COMPONENT(VehicleCamera)

 public:
  static constexpr float kWallGap = 0.3f;  // m kept between the camera and what blocks its view

  Ref<Transform> target;
  float smooth = 0.3f;
  float distance = 5;            // m
  float height = 1;              // m
  float Angle = 20;              // degrees
  uint32_t lineOfSightMask = 0;  // layer mask
  std::vector<CameraView> cameraSwitchView;
  int Switch = 0;  // current view index, see above
  float yVelocity = 0;
  float xVelocity = 0;
  float rotationDamping = 3;  // 1/s
  float heightDamping = 2;    // 1/s
  float temDistance = 5;      // m, the start distance

  // The view Switch selects now.
  CameraView CurrentView() const;
  // Switches the follow on behind target, placed at once rather than swinging in from where it was.
  void Follow(Transform* newTarget);
  void StopFollowing();

  void LateUpdate() override;

 private:
  void Place(float yaw, float y);
  float currentYaw_ = 0;     // degrees
  float currentHeight_ = 0;  // m
};

}  // namespace tc
