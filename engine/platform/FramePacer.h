#pragma once
// Caps the frame rate: after each frame, how long to sleep so frames start no faster than the target.
// Several game rules count frames, so the windowed game never runs faster than 60 frames per second.
// The clock is injected so tests need no real time.
#include <functional>

namespace tc {

class FramePacer {
 public:
  using Clock = std::function<double()>;  // s, monotonic

  FramePacer(int targetFps, Clock clock);

  // Marks the start of a frame; returns the real time since the previous start (s), for Engine::Frame.
  double BeginFrame();
  // Seconds to sleep now so that the next frame does not start early; 0 when the frame ran long.
  double SleepNeeded() const;
  void SetTargetFps(int fps);

 private:
  double period_;  // s per frame
  Clock clock_;
  double frameStart_ = -1;  // s
  double nextStart_ = 0;    // s
};

}  // namespace tc
