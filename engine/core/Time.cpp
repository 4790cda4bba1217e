/*
 * Answers time queries from the current engine's TimeState, or from a shared idle one with default
 * values when no engine exists. During a physics step, time and frame length come from the
 * fixed-step fields instead.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace tc {

TimeState& Time::State() {
  if (Engine::HasCurrent()) return Engine::Current().time();
  static TimeState idle;
  return idle;
}

float Time::time() {
  const TimeState& s = State();
  return static_cast<float>(s.inFixedTimeStep ? s.fixedTime : s.time);
}
// Keeps the precision that the float version loses: near 100000 s, neighbouring floats are about
// 0.008 s apart.
double Time::timeAsDouble() {
  const TimeState& s = State();
  return s.inFixedTimeStep ? s.fixedTime : s.time;
}
float Time::deltaTime() {
  const TimeState& s = State();
  return s.inFixedTimeStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
float Time::timeScale() { return State().timeScale; }
// Negative scales become 0, so game time can stop but not run backwards.
void Time::SetTimeScale(float scale) { State().timeScale = std::max(0.0f, scale); }
int64_t Time::frameCount() { return State().frameCount; }
bool Time::inFixedTimeStep() { return State().inFixedTimeStep; }
double Time::realtimeSinceStartup() { return State().unscaledTime; }

}  // namespace tc
