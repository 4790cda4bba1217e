/*
 * Static front for the current Engine, which holds the build list and the active scene; no state
 * is kept here. Loads by position are turned into loads by name through one bounds-checked lookup.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"

namespace tc {
namespace {
// Points into the engine's build list, so use the result at once. With three scenes, 0 to 2 pass;
// -1 and 3 log an error and give null.
const std::string* NameAt(int buildIndex) {
  const auto& list = Engine::Current().buildList();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
    Log::Error("no scene at build position ", buildIndex, " (the build list has ", list.size(), ")");
    return nullptr;
  }
  return &list[static_cast<size_t>(buildIndex)];
}
}  // namespace

bool SceneManager::LoadScene(std::string_view name) { return Engine::Current().RequestSceneLoad(name); }

bool SceneManager::LoadScene(int buildIndex) {
  const std::string* name = NameAt(buildIndex);
  return name && LoadScene(*name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  return Engine::Current().RequestSceneLoadAsync(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  const std::string* name = NameAt(buildIndex);
  return LoadSceneAsync(name ? std::string_view(*name) : std::string_view("<none>"));
}

bool SceneManager::ReloadActiveScene() { return LoadScene(GetActiveScene().name()); }

Scene& SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }

int SceneManager::sceneCountInBuildSettings() {
  return static_cast<int>(Engine::Current().buildList().size());
}

}  // namespace tc
