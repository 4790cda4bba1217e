#include "engine/core/ObjectCloner.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace tc {
namespace {

using Mapping = std::unordered_map<const Object*, Object*>;

}  // namespace

std::unique_ptr<GameObject> ObjectCloner::Clone(const GameObject& original) {
  RefRemap remap;
  RefRemap* previous = RefRemap::active_;
  RefRemap::active_ = &remap;

  Mapping map;
  // Structure first, so that every copied component can be mapped before references are re-pointed.
  std::unique_ptr<GameObject> root(new GameObject(original.name() + "(Clone)"));
  std::vector<std::pair<const GameObject*, GameObject*>> pending{{&original, root.get()}};
  while (!pending.empty()) {
    auto [from, to] = pending.back();
    pending.pop_back();
    map[from] = to;
    to->tag_ = from->tag_;
    to->layer_ = from->layer_;
    to->activeSelf_ = from->activeSelf_;
    Transform* t = to->transform_;
    t->localPosition_ = from->transform_->localPosition_;
    t->localRotation_ = from->transform_->localRotation_;
    t->localScale_ = from->transform_->localScale_;
    map[from->transform_] = t;
    for (const auto& c : from->components_) {
      if (c.get() == from->transform_) continue;
      std::unique_ptr<Component> cc = c->Clone();
      // Named first: typeid of a dereferenced call result is an evaluated operand.
      const Component& copy = *cc;
      const Component& source = *c;
      if (typeid(copy) != typeid(source)) {
        Log::Error("Instantiate: ", typeid(source).name(),
                   " lacks TC_COMPONENT; its copy lost its own values");
      }
      map[c.get()] = cc.get();
      to->Attach(std::move(cc));
    }
    for (const auto& child : from->children_) {
      std::unique_ptr<GameObject> cc(new GameObject(child->name()));
      cc->parent_ = to;
      GameObject* raw = cc.get();
      to->children_.push_back(std::move(cc));
      pending.push_back({child.get(), raw});
    }
  }

  RefRemap::active_ = previous;
  for (RefBase* ref : remap.copied_) {
    auto it = map.find(ref->target_);
    if (it != map.end()) ref->Bind(it->second);
  }
  return root;
}

}  // namespace tc
