/*
 * LoadScene() loads nothing itself: it raises a flag, and the per-frame step then fills the bar,
 * loads the scene and lowers the flag.
 */
#include "game/missions/LevelLoader.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"
#include "game/missions/IntroLoading.h"
#include "kits/cutscene/CutscenePlayer.h"

namespace tc {

void LevelLoader::OnEnable() {
  if (timeline) timeline->Pause();
}

void LevelLoader::LoadScene() {
  if (loadingPannel) loadingPannel->SetActive(true);
  isLoading = true;
  if (SkipButton) SkipButton->SetActive(false);
}

void LevelLoader::Update() { StepIntroLoading(isLoading, loagingBar.Get()); }

}  // namespace tc
