#pragma once
// The engine's vector and rotation types and the constants every maths file shares.
// World conventions: metres, +Y up, +Z forward, +X right. A positive rotation about +Y turns +Z toward +X.
#include <glm/ext/quaternion_float.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>

namespace tc {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
// Built through the tc::Quat functions rather than glm's constructors: one of those silently reads a
// Vector3 as Euler angles in radians, applied in another order than ours.
using Quaternion = glm::quat;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Tolerance for "approximately zero": a length (m) or difference below it counts as nothing. The smallest
// positive float (1.4e-45) would let rounding noise through as a direction, so we use a hundredth of a
// millimetre, well below anything a player sees yet far above float noise on values near 1.
inline constexpr float kEpsilon = 1e-5f;

namespace Vec3 {

constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }

}  // namespace Vec3

namespace Quat {

constexpr Quaternion Identity() { return {1.0f, 0.0f, 0.0f, 0.0f}; }

}  // namespace Quat

}  // namespace tc
