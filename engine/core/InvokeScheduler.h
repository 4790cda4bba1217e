#pragma once
// Pending delayed calls by name (Behaviour::Invoke and InvokeRepeating), ordered by due time on a heap.
// Cancelled calls stay on the heap as stale entries and are skipped when they surface.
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
    bool used = false;
  };
  struct Entry {
    double due;
    uint64_t seq;
    uint32_t slot;
    uint32_t generation;
  };
  static bool Later(const Entry& a, const Entry& b) { return a.due > b.due || (a.due == b.due && a.seq > b.seq); }
  void Release(uint32_t slot);
  void Push(const Entry& e);

  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  std::vector<Entry> heap_;
  uint64_t nextSeq_ = 0;
  size_t live_ = 0;
};

}  // namespace tc
