#pragma once
// Pending delayed calls by name (Behaviour::Invoke and InvokeRepeating).
// Entries wait in the order they were asked for; a run takes out the ones that are due (dropping cancelled
// ones on the way), sorts just those by due time with a stable radix sort (so ties keep the order they were
// asked for) and runs them. A frame that serves thousands of calls pays a few linear passes instead of
// thousands of heap pops, and a frame with nothing due returns at once.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tc {

class Behaviour;

class InvokeScheduler {
 public:
  // interval <= 0 means once.
  void Schedule(Behaviour* owner, int method, double due, float intervalSeconds);
  // method -1 cancels every pending call of the owner.
  void Cancel(Behaviour* owner, int method);
  bool IsPending(const Behaviour* owner, int method) const;
  // Runs every call due at `now` in due order (ties in the order they were asked for). Calls asked for
  // while running wait for the next run; a repeating call catches up if it fell behind.
  void Run(double now);
  size_t PendingCount() const { return live_; }

 private:
  struct Slot {
    Behaviour* owner = nullptr;
    int method = -1;
    double due = 0;
    float interval = 0;
    uint32_t generation = 0;
    uint32_t ownerIndex = 0;  // position in the owner's list of pending slots
    bool used = false;
  };
  struct Entry {
    double due;
    uint64_t seq;
    uint32_t slot;
    uint32_t generation;
  };
  struct Earlier {
    bool operator()(const Entry& a, const Entry& b) const {
      return a.due < b.due || (a.due == b.due && a.seq < b.seq);
    }
  };
  bool Stale(const Entry& e) const {
    const Slot& s = slots_[e.slot];
    return !s.used || s.generation != e.generation;
  }
  void Release(uint32_t slot);
  void SortBatch();
  void Push(const Entry& e);

  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  std::vector<Entry> pending_;
  std::vector<Entry> batch_;  // the calls of the run in progress, in order
  std::vector<Entry> scratch_;
  double minDue_ = 0;  // s; no pending entry is due before this
  uint64_t nextSeq_ = 0;
  size_t live_ = 0;
};

}  // namespace tc
