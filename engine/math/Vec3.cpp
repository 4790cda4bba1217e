#include "engine/math/Vec3.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace tc::Vec3 {
namespace {

// Angle between two unit vectors in radians. atan2 keeps full precision near 0 and 180 degrees, where
// acos of a rounded dot product loses most of it.
float AngleBetweenUnit(const Vector3& from, const Vector3& to) {
  return std::atan2(Magnitude(Cross(from, to)), Dot(from, to));
}

// Unit vector at right angles to unit `from`, in the plane of `from` and `to`, on the side of `to`: the
// direction `from` starts moving in when it turns toward `to`.
Vector3 TurnDirection(const Vector3& from, const Vector3& to) {
  const Vector3 rejection = to - from * Dot(from, to);
  const float length = Magnitude(rejection);
  if (length >= kEpsilon) return rejection / length;
  // Parallel or opposite: no plane is implied, so turn about the up-most perpendicular axis.
  return Cross(Perpendicular(from), from);
}

// Unit `from` turned by `radians` toward unit `to` along their great circle.
Vector3 TurnToward(const Vector3& from, const Vector3& to, float radians) {
  return from * std::cos(radians) + TurnDirection(from, to) * std::sin(radians);
}

}  // namespace

float Magnitude(const Vector3& v) { return std::sqrt(SqrMagnitude(v)); }

float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }

Vector3 Normalized(const Vector3& v) {
  const float length = Magnitude(v);
  if (length < kEpsilon) return Zero();
  return v / length;
}

Vector3 Perpendicular(const Vector3& v) {
  const Vector3 direction = Normalized(v);
  if (direction == Zero()) return Up();
  // Below this the up axis is nearly along v and its leftover part is mostly rounding noise.
  constexpr float kMinRejection = 1e-3f;
  const Vector3 fromUp = Up() - direction * direction.y;
  const float upLength = Magnitude(fromUp);
  if (upLength >= kMinRejection) return fromUp / upLength;
  return Normalized(Right() - direction * direction.x);
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  return {Mathf::LerpUnclamped(a.x, b.x, t), Mathf::LerpUnclamped(a.y, b.y, t),
          Mathf::LerpUnclamped(a.z, b.z, t)};
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  const Vector3 offset = target - current;
  const float distance = Magnitude(offset);
  if (distance <= maxDistanceDelta || distance == 0.0f) return target;
  return current + offset * (maxDistanceDelta / distance);
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  maxLength = Mathf::Max(0.0f, maxLength);
  const float sqrLength = SqrMagnitude(v);
  if (sqrLength <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(sqrLength));
}

Vector3 Project(const Vector3& v, const Vector3& onNormal) {
  const float sqrLength = SqrMagnitude(onNormal);
  if (sqrLength < kEpsilon * kEpsilon) return Zero();
  return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }

Vector3 Reflect(const Vector3& direction, const Vector3& inNormal) {
  return direction - inNormal * (2.0f * Dot(inNormal, direction));
}

float Angle(const Vector3& from, const Vector3& to) {
  const Vector3 a = Normalized(from);
  const Vector3 b = Normalized(to);
  if (a == Zero() || b == Zero()) return 0.0f;
  return AngleBetweenUnit(a, b) * kRad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  deltaTime = Mathf::Max(0.0f, deltaTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Cheap stand-in for exp(-x), as in the scalar spring.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  // The spring chases a point at most maxSpeed * smoothTime away, which is what caps the speed.
  const Vector3 chased = current - change;

  const Vector3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * decay;
  Vector3 output = chased + (change + temp) * decay;

  if (Dot(target - current, output - target) > 0.0f) {
    // Crossed the target: arrive instead. 0 rather than a division by deltaTime, which may be 0.
    output = target;
    velocity = Zero();
  }
  return output;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime) {
  return SmoothDamp(current, target, velocity, smoothTime, kInfinity, deltaTime);
}

Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                      float maxMagnitudeDelta) {
  const float currentLength = Magnitude(current);
  const float targetLength = Magnitude(target);
  if (currentLength < kEpsilon || targetLength < kEpsilon) {
    return MoveTowards(current, target, maxMagnitudeDelta);
  }
  const Vector3 from = current / currentLength;
  const Vector3 to = target / targetLength;
  const float length = Mathf::Max(0.0f, Mathf::MoveTowards(currentLength, targetLength, maxMagnitudeDelta));
  const float angle = AngleBetweenUnit(from, to);
  // Turning away stops once the direction is opposite the target.
  const float turn = Mathf::Clamp(maxRadiansDelta, angle - kPi, angle);
  if (turn == angle) {
    if (length == targetLength) return target;
    return to * length;
  }
  return TurnToward(from, to, turn) * length;
}

Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
  t = Mathf::Clamp01(t);
  if (t == 0.0f) return a;
  if (t == 1.0f) return b;
  const float lengthA = Magnitude(a);
  const float lengthB = Magnitude(b);
  if (lengthA < kEpsilon || lengthB < kEpsilon) return LerpUnclamped(a, b, t);
  const Vector3 from = a / lengthA;
  const Vector3 to = b / lengthB;
  return TurnToward(from, to, AngleBetweenUnit(from, to) * t) * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

}  // namespace tc::Vec3
