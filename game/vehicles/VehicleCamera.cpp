/*
 * Places a chase camera behind a target from an eased yaw and height. Follow() sets both to the
 * target's values at once, LateUpdate() moves them toward it each frame, and both hand over to
 * Place(), which alone writes the transform. Only these two values are smoothed; the distance is
 * applied directly.
 */
#include "game/vehicles/VehicleCamera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/core/GlobalConstant.h"

namespace tc {

CameraView VehicleCamera::CurrentView() const {
  // Any Switch outside the list, not just 0, falls back to the car's own placement.
  if (Switch >= 1 && Switch <= static_cast<int>(cameraSwitchView.size())) {
    return cameraSwitchView[static_cast<size_t>(Switch - 1)];
  }
  return {distance, height, Angle};
}

void VehicleCamera::Follow(Transform* newTarget) {
  target = newTarget;
  temDistance = distance;
  if (newTarget != nullptr) {
    currentYaw_ = Quat::EulerAngles(newTarget->rotation()).y;
    currentHeight_ = newTarget->position().y + CurrentView().height;
    Place(currentYaw_, currentHeight_);
  }
  SetEnabled(true);
}

void VehicleCamera::StopFollowing() { SetEnabled(false); }

void VehicleCamera::LateUpdate() {
  if (GlobalConstant::isGameOver) return;
  const Transform* car = target.Get();
  if (car == nullptr) return;
  const float dt = Time::deltaTime();
  const float wantedYaw = Quat::EulerAngles(car->rotation()).y;
  const float wantedHeight = car->position().y + CurrentView().height;
  // LerpAngle is used because yaw wraps at 360 degrees. At dt = 0.02 the default dampings close 6%
  // of the yaw gap and 4% of the height gap.
  currentYaw_ = Mathf::LerpAngle(currentYaw_, wantedYaw, rotationDamping * dt);
  currentHeight_ = Mathf::Lerp(currentHeight_, wantedHeight, heightDamping * dt);
  Place(currentYaw_, currentHeight_);
}

void VehicleCamera::Place(float yaw, float y) {
  const Transform* car = target.Get();
  if (car == nullptr) return;
  const CameraView view = CurrentView();
  const Vector3 aim = car->position() + Vector3(0, view.height, 0);
  const Vector3 back = Quat::Rotate(Quat::Euler(0, yaw, 0), Vector3(0, 0, -1));
  float reach = view.distance;
  RaycastHit hit;
  if (lineOfSightMask != 0 && Physics::Raycast(aim, back, hit, view.distance, lineOfSightMask)) {
    // A hit at 2 m puts the camera at 1.7 m; one at 0.6 m is held at 0.5 m.
    reach = std::max(hit.distance - kWallGap, 0.5f);
  }
  Vector3 position = aim + back * reach;
  // The ray is level, so the eased height replaces the aim's unsmoothed one.
  position.y = y;
  transform()->SetPosition(position);
  transform()->LookAt(car->position());
}

}  // namespace tc
