#pragma once
// The engine: owns the loaded scenes and drives the frame. One Engine is current at a time; the static
// facades (Time, GameObject::Create, SceneManager...) act on it.
//
// Frame order (Frame()):
//   1. time advances; systems BeginFrame (poll input)
//   2. pending Starts; physics steps, each: BeginFixedStep, pending Starts, FixedUpdate, systems FixedStep
//      (simulate, then trigger and collision messages), EndFixedStep
//   3. pending Starts; Update
//   4. delayed calls (Invoke), timed destroys, routine resumes (time, frame and condition waits)
//   5. LateUpdate
//   6. systems Render
//   7. OnGUI
//   8. end-of-frame routines
//   9. deferred destroys (Destroy takes effect here), then a requested scene load
//  10. systems EndFrame (the renderer draws the screen-space overlay over the frame and shows it)
// Behaviours created or enabled during a frame get Start at the next Start point (before the next physics
// step or Update), and no frame call before it.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/MathTypes.h"

namespace tc {

class Behaviour;
class Component;
class EngineSystem;
class GameObject;
class Transform;

using SceneBuilder = std::function<void(Scene&)>;

// Progress of a background scene load.
class AsyncOperation {
 public:
  float progress() const { return progress_; }  // 0..1; stops at 0.9 while activation is held back
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class Engine;
  float progress_ = 0;
  bool done_ = false;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  // Runs one frame of realDeltaSeconds (s) of real time.
  void Frame(float realDeltaSeconds);

  TimeState& time() { return time_; }
  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);
  // Adds a system the engine owns; it is destroyed after the scenes are unloaded.
  template <class T>
  T* AdoptSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    owned_.push_back(std::move(system));
    AddSystem(raw);
    return raw;
  }
  // The first system of type T, or null.
  template <class T>
  T* FindSystem() const {
    for (EngineSystem* s : systems_) {
      if (auto* t = dynamic_cast<T*>(s)) return t;
    }
    return nullptr;
  }

  // --- scenes ---
  // The build list gives scenes their positions; builders make each scene's objects.
  void SetBuildList(std::vector<std::string> names);
  const std::vector<std::string>& buildList() const { return buildList_; }
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  int BuildIndexOf(std::string_view name) const;  // -1 when not in the build list
  // Replaces the active scene at once (start-up, tests). False when the scene is unknown.
  bool LoadSceneNow(std::string_view name);
  // Replaces the active scene at the end of this frame. False (and an error line) when unknown.
  bool RequestSceneLoad(std::string_view name);
  // Loads while the current scene keeps running; swaps in when done (and allowed).
  std::shared_ptr<AsyncOperation> RequestSceneLoadAsync(std::string_view name);
  Scene& activeScene() { return *activeScene_; }
  // Kept across scene loads.
  void DontDestroyOnLoad(GameObject* object);

  // --- objects ---
  void Destroy(Object* object, float delaySeconds = 0);
  // Immediate removal; for the engine's own use (the game uses Destroy).
  void DestroyImmediate(GameObject* object);
  void DestroyImmediate(Component* component);
  GameObject* Instantiate(const GameObject* original, Transform* parent, bool keepWorld);
  // Objects created inside the scope wake (Awake, OnEnable) when the outermost scope ends, in scene order,
  // so that builders set every value first. Scene loads and Instantiate use it. Prefer
  // DeferredActivationScope, which ends the scope on every way out; a hand-made pair left open by an early
  // return keeps every later object asleep.
  void BeginDeferredActivation();
  void EndDeferredActivation();
  bool deferringActivation() const { return deferDepth_ > 0; }

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  GameObject* FindByName(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  // Every root of every loaded scene, active scene first.
  template <class F>
  void ForEachRoot(F&& f) const;

  // --- application ---
  void BroadcastApplicationFocus(bool hasFocus);
  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationQuit();
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  InvokeScheduler& invokes() { return invokes_; }
  RoutineScheduler& routines() { return routines_; }

 private:
  friend class GameObject;
  friend class Transform;
  friend class Behaviour;

  enum Hook { kFixedUpdate, kUpdate, kLateUpdate, kOnGui, kHookCount };
  struct DispatchList {
    std::vector<Behaviour*> items;
    int holes = 0;
  };

  // Object model plumbing used by GameObject, Transform and Behaviour.
  void PlaceNewRoot(std::unique_ptr<GameObject> object);
  void OnComponentAttached(GameObject* object, Behaviour* behaviour);
  void UpdateActivation(GameObject* object);
  void ApplyActivation(GameObject* object, bool parentActive);
  void NotifyComponents(GameObject* object);
  void Refresh(Behaviour* b);
  void RunStartIfPending(Behaviour* b);
  void EnterLists(Behaviour* b);
  void LeaveLists(Behaviour* b);
  void LeaveList(Behaviour* b, Hook hook);
  // The behaviour's class does not override the hook: it leaves that list for good.
  void DropHook(Behaviour* b, Hook hook);
  void TagChanged(GameObject* object, const std::string& oldTag);
  void UnindexTags(GameObject* object);

  void FlushStarts();
  template <class Call>
  void Dispatch(Hook hook, Call call);
  void Compact(Hook hook);
  void RunTimedDestroys();
  void ProcessDestroys();
  void ProcessSceneLoad();
  void LoadScene(std::string_view name);
  void UnloadScene(Scene& scene);
  void DestroyTree(GameObject* object);
  void DestroyBehaviour(Behaviour* b);
  std::unique_ptr<GameObject> Detach(GameObject* object);
  void Broadcast(const std::function<void(Behaviour&)>& f);
  template <class F>
  void ForEachSystem(F&& f);
  // Visits object and then, depth first in child order, every object below it for which the visit of its
  // parent returned true. Children are walked by index, so a visit may add children as it goes.
  template <class F>
  static void WalkTree(GameObject* object, F&& visit);

  TimeState time_;
  std::vector<EngineSystem*> systems_;
  std::vector<std::unique_ptr<EngineSystem>> owned_;

  std::vector<std::string> buildList_;
  std::map<std::string, SceneBuilder, std::less<>> builders_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  Scene* activeScene_ = nullptr;
  std::string pendingLoad_;
  bool loadPending_ = false;
  std::shared_ptr<AsyncOperation> pendingAsync_;

  std::array<DispatchList, kHookCount> lists_;
  std::vector<Behaviour*> pendingStarts_;
  bool dispatching_ = false;

  int deferDepth_ = 0;
  std::vector<GameObject*> deferred_;

  std::vector<RefBase> toDestroy_;
  struct TimedDestroy {
    double due;  // s of game time
    RefBase target;
  };
  std::vector<TimedDestroy> timedDestroys_;

  std::map<std::string, std::vector<GameObject*>, std::less<>> tagIndex_;

  InvokeScheduler invokes_;
  RoutineScheduler routines_;
  bool quitRequested_ = false;
};

// Defers activation for its lifetime (Engine::BeginDeferredActivation / EndDeferredActivation), however the
// scope is left: a return, or an exception thrown by a builder.
class DeferredActivationScope {
 public:
  explicit DeferredActivationScope(Engine& engine) : engine_(engine) { engine_.BeginDeferredActivation(); }
  ~DeferredActivationScope() { engine_.EndDeferredActivation(); }
  DeferredActivationScope(const DeferredActivationScope&) = delete;
  DeferredActivationScope& operator=(const DeferredActivationScope&) = delete;

 private:
  Engine& engine_;
};

// --- the game's vocabulary for creating and removing objects ---
void Destroy(Object* object, float delaySeconds = 0);
void DontDestroyOnLoad(GameObject* object);
// Copies the object tree with its components and values; references inside the tree follow the copy.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
  T* found = nullptr;
  ForEachRoot([&](GameObject* root) {
    if (!found) found = root->GetComponentInChildren<T>(includeInactive);
  });
  return found;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  ForEachRoot([&](GameObject* root) {
    auto part = root->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), part.begin(), part.end());
  });
  return out;
}

template <class F>
void Engine::WalkTree(GameObject* object, F&& visit) {
  if (!visit(object)) return;
  for (size_t i = 0; i < object->children_.size(); ++i) WalkTree(object->children_[i].get(), visit);
}

template <class F>
void Engine::ForEachRoot(F&& f) const {
  for (Scene* s : {active_.get(), persistent_.get()}) {
    if (!s) continue;
    for (size_t i = 0; i < s->roots_.size(); ++i) f(s->roots_[i].get());
  }
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Engine::Current().FindObjectOfType<T>(includeInactive);
}

}  // namespace tc
