#pragma once
// The controller of a game-play scene: it turns the mode and level held in the shared game state into a
// playable scene. For each mode it holds a record of the scene objects and per-level values that mode needs;
// when the scene starts it switches on that mode's environment, places or spawns the player's character or
// car, points the cameras at it, sets the mission counters and starts the music.
//
// Creation registers Instance, stores 6 (open world) in GlobalConstant::Mode whatever the menu chose, writes
// the test selections when isTestMode is set, and clears the mission fields. The set-up runs once at Start
// and reads the mode then, so a game-play scene always starts the open world with its guide.
//
// Templates (playerCar, Ramps, monsterTruck, funnyVehicle, player[0] in shooting) are objects of the scene
// kept inactive; a spawned copy is switched on. Per-level lists are indexed by GlobalConstant::currentLevel;
// a list too short for the level, or an empty template list, logs one warning and that step is skipped.
// Yaws are degrees about the vertical axis.
//
// Key R lifts the player 5 m (and 0.5 m along world +Z) to free a stuck body, at most once per 2 s.
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class ArrowManager;
class CarComponents;
class GameObject;
class InfoItem;
class Transform;

class GameController : public Behaviour {
  TC_COMPONENT(GameController)

 public:
  struct OpenWorldHandler {
    Ref<GameObject> enviorment;                 // the city
    Ref<Transform> envPos;                      // not read
    Ref<Transform> playerPos;                   // the character's start position
    Ref<GameObject> AIControl;                  // root of pedestrian and traffic control
    float player_y = 0;                         // degrees; not read
    Ref<GameObject> firstPoint;                 // the first guide point
    std::vector<Ref<GameObject>> vehicleFirst;  // vehicles switched on at the start
  };

  struct ChaseModeHandler {
    Ref<GameObject> enviornment;
    Ref<Transform> envPos;                      // not read
    std::vector<Ref<Transform>> playerCarPos;   // per level: where the car is spawned
    std::vector<float> player_y;                // per level: the car's yaw, degrees
    std::vector<int> numberOfPOliceCar;         // per level; not read by the set-up
    std::vector<Ref<GameObject>> finisedPoint;  // per level: the finish point
  };

  struct MegaRampHandler {
    Ref<GameObject> enviorment;
    std::vector<Ref<GameObject>> Ramps;         // the ramp course templates
    Ref<Transform> envPos;                      // where the course is spawned, with its orientation
    Ref<Transform> playerCarPos;                // where the vehicle is spawned
    float player_y = 0;                         // the vehicle's yaw, degrees
    std::vector<Ref<GameObject>> levelObject;   // not read
    std::vector<Ref<GameObject>> funnyVehicle;  // templates
    std::vector<Ref<GameObject>> monsterTruck;  // templates
  };

  struct ShootingModeHandler {
    Ref<GameObject> enviornment;
    Ref<Transform> envPos;                     // not read
    std::vector<Ref<Transform>> playerPos;     // per level
    std::vector<float> player_y;               // per level: yaw of the character and the camera rig, degrees
    std::vector<int> totalTagert;              // per level: targets to destroy
    std::vector<int> totalBullets;             // per level: bullets granted
    std::vector<float> totaltime;              // per level: time limit, s
    std::vector<Ref<GameObject>> shootObject;  // per level: the level's targets
    std::vector<Ref<Transform>> shootObjectPos;  // not read
  };

  struct RacingModeHandler {
    Ref<GameObject> enviornment;
    Ref<Transform> envPos;           // not read
    Ref<Transform> playerPos;        // the player's grid position
    float player_y = 0;              // yaw at the grid, degrees
    Ref<GameObject> gamePlayUI;      // the racing HUD, shown 1 s after the start
    Ref<InfoItem> infoItem;          // the player car's race record, found by the set-up
    Ref<Transform> firstCheckPoint;  // the first target of the player's car
    Ref<GameObject> postionManager;  // the race ranking
  };

  struct StuntModeHandler {
    Ref<GameObject> enviorment;
    Ref<Transform> envPos;                     // not read
    std::vector<Ref<GameObject>> levelStunts;  // per level: the stunt course
    std::vector<Ref<GameObject>> playerPos;    // per level: position and local orientation of the car's start
  };

  GameController();

  static inline Ref<GameController> Instance;  // the controller of the loaded game-play scene
  // Development (the command line's --mode): the mode set up in place of the open world; kModeNone (0) for
  // the game's own flow.
  static inline int developmentMode = 0;

  std::vector<Ref<GameObject>> player;     // playable characters by selected-character number
  std::vector<Ref<GameObject>> playerCar;  // car templates by selected-vehicle number
  OpenWorldHandler openWorldHandler;
  ChaseModeHandler chaseModeHandler;
  MegaRampHandler megaRampHandler;
  ShootingModeHandler shootingModeHandler;
  RacingModeHandler racingModeHandler;
  StuntModeHandler stuntModeHandler;
  Ref<GameObject> Canvas;             // the HUD root
  Ref<GameObject> mainControlPannel;  // not read
  Ref<GameObject> camera;             // the player camera rig
  Ref<GameObject> CompleteScene;      // the active mode environment, or the spawned mega-ramp course
  Ref<Transform> MainPlayer;          // the player's current body: the character or the spawned vehicle
  Ref<ArrowManager> arrowManager;     // the guide arrow on the open-world character
  Ref<GameObject> playerObj;          // the player's current object
  Ref<CarComponents> carComponents;   // the spawned vehicle's parts
  bool isTestMode = false;
  int testCharacter = 0;
  int testGun = 0;
  bool timecheck = true;  // the reset lock: true while a position reset may run

  // The index drawn from a template list of count entries: uniform in [0, count - 1), so the last entry
  // is never drawn and a list of one or two always gives 0.
  static int RandomTemplateIndex(int count);

  void SceneActive();
  void ResetPlayerPos();
  void ResetTimer();
  void CarBodyStatic();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void CommonSteps();
  void ChaseSetUp(int level);
  void MegaRampSetUp();
  void ShootingSetUp(int level);
  void RacingSetUp();
  void OpenWorldSetUp();
  void StuntSetUp(int level);
  // MainPlayer, carComponents and the driving camera from playerObj, then the camera rig on.
  void AttachVehicleCamera();
  // The driving camera's target and its distance, height and Angle from carComponents.
  void CopyCameraValues();
};

}  // namespace tc
