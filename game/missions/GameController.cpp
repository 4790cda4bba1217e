/*
 * Builds the playable level for the chosen mode. Awake settles the mode and clears the shared
 * mission values, then Start hands over to one set-up method, which switches on scenery, provides
 * the player's object and starts the music. The set-ups pass the player along in playerObj,
 * MainPlayer and carComponents, and the driving camera copies from the last two, so those must be
 * filled first. Missing templates and short level lists are logged and skipped, and the rest of
 * the set-up still runs.
 */
#include "game/missions/GameController.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/math/Quat.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/camera/PlayerCamera.h"
#include "game/core/Data.h"
#include "game/core/GameModes.h"
#include "game/core/GlobalConstant.h"
#include "game/core/SoundManger.h"
#include "game/missions/ArrowManager.h"
#include "game/missions/InfoItem.h"
#include "game/npc/AIContoller.h"
#include "game/ui/GameUI.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/VehicleCamera.h"

namespace tc {
namespace {

constexpr float kResetLockSeconds = 2;    // s between two lifts of a stuck player
constexpr float kResetLift = 5;           // m up
constexpr float kResetShift = 0.5f;       // m along world +Z
constexpr float kCarBodyStaticDelay = 1;  // s after the racing set-up
constexpr int kFirstStartGift = 500;      // coins, once per installation

// The entry of a per-level list, or null (and a warning) when the level data is too short.
template <class T>
const T* LevelEntry(const std::vector<T>& list, int level, std::string_view what) {
  if (level < 0 || static_cast<size_t>(level) >= list.size()) {
    Log::Warning("GameController: ", what, " has no entry for level ", level, " (", list.size(), " entries)");
    return nullptr;
  }
  // Points into the caller's list, so it holds only while that list is unchanged. An entry can
  // exist and still be an empty reference, which is why callers that dereference one also test the
  // entry itself.
  return &list[static_cast<size_t>(level)];
}

// An unassigned object is skipped without a warning, so scene references passed here are optional.
void SwitchOn(const Ref<GameObject>& object) {
  if (object) object->SetActive(true);
}

// A live copy of a template at a position with a yaw (degrees), or null when the template is missing.
GameObject* Spawn(const Ref<GameObject>& original, const Vector3& position, const Quaternion& rotation) {
  if (!original) {
    Log::Warning("GameController: the template to spawn is missing");
    return nullptr;
  }
  GameObject* copy = Instantiate(original.Get(), position, rotation);
  // Switched on explicitly, so a template may itself be kept inactive.
  if (copy) copy->SetActive(true);
  return copy;
}

Quaternion Yaw(float degrees) { return Quat::Euler(0, degrees, 0); }

// A random entry of a template list; null (and a warning) for an empty list.
const Ref<GameObject>* RandomTemplate(const std::vector<Ref<GameObject>>& list, std::string_view what) {
  if (list.empty()) {
    Log::Warning("GameController: ", what, " is empty");
    return nullptr;
  }
  return &list[static_cast<size_t>(GameController::RandomTemplateIndex(static_cast<int>(list.size())))];
}

SoundManger* Sounds() { return SoundManger::Instance(); }

}  // namespace

GameController::GameController() {
  // Invoke finds these two methods by name, so the strings must match the ones passed to it
  // further down.
  RegisterMethod("ResetTimer", &GameController::ResetTimer);
  RegisterMethod("CarBodyStatic", &GameController::CarBodyStatic);
}

int GameController::RandomTemplateIndex(int count) {
  // One entry or none gives 0 without drawing a random number. RandomTemplate has already turned
  // away an empty list, so index 0 exists when it is used there.
  if (count <= 1) return 0;
  return Random::Range(0, count - 1);
}

void GameController::Awake() {
  Instance = this;
  // Whatever mode an earlier scene left is replaced here, first by the open world and then by
  // developmentMode if one is set. Start branches on the result, so this has to happen in Awake.
  GlobalConstant::Mode = kModeOpenWorld;
  if (developmentMode != kModeNone) GlobalConstant::Mode = developmentMode;
  if (isTestMode) {
    // Written to Data before any set-up runs, because OpenWorldSetUp picks its hero by the
    // selected character.
    Data::Instance().SetSelectedCharacter(testCharacter);
    Data::Instance().SetSelectedGun(testGun);
  }
  // These statics survive scene loads, so the last level's results and limits are cleared before
  // ShootingSetUp fills in new ones. isGameOver is not among them: SoundManger::Start clears it.
  GlobalConstant::isWorngWay = false;
  GlobalConstant::isGameSuccess = false;
  GlobalConstant::totalKill = 0;
  GlobalConstant::targetKill = 0;
  GlobalConstant::totalBulletSM = 0;
  GlobalConstant::totalTime = 0;
}

void GameController::OnDestroy() {
  // Awake takes over Instance without looking at its old value, so a newer controller may already
  // be registered; only the registered one may clear it.
  if (Instance.Get() == this) Instance = nullptr;
}

void GameController::Start() {
  const int level = GlobalConstant::currentLevel;
  switch (GlobalConstant::Mode) {
    case kModeChase:
      ChaseSetUp(level);
      break;
    case kModeMegaRamp:
      MegaRampSetUp();
      break;
    case kModeShooting:
      ShootingSetUp(level);
      break;
    case kModeRacing:
      RacingSetUp();
      break;
    case kModeFight:
      break;  // fight: the scene stays exactly as loaded
    case kModeOpenWorld:
      OpenWorldSetUp();
      break;
    case kModeStunt:
      StuntSetUp(level);
      break;
    // A mode without a case sets up nothing, not even the Canvas that CommonSteps switches on.
    default:
      break;
  }
}

void GameController::Update() {
  if (Input::GetKeyDown(KeyCode::R)) ResetPlayerPos();
}

void GameController::CommonSteps() {
  GlobalConstant::isTagChanged = false;
  SwitchOn(Canvas);
}

void GameController::CopyCameraValues() {
  // Both cameras are reached through the traffic manager; without it, or without its driving
  // camera, the whole step is skipped.
  AIContoller* traffic = AIContoller::manager.Get();
  VehicleCamera* vehicleCamera = traffic ? traffic->vehicleCamera.Get() : nullptr;
  if (!vehicleCamera) return;
  vehicleCamera->target = MainPlayer;
  // The mode starts at the wheel: the driving camera follows the car, the on-foot orbit stays off.
  if (PlayerCamera* onFoot = traffic->playerCamera.Get()) onFoot->SetEnabled(false);
  vehicleCamera->SetEnabled(true);
  // A player object without CarComponents is still followed, with the distance, height and angle
  // the camera already had.
  if (!carComponents) return;
  vehicleCamera->cameraSwitchView = carComponents->cameraViewSetting.cameraViews;
  vehicleCamera->distance = carComponents->cameraViewSetting.distance;
  vehicleCamera->height = carComponents->cameraViewSetting.height;
  vehicleCamera->Angle = carComponents->cameraViewSetting.Angle;
}

// Fills MainPlayer and carComponents from playerObj before the camera copies them, so it must run
// after the spawn. With a null playerObj both become null and the camera gets no target.
void GameController::AttachVehicleCamera() {
  MainPlayer = playerObj ? playerObj->transform() : nullptr;
  carComponents = playerObj ? playerObj->GetComponent<CarComponents>() : nullptr;
  CopyCameraValues();
  SwitchOn(camera);
}

void GameController::ChaseSetUp(int level) {
  ChaseModeHandler& chase = chaseModeHandler;
  SwitchOn(chase.enviornment);
  CommonSteps();
  const Ref<Transform>* spawnAt = LevelEntry(chase.playerCarPos, level, "chase playerCarPos");
  const float* yaw = LevelEntry(chase.player_y, level, "chase player_y");
  const Ref<GameObject>* car = LevelEntry(playerCar, Data::Instance().GetSelectedVehicle(), "playerCar");
  // The car is spawned only if position, yaw and selected vehicle are all there. Otherwise
  // playerObj and MainPlayer keep their earlier values, and the camera step below works with
  // those.
  if (spawnAt && *spawnAt && yaw && car) {
    playerObj = Spawn(*car, (*spawnAt)->position(), Yaw(*yaw));
    MainPlayer = playerObj ? playerObj->transform() : nullptr;
    carComponents = playerObj ? playerObj->GetComponent<CarComponents>() : nullptr;
  }
  if (const Ref<GameObject>* finish = LevelEntry(chase.finisedPoint, level, "chase finisedPoint"))
    SwitchOn(*finish);
  CopyCameraValues();
  SwitchOn(camera);
  if (SoundManger* sounds = Sounds()) sounds->RaceModeSoundplay();
}

void GameController::MegaRampSetUp() {
  MegaRampHandler& ramp = megaRampHandler;
  if (const Ref<GameObject>* course = RandomTemplate(ramp.Ramps, "megaRampHandler.Ramps")) {
    // Without envPos the course is placed at the world origin.
    const Vector3 position = ramp.envPos ? ramp.envPos->position() : Vector3(0, 0, 0);
    const Quaternion rotation = ramp.envPos ? ramp.envPos->rotation() : Quaternion(1, 0, 0, 0);
    CompleteScene = Spawn(*course, position, rotation);
  }
  CommonSteps();
  const Ref<GameObject>* vehicle = nullptr;
  switch (GlobalConstant::vehicleType) {
    case 1:
      vehicle = RandomTemplate(ramp.monsterTruck, "megaRampHandler.monsterTruck");
      break;
    case 2:
      vehicle = RandomTemplate(ramp.funnyVehicle, "megaRampHandler.funnyVehicle");
      break;
    case 3:
      vehicle = LevelEntry(playerCar, Data::Instance().GetSelectedVehicle(), "playerCar");
      break;
    default:
      break;  // no vehicle: playerObj stays what it is
  }
  if (vehicle) {
    const Vector3 position = ramp.playerCarPos ? ramp.playerCarPos->position() : Vector3(0, 0, 0);
    playerObj = Spawn(*vehicle, position, Yaw(ramp.player_y));
  }
  // Runs even when no vehicle was chosen, and then attaches the camera to whatever playerObj
  // already held.
  AttachVehicleCamera();
  SwitchOn(ramp.enviorment);
  if (SoundManger* sounds = Sounds()) sounds->RaceModeSoundplay();
}

void GameController::ShootingSetUp(int level) {
  ShootingModeHandler& shooting = shootingModeHandler;
  SwitchOn(shooting.enviornment);
  CompleteScene = shooting.enviornment;
  CommonSteps();
  const Ref<Transform>* spawnAt = LevelEntry(shooting.playerPos, level, "shooting playerPos");
  const float* yaw = LevelEntry(shooting.player_y, level, "shooting player_y");
  if (spawnAt && *spawnAt && yaw && !player.empty()) {
    // This mode spawns the first hero of the list, whichever character is selected.
    playerObj = Spawn(player[0], (*spawnAt)->position(), Yaw(*yaw));
  }
  if (const Ref<GameObject>* targets = LevelEntry(shooting.shootObject, level, "shooting shootObject")) {
    SwitchOn(*targets);
  }
  SwitchOn(camera);
  const int* bullets = LevelEntry(shooting.totalBullets, level, "shooting totalBullets");
  const float* seconds = LevelEntry(shooting.totaltime, level, "shooting totaltime");
  const int* kills = LevelEntry(shooting.totalTagert, level, "shooting totalTagert");
  // Each limit is set only if its list reaches this level. A missing kill target stays at the 0
  // from Awake, and then the first broken bottle wins, since 1 >= 0. A missing bullet entry leaves
  // ammoCount at its earlier value.
  if (bullets) {
    GlobalConstant::totalBulletSM = *bullets;
    GlobalConstant::ammoCount = *bullets;
  }
  if (seconds) GlobalConstant::totalTime = *seconds;
  if (kills) GlobalConstant::targetKill = *kills;
  // Gives the camera the hero's yaw, so both start out facing the same way.
  if (yaw && camera) camera->transform()->SetRotation(Yaw(*yaw));
  if (kills && GameUI::Instance && GameUI::Instance->targetKill) {
    GameUI::Instance->targetKill->text = std::to_string(*kills);
  }
  if (SoundManger* sounds = Sounds()) sounds->GamePlay();
}

void GameController::RacingSetUp() {
  RacingModeHandler& racing = racingModeHandler;
  SwitchOn(racing.enviornment);
  CommonSteps();
  const Ref<GameObject>* car = LevelEntry(playerCar, Data::Instance().GetSelectedVehicle(), "playerCar");
  if (car) {
    const Vector3 position = racing.playerPos ? racing.playerPos->position() : Vector3(0, 0, 0);
    playerObj = Spawn(*car, position, Yaw(racing.player_y));
    MainPlayer = playerObj ? playerObj->transform() : nullptr;
  }
  // The info item sits on the player's car, so it can be looked up only after the spawn; it then
  // gets the first checkpoint as its target.
  racing.infoItem = MainPlayer ? MainPlayer->GetComponent<InfoItem>() : nullptr;
  if (racing.infoItem) racing.infoItem->target = racing.firstCheckPoint;
  SwitchOn(racing.postionManager);
  carComponents = playerObj ? playerObj->GetComponent<CarComponents>() : nullptr;
  CopyCameraValues();
  SwitchOn(camera);
  // Delayed, so physics still moves the car for the first second, before CarBodyStatic holds it.
  Invoke("CarBodyStatic", kCarBodyStaticDelay);
  if (SoundManger* sounds = Sounds()) sounds->RaceModeSoundplay();
}

void GameController::OpenWorldSetUp() {
  Data& data = Data::Instance();
  // The gift adds to what the player may have earned already: a fresh install still reads exactly 500.
  data.PayOneTimeMoney(kFirstStartGift);
  SceneActive();
  CommonSteps();
  SwitchOn(openWorldHandler.firstPoint);
  SwitchOn(openWorldHandler.AIControl);
  if (const Ref<GameObject>* hero = LevelEntry(player, data.GetSelectedCharacter(), "player")) {
    // The hero is not spawned as in the other modes: the list entry itself is used, then switched
    // on and moved. If the selected character has no entry, playerObj stays as it was.
    playerObj = *hero;
  }
  if (playerObj) {
    playerObj->SetActive(true);
    MainPlayer = playerObj->transform();
    if (openWorldHandler.playerPos) MainPlayer->SetPosition(openWorldHandler.playerPos->position());
    arrowManager = playerObj->GetComponentInChildren<ArrowManager>(true);
    if (arrowManager) {
      // With no first point the target is null, and ArrowManager::Update then leaves the arrow
      // alone.
      arrowManager->target = openWorldHandler.firstPoint ? openWorldHandler.firstPoint->transform() : nullptr;
    }
  }
  SwitchOn(camera);
  for (const Ref<GameObject>& vehicle : openWorldHandler.vehicleFirst) SwitchOn(vehicle);
  if (SoundManger* sounds = Sounds()) sounds->GamePlay();
}

void GameController::StuntSetUp(int level) {
  StuntModeHandler& stunt = stuntModeHandler;
  CommonSteps();
  const Ref<GameObject>* start = LevelEntry(stunt.playerPos, level, "stunt playerPos");
  const Ref<GameObject>* car = LevelEntry(playerCar, Data::Instance().GetSelectedVehicle(), "playerCar");
  if (start && *start && car) {
    Transform* at = (*start)->transform();
    // The heading comes from the start object itself, so this mode needs no list of yaws.
    playerObj = Spawn(*car, at->position(), at->localRotation());
  }
  AttachVehicleCamera();
  if (const Ref<GameObject>* course = LevelEntry(stunt.levelStunts, level, "stunt levelStunts"))
    SwitchOn(*course);
  SwitchOn(stunt.enviorment);
  if (SoundManger* sounds = Sounds()) sounds->RaceModeSoundplay();
}

void GameController::SceneActive() {
  SwitchOn(openWorldHandler.enviorment);
  CompleteScene = openWorldHandler.enviorment;
}

// Lifts a stuck player 5 m up and 0.5 m along +Z, then refuses further lifts until ResetTimer
// reopens the lock.
void GameController::ResetPlayerPos() {
  if (timecheck) {
    timecheck = false;
    if (playerObj) {
      Transform* body = playerObj->transform();
      body->SetPosition(body->position() + Vector3(0, kResetLift, kResetShift));
    }
  }
  // Scheduled on every press, even a refused one. Presses at 0 s and 1 s leave calls due at 2 s
  // and 3 s; the earlier one reopens the lock, so repeated presses do not prolong the wait.
  Invoke("ResetTimer", kResetLockSeconds);
}

void GameController::ResetTimer() {
  timecheck = true;
  // Drops the calls left over from refused presses, which could otherwise reopen a newer lock too
  // early. No method is named, so any other delayed call pending on this behaviour goes with them.
  CancelInvoke();
}

void GameController::CarBodyStatic() {
  if (MainPlayer) {
    // A kinematic body no longer answers to forces or gravity, so the car stays put until
    // something makes it dynamic again.
    if (auto* body = MainPlayer->GetComponent<Rigidbody>()) body->SetKinematic(true);
  }
  // Switched on even when there is no car or no body to hold.
  SwitchOn(racingModeHandler.gamePlayUI);
}

}  // namespace tc
