#pragma once
// The settings players ask for beyond the graphics quality: volumes, controls, look, resolution, frame cap
// and HUD size. Each lives under its own key of the save (kKey... below) and is applied the moment it
// changes; the game-play scenes apply them again when they are built, so a setting holds across scenes
// and restarts. A stored value out of range is brought back into range; a missing one is the default.
#include <string_view>

#include "game/core/ControlMode.h"

namespace tc {

class Canvas;
class PlayerCamera;

struct PlayerSettings {
  static constexpr std::string_view kKeyMasterVolume = "settingMasterVolume";        // float 0..1
  static constexpr std::string_view kKeyMusicVolume = "settingMusicVolume";          // float 0..1
  static constexpr std::string_view kKeyEffectsVolume = "settingEffectsVolume";      // float 0..1
  static constexpr std::string_view kKeyControlMode = "settingControlMode";          // int 1 simple, 2 touch
  static constexpr std::string_view kKeyLookSensitivity = "settingLookSensitivity";  // float 0.25..2
  static constexpr std::string_view kKeyInvertLook = "settingInvertLook";            // int 0/1
  static constexpr std::string_view kKeyRenderScale = "settingRenderScale";          // int 50..100 (%)
  static constexpr std::string_view kKeyFrameCap = "settingFrameCap";                // int 30 or 60 (fps)
  static constexpr std::string_view kKeyHudScale = "settingHudScale";                // float 0.75..1.25

  float masterVolume = 1;   // 0..1
  float musicVolume = 1;    // 0..1
  float effectsVolume = 1;  // 0..1
  ControlMode controlMode = ControlMode::simple;
  bool controlModeStored = false;  // false: the game's own default stands
  float lookSensitivity = 1;       // multiplier on the camera's look speed
  bool invertLook = false;         // looking up pulls the view down
  int renderScale = 100;           // % of the quality level's 3D resolution
  int frameCap = 60;               // frames per second
  float hudScale = 1;              // HUD size multiplier

  static PlayerSettings Load();
  // The stored master volume: what the HUD restores when it unmutes after a pause.
  static float StoredMasterVolume() { return Load().masterVolume; }
  void Save() const;
  // Volumes, controls, resolution and frame cap: everything that is not tied to a scene's object.
  void Apply() const;
  // Multiplies the camera's designer-set look speeds, once per camera.
  void ApplyToCamera(PlayerCamera& camera) const;
  void ApplyToHud(Canvas& canvas) const;
  // What a game-play scene does once its camera and HUD are built: the stored settings, all of them.
  static void ApplyToGamePlay(PlayerCamera* camera, Canvas* hud);
};

}  // namespace tc
