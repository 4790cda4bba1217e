#include "game/missions/IntroLoading.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/UiImage.h"
#include "game/core/Data.h"

namespace tc {
namespace {

constexpr float kStep = 0.01f;   // bar fill per frame
constexpr float kLoadAt = 0.8f;  // bar fill at which the game loads

}  // namespace

void StepIntroLoading(bool& isLoading, UiImage* bar) {
  if (!isLoading || !bar) return;
  bar->fillAmount += kStep;
  if (bar->fillAmount < kLoadAt) return;
  isLoading = false;
  SceneManager::LoadScene("GamePlay");
  Data::Instance().SetFirstTimeRun(1);
}

}  // namespace tc
