/*
 * Connects the settings widgets to one PlayerSettings copy, settings_. Start loads it, binds the
 * sliders and shows the values; from then on each slider move or button press edits the copy and
 * goes through Changed, which saves, applies and redraws. Widgets that are not set are skipped
 * when binding.
 */
#include "game/ui/SettingsPanel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/SoundManger.h"
#include "game/ui/HudShow.h"

namespace tc {
namespace {

// Rounds instead of truncating, so a float product just under a whole number does not lose a
// percent: 1.25 gives "125%".
std::string Percent(float share) { return std::to_string(static_cast<int>(std::lround(share * 100))) + "%"; }

}  // namespace

void SettingsPanel::Start() {
  settings_ = PlayerSettings::Load();
  settings_.Apply();
  Bind(masterBar, &PlayerSettings::masterVolume);
  Bind(musicBar, &PlayerSettings::musicVolume);
  Bind(effectsBar, &PlayerSettings::effectsVolume);
  Bind(sensitivityBar, &PlayerSettings::lookSensitivity);
  Bind(hudScaleBar, &PlayerSettings::hudScale);
  if (renderScaleBar) {
    renderScaleBar->wholeNumbers = true;
    // Not bound through Bind, which takes float fields only; renderScale is an int and needs
    // rounding.
    renderScaleBar->onValueChanged.AddListener([this](float v) {
      settings_.renderScale = static_cast<int>(std::lround(v));
      Changed();
    });
  }
  Show();
}

// The member pointer tells the shared listener which field its slider edits.
void SettingsPanel::Bind(const Ref<Slider>& slider, float PlayerSettings::*field) {
  if (!slider) return;
  slider->onValueChanged.AddListener([this, field](float v) {
    settings_.*field = v;
    Changed();
  });
}

bool SettingsPanel::HandlesButton(const std::string& name) {
  return name == "btnInvertLook" || name == "btnControlSimple" || name == "btnControlTouch" ||
         name == "btnFrameCap30" || name == "btnFrameCap60";
}

void SettingsPanel::BtnClick(const std::string& name) {
  if (name == "btnInvertLook") {
    settings_.invertLook = !settings_.invertLook;
  } else if (name == "btnControlSimple" || name == "btnControlTouch") {
    settings_.controlMode = name == "btnControlTouch" ? ControlMode::touch : ControlMode::simple;
    // From here on Save writes the mode and Apply enforces it.
    settings_.controlModeStored = true;
  } else if (name == "btnFrameCap30" || name == "btnFrameCap60") {
    settings_.frameCap = name == "btnFrameCap30" ? 30 : 60;
  } else {
    // An unknown name leaves without a click sound or a save.
    return;
  }
  if (SoundManger* sound = SoundManger::Instance()) sound->BtnClickSound();
  Changed();
}

void SettingsPanel::Changed() {
  settings_.Save();
  settings_.Apply();
  Show();
}

void SettingsPanel::Show() {
  // Sets the value without notifying: a notification would run the listener, which calls Changed
  // and so Show again.
  const auto set = [](const Ref<Slider>& slider, float v) {
    if (slider) slider->SetValueWithoutNotify(v);
  };
  set(masterBar, settings_.masterVolume);
  set(musicBar, settings_.musicVolume);
  set(effectsBar, settings_.effectsVolume);
  set(sensitivityBar, settings_.lookSensitivity);
  set(renderScaleBar, static_cast<float>(settings_.renderScale));
  set(hudScaleBar, settings_.hudScale);
  hud::Show(renderScaleValue, std::to_string(settings_.renderScale) + "%");
  hud::Show(hudScaleValue, Percent(settings_.hudScale));
  hud::Show(invertLabel, settings_.invertLook ? "ON" : "OFF");
  // Until a mode has been chosen, the simple tick is shown.
  const bool touch = settings_.controlModeStored && settings_.controlMode == ControlMode::touch;
  hud::SetShown(simpleTick, !touch);
  hud::SetShown(touchTick, touch);
  hud::SetShown(cap30Tick, settings_.frameCap == 30);
  hud::SetShown(cap60Tick, settings_.frameCap == 60);
}

}  // namespace tc
