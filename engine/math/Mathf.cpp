#include "engine/math/Mathf.h"

#include <climits>

namespace tc::Mathf {
namespace {

// float(INT_MAX) rounds up to 2^31, which no longer fits, so the upper test is on 2^31 itself.
int ToIntSaturated(float whole) {
  if (std::isnan(whole)) return 0;
  if (whole >= 2147483648.0f) return INT_MAX;
  if (whole <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(whole);
}

}  // namespace

float InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

float Repeat(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  const float wrapped = t - std::floor(t / length) * length;
  // A tiny negative t wraps to length - tiny, which rounds to length itself; that is the same place on the
  // circle as 0, and 0 keeps the promise of staying below length.
  if (wrapped >= length) return 0.0f;
  return Max(wrapped, 0.0f);
}

float PingPong(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  return length - Abs(Repeat(t, 2.0f * length) - length);
}

float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
  const float difference = target - current;
  if (Abs(difference) <= maxDelta) return target;
  return current + Sign(difference) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (Abs(delta) <= maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = t * t * (3.0f - 2.0f * t);
  return std::lerp(from, to, t);
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  smoothTime = Max(0.0001f, smoothTime);
  maxSpeed = Max(0.0f, maxSpeed);
  deltaTime = Max(0.0f, deltaTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Cheap stand-in for exp(-x), accurate to a fraction of a percent over the steps games take.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  // The spring chases a target at most maxChange away, which is what caps the speed.
  target = current - change;

  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;

  const float before = originalTarget - current;
  const float after = output - originalTarget;
  if ((before > 0.0f && after > 0.0f) || (before < 0.0f && after < 0.0f)) {
    output = originalTarget;
    // The spring would carry on past; stopping here means it has arrived. Setting 0 directly rather than
    // dividing by deltaTime keeps a zero step from producing NaN.
    currentVelocity = 0.0f;
  }
  return output;
}

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime) {
  return SmoothDamp(current, target, currentVelocity, smoothTime, kInfinity, deltaTime);
}

float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                      float deltaTime) {
  return SmoothDamp(current, current + DeltaAngle(current, target), currentVelocity, smoothTime, maxSpeed,
                    deltaTime);
}

float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                      float deltaTime) {
  return SmoothDampAngle(current, target, currentVelocity, smoothTime, kInfinity, deltaTime);
}

float Round(float value) {
  // value - trunc(value) is exact in floats, so an exact half is detected reliably; halving is exact too.
  if (Abs(value - std::trunc(value)) == 0.5f) return 2.0f * std::round(value * 0.5f);
  return std::round(value);
}

int RoundToInt(float value) { return ToIntSaturated(Round(value)); }
int FloorToInt(float value) { return ToIntSaturated(std::floor(value)); }
int CeilToInt(float value) { return ToIntSaturated(std::ceil(value)); }

bool Approximately(float a, float b) {
  if (a == b) return true;
  const float tolerance = Max(1e-6f * Max(Abs(a), Abs(b)), kEpsilon);
  return Abs(b - a) < tolerance;
}

}  // namespace tc::Mathf
