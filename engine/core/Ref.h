#pragma once
// Ref<T>: a weak handle to a scene object or component. It tests false once the target is destroyed,
// so behaviours may keep references across frames; raw pointers must not outlive the frame.
//
// Instantiate remaps references: while a copy of an object tree is being made, every Ref copied into the
// new components is recorded, and afterwards those that pointed into the original tree are pointed at the
// corresponding copies (a car's reference to its own door follows the car's clone).
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace tc {

class RefBase;

// Collects the references copied during one Instantiate. Main thread only.
class RefRemap {
 public:
  static RefRemap* Active() { return active_; }
  void Record(RefBase* ref) { copied_.push_back(ref); }
  // A reference that dies during the copy (a temporary) must not be re-pointed later.
  void Forget(RefBase* ref) {
    for (auto it = copied_.rbegin(); it != copied_.rend(); ++it) {
      if (*it == ref) {
        copied_.erase(std::next(it).base());
        return;
      }
    }
  }

 private:
  friend class ObjectCloner;
  static inline RefRemap* active_ = nullptr;
  std::vector<RefBase*> copied_;
};

class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(Object* target) { Bind(target); }
  RefBase(const RefBase& other) : life_(other.life_), target_(other.target_) {
    if (RefRemap* remap = RefRemap::Active(); remap && target_) remap->Record(this);
  }
  RefBase& operator=(const RefBase& other) {
    life_ = other.life_;
    target_ = other.target_;
    if (RefRemap* remap = RefRemap::Active(); remap && target_) remap->Record(this);
    return *this;
  }
  RefBase(RefBase&& other) noexcept
      : life_(std::move(other.life_)), target_(std::exchange(other.target_, nullptr)) {
    if (RefRemap* remap = RefRemap::Active(); remap && target_) remap->Record(this);
  }
  RefBase& operator=(RefBase&& other) noexcept {
    life_ = std::move(other.life_);
    target_ = std::exchange(other.target_, nullptr);
    if (RefRemap* remap = RefRemap::Active(); remap && target_) remap->Record(this);
    return *this;
  }
  ~RefBase() {
    if (RefRemap* remap = RefRemap::Active()) remap->Forget(this);
  }

  Object* GetObject() const { return life_ && life_->alive ? target_ : nullptr; }
  explicit operator bool() const { return GetObject() != nullptr; }
  void Reset() {
    life_.reset();
    target_ = nullptr;
  }

 protected:
  void Bind(Object* target) {
    target_ = target;
    life_ = target ? target->lifeline_ : nullptr;
  }

 private:
  friend class ObjectCloner;
  std::shared_ptr<Lifeline> life_;
  Object* target_ = nullptr;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}                         // NOLINT(google-explicit-constructor)
  Ref(T* target) : RefBase(ObjectOf(target)) {}  // NOLINT(google-explicit-constructor)
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : RefBase(other) {}  // NOLINT(google-explicit-constructor)

  Ref& operator=(T* target) {
    Bind(ObjectOf(target));
    return *this;
  }

  T* Get() const { return static_cast<T*>(GetObject()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  static Object* ObjectOf(T* target) { return static_cast<Object*>(target); }
};

}  // namespace tc
