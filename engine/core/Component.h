#pragma once
// A component is a piece of an object: its Transform, a behaviour, a collider... Components are owned by
// their GameObject. Every concrete component class names itself with TC_COMPONENT(Class) so that
// Instantiate can copy it with its values.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace tc {

class Behaviour;
class GameObject;
class Transform;

class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  virtual std::unique_ptr<Component> Clone() const = 0;
  virtual const char* TypeName() const = 0;
  // This component as a behaviour, or null: cheaper than a dynamic_cast on paths run per contact or call.
  virtual Behaviour* AsBehaviour() { return nullptr; }

 protected:
  Component() = default;
  // The copy belongs to no object until the engine attaches it.
  Component(const Component& other) : Object(other) {}

 private:
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
};

}  // namespace tc

// Declares the copy and type-name hooks of a concrete component class.
#define TC_COMPONENT(Class)                                                                          \
 public:                                                                                             \
  std::unique_ptr<::tc::Component> Clone() const override { return std::make_unique<Class>(*this); } \
  const char* TypeName() const override { return #Class; }                                           \
                                                                                                     \
 private:
