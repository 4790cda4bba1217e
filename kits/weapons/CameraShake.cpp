/*
 * Keeps a single force that Shake raises and LateUpdate turns into a two-axis sine wobble on top
 * of the camera's current rotation.
 */
#include "kits/weapons/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"

namespace tc {

void CameraShake::Awake() {
  if (!Instance()) instance_ = this;
}

void CameraShake::OnDestroy() {
  if (Instance() == this) instance_ = nullptr;
}

void CameraShake::Shake(float force) { force_ = std::max(force_, force); }

void CameraShake::LateUpdate() {
  if (force_ <= 0) return;
  const float t = Time::time() * frequency * 6.2831853f;
  const float amount = force_ * degreesPerForce;
  const Quaternion wobble = Quat::Euler(std::sin(t) * amount, std::sin(t * 1.37f + 1.1f) * amount * 0.6f, 0);
  transform()->SetRotation(transform()->rotation() * wobble);
  // Removes a share of what is left, plus 0.001 so the force does reach 0: with decayTime 0.15, a
  // 0.015 s frame takes 1 to 0.899.
  force_ = decayTime > 0 ? std::max(0.0f, force_ - Time::deltaTime() / decayTime * force_ - 0.001f) : 0;
}

}  // namespace tc
