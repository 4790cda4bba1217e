// The frame loop (the order is in Engine.h) and the per-hook dispatch lists of behaviours.
#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"

namespace tc {
namespace {
constexpr double kTimeSlack = 1e-9;  // s; absorbs rounding when game time lands on a step boundary
}  // namespace

template <class F>
void Engine::ForEachSystem(F&& f) {
  // By index over the systems present when the stage began: a system adopted during the stage (the first
  // sound played from a collision, say) joins at the next stage.
  const size_t n = systems_.size();
  for (size_t i = 0; i < n && i < systems_.size(); ++i) f(systems_[i]);
}

// The loop reads a list entry and calls the hook, nothing else: with thousands of behaviours every line of
// memory a call touches counts, and a class that does not override the hook takes itself off the list from
// its default (Behaviour::Update and the others call DropHook).
template <class Call>
void Engine::Dispatch(Hook hook, Call call) {
  DispatchList& list = lists_[hook];
  dispatching_ = true;
  // Behaviours that enter the list during the pass wait for the next one.
  const size_t n = list.items.size();
  for (size_t i = 0; i < n; ++i) {
    if (Behaviour* b = list.items[i]) call(*b);
  }
  dispatching_ = false;
  if (list.holes > 0) Compact(hook);
}

void Engine::Frame(float realDeltaSeconds) {
  realDeltaSeconds = std::max(0.0f, realDeltaSeconds);
  TimeState& t = time_;
  ++t.frameCount;
  t.unscaledDeltaTime = realDeltaSeconds;
  t.unscaledTime += realDeltaSeconds;
  t.deltaTime = std::min(realDeltaSeconds, t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;

  ForEachSystem([&](EngineSystem* s) { s->BeginFrame(realDeltaSeconds); });

  FlushStarts();
  for (int steps = 0;
       steps < Time::kMaxStepsPerFrame && t.fixedTime + t.fixedDeltaTime <= t.time + kTimeSlack; ++steps) {
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedTimeStep = true;
    ForEachSystem([&](EngineSystem* s) { s->BeginFixedStep(); });
    FlushStarts();
    Dispatch(kFixedUpdate, [](Behaviour& b) { b.FixedUpdate(); });
    ForEachSystem([&](EngineSystem* s) { s->FixedStep(t.fixedDeltaTime); });
    ForEachSystem([&](EngineSystem* s) { s->EndFixedStep(); });
    t.inFixedTimeStep = false;
  }
  // Steps that did not fit this frame are dropped rather than piled onto the next.
  if (t.fixedTime + t.fixedDeltaTime <= t.time + kTimeSlack) {
    t.fixedTime = t.time - std::fmod(t.time - t.fixedTime, static_cast<double>(t.fixedDeltaTime));
  }

  FlushStarts();
  Dispatch(kUpdate, [](Behaviour& b) { b.Update(); });

  invokes_.Run(t.time);
  RunTimedDestroys();
  routines_.ResumeFrameWaits(t.time, t.unscaledTime, t.frameCount);

  Dispatch(kLateUpdate, [](Behaviour& b) { b.LateUpdate(); });
  ForEachSystem([&](EngineSystem* s) { s->Render(); });
  Dispatch(kOnGui, [](Behaviour& b) { b.OnGUI(); });
  routines_.ResumeEndOfFrame(t.frameCount);

  ProcessDestroys();
  ProcessSceneLoad();
  ForEachSystem([&](EngineSystem* s) { s->EndFrame(); });
}

void Engine::FlushStarts() {
  // Starts may enable or create more behaviours; they start in this same pass.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Behaviour* b = pendingStarts_[i];
    if (!b) continue;
    pendingStarts_[i] = nullptr;
    b->pendingStartIndex_ = -1;
    RunStartIfPending(b);
  }
  pendingStarts_.clear();
}

void Engine::RunStartIfPending(Behaviour* b) {
  if (b->started_ || !b->onEnableCalled_) return;
  b->started_ = true;
  b->Start();
  // Start may have disabled it.
  if (b->onEnableCalled_) EnterLists(b);
}

void Engine::Compact(Hook hook) {
  DispatchList& list = lists_[hook];
  size_t out = 0;
  for (Behaviour* b : list.items) {
    if (!b) continue;
    b->listSlots_[hook] = static_cast<int>(out);
    list.items[out++] = b;
  }
  list.items.resize(out);
  list.holes = 0;
}

void Engine::EnterLists(Behaviour* b) {
  for (int h = 0; h < kHookCount; ++h) {
    if (!b->wantsHook_[h] || b->listSlots_[h] >= 0) continue;
    b->listSlots_[h] = static_cast<int>(lists_[h].items.size());
    lists_[h].items.push_back(b);
  }
}

void Engine::LeaveLists(Behaviour* b) {
  for (int h = 0; h < kHookCount; ++h) LeaveList(b, static_cast<Hook>(h));
  if (b->pendingStartIndex_ >= 0) {
    pendingStarts_[static_cast<size_t>(b->pendingStartIndex_)] = nullptr;
    b->pendingStartIndex_ = -1;
  }
}

void Engine::LeaveList(Behaviour* b, Hook hook) {
  int& slot = b->listSlots_[hook];
  if (slot < 0) return;
  DispatchList& list = lists_[hook];
  list.items[static_cast<size_t>(slot)] = nullptr;
  ++list.holes;
  slot = -1;
  // Keep the lists dense between frames; during a pass the holes are skipped and compacted after it.
  if (!dispatching_ && list.holes > 64 && list.holes * 4 > static_cast<int>(list.items.size())) Compact(hook);
}

void Engine::DropHook(Behaviour* b, Hook hook) {
  b->wantsHook_[hook] = false;
  LeaveList(b, hook);
}

}  // namespace tc
