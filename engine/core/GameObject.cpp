#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace tc {

GameObject::GameObject(std::string name) : Object(std::move(name)) {
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->gameObject_ = this;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Children first, then components, so that nothing sees a half-destroyed parent.
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
  GameObject* raw = owned.get();
  Engine::Current().PlaceNewRoot(std::move(owned));
  if (parent) raw->transform_->SetParent(parent, false);
  return raw;
}

void GameObject::SetTag(std::string tag) {
  if (tag == tag_) return;
  // Saved before tag_ is overwritten, because TagChanged takes the old tag as well.
  std::string old = std::move(tag_);
  tag_ = std::move(tag);
  if (scene_) Engine::Current().TagChanged(this, old);
}

// Out-of-range layers are pulled to the nearest end: 40 becomes 31 and -1 becomes 0.
void GameObject::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (scene_) Engine::Current().UpdateActivation(this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  if (auto* b = raw->AsBehaviour()) Engine::Current().OnComponentAttached(this, b);
}

GameObject* GameObject::Find(std::string_view name) { return Engine::Current().FindByName(name); }

GameObject* GameObject::FindWithTag(std::string_view tag) { return Engine::Current().FindWithTag(tag); }

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  return Engine::Current().FindAllWithTag(tag);
}

void GameObject::SendMessage(std::string_view method) const {
  std::vector<Ref<Behaviour>> targets;
  for (const auto& c : components_) {
    if (auto* b = c->AsBehaviour(); b && b->FindMethod(method) >= 0) targets.emplace_back(b);
  }
  for (auto& b : targets) {
    if (b) b->CallMethod(method);
  }
}

}  // namespace tc
