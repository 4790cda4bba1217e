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
    Dispatch(kFixedUpdate);
    ForEachSystem([&](EngineSystem* s) { s->FixedStep(t.fixedDeltaTime); });
    ForEachSystem([&](EngineSystem* s) { s->EndFixedStep(); });
    t.inFixedTimeStep = false;
  }
  // Steps that did not fit this frame are dropped rather than piled onto the next.
  if (t.fixedTime + t.fixedDeltaTime <= t.time + kTimeSlack) {
    t.fixedTime = t.time - std::fmod(t.time - t.fixedTime, static_cast<double>(t.fixedDeltaTime));
  }

  FlushStarts();
  Dispatch(kUpdate);

  invokes_.Run(t.time);
  RunTimedDestroys();
  routines_.ResumeFrameWaits(t.time, t.unscaledTime, t.frameCount);

  Dispatch(kLateUpdate);
  ForEachSystem([&](EngineSystem* s) { s->Render(); });
  Dispatch(kOnGui);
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

void Engine::Dispatch(Hook hook) {
  DispatchList& list = lists_[hook];
  dispatching_ = true;
  const size_t n = list.items.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = list.items[i];
    if (!b) continue;
    bool keep = true;
    switch (hook) {
      case kFixedUpdate:
        b->FixedUpdate();
        keep = b->wantsFixedUpdate_;
        break;
      case kUpdate:
        b->Update();
        keep = b->wantsUpdate_;
        break;
      case kLateUpdate:
        b->LateUpdate();
        keep = b->wantsLateUpdate_;
        break;
      case kOnGui:
        b->OnGUI();
        keep = b->wantsOnGui_;
        break;
      case kHookCount:
        break;
    }
    // The class does not override this hook: stop calling it.
    if (!keep && list.items[i] == b) {
      list.items[i] = nullptr;
      b->listSlots_[hook] = -1;
      ++list.holes;
    }
  }
  dispatching_ = false;
  if (list.holes > 0) Compact(hook);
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
  const bool wants[kHookCount] = {b->wantsFixedUpdate_, b->wantsUpdate_, b->wantsLateUpdate_, b->wantsOnGui_};
  for (int h = 0; h < kHookCount; ++h) {
    if (!wants[h] || b->listSlots_[h] >= 0) continue;
    b->listSlots_[h] = static_cast<int>(lists_[h].items.size());
    lists_[h].items.push_back(b);
  }
}

void Engine::LeaveLists(Behaviour* b) {
  for (int h = 0; h < kHookCount; ++h) {
    int& slot = b->listSlots_[h];
    if (slot < 0) continue;
    lists_[h].items[static_cast<size_t>(slot)] = nullptr;
    ++lists_[h].holes;
    slot = -1;
    // Keep the lists dense between frames; during a pass the holes are skipped and compacted after it.
    if (!dispatching_ && lists_[h].holes > 64 &&
        lists_[h].holes * 4 > static_cast<int>(lists_[h].items.size())) {
      Compact(static_cast<Hook>(h));
    }
  }
  if (b->pendingStartIndex_ >= 0) {
    pendingStarts_[static_cast<size_t>(b->pendingStartIndex_)] = nullptr;
    b->pendingStartIndex_ = -1;
  }
}

}  // namespace tc
