// Activation: which behaviours wake, enable and disable as objects and behaviours switch on and off, and
// the deferred activation that lets builders set every value before anything wakes.
#include <cassert>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace tc {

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
    if (auto* b = object->components_[i]->AsBehaviour()) Refresh(b);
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
      if (auto* b = c->AsBehaviour()) routines_.StopAll(b);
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
  for (GameObject* o : batch) {
    bool hasDeferredAncestor = false;
    for (GameObject* p = o->parent_; p; p = p->parent_) hasDeferredAncestor |= p->activationDeferred_;
    if (hasDeferredAncestor) continue;
    WalkTree(o, [&](GameObject* d) {
      if (d->activationDeferred_) {
        d->activationDeferred_ = false;
        order.push_back(d);
      }
      return true;
    });
  }
  for (GameObject* o : order) {
    if (o->IsAlive()) NotifyComponents(o);
  }
}

}  // namespace tc
