#include "engine/core/InvokeScheduler.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>

#include "engine/core/Behaviour.h"

namespace tc {

void InvokeScheduler::Push(const Entry& e) {
  minDue_ = pending_.empty() ? e.due : std::min(minDue_, e.due);
  pending_.push_back(e);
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
  s.ownerIndex = static_cast<uint32_t>(owner->invokeSlots_.size());
  ++live_;
  owner->invokeSlots_.push_back(slot);
  Push({due, nextSeq_++, slot, s.generation});
}

void InvokeScheduler::Release(uint32_t slot) {
  Slot& s = slots_[slot];
  if (!s.used) return;
  auto& mine = s.owner->invokeSlots_;
  const uint32_t moved = mine.back();
  mine[s.ownerIndex] = moved;
  slots_[moved].ownerIndex = s.ownerIndex;
  mine.pop_back();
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

void InvokeScheduler::SortBatch() {
  if (batch_.size() < 64) {
    std::sort(batch_.begin(), batch_.end(), Earlier{});
    return;
  }
  // Due times are never negative, so their bit patterns sort like the numbers. The batch is already in
  // asking order; each pass is stable, so equal due times keep it.
  scratch_.resize(batch_.size());
  for (int shift = 0; shift < 64; shift += 8) {
    size_t count[256] = {};
    for (const Entry& e : batch_) ++count[(std::bit_cast<uint64_t>(e.due) >> shift) & 0xFF];
    if (count[(std::bit_cast<uint64_t>(batch_.front().due) >> shift) & 0xFF] == batch_.size()) continue;
    size_t offset = 0;
    for (size_t& c : count) offset += std::exchange(c, offset);
    for (const Entry& e : batch_) scratch_[count[(std::bit_cast<uint64_t>(e.due) >> shift) & 0xFF]++] = e;
    batch_.swap(scratch_);
  }
}

void InvokeScheduler::Run(double now) {
  if (pending_.empty() || now < minDue_) return;
  batch_.clear();
  double nextDue = std::numeric_limits<double>::infinity();
  size_t kept = 0;
  for (const Entry& e : pending_) {
    if (Stale(e)) continue;
    if (e.due <= now) {
      batch_.push_back(e);
    } else {
      pending_[kept++] = e;
      nextDue = std::min(nextDue, e.due);
    }
  }
  pending_.resize(kept);
  minDue_ = nextDue;
  SortBatch();

  // Calls asked for from inside this run go to pending_ and wait for the next run.
  for (size_t i = 0; i < batch_.size(); ++i) {
    const Entry e = batch_[i];
    if (Stale(e)) continue;  // cancelled by an earlier call of this run
    Slot& s = slots_[e.slot];
    Behaviour* owner = s.owner;
    const int method = s.method;
    if (s.interval > 0) {
      s.due += s.interval;
      const Entry next{s.due, nextSeq_++, e.slot, s.generation};
      if (s.due <= now) {
        // A repeating call that fell behind catches up within this run, in its place.
        auto at = std::upper_bound(batch_.begin() + static_cast<std::ptrdiff_t>(i) + 1, batch_.end(), next,
                                   Earlier{});
        batch_.insert(at, next);
      } else {
        Push(next);
      }
    } else {
      Release(e.slot);
    }
    // Rescheduled or released first, so the method may cancel or re-invoke itself.
    owner->RunMethod(method);
  }
  batch_.clear();
}

}  // namespace tc
