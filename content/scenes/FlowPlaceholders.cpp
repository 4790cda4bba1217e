/*
 * Hands the intro over to the game after a delay, and copies background-load progress into a bar
 * each frame.
 */
#include "content/scenes/FlowPlaceholders.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/UiImage.h"
#include "game/core/Data.h"
#include "game/core/GameModes.h"
#include "game/core/GlobalConstant.h"
#include "game/missions/LoadingScene.h"

namespace tc {

// Start passes this same string to Invoke, so the two spellings must match.
IntroPlaceholder::IntroPlaceholder() { RegisterMethod("LoadGamePlay", &IntroPlaceholder::LoadGamePlay); }

void IntroPlaceholder::Start() { Invoke("LoadGamePlay", captionSeconds); }

void IntroPlaceholder::LoadGamePlay() {
  SceneManager::LoadScene("GamePlay");
  Data::Instance().SetFirstTimeRun(1);
}

void LoadingProgressBar::Update() {
  if (!bar || !loading || !loading->operation()) return;
  bar->fillAmount = loading->operation()->progress();
}

}  // namespace tc
