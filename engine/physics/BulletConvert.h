/*
 * Carries vectors, quaternions and poses across component by component, with no change of axes,
 * units or scale.
 */
#pragma once
// Conversions between our maths types and Bullet's. Private to engine/physics.
#include <btBulletDynamicsCommon.h>

#include "engine/math/MathTypes.h"

namespace tc::physics {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 ToVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Our constructor takes w first, Bullet's takes it last; mixing the two up still compiles.
inline Quaternion ToQuat(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform MakeTransform(const Vector3& position, const Quaternion& rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}

}  // namespace tc::physics
