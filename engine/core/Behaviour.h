#pragma once
// Behaviour: a component with a life cycle, the unit of game code.
//
// Life cycle (driven by the Engine):
//   Awake      once, at the object's first activation (scene loads and Instantiate run every Awake of the
//              new objects before any Start)
//   OnEnable   each time the behaviour becomes enabled on an active object
//   Start      once, before the behaviour's first frame or step call, only while enabled
//   FixedUpdate / Update / LateUpdate / OnGUI   per physics step / frame, only while enabled and active
//   OnDisable  when it stops being enabled-and-active; OnDestroy when it is removed (only if it woke)
// Disabled behaviours still receive trigger and collision messages; inactive objects get nothing.
//
// Delayed calls by name: a behaviour registers the methods it can run by name (RegisterMethod) and calls
// Invoke / InvokeRepeating / CancelInvoke / IsInvoking. Pending calls with the same name stack, keep running
// while the behaviour is disabled or its object inactive, run on game time, and die with the behaviour.
//
// Routines: StartCoroutine(Routine) runs a C++20 coroutine until its first wait. Routines stop by handle,
// when their behaviour is destroyed and when its object is deactivated (not when only the behaviour is
// disabled).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace tc {

class Collider;
class Collision;

class Behaviour : public Component {
 public:
  Behaviour* AsBehaviour() final { return this; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an active object, and woken.
  bool isActiveAndEnabled() const { return onEnableCalled_; }

  // --- life cycle hooks ---
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The default frame hooks take the behaviour off their dispatch list, so classes that do not override
  // them cost nothing per frame, and the dispatch loop need read nothing of a behaviour after its call.
  virtual void FixedUpdate();
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnGUI();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // --- application events (every active, enabled behaviour) ---
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // --- physics messages (also delivered while the behaviour is disabled) ---
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

  // --- methods by name ---
  template <class T>
  void RegisterMethod(std::string name, void (T::*method)()) {
    methods_.push_back({std::move(name), [method](Behaviour& self) { (static_cast<T&>(self).*method)(); }});
  }
  // Runs a registered method now; false (and a warning) when the name is unknown.
  bool CallMethod(std::string_view name);
  int FindMethod(std::string_view name) const;

  // --- delayed calls (game time, seconds) ---
  void Invoke(std::string_view methodName, float delaySeconds);
  void InvokeRepeating(std::string_view methodName, float firstDelaySeconds, float intervalSeconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view methodName);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view methodName) const;

  // --- routines ---
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

 protected:
  Behaviour() = default;
  Behaviour(const Behaviour& other);

 private:
  friend class Engine;
  friend class GameObject;
  friend class InvokeScheduler;

  struct Method {
    std::string name;
    std::function<void(Behaviour&)> run;
  };
  void DropHook(int hook);
  void ScheduleCall(std::string_view methodName, float firstDelaySeconds, float intervalSeconds);
  void RunMethod(int index) { methods_[static_cast<size_t>(index)].run(*this); }
  const std::string& MethodName(int index) const { return methods_[static_cast<size_t>(index)].name; }

  std::vector<Method> methods_;
  bool enabled_ = true;

  // Engine state; reset in copies.
  bool awoken_ = false;
  bool onEnableCalled_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  // Per frame hook (FixedUpdate, Update, LateUpdate, OnGUI): whether the class overrides it (false once the
  // default ran; kept in copies), and the slot in the engine's dispatch list.
  bool wantsHook_[4] = {true, true, true, true};
  int listSlots_[4] = {-1, -1, -1, -1};
  int pendingStartIndex_ = -1;  // slot in the engine's list of behaviours waiting for Start
  std::vector<uint32_t> invokeSlots_;
};

}  // namespace tc
