/*
 * Stores a scene's name and build position and lists its root objects as non-owning pointers.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace tc {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

// Defined here because destroying roots_ needs the complete GameObject type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_) out.push_back(r.get());
  return out;
}

}  // namespace tc
