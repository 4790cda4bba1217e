#pragma once
// A list of listeners that a control calls: a button's click, a slider's new value.
//
// A listener bound to an owner (a behaviour's method) is skipped once the owner is destroyed, and when the
// control is copied by Instantiate together with its owner, the copy calls the owner's copy. A plain
// function listener lives as long as the event.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace tc {

template <class... Args>
class UiEvent {
 public:
  void AddListener(std::function<void(Args...)> fn) {
    listeners_.push_back({RefBase(), false, [fn = std::move(fn)](Object*, Args... args) { fn(args...); }});
  }
  // method is a member function of T taking Args (by value or const reference).
  template <class T, class Method>
  void AddListener(T* owner, Method method) {
    listeners_.push_back({RefBase(static_cast<Object*>(owner)), true, [method](Object* self, Args... args) {
                            (static_cast<T*>(self)->*method)(args...);
                          }});
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  // Listeners added or removed by a listener take effect from the next call.
  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& l : snapshot) {
      if (!l.owned) {
        l.call(nullptr, args...);
      } else if (Object* owner = l.owner.GetObject()) {
        l.call(owner, args...);
      }
    }
  }

 private:
  struct Listener {
    RefBase owner;
    bool owned = false;
    std::function<void(Object*, Args...)> call;
  };
  std::vector<Listener> listeners_;
};

}  // namespace tc
