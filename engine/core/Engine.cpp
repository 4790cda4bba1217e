#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectCloner.h"

namespace tc {
namespace {
Engine* gCurrent = nullptr;
constexpr double kTimeSlack = 1e-9;  // s; absorbs rounding when game time lands on a step boundary
}  // namespace

Engine::Engine() {
  assert(gCurrent == nullptr && "one Engine at a time");
  gCurrent = this;
  active_ = std::make_unique<Scene>("Untitled", -1);
  activeScene_ = active_.get();
}

Engine::~Engine() {
  if (active_) UnloadScene(*active_);
  if (persistent_) UnloadScene(*persistent_);
  active_.reset();
  persistent_.reset();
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

template <class F>
void Engine::ForEachSystem(F&& f) {
  // By index over the systems present when the stage began: a system adopted during the stage (the first
  // sound played from a collision, say) joins at the next stage.
  const size_t n = systems_.size();
  for (size_t i = 0; i < n && i < systems_.size(); ++i) f(systems_[i]);
}

void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

// ---------------------------------------------------------------- frame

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
  ForEachSystem([](EngineSystem* s) { s->Present(); });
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

// ---------------------------------------------------------------- activation

void Engine::Refresh(Behaviour* b) {
  GameObject* o = b->gameObject();
  if (!o || b->destroyed_) return;
  if (o->activeInHierarchy_ && !b->awoken_) {
    b->awoken_ = true;
    b->Awake();
  }
  const bool shouldRun = o->activeInHierarchy_ && b->enabled_ && b->awoken_ && !b->destroyed_;
  if (shouldRun && !b->onEnableCalled_) {
    b->onEnableCalled_ = true;
    b->OnEnable();
    if (!b->onEnableCalled_) return;  // OnEnable disabled it again
    if (b->started_) {
      EnterLists(b);
    } else if (b->pendingStartIndex_ < 0) {
      b->pendingStartIndex_ = static_cast<int>(pendingStarts_.size());
      pendingStarts_.push_back(b);
    }
  } else if (!shouldRun && b->onEnableCalled_) {
    b->onEnableCalled_ = false;
    LeaveLists(b);
    b->OnDisable();
  }
}

void Engine::NotifyComponents(GameObject* object) {
  if (deferDepth_ > 0) {
    if (!object->activationDeferred_) {
      object->activationDeferred_ = true;
      deferred_.push_back(object);
    }
    return;
  }
  // Components added by an Awake or OnEnable are notified by their own AddComponent.
  for (size_t i = 0; i < object->components_.size(); ++i) {
    if (auto* b = dynamic_cast<Behaviour*>(object->components_[i].get())) Refresh(b);
  }
}

void Engine::OnComponentAttached(GameObject* object, Behaviour* behaviour) {
  if (deferDepth_ > 0) {
    NotifyComponents(object);
    return;
  }
  Refresh(behaviour);
}

void Engine::UpdateActivation(GameObject* object) {
  const bool parentActive = object->parent_ ? object->parent_->activeInHierarchy_ : object->scene_ != nullptr;
  ApplyActivation(object, parentActive);
}

void Engine::ApplyActivation(GameObject* object, bool parentActive) {
  const bool now = parentActive && object->activeSelf_;
  if (now == object->activeInHierarchy_) return;
  object->activeInHierarchy_ = now;
  if (!now) {
    for (const auto& c : object->components_) {
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) routines_.StopAll(b);
    }
  }
  NotifyComponents(object);
  // A hook may have flipped this object again; children follow what it is now.
  for (size_t i = 0; i < object->children_.size(); ++i) {
    ApplyActivation(object->children_[i].get(), object->activeInHierarchy_);
  }
}

void Engine::BeginDeferredActivation() { ++deferDepth_; }

void Engine::EndDeferredActivation() {
  assert(deferDepth_ > 0);
  if (--deferDepth_ > 0) return;
  // Wake in scene order: each deferred object that has no deferred ancestor heads a depth-first walk.
  std::vector<GameObject*> batch;
  batch.swap(deferred_);
  std::vector<GameObject*> order;
  std::function<void(GameObject*)> walk = [&](GameObject* o) {
    if (o->activationDeferred_) {
      o->activationDeferred_ = false;
      order.push_back(o);
    }
    for (const auto& child : o->children_) walk(child.get());
  };
  for (GameObject* o : batch) {
    bool hasDeferredAncestor = false;
    for (GameObject* p = o->parent_; p; p = p->parent_) hasDeferredAncestor |= p->activationDeferred_;
    if (!hasDeferredAncestor) walk(o);
  }
  for (GameObject* o : order) {
    if (o->IsAlive()) NotifyComponents(o);
  }
}

// ---------------------------------------------------------------- tags

void Engine::TagChanged(GameObject* object, const std::string& oldTag) {
  if (oldTag != "Untagged") {
    if (auto it = tagIndex_.find(oldTag); it != tagIndex_.end()) std::erase(it->second, object);
  }
  if (object->tag_ != "Untagged") tagIndex_[object->tag_].push_back(object);
}

void Engine::UnindexTags(GameObject* object) {
  if (object->tag_ != "Untagged") {
    if (auto it = tagIndex_.find(object->tag_); it != tagIndex_.end()) std::erase(it->second, object);
  }
  for (const auto& child : object->children_) UnindexTags(child.get());
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  auto it = tagIndex_.find(tag);
  if (it == tagIndex_.end()) return nullptr;
  for (GameObject* o : it->second) {
    if (o->activeInHierarchy_) return o;
  }
  return nullptr;
}

std::vector<GameObject*> Engine::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  auto it = tagIndex_.find(tag);
  if (it == tagIndex_.end()) return out;
  for (GameObject* o : it->second) {
    if (o->activeInHierarchy_) out.push_back(o);
  }
  return out;
}

GameObject* Engine::FindByName(std::string_view name) const {
  GameObject* found = nullptr;
  std::function<void(GameObject*)> walk = [&](GameObject* o) {
    if (found || !o->activeInHierarchy_) return;
    if (o->name() == name) {
      found = o;
      return;
    }
    for (const auto& child : o->children_) walk(child.get());
  };
  ForEachRoot(walk);
  return found;
}

// ---------------------------------------------------------------- creation and removal

void Engine::PlaceNewRoot(std::unique_ptr<GameObject> object) {
  GameObject* raw = object.get();
  std::function<void(GameObject*)> place = [&](GameObject* o) {
    o->scene_ = activeScene_;
    if (o->tag_ != "Untagged") tagIndex_[o->tag_].push_back(o);
    for (const auto& child : o->children_) place(child.get());
  };
  place(raw);
  activeScene_->roots_.push_back(std::move(object));
  UpdateActivation(raw);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object->transform()->root()->gameObject();
  if (!persistent_) persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  if (root->scene_ == persistent_.get()) return;
  std::unique_ptr<GameObject> owned = Detach(root);
  std::function<void(GameObject*)> setScene = [&](GameObject* o) {
    o->scene_ = persistent_.get();
    for (const auto& child : o->children_) setScene(child.get());
  };
  setScene(root);
  persistent_->roots_.push_back(std::move(owned));
}

GameObject* Engine::Instantiate(const GameObject* original, Transform* parent, bool keepWorld) {
  if (!original) {
    Log::Error("Instantiate: the object to copy is missing");
    return nullptr;
  }
  BeginDeferredActivation();
  std::unique_ptr<GameObject> copy = ObjectCloner::Clone(*original);
  GameObject* raw = copy.get();
  PlaceNewRoot(std::move(copy));
  if (parent) raw->transform()->SetParent(parent, keepWorld);
  EndDeferredActivation();
  return raw;
}

void Engine::Destroy(Object* object, float delaySeconds) {
  if (!object || !object->IsAlive()) return;
  if (delaySeconds > 0) {
    timedDestroys_.push_back({time_.time + delaySeconds, RefBase(object)});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    if (go->destroyPending_) return;
    go->destroyPending_ = true;
  }
  toDestroy_.emplace_back(object);
}

void Engine::RunTimedDestroys() {
  if (timedDestroys_.empty()) return;
  auto due = std::stable_partition(timedDestroys_.begin(), timedDestroys_.end(),
                                   [&](const TimedDestroy& d) { return d.due > time_.time; });
  std::vector<TimedDestroy> ready(std::make_move_iterator(due),
                                  std::make_move_iterator(timedDestroys_.end()));
  timedDestroys_.erase(due, timedDestroys_.end());
  for (auto& d : ready) Destroy(d.target.GetObject());
}

void Engine::ProcessDestroys() {
  // OnDestroy may destroy more; keep going until nothing is left.
  while (!toDestroy_.empty()) {
    std::vector<RefBase> batch;
    batch.swap(toDestroy_);
    for (auto& ref : batch) {
      Object* o = ref.GetObject();
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyImmediate(go);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        DestroyImmediate(c);
      }
    }
  }
}

void Engine::DestroyBehaviour(Behaviour* b) {
  if (b->destroyed_) return;
  routines_.StopAll(b);
  invokes_.Cancel(b, -1);
  if (b->onEnableCalled_) {
    b->onEnableCalled_ = false;
    LeaveLists(b);
    b->OnDisable();
  }
  LeaveLists(b);
  b->destroyed_ = true;
  if (b->awoken_) b->OnDestroy();
  // OnDestroy may have asked for more.
  routines_.StopAll(b);
  invokes_.Cancel(b, -1);
}

void Engine::DestroyTree(GameObject* object) {
  for (size_t i = 0; i < object->components_.size(); ++i) {
    if (auto* b = dynamic_cast<Behaviour*>(object->components_[i].get())) DestroyBehaviour(b);
  }
  for (size_t i = 0; i < object->children_.size(); ++i) DestroyTree(object->children_[i].get());
}

void Engine::DestroyImmediate(GameObject* object) {
  if (!object || !object->IsAlive()) return;
  object->destroyPending_ = true;
  DestroyTree(object);
  UnindexTags(object);
  std::function<void(GameObject*)> kill = [&](GameObject* o) {
    for (const auto& c : o->components_) c->MarkDead();
    o->MarkDead();
    for (const auto& child : o->children_) kill(child.get());
  };
  kill(object);
  std::unique_ptr<GameObject> owned = Detach(object);
  owned.reset();
}

void Engine::DestroyImmediate(Component* component) {
  if (!component || !component->IsAlive()) return;
  GameObject* o = component->gameObject();
  if (dynamic_cast<Transform*>(component)) {
    Log::Error("Destroy: a Transform cannot be removed from its object (", o ? o->name() : "?", ")");
    return;
  }
  if (auto* b = dynamic_cast<Behaviour*>(component)) DestroyBehaviour(b);
  component->MarkDead();
  if (!o) return;
  auto& list = o->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == component; });
  if (it != list.end()) list.erase(it);
}

std::unique_ptr<GameObject> Engine::Detach(GameObject* object) {
  auto take = [object](std::vector<std::unique_ptr<GameObject>>& v) -> std::unique_ptr<GameObject> {
    auto it = std::find_if(v.begin(), v.end(), [&](const auto& p) { return p.get() == object; });
    if (it == v.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    v.erase(it);
    return owned;
  };
  std::unique_ptr<GameObject> owned;
  if (object->parent_) {
    owned = take(object->parent_->children_);
    object->parent_ = nullptr;
  } else if (object->scene_) {
    owned = take(object->scene_->roots_);
  }
  return owned;
}

// ---------------------------------------------------------------- scenes

void Engine::SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
  builders_[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

int Engine::BuildIndexOf(std::string_view name) const {
  for (size_t i = 0; i < buildList_.size(); ++i) {
    if (buildList_[i] == name) return static_cast<int>(i);
  }
  return -1;
}

bool Engine::LoadSceneNow(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("scene '", name, "' is not registered");
    return false;
  }
  LoadScene(name);
  return true;
}

bool Engine::RequestSceneLoad(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("scene '", name, "' is not registered");
    return false;
  }
  pendingLoad_ = std::string(name);
  loadPending_ = true;
  pendingAsync_.reset();
  return true;
}

std::shared_ptr<AsyncOperation> Engine::RequestSceneLoadAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  if (!HasScene(name)) {
    Log::Error("scene '", name, "' is not registered");
    op->done_ = true;
    return op;
  }
  pendingLoad_ = std::string(name);
  loadPending_ = true;
  pendingAsync_ = op;
  return op;
}

void Engine::ProcessSceneLoad() {
  if (!loadPending_) return;
  if (pendingAsync_) {
    // The scene is built in one go at the swap; until then the current scene keeps running and the
    // operation reports progress over a few frames, as a streamed load would.
    AsyncOperation& op = *pendingAsync_;
    if (op.progress_ < 0.9f) {
      op.progress_ = std::min(0.9f, op.progress_ + 0.3f);
      return;
    }
    if (!op.allowSceneActivation) return;
  }
  loadPending_ = false;
  const std::string name = std::move(pendingLoad_);
  auto op = std::move(pendingAsync_);
  LoadScene(name);
  if (op) {
    op->progress_ = 1;
    op->done_ = true;
  }
}

void Engine::UnloadScene(Scene& scene) {
  // Roots in order; OnDestroy hooks may add new roots, which go too.
  while (!scene.roots_.empty()) DestroyImmediate(scene.roots_.front().get());
}

void Engine::LoadScene(std::string_view name) {
  auto it = builders_.find(name);
  if (it == builders_.end()) return;
  UnloadScene(*active_);
  toDestroy_.clear();
  timedDestroys_.clear();
  active_ = std::make_unique<Scene>(std::string(name), BuildIndexOf(name));
  activeScene_ = active_.get();
  Log::Info("scene ", name, " loading");
  BeginDeferredActivation();
  it->second(*active_);
  EndDeferredActivation();
}

// ---------------------------------------------------------------- application events

void Engine::Broadcast(const std::function<void(Behaviour&)>& f) {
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

// ---------------------------------------------------------------- free functions

void Destroy(Object* object, float delaySeconds) { Engine::Current().Destroy(object, delaySeconds); }
void DontDestroyOnLoad(GameObject* object) { Engine::Current().DontDestroyOnLoad(object); }

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  return Engine::Current().Instantiate(original, parent, false);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  Engine& e = Engine::Current();
  e.BeginDeferredActivation();
  GameObject* copy = e.Instantiate(original, parent, false);
  if (copy) copy->transform()->SetPositionAndRotation(position, rotation);
  e.EndDeferredActivation();
  return copy;
}

}  // namespace tc
