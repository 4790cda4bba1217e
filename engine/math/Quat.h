#pragma once
// Rotation helpers. Angles in degrees. Euler angles are (x pitch, y yaw, z roll) applied roll first, then
// pitch, then yaw: Euler(x, y, z) = AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward), so yaw
// always turns about the world's up axis. Positive yaw turns Forward toward Right; positive pitch tips
// Forward down.
#include "engine/math/MathTypes.h"

namespace tc::Quat {

Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);
// Euler angles of q, each in [0, 360). Euler(EulerAngles(q)) is q's rotation; for pitch within (-90, 90)
// the angles are the ones Euler was given (wrapped). Looking straight up or down, yaw and roll turn about
// the same axis, so all of the turn is reported as yaw and roll is 0.
Vector3 EulerAngles(const Quaternion& q);

// Turn of `degrees` about axis (need not be unit length); identity for a zero axis.
Quaternion AngleAxis(float degrees, const Vector3& axis);

// Smallest turn between the two orientations, 0..180 degrees.
float Angle(const Quaternion& a, const Quaternion& b);
float Dot(const Quaternion& a, const Quaternion& b);
// The undoing rotation; identity for a zero quaternion.
Quaternion Inverse(const Quaternion& q);
// q scaled to unit length; identity for a zero quaternion.
Quaternion Normalize(const Quaternion& q);

// The rotation whose Forward is `forward` and whose Up is as close to `up` as possible. When forward is
// along up, the world up is tried instead, then the world right keeps its place (looking straight up or
// down with no yaw). Zero forward gives identity.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::Up());
// Shortest rotation carrying direction from onto direction to. Opposite directions turn 180 degrees about
// Vec3::Perpendicular(from), so a horizontal about-face turns about the up axis. Zero input gives identity.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
// Turns from toward to by at most maxDegreesDelta; returns to itself when within reach. A negative delta
// turns away, stopping 180 degrees from to.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

// Spherical interpolation the short way round, t clamped to 0..1.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
// Slerp that extrapolates for t outside 0..1.
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
// Normalised linear interpolation the short way round, t clamped: cheaper than Slerp, uneven in speed.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);

Vector3 Rotate(const Quaternion& q, const Vector3& v);
// The rotated world axes.
Vector3 Forward(const Quaternion& q);
Vector3 Up(const Quaternion& q);
Vector3 Right(const Quaternion& q);

}  // namespace tc::Quat
