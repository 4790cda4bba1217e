#include "engine/core/InvokeScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"

namespace tc {

void InvokeScheduler::Push(const Entry& e) {
  heap_.push_back(e);
  std::push_heap(heap_.begin(), heap_.end(), Later);
}

void InvokeScheduler::Schedule(Behaviour* owner, int method, double due, float intervalSeconds) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[slot];
  s.owner = owner;
  s.method = method;
  s.due = due;
  s.interval = intervalSeconds;
  s.used = true;
  ++live_;
  owner->invokeSlots_.push_back(slot);
  Push({due, nextSeq_++, slot, s.generation});
}

void InvokeScheduler::Release(uint32_t slot) {
  Slot& s = slots_[slot];
  if (!s.used) return;
  auto& mine = s.owner->invokeSlots_;
  if (auto it = std::find(mine.begin(), mine.end(), slot); it != mine.end()) {
    *it = mine.back();
    mine.pop_back();
  }
  s.used = false;
  s.owner = nullptr;
  ++s.generation;
  --live_;
  free_.push_back(slot);
}

void InvokeScheduler::Cancel(Behaviour* owner, int method) {
  const auto mine = owner->invokeSlots_;  // Release edits the owner's list
  for (uint32_t slot : mine) {
    if (method < 0 || slots_[slot].method == method) Release(slot);
  }
}

bool InvokeScheduler::IsPending(const Behaviour* owner, int method) const {
  for (uint32_t slot : owner->invokeSlots_) {
    if (method < 0 || slots_[slot].method == method) return true;
  }
  return false;
}

void InvokeScheduler::Run(double now) {
  const uint64_t firstFresh = nextSeq_;
  while (!heap_.empty() && heap_.front().due <= now) {
    const Entry e = heap_.front();
    if (e.seq >= firstFresh) break;  // asked for during this run: next frame
    std::pop_heap(heap_.begin(), heap_.end(), Later);
    heap_.pop_back();
    Slot& s = slots_[e.slot];
    if (!s.used || s.generation != e.generation) continue;
    Behaviour* owner = s.owner;
    const int method = s.method;
    if (s.interval > 0) {
      s.due += s.interval;
      Push({s.due, e.seq, e.slot, s.generation});
    } else {
      Release(e.slot);
    }
    // Rescheduled or released first, so the method may cancel or re-invoke itself.
    owner->RunMethod(method);
  }
}

}  // namespace tc
