/*
 * Flips the live control mode, stores it in the player settings, and rewrites the label from
 * GameControl whenever the two no longer match.
 */
#include "game/ui/ControlModeChoice.h"

#include "engine/ui/Text.h"
#include "game/core/GameControl.h"
#include "game/core/SoundManger.h"
#include "game/ui/PlayerSettings.h"

namespace tc {

void ControlModeChoice::Toggle() {
  if (GameControl* control = GameControl::manager.Get()) {
    control->SetControlMode(control->controlMode == ControlMode::touch ? ControlMode::simple
                                                                       : ControlMode::touch);
    // The same choice as the menu's settings card, so the next scene does not undo it.
    PlayerSettings settings = PlayerSettings::Load();
    // Read back from GameControl after the switch and put into freshly loaded settings, so the
    // other stored settings survive the save.
    settings.controlMode = control->controlMode;
    settings.controlModeStored = true;
    settings.Save();
  }
  if (SoundManger* sound = SoundManger::Instance()) sound->BtnClickSound();
  ShowCurrent();
}

std::string ControlModeChoice::LabelFor(ControlMode mode) {
  return mode == ControlMode::touch ? "CONTROLS: TOUCH" : "CONTROLS: KEYS";
}

void ControlModeChoice::ShowCurrent() {
  Text* text = label.Get();
  const GameControl* control = GameControl::manager.Get();
  if (!text || !control) return;
  const std::string wanted = LabelFor(control->controlMode);
  // Runs every frame through Update, so the text is assigned only when it differs.
  if (text->text != wanted) text->text = wanted;
}

}  // namespace tc
