#pragma once
// The game's face of scene loading. A load by name or build position replaces the active scene at the end
// of the frame; a background load lets the current scene run while it reports progress, then swaps in.
// Objects marked with DontDestroyOnLoad survive; everything else is destroyed with its OnDestroy hooks.
#include <memory>
#include <string_view>

#include "engine/core/Engine.h"

namespace tc {

class SceneManager {
 public:
  static bool LoadScene(std::string_view name);
  static bool LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static bool ReloadActiveScene();
  static Scene& GetActiveScene();
  static int sceneCountInBuildSettings();
};

}  // namespace tc
