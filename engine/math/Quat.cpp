#include "engine/math/Quat.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <numbers>

#include "engine/math/Mathf.h"
#include "engine/math/Vec3.h"

namespace tc::Quat {
namespace {

// Below this, a cross product of unit vectors is too small to give a trustworthy direction (about 0.006
// degrees off parallel).
constexpr float kMinSine = 1e-4f;

// Half the angle between unit rotations a and b, 0..pi/2 radians, after flipping b to a's hemisphere.
// atan2 of the relative rotation stays accurate for nearly equal rotations, where acos of the dot
// product loses most of its digits.
float HalfAngleShortest(const Quaternion& a, Quaternion& b) {
  if (Dot(a, b) < 0.0f) b = -b;
  const Quaternion relative = glm::conjugate(a) * b;
  const Vector3 axisPart(relative.x, relative.y, relative.z);
  return std::atan2(Vec3::Magnitude(axisPart), std::abs(relative.w));
}

}  // namespace

Quaternion Euler(float x, float y, float z) {
  return AngleAxis(y, Vec3::Up()) * AngleAxis(x, Vec3::Right()) * AngleAxis(z, Vec3::Forward());
}

Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Vector3 EulerAngles(const Quaternion& q) {
  const Quaternion n = Normalize(q);
  // Rotation matrix entries (row, column) of yaw * pitch * roll; double keeps the pole test and the atan2
  // arguments free of extra rounding on top of the float input.
  const double w = n.w;
  const double x = n.x;
  const double y = n.y;
  const double z = n.z;
  const double m00 = 1.0 - 2.0 * (y * y + z * z);
  const double m02 = 2.0 * (x * z + w * y);
  const double m10 = 2.0 * (x * y + w * z);
  const double m11 = 1.0 - 2.0 * (x * x + z * z);
  const double m12 = 2.0 * (y * z - w * x);
  const double m20 = 2.0 * (x * z - w * y);
  const double m22 = 1.0 - 2.0 * (x * x + y * y);

  const double sinPitch = -m12;
  const double cosPitch = std::hypot(m10, m11);
  const double pitch = std::atan2(sinPitch, cosPitch);
  double yaw = 0.0;
  double roll = 0.0;
  // Within about 0.006 degrees of straight up or down, yaw and roll are no longer separable from float
  // input; with roll taken as 0 the whole turn lands in yaw, from entries that stay well conditioned.
  constexpr double kPoleCosine = 1e-4;
  if (cosPitch < kPoleCosine) {
    yaw = std::atan2(-m20, m00);
  } else {
    yaw = std::atan2(m02, m22);
    roll = std::atan2(m10, m11);
  }
  const auto wrap = [](double radians) {
    return Mathf::Repeat(static_cast<float>(radians * (180.0 / std::numbers::pi)), 360.0f);
  };
  return {wrap(pitch), wrap(yaw), wrap(roll)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 unitAxis = Vec3::Normalized(axis);
  if (unitAxis == Vec3::Zero()) return Identity();
  const float half = degrees * kDeg2Rad * 0.5f;
  return Quaternion(std::cos(half), unitAxis * std::sin(half));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  Quaternion end = b;
  return 2.0f * HalfAngleShortest(Normalize(a), end) * kRad2Deg;
}

float Dot(const Quaternion& a, const Quaternion& b) { return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z; }

Quaternion Inverse(const Quaternion& q) {
  const float sqrLength = Dot(q, q);
  if (sqrLength == 0.0f) return Identity();
  return glm::conjugate(q) / sqrLength;
}

Quaternion Normalize(const Quaternion& q) {
  const float length = std::sqrt(Dot(q, q));
  if (length == 0.0f) return Identity();
  return q / length;
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 f = Vec3::Normalized(forward);
  if (f == Vec3::Zero()) return Identity();
  Vector3 right = Vec3::Cross(Vec3::Normalized(up), f);
  if (Vec3::Magnitude(right) < kMinSine) right = Vec3::Cross(Vec3::Up(), f);
  if (Vec3::Magnitude(right) < kMinSine) right = Vec3::Right() - f * f.x;
  right = Vec3::Normalized(right);
  const Vector3 trueUp = Vec3::Cross(f, right);
  // Columns are where the rotation sends the X, Y and Z axes.
  return Normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = Vec3::Normalized(from);
  const Vector3 b = Vec3::Normalized(to);
  if (a == Vec3::Zero() || b == Vec3::Zero()) return Identity();
  const float cosine = Vec3::Dot(a, b);
  const Vector3 axis = Vec3::Cross(a, b);
  // (1 + cos, a x b) is the half-angle rotation scaled by 2 cos(half): no trigonometry needed.
  if (cosine >= 0.0f) return Normalize(Quaternion(1.0f + cosine, axis));
  // Toward opposite, 1 + cos cancels to rounding noise while the cross product keeps its digits, so the
  // angle comes from atan2 instead.
  const float sine = Vec3::Magnitude(axis);
  if (sine < kEpsilon) return Quaternion(0.0f, Vec3::Perpendicular(a));
  const float half = 0.5f * std::atan2(sine, cosine);
  return Quaternion(std::cos(half), axis * (std::sin(half) / sine));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (maxDegreesDelta >= angle) return to;
  // Equal rotations give no direction to turn away in.
  if (angle == 0.0f) return to;
  const float t = Mathf::Max(maxDegreesDelta / angle, 1.0f - 180.0f / angle);
  return SlerpUnclamped(from, to, t);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  const Quaternion start = Normalize(a);
  Quaternion end = Normalize(b);
  const float half = HalfAngleShortest(start, end);
  // For nearly equal rotations the sine weights divide by almost zero; the straight blend is exact enough.
  constexpr float kMinHalfAngle = 1e-4f;
  if (half < kMinHalfAngle) return Normalize(start * (1.0f - t) + end * t);
  const float sinHalf = std::sin(half);
  const float weightStart = std::sin((1.0f - t) * half) / sinHalf;
  const float weightEnd = std::sin(t * half) / sinHalf;
  return Normalize(start * weightStart + end * weightEnd);
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  const Quaternion end = Dot(a, b) < 0.0f ? -b : b;
  return Normalize(a * (1.0f - t) + end * t);
}

Vector3 Rotate(const Quaternion& q, const Vector3& v) { return q * v; }
Vector3 Forward(const Quaternion& q) { return q * Vec3::Forward(); }
Vector3 Up(const Quaternion& q) { return q * Vec3::Up(); }
Vector3 Right(const Quaternion& q) { return q * Vec3::Right(); }

}  // namespace tc::Quat
