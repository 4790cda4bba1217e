// GameUI: the stamina bar, drained per frame while sprinting and refilled by a repeating recovery.
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "game/core/GlobalConstant.h"
#include "game/core/SoundManger.h"
#include "game/ui/GameUI.h"

namespace tc {

namespace {
constexpr float kLowStamina = 50;    // stamina units: below it the hero breathes hard
constexpr float kFullStamina = 100;  // stamina units
}  // namespace

void GameUI::DrainStamina() {
  // A fixed amount per frame, as the bar was tuned for; frames behind a pause panel (time stopped) cost
  // nothing, or a pause taken mid-sprint would empty the bar.
  if (!GlobalConstant::isFastRunnig || !staminaBar || Time::timeScale() == 0) return;
  if (staminaBar->value() >= 0) staminaBar->SetValue(staminaBar->value() - kSprintDrain);
  if (staminaBar->value() < kLowStamina && isRecover) {
    isRecover = false;
    if (SoundManger* sound = soundManager.Get()) sound->BreathingSoundPlay();
  }
}

void GameUI::StaminaRecover() {
  Slider* bar = staminaBar.Get();
  if (!bar || GlobalConstant::isFastRunnig || bar->value() >= kFullStamina) return;
  bar->SetValue(bar->value() + kStaminaRecoverStep);
  SoundManger* sound = soundManager.Get();
  AudioSource* breathing = sound ? sound->BreathingSource.Get() : nullptr;
  if (bar->value() > kLowStamina && breathing && breathing->volume() > 0) {
    breathing->SetVolume(breathing->volume() - kBreathFade);
  }
}

}  // namespace tc
