/*
 * Connects a component to the engine's per-frame hooks, timed calls and routines. Methods are
 * looked up by name in methods_, and the resulting index is what gets run, scheduled or cancelled.
 * The engine's invoke and routine schedulers do the timing; the code here checks that the object
 * can take part and passes itself as the owner.
 */
#include "engine/core/Behaviour.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace tc {

Behaviour::Behaviour(const Behaviour& other)
    : Component(other), methods_(other.methods_), enabled_(other.enabled_) {
  std::copy(std::begin(other.wantsHook_), std::end(other.wantsHook_), std::begin(wantsHook_));
}

// The base hook bodies below do nothing but call this, so a class that leaves a hook alone gives
// it up the first time it runs. With no engine, only the flag is cleared.
void Behaviour::DropHook(int hook) {
  if (Engine::HasCurrent()) {
    Engine::Current().DropHook(this, static_cast<Engine::Hook>(hook));
  } else {
    wantsHook_[hook] = false;
  }
}

void Behaviour::FixedUpdate() { DropHook(Engine::kFixedUpdate); }
void Behaviour::Update() { DropHook(Engine::kUpdate); }
void Behaviour::LateUpdate() { DropHook(Engine::kLateUpdate); }
void Behaviour::OnGUI() { DropHook(Engine::kOnGui); }

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before it has a game object, or once destroyed, only the flag changes.
  if (gameObject() && !destroyed_) Engine::Current().Refresh(this);
}

// Exact match; the first entry wins if a name occurs twice, and -1 means not found.
int Behaviour::FindMethod(std::string_view name) const {
  for (size_t i = 0; i < methods_.size(); ++i) {
    if (methods_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

bool Behaviour::CallMethod(std::string_view name) {
  const int index = FindMethod(name);
  if (index < 0) {
    Log::Warning(TypeName(), " has no method '", name, "' to call");
    return false;
  }
  RunMethod(index);
  return true;
}

void Behaviour::Invoke(std::string_view methodName, float delaySeconds) {
  ScheduleCall(methodName, delaySeconds, 0);
}

void Behaviour::InvokeRepeating(std::string_view methodName, float firstDelaySeconds, float intervalSeconds) {
  if (intervalSeconds <= 0) {
    Log::Warning("InvokeRepeating: interval of '", methodName, "' must be above 0 s; it runs once");
    // An interval of 0 is what Invoke passes for a single call.
    intervalSeconds = 0;
  }
  ScheduleCall(methodName, firstDelaySeconds, intervalSeconds);
}

void Behaviour::ScheduleCall(std::string_view methodName, float firstDelaySeconds, float intervalSeconds) {
  if (destroyed_ || !IsAlive()) return;
  const int index = FindMethod(methodName);
  if (index < 0) {
    Log::Warning("Invoke: ", TypeName(), " has no method '", methodName, "'; nothing scheduled");
    return;
  }
  // A negative delay counts as 0: at 10 s, a delay of -2 is due at 10, not 8.
  const double due = Time::timeAsDouble() + std::max(0.0f, firstDelaySeconds);
  Engine::Current().invokes().Schedule(this, index, due, intervalSeconds);
}

void Behaviour::CancelInvoke() { Engine::Current().invokes().Cancel(this, -1); }

void Behaviour::CancelInvoke(std::string_view methodName) {
  const int index = FindMethod(methodName);
  // The index must be checked: an unknown name gives -1, the value the overload without a name
  // passes to cancel without picking a method.
  if (index >= 0) Engine::Current().invokes().Cancel(this, index);
}

bool Behaviour::IsInvoking() const { return !invokeSlots_.empty(); }

bool Behaviour::IsInvoking(std::string_view methodName) const {
  const int index = FindMethod(methodName);
  return index >= 0 && Engine::Current().invokes().IsPending(this, index);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
  // The null test comes before activeInHierarchy, and the warning repeats it, as there may be no
  // game object to name. The caller gets an empty handle.
  if (destroyed_ || !gameObject() || !gameObject()->activeInHierarchy()) {
    Log::Warning("a routine of ", TypeName(), " on '", gameObject() ? gameObject()->name() : "?",
                 "' was not started: the object is inactive");
    return {};
  }
  return Engine::Current().routines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineHandle handle) { Engine::Current().routines().Stop(handle); }

void Behaviour::StopAllCoroutines() { Engine::Current().routines().StopAll(this); }

}  // namespace tc
