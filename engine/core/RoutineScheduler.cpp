/*
 * Runs coroutines in steps and owns their frames from Start until they finish or are stopped.
 * Start stores a record and runs the first part; the two stage calls then go over the records, and
 * Step resumes the innermost awaited routine whose wait Ready accepts. While resuming_ is set,
 * records are marked by a null owner instead of being erased, because a running routine may call
 * Start or Stop itself. Compact later destroys the marked frames and drops their records, so it
 * has to wait until no routine is on the stack.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

namespace tc {

RoutineScheduler::~RoutineScheduler() {
  for (auto& r : records_) {
    // Destroying the root also frees the routines it awaits, since each promise destroys its
    // child.
    if (r.root) r.root.destroy();
  }
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  const uint64_t id = nextId_++;
  records_.push_back({id, owner, h});
  // Keep the record's slot while the routine runs its first part: it may stop itself or start others.
  const bool wasResuming = resuming_;
  resuming_ = true;
  h.resume();
  resuming_ = wasResuming;
  // Looked up again by id because routines started inside resume() may have made records_
  // reallocate.
  auto it = std::find_if(records_.begin(), records_.end(), [id](const Record& r) { return r.id == id; });
  if (it != records_.end() && it->root && it->root.done()) {
    it->root.destroy();
    it->root = {};
  }
  if (!resuming_) Compact();
  // A routine that ended in its first part still gives a nonzero id, for which IsRunning returns
  // false.
  return {id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& r : records_) {
    if (r.id != handle.id || !r.root) continue;
    // A coroutine frame must not be destroyed while it is executing, and the caller may be that
    // very routine.
    if (resuming_) {
      r.owner = nullptr;  // destroyed once the running routine has returned
    } else {
      r.root.destroy();
      r.root = {};
    }
  }
  if (!resuming_) Compact();
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
  for (auto& r : records_) {
    if (r.owner == owner && r.root) Stop({r.id});
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(records_.begin(), records_.end(), [&](const Record& r) {
    return r.id == handle.id && r.root && r.owner != nullptr && !r.root.done();
  });
}

size_t RoutineScheduler::Count() const {
  return static_cast<size_t>(
      std::count_if(records_.begin(), records_.end(), [](const Record& r) { return r.root && r.owner; }));
}

void RoutineScheduler::ResumeFrameWaits(double gameTime, double realTime, int64_t frame) {
  ResumeStage(Stage::Frame, gameTime, realTime, frame);
}

void RoutineScheduler::ResumeEndOfFrame(int64_t frame) { ResumeStage(Stage::EndOfFrame, 0, 0, frame); }

void RoutineScheduler::ResumeStage(Stage stage, double gameTime, double realTime, int64_t frame) {
  resuming_ = true;
  // Routines started during this pass wait for the next one.
  const size_t n = records_.size();
  // Indexing survives a push_back from inside Step, where an iterator or reference could dangle.
  for (size_t i = 0; i < n; ++i) {
    Routine::Handle root = records_[i].root;
    if (!root || !records_[i].owner) continue;
    if (Step(root, stage, gameTime, realTime, frame)) records_[i].owner = nullptr;
  }
  resuming_ = false;
  Compact();
}

bool RoutineScheduler::Ready(const RoutineWait& wait, Stage stage, double gameTime, double realTime,
                             int64_t frame) {
  using K = RoutineWait::Kind;
  // With afterFrame 7 this accepts frame 7 itself, whereas the check below makes the other waits
  // hold until frame 8.
  if (wait.kind == K::EndOfFrame) return stage == Stage::EndOfFrame && frame >= wait.afterFrame;
  if (stage != Stage::Frame) return false;
  // Every wait lasts at least until the next frame.
  if (frame <= wait.afterFrame && wait.kind != K::None) return false;
  switch (wait.kind) {
    case K::None:
      return true;
    case K::GameTime:
      return gameTime >= wait.until;
    case K::RealTime:
      return realTime >= wait.until;
    case K::NextFrame:
      return true;
    case K::Until:
      // An empty condition counts as met; calling it would throw.
      return !wait.condition || wait.condition();
    case K::While:
      return !wait.condition || !wait.condition();
    case K::EndOfFrame:
    case K::Child:
      return false;
  }
  return false;
}

bool RoutineScheduler::Step(Routine::Handle root, Stage stage, double gameTime, double realTime,
                            int64_t frame) {
  // Descend to the innermost awaited routine.
  std::vector<Routine::Handle> path{root};
  while (path.back().promise().wait.kind == RoutineWait::Kind::Child)
    path.push_back(path.back().promise().child);
  Routine::Handle leaf = path.back();
  if (!Ready(leaf.promise().wait, stage, gameTime, realTime, frame)) return false;
  // Cleared before resuming, because the next co_await writes its new wait into the same field.
  leaf.promise().wait = {};
  leaf.resume();
  // A finished child hands control back to its parent at once.
  while (leaf.done()) {
    if (path.size() == 1) return true;
    path.pop_back();
    Routine::Handle parent = path.back();
    // Unlinked before the destroy, or the parent's promise would later destroy the same frame
    // again.
    parent.promise().child = {};
    leaf.destroy();
    parent.promise().wait = {};
    parent.resume();
    // If the parent has ended too, the loop climbs on: with A awaiting B awaiting C, the end of C
    // can finish B and A in one call.
    leaf = parent;
  }
  return false;
}

void RoutineScheduler::Compact() {
  for (auto& r : records_) {
    if (r.root && (r.owner == nullptr || r.root.done())) {
      r.root.destroy();
      r.root = {};
    }
  }
  std::erase_if(records_, [](const Record& r) { return !r.root; });
}

}  // namespace tc
