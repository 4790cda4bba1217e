#pragma once
// The health that deep water keeps taking. Every physics step the hero spends in a pool starts one more
// drain of 1 health every `interval` steps, the first `firstDelay` steps later (0.1 s and 0.2 s: 5 and 10
// at 50 steps a second), and no drain ever stops for the rest of the level: the longer he stayed, the
// faster he goes on losing health.
//
// One repeating timer per drain would leave 50 new timers a second running, each a pending call to sort
// and serve every frame. The drains are counted instead. Drains started k steps apart fire k steps apart,
// so on the physics step's grid they fall into `interval` phases (the step's index modulo interval): one
// counter per phase says how many fire at that phase, and a ring of `firstDelay` slots holds the drains
// still waiting for their first call. A step costs the same whether one drain runs or a thousand, and the
// health curve is the one the timers would have drawn.
#include <cstdint>
#include <vector>

namespace tc {

class DrowningDrain {
 public:
  // Both in physics steps, at least 1.
  DrowningDrain(int firstDelaySteps, int intervalSteps);

  // One step further; returns how many drains fire in it.
  int64_t Step();
  // One more drain from the step last taken: its first call comes firstDelay steps later.
  void Start();

  int64_t started() const { return started_; }
  int64_t running() const { return running_; }  // drains past their first call

 private:
  std::vector<int64_t> waiting_;  // by step modulo firstDelay: drains whose first call is at that step
  std::vector<int64_t> firing_;   // by step modulo interval: drains that fire at that phase
  int64_t step_ = 0;
  int64_t started_ = 0;
  int64_t running_ = 0;
};

}  // namespace tc
