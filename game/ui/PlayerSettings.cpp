/*
 * Moves the player's settings between the save and the running game. Load reads and corrects the
 * stored values, Save writes them back, and the Apply methods push them into the audio, controls,
 * rendering, camera and HUD. ApplyToGamePlay chains these for a new scene and accepts a null
 * camera or HUD.
 */
#include "game/ui/PlayerSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Application.h"
#include "engine/render/QualitySettings.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "game/camera/PlayerCamera.h"
#include "game/core/GameControl.h"

namespace tc {
namespace {

constexpr Vector2 kHudReference{1280, 720};  // canvas units the HUD is laid out for

// Clamping alone would let a NaN through, so a non-finite value becomes the fallback. A stored
// sensitivity of 3 loads as 2.
float ReadFloat(std::string_view key, float fallback, float low, float high) {
  const float v = PlayerPrefs::GetFloat(key, fallback);
  return std::isfinite(v) ? std::clamp(v, low, high) : fallback;
}

}  // namespace

PlayerSettings PlayerSettings::Load() {
  PlayerSettings s;
  s.masterVolume = ReadFloat(kKeyMasterVolume, 1, 0, 1);
  s.musicVolume = ReadFloat(kKeyMusicVolume, 1, 0, 1);
  s.effectsVolume = ReadFloat(kKeyEffectsVolume, 1, 0, 1);
  const int mode = PlayerPrefs::GetInt(kKeyControlMode, 0);
  // A missing key reads as 0, which is neither mode, so the setting counts as not stored.
  s.controlModeStored =
      mode == static_cast<int>(ControlMode::simple) || mode == static_cast<int>(ControlMode::touch);
  if (s.controlModeStored) s.controlMode = static_cast<ControlMode>(mode);
  s.lookSensitivity = ReadFloat(kKeyLookSensitivity, 1, 0.25f, 2);
  s.invertLook = PlayerPrefs::GetInt(kKeyInvertLook, 0) == 1;
  s.renderScale = std::clamp(PlayerPrefs::GetInt(kKeyRenderScale, 100), 50, 100);
  // Anything but 30 becomes 60, so a stored 45 loads as 60.
  s.frameCap = PlayerPrefs::GetInt(kKeyFrameCap, 60) == 30 ? 30 : 60;
  s.hudScale = ReadFloat(kKeyHudScale, 1, 0.75f, 1.25f);
  return s;
}

void PlayerSettings::Save() const {
  PlayerPrefs::SetFloat(kKeyMasterVolume, masterVolume);
  PlayerPrefs::SetFloat(kKeyMusicVolume, musicVolume);
  PlayerPrefs::SetFloat(kKeyEffectsVolume, effectsVolume);
  // Writing an unchosen mode would make the next Load take it for the player's choice.
  if (controlModeStored) PlayerPrefs::SetInt(kKeyControlMode, static_cast<int>(controlMode));
  PlayerPrefs::SetFloat(kKeyLookSensitivity, lookSensitivity);
  PlayerPrefs::SetInt(kKeyInvertLook, invertLook ? 1 : 0);
  PlayerPrefs::SetInt(kKeyRenderScale, renderScale);
  PlayerPrefs::SetInt(kKeyFrameCap, frameCap);
  PlayerPrefs::SetFloat(kKeyHudScale, hudScale);
}

void PlayerSettings::Apply() const {
  AudioListener::SetVolume(masterVolume);
  AudioSource::SetGroupVolume(AudioGroup::Music, musicVolume);
  AudioSource::SetGroupVolume(AudioGroup::Effects, effectsVolume);
  if (controlModeStored) {
    // The static value is set even when no GameControl exists yet; a live one is switched as well.
    GameControl::startControlMode = controlMode;
    if (GameControl* control = GameControl::manager.Get()) control->SetControlMode(controlMode);
  }
  QualitySettings::SetResolutionMultiplier(static_cast<float>(renderScale) / 100.0f);
  Application::SetTargetFrameRate(frameCap);
}

// Scales in place, so a second call would compound: 0.5 twice gives a quarter of the speed, and
// two inversions cancel out.
void PlayerSettings::ApplyToCamera(PlayerCamera& camera) const {
  camera.xSpeed *= lookSensitivity;
  camera.ySpeed *= lookSensitivity * (invertLook ? -1.0f : 1.0f);
}

// Computed from the constant, so repeated calls do not add up: a scale of 1.25 gives 1024 x 576.
void PlayerSettings::ApplyToHud(Canvas& canvas) const {
  // A smaller reference resolution makes every widget larger on the same screen.
  canvas.referenceResolution = kHudReference / hudScale;
}

void PlayerSettings::ApplyToGamePlay(PlayerCamera* camera, Canvas* hud) {
  const PlayerSettings settings = Load();
  settings.Apply();
  if (camera) settings.ApplyToCamera(*camera);
  if (hud) settings.ApplyToHud(*hud);
}

}  // namespace tc
