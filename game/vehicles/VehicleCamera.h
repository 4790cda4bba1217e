#pragma once
// The chase camera used while the hero drives. Its settings are here for the vehicle HUD's camera switch;
// the follow itself arrives with car handling.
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
  Ref<Transform> target;
  float smooth = 0.3f;
  float distance = 5;       // m
  float height = 1;         // m
  float Angle = 20;         // degrees
  int lineOfSightMask = 0;  // layer mask
  std::vector<CameraView> cameraSwitchView;
  int Switch = 0;  // current view index
  float yVelocity = 0;
  float xVelocity = 0;
  float rotationDamping = 3;  // 1/s
  float heightDamping = 2;    // 1/s
  float temDistance = 5;      // m, the start distance
};

}  // namespace tc
