#pragma once
// The game-play HUD as one object tree: a canvas laid out for a phone in landscape at the 1280x720
// reference, with the GameUI, the scene's GameControl and the instrument refresher on its root, the
// on-foot touch controls read from content/data/touch/onfoot.json, the main panel, the vehicle controls
// and every panel the HUD's buttons open read from content/data/ui/hud.json, and the two map cameras (the
// mini map renders into its frame's corner of the screen, the big map full screen with a negative
// orthographic size).
//
// The layout's widgets are bound to GameUI's fields by name. Every button goes either to GameUI::btnClick
// (the names it answers) or to an action of its own here; a button that neither answers, or a widget the
// binding asks for that the file lacks, is one error line naming the file and the widget.
//
// The map marker of the hero sits on the UI layer: the scene's main camera should leave that layer out of
// its culling mask. The scene sets panels.mainCamera (the main camera's object) and, once they exist, the
// gun shop and outfit controller references.
#include <optional>
#include <string>
#include <vector>

#include "game/core/TouchZones.h"

namespace tc {

class Button;
class Camera;
class Canvas;
class GameControl;
class GameObject;
class GameUI;
class HudInstruments;
class MoneyCounterAdd;
class RewardedVideoAds;
class WatchVideoStore;
class TouchControls;
class Transform;

struct GameHud {
  GameObject* root = nullptr;
  Canvas* canvas = nullptr;
  GameUI* ui = nullptr;
  GameControl* control = nullptr;
  HudInstruments* instruments = nullptr;
  TouchControls* touch = nullptr;  // null when the layout could not be read
  MoneyCounterAdd* moneyCounter = nullptr;
  RewardedVideoAds* ads = nullptr;        // the scene's video service
  WatchVideoStore* videoStore = nullptr;  // null when the layout could not be read
  Camera* miniMapCamera = nullptr;
  Camera* bigMapCamera = nullptr;
  std::vector<Button*> buttons;  // every button of the HUD, panels included
  std::string error;             // the layout's error line; empty when it was read and bound whole
};

class GameHudPrefab {
 public:
  static constexpr float kMinTouchTarget = 48;  // canvas units: the smallest control a thumb hits at 720p
  static constexpr const char* kTouchLayoutFile = kOnFootTouchLayoutFile;
  static constexpr const char* kLayoutFile = "ui/hud.json";
  static constexpr int kSortOrder = 10;      // over the touch controls, so open panels cover them
  static constexpr float kMapZoomStep = 50;  // m of orthographic half-height per zoom press

  static GameHud Build(Transform* parent = nullptr);
  // The same with the panel layout's text given (nullopt: a file that could not be read).
  static GameHud BuildWithLayout(const std::optional<std::string>& layoutText, Transform* parent = nullptr);
};

}  // namespace tc
