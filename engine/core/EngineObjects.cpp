// Objects: placing new roots, the tag index and the look-ups, Instantiate, Destroy now and later.
#include <algorithm>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectCloner.h"

namespace tc {

// ---------------------------------------------------------------- tags

void Engine::TagChanged(GameObject* object, const std::string& oldTag) {
  // The object already carries its new tag, so the old one has to be passed in to find the entry
  // to remove. "Untagged" is never indexed, and looking it up therefore finds nothing.
  if (oldTag != "Untagged") {
    if (auto it = tagIndex_.find(oldTag); it != tagIndex_.end()) std::erase(it->second, object);
  }
  if (object->tag_ != "Untagged") tagIndex_[object->tag_].push_back(object);
}

// The index holds raw pointers, so a tree must be taken out before it is freed.
void Engine::UnindexTags(GameObject* object) {
  WalkTree(object, [&](GameObject* o) {
    if (o->tag_ != "Untagged") {
      if (auto it = tagIndex_.find(o->tag_); it != tagIndex_.end()) std::erase(it->second, o);
    }
    return true;
  });
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  auto it = tagIndex_.find(tag);
  if (it == tagIndex_.end()) return nullptr;
  // Entries stand in the order they were indexed, not in scene order, so with several active
  // matches the earliest indexed one is returned.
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
  ForEachRoot([&](GameObject* root) {
    // Inactive objects hide their whole subtree.
    WalkTree(root, [&](GameObject* o) {
      // ForEachRoot cannot be stopped early. Once a match is found, each remaining root is left at
      // its first visit.
      if (found || !o->activeInHierarchy_) return false;
      if (o->name() == name) found = o;
      return !found;
    });
  });
  return found;
}

// ---------------------------------------------------------------- creation and removal

void Engine::PlaceNewRoot(std::unique_ptr<GameObject> object) {
  GameObject* raw = object.get();
  // Scene and tags are set on the whole tree before UpdateActivation, which treats a root without
  // a scene as inactive and may run Awake hooks that search by tag.
  WalkTree(raw, [&](GameObject* o) {
    o->scene_ = activeScene_;
    if (o->tag_ != "Untagged") tagIndex_[o->tag_].push_back(o);
    return true;
  });
  activeScene_->roots_.push_back(std::move(object));
  UpdateActivation(raw);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Scenes own only roots, so asking to keep a child keeps its entire tree.
  GameObject* root = object->transform()->root()->gameObject();
  if (!persistent_) persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  if (root->scene_ == persistent_.get()) return;
  // Only ownership and scene_ change here. The activation flags stay as they are, so the move
  // triggers no OnDisable or OnEnable.
  std::unique_ptr<GameObject> owned = Detach(root);
  WalkTree(root, [&](GameObject* o) {
    o->scene_ = persistent_.get();
    return true;
  });
  persistent_->roots_.push_back(std::move(owned));
}

GameObject* Engine::Instantiate(const GameObject* original, Transform* parent, bool keepWorld) {
  if (!original) {
    Log::Error("Instantiate: the object to copy is missing");
    return nullptr;
  }
  // Opened before the copy is placed, so no Awake runs until the parent is set. If this is the
  // outermost scope, the hooks run as the function returns, before the caller gets the pointer.
  DeferredActivationScope deferred(*this);
  std::unique_ptr<GameObject> copy = ObjectCloner::Clone(*original);
  GameObject* raw = copy.get();
  PlaceNewRoot(std::move(copy));
  if (parent) raw->transform()->SetParent(parent, keepWorld);
  return raw;
}

void Engine::Destroy(Object* object, float delaySeconds) {
  if (!object || !object->IsAlive()) return;
  // A zero or negative delay queues at once. Otherwise the delay counts game time: 2.5 s asked for
  // at time 10 falls due at 12.5, and waits longer if timeScale is below 1.
  if (delaySeconds > 0) {
    timedDestroys_.push_back({time_.time + delaySeconds, RefBase(object)});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    // Keeps an object from being queued twice. Components have no such flag; a repeated entry is
    // dropped in ProcessDestroys when its ref no longer resolves.
    if (go->destroyPending_) return;
    go->destroyPending_ = true;
  }
  toDestroy_.emplace_back(object);
}

void Engine::RunTimedDestroys() {
  if (timedDestroys_.empty()) return;
  // Entries still waiting move to the front and due ones to the back, both in request order. At
  // time 5, due times 4, 7, 5 become 7 | 4, 5.
  auto due = std::stable_partition(timedDestroys_.begin(), timedDestroys_.end(),
                                   [&](const TimedDestroy& d) { return d.due > time_.time; });
  std::vector<TimedDestroy> ready(std::make_move_iterator(due),
                                  std::make_move_iterator(timedDestroys_.end()));
  timedDestroys_.erase(due, timedDestroys_.end());
  // Without a delay, Destroy only queues the target, so it is removed by ProcessDestroys at the
  // end of this same frame.
  for (auto& d : ready) Destroy(d.target.GetObject());
}

void Engine::ProcessDestroys() {
  // OnDestroy may destroy more; keep going until nothing is left.
  while (!toDestroy_.empty()) {
    std::vector<RefBase> batch;
    // Hooks run below may call Destroy and grow toDestroy_. Swapping it out keeps this loop's
    // iterators valid and leaves the new requests for the next round.
    batch.swap(toDestroy_);
    for (auto& ref : batch) {
      Object* o = ref.GetObject();
      // The target may have gone already, for example a child whose parent came earlier in the
      // batch.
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
    // Cleared before the hook, so that a Refresh caused by OnDisable does not call OnDisable a
    // second time.
    b->onEnableCalled_ = false;
    LeaveLists(b);
    b->OnDisable();
  }
  // OnDisable may have led to the behaviour being enabled again and put back on a list. A pointer
  // left there would outlive it; for slots already empty this does nothing.
  LeaveLists(b);
  // Set before OnDestroy, because from here on Refresh ignores the behaviour and it can no longer
  // be enabled.
  b->destroyed_ = true;
  if (b->awoken_) b->OnDestroy();
  // OnDestroy may have asked for more.
  routines_.StopAll(b);
  invokes_.Cancel(b, -1);
}

// Runs the closing hooks from parent to child but frees nothing, so every hook still finds the
// tree whole.
void Engine::DestroyTree(GameObject* object) {
  // By index: an OnDestroy may add components or children, which go too.
  WalkTree(object, [&](GameObject* o) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      if (auto* b = o->components_[i]->AsBehaviour()) DestroyBehaviour(b);
    }
    return true;
  });
}

void Engine::DestroyImmediate(GameObject* object) {
  if (!object || !object->IsAlive()) return;
  // Makes a Destroy of this same object from one of its own hooks a no-op.
  object->destroyPending_ = true;
  DestroyTree(object);
  UnindexTags(object);
  // The tree is marked dead only after all hooks have run, and before any memory is released, so
  // IsAlive is false throughout the teardown.
  WalkTree(object, [](GameObject* o) {
    for (const auto& c : o->components_) c->MarkDead();
    o->MarkDead();
    return true;
  });
  // Taken out of its owner's list first, so the destructors run when neither parent nor scene
  // holds the object any more.
  std::unique_ptr<GameObject> owned = Detach(object);
  owned.reset();
}

void Engine::DestroyImmediate(Component* component) {
  if (!component || !component->IsAlive()) return;
  GameObject* o = component->gameObject();
  // Other code calls transform() on objects without a null check, so the Transform leaves only
  // together with its object.
  if (dynamic_cast<Transform*>(component)) {
    Log::Error("Destroy: a Transform cannot be removed from its object (", o ? o->name() : "?", ")");
    return;
  }
  if (auto* b = component->AsBehaviour()) DestroyBehaviour(b);
  component->MarkDead();
  if (!o) return;
  auto& list = o->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == component; });
  // The list owns the component, so this erase frees it and the pointer passed in is invalid
  // afterwards.
  if (it != list.end()) list.erase(it);
}

// Hands ownership to the caller, or returns null when the object has neither parent nor scene. It
// leaves scene_ and the activation flags alone, so a caller that keeps the object must set its new
// scene, as DontDestroyOnLoad does.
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

// ---------------------------------------------------------------- free functions

void Destroy(Object* object, float delaySeconds) { Engine::Current().Destroy(object, delaySeconds); }
void DontDestroyOnLoad(GameObject* object) { Engine::Current().DontDestroyOnLoad(object); }

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  return Engine::Current().Instantiate(original, parent, false);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  // The copy wakes where it was asked for, not where the original stands.
  DeferredActivationScope deferred(Engine::Current());
  // The scope inside this call nests in the one above: the depth goes from 1 to 2 and back to 1,
  // so nothing wakes before the position is set.
  GameObject* copy = Engine::Current().Instantiate(original, parent, false);
  if (copy) copy->transform()->SetPositionAndRotation(position, rotation);
  return copy;
}

}  // namespace tc
