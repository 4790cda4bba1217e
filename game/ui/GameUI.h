#pragma once
// The game-play scene's heads-up display. Exactly one per game-play scene, reachable through Instance.
//
// It keeps the on-screen counters in step with the shared game state, drains and refills the stamina bar,
// turns the end flags into the game-over and success screens (a game over seen in the same frame as a
// success wins), pays the success reward and raises the mode's unlocked level, and answers every HUD
// button through btnClick(name). The vehicle instruments and the two maps are drawn when the scene's
// controls ask for them (ShowVehicleUI, ShowMiniMapUI, ShowBigMap, MapSize).
//
// One class in several files, by concern: GameUI.cpp the life cycle, the counters and the end of a level;
// GameUIButtons.cpp the dispatcher and the panels it opens; GameUIStamina.cpp the stamina bar;
// GameUIInstruments.cpp the vehicle instruments; GameUIMaps.cpp the mini and big maps.
//
// Carried ammunition: the store's "Ammo" always equals the live count while a level runs, so a game killed
// mid-level loses nothing; at creation only a count this process has loaded (or the starting count on a
// save that has none yet) is written back, so a new launch never overwrites the carried ammo.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "game/ui/ShowResult.h"

namespace tc {

class AIVehicle;
class Camera;
class CharaterUpgradeController;
class Data;
class GameControl;
class GameObject;
class MoneyCounterAdd;
class Slider;
class SoundManger;
class Store;
class Text;
class TouchControls;
class Transform;
class UiImage;

class GameUI : public Behaviour {
  TC_COMPONENT(GameUI)

 public:
  struct Panels {
    Ref<GameObject> tachometer;
    Ref<GameObject> miniMap;
    Ref<GameObject> bigMap;
    Ref<GameObject> vehicleControl;  // vehicle touch controls, optional
    Ref<GameObject> playerControl;   // on-foot touch controls, optional
    Ref<GameObject> gameOver;
    Ref<GameObject> gameSuccess;
    Ref<GameObject> pausePannel;
    Ref<GameObject> loadingPannel;
    Ref<GameObject> GunShopPannel;
    Ref<GameObject> ShopButton;
    Ref<GameObject> AmmoOutPannel;
    Ref<Text> AmmoText;
    Ref<Text> money;                // the coin balance
    Ref<GameObject> Staminapannel;  // optional
    Ref<GameObject> mainPannel;     // the main HUD with all controls
    Ref<GameObject> helpPannel;
    Ref<GameObject> gameplayStore;
    Ref<GameObject> shopModelOn;  // the store's model display
    Ref<GameObject> mainCamera;
    Ref<GameObject> AchivementPannel;
    Ref<GameObject> wrongWayPannel;
    Ref<Text> playerPosition;  // final race position, optional
    Ref<GameObject> LoadingBar;
  };

  struct MapUI {
    Ref<GameObject> playerIcon;
    Ref<Camera> miniMapView;
    Ref<Camera> bigMapView;   // orthographic
    Ref<Transform> mapPlane;  // the map's ground plane
    Ref<GameObject> bigMapViewCamera;
  };

  struct VehicleUI {
    Ref<UiImage> tachometerNeedle;
    Ref<UiImage> barShiftGUI;  // the power-shift bar
    Ref<Text> speedText;
    Ref<Text> gearText;
    Ref<GameObject> musicOffbtn;
    Ref<GameObject> musicOnbtn;
    Ref<GameObject> musicPannel;
  };

  // The big map is drawn with negative orthographic sizes (half-heights in m, turned half a turn).
  static constexpr float kBigMapSizeMin = -783;
  static constexpr float kBigMapSizeMax = -200;
  static constexpr int kSuccessReward = 500;         // coins
  static constexpr float kSprintDrain = 0.2f;        // stamina units per frame
  static constexpr float kStaminaRecoverStep = 10;   // stamina units per recovery
  static constexpr float kStaminaRecoverPeriod = 5;  // s
  static constexpr float kBreathFade = 0.3f;         // breathing volume taken per recovery

  GameUI();

  static inline Ref<GameObject> instPlayerIcon;  // the player's icon on the map
  Panels panels;
  MapUI mapUI;
  VehicleUI vehicleUI;
  Ref<Transform> player;  // the player camera's target (the hero), taken at start unless set
  Ref<Transform> camera;  // the player camera's own placement, taken at start unless set
  int gearst = 0;
  float thisAngle = -150;  // degrees, tachometer needle
  Ref<AIVehicle> AIVehicleComponent;
  Vector3 curPosBigMap{0, 0, 0};  // m, the big-map camera's position at start
  Ref<SoundManger> soundManager;
  Ref<Store> store;  // the gun shop
  Ref<GameObject> toturailImg;
  static inline Ref<GameUI> Instance;  // the HUD of the loaded scene
  Ref<TouchControls> touchControl;
  Ref<Slider> staminaBar;  // 100 is full, below 50 is low
  Ref<Slider> healthBar;
  Ref<GameObject> raceTrackColliderColliders;
  Ref<Text> RankText;
  Ref<GameObject> RaceEndParticle;        // optional
  Ref<Text> totalKill;                    // optional
  Ref<Text> targetKill;                   // the shooting level's kill target, written by the mode set-up
  Ref<GameObject> missionSuccesParticle;  // optional
  Ref<MoneyCounterAdd> moneyCounter;      // optional
  int tempAmmo = 0;
  Ref<CharaterUpgradeController> updateCharacter;
  int tempKill = 0;
  int temp = 0;  // the radio track count, written by the sound manager
  bool isRun = false;
  bool isRecover = true;
  int getCurretLevelUnlock1 = 0;
  int getCurretLevelUnlock2 = 0;
  int getCurretLevelUnlock3 = 0;
  int getCurretLevelUnlock4 = 0;
  int getCurretLevelUnlock5 = 0;
  int getCurretLevelUnlock7 = 0;
  int tempRank = 0;

  // The one handler of every HUD button; names it does not know do nothing.
  void btnClick(const std::string& btnName);
  // The names btnClick answers, in its table's order.
  static const std::vector<std::string_view>& ButtonNames();
  static bool HandlesButton(std::string_view btnName);
  // Whether btnClick's row for that name plays the click itself; every other HUD button needs a click of
  // its own, so that each button clicks exactly once.
  static bool ButtonPlaysClick(std::string_view btnName);

  // Shows panel in place of the main HUD and raises the pause flag; pauses also stops game time. Clicks.
  void OpenPanel(const Ref<GameObject>& panel, bool pauses);
  // Hides panel, brings the main HUD back, lowers the pause flag and lets game time run again. Clicks.
  void ClosePanel(const Ref<GameObject>& panel);

  void ShowVehicleUI();
  void ShowMiniMapUI();
  void ShowBigMap(bool active);
  void MapSize(float value);
  void GameOverFunction();
  void GameSuccessFunction();
  void GameEndStuntMode() { GameSuccessFunction(); }
  void LoadMainmenu();
  void StaminaRecover();
  static void ShowRewardedAd();
  static void HandleShowResult(ShowResult result);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Whether this process has read the carried ammunition from the store (a new launch has not).
  static bool ammoLoaded() { return ammoLoaded_; }
  // A fresh process, for tests.
  static void ForgetLoadedAmmo() { ammoLoaded_ = false; }

 private:
  static inline bool ammoLoaded_ = false;

  struct ButtonRow;
  static const std::vector<ButtonRow>& ButtonRows();
  static const ButtonRow* FindButton(std::string_view btnName);
  // btnClick's rows, one per button name.
  void Restart();
  void Pause();
  void Resume();
  void MainMenu();
  void GunShop();
  void CancelAmmoOut();
  void WatchVideo();
  void ChangeMusic();
  void ChangeMusicOff();
  void CloseTutorial();
  void Help();
  void GotIt();
  void OpenStore();
  void CloseStore();
  void OpenAchievements();
  void CloseAchievements();
  void Next();

  void ClickSound();
  void RaiseUnlock(int (Data::*get)() const, void (Data::*set)(int), int& lastRead);
  void DrainStamina();
  // Keeps the open big map's zoom in bounds; false while the map is closed.
  bool UpdateBigMap();
  GameControl* hudControl() const;
  bool VehicleCameraEnabled() const;
  void ZeroDriveInputs();
};

}  // namespace tc
