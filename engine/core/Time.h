#pragma once
// Game time. The physics step is fixed at 0.02 s (the game's tuning assumes 50 steps per second); a frame
// runs as many steps as game time has advanced, at most kMaxStepsPerFrame. The time scale scales game time:
// at 0, physics steps, delayed calls and routine time waits stand still while frame calls still run with a
// frame time of 0. Inside FixedUpdate deltaTime() reads the step length and time() the step's time.
#include <cstdint>

namespace tc {

struct TimeState {
  double time = 0;               // s of game time at the start of this frame
  double fixedTime = 0;          // s of game time of the last physics step
  double unscaledTime = 0;       // s of real time since start, summed frame by frame
  float deltaTime = 0;           // s, this frame's game time
  float unscaledDeltaTime = 0;   // s, this frame's real time
  float fixedDeltaTime = 0.02f;  // s
  float timeScale = 1;
  float maximumDeltaTime = 0.1f;  // s, longest real frame time fed into game time
  int64_t frameCount = 0;
  bool inFixedTimeStep = false;
};

class Time {
 public:
  static constexpr int kMaxStepsPerFrame = 5;

  static float time();
  static double timeAsDouble();
  static float deltaTime();
  static float unscaledDeltaTime();
  static float unscaledTime();
  static float fixedDeltaTime();
  static float fixedTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static int64_t frameCount();
  static bool inFixedTimeStep();
  // s of real time since start (the same clock the headless driver advances).
  static double realtimeSinceStartup();

  static TimeState& State();
};

}  // namespace tc
