#pragma once
// A loaded scene: its name, build position and root objects. Scenes are built by code (see SceneManager).
#include <memory>
#include <string>
#include <vector>

namespace tc {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }  // -1 for scenes outside the build list
  std::vector<GameObject*> GetRootGameObjects() const;
  size_t rootCount() const { return roots_.size(); }

 private:
  friend class Engine;
  friend class GameObject;
  friend class Transform;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace tc
