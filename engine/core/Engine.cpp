// The engine's construction, its systems and the application events. The frame, activation, objects and
// scenes live in EngineFrame.cpp, EngineActivation.cpp, EngineObjects.cpp and EngineScenes.cpp.
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Behaviour.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"

namespace tc {
namespace {
// The constructor sets this and the destructor clears it. Current() reads it on behalf of the
// static facades, so it must be valid whenever game code runs.
Engine* gCurrent = nullptr;
}  // namespace

Engine::Engine() {
  assert(gCurrent == nullptr && "one Engine at a time");
  gCurrent = this;
  active_ = std::make_unique<Scene>("Untitled", -1);
  activeScene_ = active_.get();
}

Engine::~Engine() {
  // Scenes unload first, while gCurrent and the systems are still in place, so that code run by
  // the unload can reach both.
  if (active_) UnloadScene(*active_);
  if (persistent_) UnloadScene(*persistent_);
  active_.reset();
  persistent_.reset();
  // The raw pointers go before the adopted systems they point to, so FindSystem cannot meet a
  // destroyed one while owned_ is being emptied.
  systems_.clear();
  owned_.clear();
  if (gCurrent == this) gCurrent = nullptr;
}

Engine& Engine::Current() {
  assert(gCurrent && "no Engine");
  return *gCurrent;
}

bool Engine::HasCurrent() { return gCurrent != nullptr; }

void Engine::AddSystem(EngineSystem* system) { systems_.push_back(system); }

void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

// ---------------------------------------------------------------- application events

void Engine::Broadcast(const std::function<void(Behaviour&)>& f) {
  // Targets are collected before the first call because a handler may create, move or destroy
  // objects, which would upset a walk still in progress. The refs let the second loop skip
  // behaviours destroyed meanwhile.
  std::vector<Ref<Behaviour>> targets;
  ForEachRoot([&](GameObject* root) {
    for (Behaviour* b : root->GetComponentsInChildren<Behaviour>()) {
      if (b->isActiveAndEnabled()) targets.emplace_back(b);
    }
  });
  for (auto& t : targets) {
    if (t) f(*t);
  }
}

void Engine::BroadcastApplicationFocus(bool hasFocus) {
  Broadcast([&](Behaviour& b) { b.OnApplicationFocus(hasFocus); });
}
void Engine::BroadcastApplicationPause(bool paused) {
  Broadcast([&](Behaviour& b) { b.OnApplicationPause(paused); });
}
void Engine::BroadcastApplicationQuit() {
  Broadcast([](Behaviour& b) { b.OnApplicationQuit(); });
}

}  // namespace tc
