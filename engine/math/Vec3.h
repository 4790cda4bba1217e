#pragma once
// Vector3 helpers: lengths, projections, angles, steering and springs. Lengths in metres (or whatever the
// vector holds), angles in degrees unless a name says radians.
#include "engine/math/MathTypes.h"

namespace tc::Vec3 {

constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr float SqrMagnitude(const Vector3& v) { return Dot(v, v); }
// Component-wise product.
constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
  return {b.x < a.x ? b.x : a.x, b.y < a.y ? b.y : a.y, b.z < a.z ? b.z : a.z};
}
constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
  return {a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y, a.z < b.z ? b.z : a.z};
}

float Magnitude(const Vector3& v);
float Distance(const Vector3& a, const Vector3& b);
// Unit vector along v; a vector shorter than kEpsilon has no reliable direction and gives Zero().
Vector3 Normalized(const Vector3& v);
// A unit vector at right angles to v: the one nearest world up, or nearest world right when v is vertical.
// Used as the turning axis when two directions are exactly opposite, so that turning around a horizontal
// direction happens about the up axis. Zero v gives Up().
Vector3 Perpendicular(const Vector3& v);

// Interpolation with t clamped to 0..1; exact at both ends.
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
// Steps current toward target by at most maxDistanceDelta and never past it.
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
// v shortened to at most maxLength (a negative limit counts as 0); direction kept.
Vector3 ClampMagnitude(const Vector3& v, float maxLength);

// The part of v along onNormal (need not be unit length); Zero() for a zero normal.
Vector3 Project(const Vector3& v, const Vector3& onNormal);
// The part of v lying in the plane through the origin with this normal; v itself for a zero normal.
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
// Mirrors direction off a surface with unit normal inNormal.
Vector3 Reflect(const Vector3& direction, const Vector3& inNormal);

// Unsigned angle between the two directions, 0..180 degrees; 0 when either is shorter than kEpsilon.
float Angle(const Vector3& from, const Vector3& to);
// Angle(from, to) signed by the turn's sense about axis: positive when a right-handed turn about axis
// carries from toward to (about Up(), Forward() to Right() is +90).
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

// Critically damped spring toward target (see Mathf::SmoothDamp); velocity in units/s, smoothTime and
// deltaTime in s, maxSpeed in units/s caps the length of the pull. Never passes the target.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime);
// Without a speed cap. Note the fifth argument is the frame time here.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime);

// Turns current's direction toward target's along the great circle by at most maxRadiansDelta (radians;
// negative turns away, stopping when opposite) and moves its length toward target's by at most
// maxMagnitudeDelta. Opposite directions turn about Perpendicular(current). A zero-length input has no
// direction to turn, so the vector moves straight toward target by maxMagnitudeDelta instead.
Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                      float maxMagnitudeDelta);
// Direction interpolated along the great circle and length interpolated linearly; t clamped to 0..1.
// Opposite directions turn about Perpendicular(a); a zero-length input falls back to Lerp.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);

}  // namespace tc::Vec3
