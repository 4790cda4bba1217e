// Scenes: the build list, registered builders, loads now, at the end of the frame or in the background,
// and unloads.
#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace tc {

void Engine::SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
  builders_[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

int Engine::BuildIndexOf(std::string_view name) const {
  for (size_t i = 0; i < buildList_.size(); ++i) {
    if (buildList_[i] == name) return static_cast<int>(i);
  }
  return -1;
}

bool Engine::LoadSceneNow(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("scene '", name, "' is not registered");
    return false;
  }
  LoadScene(name);
  return true;
}

bool Engine::RequestSceneLoad(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("scene '", name, "' is not registered");
    return false;
  }
  pendingLoad_ = std::string(name);
  loadPending_ = true;
  pendingAsync_.reset();
  return true;
}

std::shared_ptr<AsyncOperation> Engine::RequestSceneLoadAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  if (!HasScene(name)) {
    Log::Error("scene '", name, "' is not registered");
    op->done_ = true;
    return op;
  }
  pendingLoad_ = std::string(name);
  loadPending_ = true;
  pendingAsync_ = op;
  return op;
}

void Engine::ProcessSceneLoad() {
  if (!loadPending_) return;
  if (pendingAsync_) {
    // The scene is built in one go at the swap; until then the current scene keeps running and the
    // operation reports progress over a few frames, as a streamed load would.
    AsyncOperation& op = *pendingAsync_;
    if (op.progress_ < 0.9f) {
      op.progress_ = std::min(0.9f, op.progress_ + 0.3f);
      return;
    }
    if (!op.allowSceneActivation) return;
  }
  loadPending_ = false;
  const std::string name = std::move(pendingLoad_);
  auto op = std::move(pendingAsync_);
  LoadScene(name);
  if (op) {
    op->progress_ = 1;
    op->done_ = true;
  }
}

void Engine::UnloadScene(Scene& scene) {
  // Roots in order; OnDestroy hooks may add new roots, which go too.
  while (!scene.roots_.empty()) DestroyImmediate(scene.roots_.front().get());
}

void Engine::LoadScene(std::string_view name) {
  auto it = builders_.find(name);
  if (it == builders_.end()) return;
  UnloadScene(*active_);
  toDestroy_.clear();
  timedDestroys_.clear();
  active_ = std::make_unique<Scene>(std::string(name), BuildIndexOf(name));
  activeScene_ = active_.get();
  Log::Info("scene ", name, " loading");
  DeferredActivationScope deferred(*this);
  it->second(*active_);
}

}  // namespace tc
