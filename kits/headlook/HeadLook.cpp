#include "kits/headlook/HeadLook.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace tc {

namespace {

bool SameRotation(const Quaternion& a, const Quaternion& b) { return std::abs(glm::dot(a, b)) > 1 - 1e-6f; }

}  // namespace

bool HeadLook::TargetPosition(Vector3& position) const {
  if (target) {
    position = target->position();
    return true;
  }
  if (useTargetPoint) {
    position = targetPoint;
    return true;
  }
  return false;
}

void HeadLook::LateUpdate() {
  if (!head) return;
  Transform& h = *head;
  // The animator re-poses the head each frame; a pose other than the one written last is a fresh base.
  if (!haveBase_ || !SameRotation(h.localRotation(), writtenLocal_)) {
    baseLocal_ = h.localRotation();
    haveBase_ = true;
  }

  Vector3 point;
  const bool looking = TargetPosition(point);
  const float fade = blendTime > 0 ? Time::deltaTime() / blendTime : 1.0f;
  blend_ = std::clamp(blend_ + (looking ? fade : -fade), 0.0f, 1.0f);

  if (looking) {
    h.SetLocalRotation(baseLocal_);
    const Vector3 local = glm::inverse(transform()->rotation()) * (point - h.position());
    const float flat = std::sqrt(local.x * local.x + local.z * local.z);
    if (flat > 1e-5f || std::abs(local.y) > 1e-5f) {
      lookYaw_ = std::clamp(glm::degrees(std::atan2(local.x, local.z)), -maxYaw, maxYaw);
      lookPitch_ = std::clamp(glm::degrees(std::atan2(local.y, flat)), -maxPitch, maxPitch);
    }
  }
  // Without a target the last direction fades out rather than snapping back.
  const float share = blend_ * std::clamp(weight, 0.0f, 1.0f);
  appliedYaw_ = lookYaw_ * share;
  appliedPitch_ = lookPitch_ * share;

  // Turn about the body's up for yaw and the body's right for pitch (positive x right: negative angle
  // lifts the face), on top of the animated pose.
  const Quaternion bodyRotation = transform()->rotation();
  const Quaternion turn = glm::angleAxis(glm::radians(appliedYaw_), bodyRotation * Vector3(0, 1, 0)) *
                          glm::angleAxis(glm::radians(-appliedPitch_), bodyRotation * Vector3(1, 0, 0));
  h.SetLocalRotation(baseLocal_);
  h.SetRotation(turn * h.rotation());
  writtenLocal_ = h.localRotation();
}

void HeadLook::OnDisable() {
  if (head && haveBase_ && SameRotation(head->localRotation(), writtenLocal_))
    head->SetLocalRotation(baseLocal_);
  haveBase_ = false;
  blend_ = 0;
  appliedYaw_ = 0;
  appliedPitch_ = 0;
  lookYaw_ = 0;
  lookPitch_ = 0;
}

}  // namespace tc
