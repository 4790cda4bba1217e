#pragma once
// The world's registered components of one kind (colliders, bodies), each with the state the world owns for
// it. Private to engine/physics.
//
// Ownership: the registry owns every state in a unique_ptr slot; the component keeps a plain pointer to its
// own (state_) while it is registered and nulls it when it leaves. Order: none to rely on. A state knows its
// slot (State::index), so removal moves the last entry into the gap in constant time; this is the only
// place that does it.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace tc::physics {

template <class Component, class State>
class PhysicsRegistry {
 public:
  // Registers the component with a fresh state, which the caller hands to the component.
  State* Add(Component* component) {
    auto state = std::make_unique<State>();
    state->index = components_.size();
    State* raw = state.get();
    components_.push_back(component);
    states_.push_back(std::move(state));
    return raw;
  }

  // Forgets the component in slot index and destroys its state.
  void Remove(size_t index) {
    const size_t last = components_.size() - 1;
    if (index != last) {
      components_[index] = components_[last];
      states_[index] = std::move(states_[last]);
      states_[index]->index = index;
    }
    components_.pop_back();
    states_.pop_back();
  }

  const std::vector<Component*>& items() const { return components_; }
  size_t size() const { return components_.size(); }
  bool empty() const { return components_.empty(); }

 private:
  std::vector<Component*> components_;
  std::vector<std::unique_ptr<State>> states_;  // states_[i] belongs to components_[i]
};

}  // namespace tc::physics
