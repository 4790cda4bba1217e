#pragma once
// Scalar helpers for gameplay code: clamping, interpolation, angle wrapping, springs and rounding.
// Angles here are in degrees. Nothing reads a clock: callers pass the frame time.
#include <cmath>

#include "engine/math/MathTypes.h"

namespace tc::Mathf {

constexpr float Min(float a, float b) { return b < a ? b : a; }
constexpr float Max(float a, float b) { return a < b ? b : a; }
constexpr float Abs(float v) { return v < 0.0f ? -v : v; }

// A NaN value passes through unchanged, so bad data stays visible instead of turning into a bound.
constexpr float Clamp(float value, float lo, float hi) { return value < lo ? lo : (value > hi ? hi : value); }
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

// std::lerp lands exactly on b at t = 1 and stays monotonic, which a + (b - a) * t does not promise.
constexpr float LerpUnclamped(float a, float b, float t) { return std::lerp(a, b, t); }
constexpr float Lerp(float a, float b, float t) { return std::lerp(a, b, Clamp01(t)); }

// 1 for zero (and for -0), so a sign can always be multiplied in without erasing the value.
constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

// Where value lies between a and b as 0..1 (clamped); 0 when a == b.
float InverseLerp(float a, float b, float value);

// t wrapped into [0, length). length must be positive; otherwise the result is 0.
float Repeat(float t, float length);
// t bounced back and forth between 0 and length; 0 unless length is positive.
float PingPong(float t, float length);

// Shortest signed turn from current to target, in (-180, 180] degrees.
float DeltaAngle(float current, float target);
// Interpolates angles (degrees) the short way round; the result is not wrapped into [0, 360).
float LerpAngle(float a, float b, float t);

// Steps current toward target by at most maxDelta and never past it; a negative maxDelta moves away.
float MoveTowards(float current, float target, float maxDelta);
// MoveTowards for angles (degrees) the short way round. Returns target itself when it is within reach, so
// the caller's representation (say 370 rather than 10) survives; otherwise the result is not wrapped.
float MoveTowardsAngle(float current, float target, float maxDelta);

// Hermite ease between from and to; t is clamped to 0..1.
float SmoothStep(float from, float to, float t);

// Critically damped spring toward target. currentVelocity (units/s) is the caller's spring state, read and
// written each call. smoothTime (s) is roughly the time to reach the target; maxSpeed (units/s) caps how fast
// the target may pull (negative counts as 0); deltaTime (s) is this frame's step (negative counts as 0).
// Never passes the target: if a step would cross it, the result is the target and the velocity is 0.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime);
// Without a speed cap. Note the fifth argument is the frame time here.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime);

// SmoothDamp for angles (degrees, degrees/s) the short way round; the result is not wrapped.
float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                      float deltaTime);
float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float deltaTime);

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), so
// rounding many halves does not drift in one direction. Independent of the floating-point rounding mode.
float Round(float value);
// The integer conversions saturate at the int range and give 0 for NaN instead of undefined behaviour.
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);

// True when a and b differ by less than 1e-6 of the larger magnitude (about eight float steps), or by less
// than kEpsilon (1e-5) near zero, where a relative test would demand more precision than floats carry.
// Equal infinities compare equal; NaN never does.
bool Approximately(float a, float b);

}  // namespace tc::Mathf
