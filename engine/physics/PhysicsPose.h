#pragma once
// Pose and damping arithmetic the world's build and step stages share. Private to engine/physics.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/BulletConvert.h"

namespace tc::physics {

inline constexpr float kPoseEpsilon = 1e-5f;  // m and quaternion components: below this a child has not moved

inline Vector3 AbsScale(const Transform& t) { return glm::abs(t.lossyScale()); }

inline bool SameScale(const Vector3& a, const Vector3& b) {
  const Vector3 d = glm::abs(a - b);
  return d.x < kPoseEpsilon && d.y < kPoseEpsilon && d.z < kPoseEpsilon;
}

inline bool SameTransform(const btTransform& a, const btTransform& b) {
  const btVector3 dp = a.getOrigin() - b.getOrigin();
  const btQuaternion qa = a.getRotation(), qb = b.getRotation();
  const float dq = std::min((qa - qb).length2(), (qa + qb).length2());
  return dp.length2() < kPoseEpsilon * kPoseEpsilon && dq < kPoseEpsilon * kPoseEpsilon;
}

inline btTransform Offset(const Vector3& v) { return btTransform(btQuaternion::getIdentity(), ToBt(v)); }

// Bullet damps by (1 - d)^dt per step; we promise 1 / (1 + drag × dt).
inline float BulletDamping(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0;
  return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

}  // namespace tc::physics
