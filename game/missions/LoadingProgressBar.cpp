#include "game/missions/LoadingProgressBar.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/UiImage.h"
#include "game/missions/LoadingScene.h"

namespace tc {
namespace {

constexpr float kWaitShare = 1.0f / 3.0f;  // of the bar, filled during the wait
constexpr float kWaitTime = 1;             // s: the loading scene's wait before it loads

}  // namespace

void LoadingProgressBar::Update() {
  if (!bar || !loading) return;
  if (!loading->operation()) {
    waited_ += Time::deltaTime();
    bar->fillAmount = kWaitShare * std::min(waited_ / kWaitTime, 1.0f);
    return;
  }
  bar->fillAmount =
      std::max(bar->fillAmount, kWaitShare + (1 - kWaitShare) * loading->operation()->progress());
}

}  // namespace tc
