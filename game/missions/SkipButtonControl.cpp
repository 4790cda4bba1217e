#include "game/missions/SkipButtonControl.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"
#include "game/core/Data.h"
#include "game/missions/IntroLoading.h"
#include "kits/cutscene/CutscenePlayer.h"

namespace tc {

// Start decides whether the button shows, LoadScene sets isLoading, and Update hands that flag and
// the bar to StepIntroLoading each frame, so the press only starts the loading.
void SkipButtonControl::Start() {
  if (skipButton) skipButton->SetActive(Data::Instance().GetFirestTimeRun() != 0);
}

void SkipButtonControl::LoadScene() {
  if (skipButton) skipButton->SetActive(false);
  if (loadingPannel) loadingPannel->SetActive(true);
  isLoading = true;
  if (timeline) timeline->Pause();
}

void SkipButtonControl::Update() { StepIntroLoading(isLoading, loagingBar.Get()); }

}  // namespace tc
