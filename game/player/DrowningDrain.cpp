#include "game/player/DrowningDrain.h"

#include <algorithm>

namespace tc {

DrowningDrain::DrowningDrain(int firstDelaySteps, int intervalSteps)
    : waiting_(static_cast<size_t>(std::max(1, firstDelaySteps)), 0),
      firing_(static_cast<size_t>(std::max(1, intervalSteps)), 0) {}

int64_t DrowningDrain::Step() {
  ++step_;
  int64_t& arriving = waiting_[static_cast<size_t>(step_ % static_cast<int64_t>(waiting_.size()))];
  int64_t& phase = firing_[static_cast<size_t>(step_ % static_cast<int64_t>(firing_.size()))];
  phase += arriving;
  running_ += arriving;
  arriving = 0;
  return phase;
}

void DrowningDrain::Start() {
  // The slot just emptied by this step comes round again firstDelay steps on.
  ++waiting_[static_cast<size_t>(step_ % static_cast<int64_t>(waiting_.size()))];
  ++started_;
}

}  // namespace tc
