#pragma once
// Base of everything the scene owns (game objects and components). Each object carries a lifeline that
// weak references (Ref<T>) watch, so code can hold an object across frames and see when it is gone.
#include <memory>
#include <string>

namespace tc {

struct Lifeline {
  bool alive = true;
};

class Object {
 public:
  virtual ~Object();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int GetInstanceID() const { return instanceId_; }
  // False once the engine has destroyed the object (its memory may still be reachable this instant).
  bool IsAlive() const { return lifeline_->alive; }

 protected:
  Object();
  explicit Object(std::string name);
  // A copy is a new object: new id and lifeline, same name.
  Object(const Object& other);
  Object& operator=(const Object&) = delete;

 private:
  friend class RefBase;
  friend class Engine;
  void MarkDead() { lifeline_->alive = false; }

  std::string name_;
  int instanceId_;
  std::shared_ptr<Lifeline> lifeline_;
};

}  // namespace tc
