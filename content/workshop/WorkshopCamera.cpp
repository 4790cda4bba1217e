#include "content/workshop/WorkshopCamera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Quat.h"
#include "kits/touch/CrossPlatformInput.h"

namespace tc {

void WorkshopCamera::LateUpdate() {
  // Touch axes and the keyboard both move the focus; the mouse looks only while its right button is held,
  // so the left button stays a finger on the HUD.
  float lookX = CrossPlatformInput::GetAxis("Mouse X");
  float lookY = CrossPlatformInput::GetAxis("Mouse Y");
  if (Input::GetKey(KeyCode::Mouse1)) {
    lookX += Input::GetAxis("Mouse X");
    lookY += Input::GetAxis("Mouse Y");
  }
  yaw += lookX * lookSpeed;
  pitch = std::clamp(pitch - lookY * lookSpeed, 5.0f, 80.0f);

  const float h =
      std::clamp(CrossPlatformInput::GetAxis("Horizontal") + Input::GetAxis("Horizontal"), -1.0f, 1.0f);
  const float v =
      std::clamp(CrossPlatformInput::GetAxis("Vertical") + Input::GetAxis("Vertical"), -1.0f, 1.0f);
  const Quaternion heading = Quat::Euler(0, yaw, 0);
  if (Transform* target = follow.Get()) {
    focus = target->position();
  } else {
    focus +=
        (heading * Vector3(0, 0, 1) * v + heading * Vector3(1, 0, 0) * h) * (moveSpeed * Time::deltaTime());
  }

  // Q and E bring the camera in and out, down to arm's length of the people on the square.
  const float zoom = (Input::GetKey(KeyCode::E) ? 1.0f : 0.0f) - (Input::GetKey(KeyCode::Q) ? 1.0f : 0.0f);
  distance = std::clamp(distance * (1 + zoom * Time::deltaTime()), 3.0f, 120.0f);

  const Quaternion rotation = Quat::Euler(pitch, yaw, 0);
  transform()->SetPositionAndRotation(focus - rotation * Vector3(0, 0, distance), rotation);
}

}  // namespace tc
