#include "engine/platform/FramePacer.h"

#include <algorithm>
#include <utility>

namespace tc {

FramePacer::FramePacer(int targetFps, Clock clock)
    : period_(1.0 / std::max(1, targetFps)), clock_(std::move(clock)) {}

void FramePacer::SetTargetFps(int fps) { period_ = 1.0 / std::max(1, fps); }

double FramePacer::BeginFrame() {
  const double now = clock_();
  const double dt = frameStart_ < 0 ? period_ : now - frameStart_;
  // On schedule (or a little late from sleeping): keep the cadence. Far behind: a long frame does not earn
  // the next ones a burst of catching up.
  const double base = frameStart_ < 0 || now - nextStart_ > period_ ? now : nextStart_;
  frameStart_ = now;
  nextStart_ = base + period_;
  return dt;
}

double FramePacer::SleepNeeded() const { return std::max(0.0, nextStart_ - clock_()); }

}  // namespace tc
