/*
 * Turns the chosen mode into a scene name and starts that scene's background load. The constructor
 * registers LoadScene under the name Start() passes to Invoke, so the two strings must match. The
 * mode is read when the delay ends, not at Start().
 */
#include "game/missions/LoadingScene.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameModes.h"
#include "game/core/GlobalConstant.h"

namespace tc {
namespace {

constexpr float kLoadDelay = 1;  // s after start

}  // namespace

LoadingScene::LoadingScene() { RegisterMethod("LoadScene", &LoadingScene::LoadScene); }

std::string_view LoadingScene::SceneNameForMode(int mode) {
  switch (mode) {
    case kModeChase:
      return "Chasing";
    case kModeMegaRamp:
      return "MegaRamp";
    case kModeShooting:
      return "OpenShooting";
    case kModeRacing:
      return "Racing";
    case kModeOpenWorld:
    case kModeFight:  // no scene of its own: the fight is in the open city
      return "OpenWorld";
    case kModeStunt:
      return "StuntMode";
    default:
      return {};
  }
}

void LoadingScene::Start() { Invoke("LoadScene", kLoadDelay); }

void LoadingScene::LoadScene() {
  const std::string_view name = SceneNameForMode(GlobalConstant::Mode);
  // Returning here leaves operation_ null, so LoadingProgressBar stays at a third of the bar.
  if (name.empty()) {
    Log::Info("LoadingScene: mode ", GlobalConstant::Mode, " has no scene to load");
    return;
  }
  operation_ = SceneManager::LoadSceneAsync(name);
}

}  // namespace tc
