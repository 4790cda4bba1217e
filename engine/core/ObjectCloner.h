#pragma once
// Deep copy of an object tree for Instantiate: every object, every component with its values, and every
// Ref inside the copy that pointed into the original tree re-pointed at the matching copy.
#include <memory>

namespace tc {

class GameObject;

class ObjectCloner {
 public:
  static std::unique_ptr<GameObject> Clone(const GameObject& original);
};

}  // namespace tc
