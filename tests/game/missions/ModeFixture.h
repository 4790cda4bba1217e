/*
 * Builds the scene and drives the controller through its start-up in a fixed order: save store and
 * globals first, then the scene load, then mode and level, then one frame for the set-up. Build
 * enters the objects it makes in a map by name, and tests reach them through Named and On. Each
 * StartMode builds the scene again, so object pointers taken before it must not be used
 * afterwards. Tests that need another layout change rampNames or parkedCarAt before the load,
 * because Build reads them there.
 */
#pragma once
// A small game-play scene for the mode set-up: one car template, two levels for every per-level list, an
// object for each thing a set-up switches on, the traffic manager with a driving camera, and the HUD's
// target text. Everything a set-up may switch on starts switched off. The save data is an empty store.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/save/PrefsStore.h"
#include "engine/ui/Text.h"
#include "game/core/GlobalConstant.h"
#include "game/missions/ArrowManager.h"
#include "game/missions/GameController.h"
#include "game/missions/InfoItem.h"
#include "game/npc/AIContoller.h"
#include "game/ui/GameUI.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/VehicleCamera.h"
#include "tests/support/EngineTest.h"

namespace tc::test {

// Every object a set-up may switch on, by name.
inline const std::vector<std::string>& SwitchableNames() {
  // ModeSetUpTest looks up each of these with Named, so Build must create them all. A new object
  // that a set-up can switch on has to be added here too, or the test won't notice when it is
  // wrongly on.
  static const std::vector<std::string> names = {
      "Canvas",          "CameraRig", "OpenEnv",       "AIControl",     "FirstPoint",   "Hero0",
      "Hero1",           "Vehicle0",  "Vehicle1",      "ChaseEnv",      "ChaseFinish0", "ChaseFinish1",
      "MegaEnv",         "ShootEnv",  "ShootTargets0", "ShootTargets1", "RaceEnv",      "RaceHUD",
      "PositionManager", "StuntEnv",  "StuntCourse0",  "StuntCourse1"};
  return names;
}

class ModeFixture : public EngineTest {
 protected:
  ModeFixture() {
    // The store is a member with an initialiser, so it already exists when the constructor body
    // runs.
    PlayerPrefs::Use(store.get());
    // These globals are static and outlive a test; without the reset, values from the previous
    // test would leak into this one.
    GlobalConstant::RestoreInitialValues();
    engine.RegisterScene("Fixture", [this](Scene&) { Build(); });
  }
  // Runs before the store member is destroyed, so PlayerPrefs is not left pointing at freed
  // memory.
  ~ModeFixture() override { PlayerPrefs::Use(nullptr); }

  // Loads the scene (creation runs), then runs the set-up of mode at level on the first frame.
  void StartMode(int mode, int level = 1) {
    // A failed ASSERT returns from StartMode only; the calling test carries on after it.
    ASSERT_TRUE(engine.LoadSceneNow("Fixture"));
    // Must follow the load, because creation overwrites Mode with open world, and must precede the
    // frame, which reads it.
    GlobalConstant::Mode = mode;
    GlobalConstant::currentLevel = level;
    Frames(1);
  }

  // An unknown name makes at() throw, so a misspelt name fails the test instead of giving a null
  // pointer.
  GameObject* Named(const std::string& name) { return found.at(name); }
  // Takes the parents into account: a template that is active itself still counts as off under the
  // inactive Templates object.
  bool On(const std::string& name) { return Named(name)->activeInHierarchy(); }
  GameController* controller() { return GameController::Instance.Get(); }
  VehicleCamera* drivingCamera() { return AIContoller::manager->vehicleCamera.Get(); }
  // The second frame, with the key up, makes the next call a new press. Each call costs two
  // frames, which timing tests have to count.
  void PressR() {
    InputSystem::Get().input().OnKey(KeyCode::R, true);
    Frames(1);
    InputSystem::Get().input().OnKey(KeyCode::R, false);
    Frames(1);
  }

  std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
  // Plain pointers into the current scene, which the map does not own; they are replaced at each
  // load.
  std::map<std::string, GameObject*> found;
  std::vector<std::string> rampNames = {"Ramp0", "Ramp1"};
  Vector3 parkedCarAt{7, 0, 7};  // m

 private:
  // Objects start inactive unless asked otherwise. Names must be unique, because a second object
  // of the same name would take over the entry in found.
  GameObject* Make(const std::string& name, Transform* parent = nullptr, bool active = false,
                   Vector3 position = Vector3(0.0f)) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->SetPosition(position);
    object->SetActive(active);
    found[name] = object;
    return object;
  }
  // The car is active itself and off only through its parent, so a copy placed outside Templates
  // is active at once. The three view settings are what the camera tests expect to find after a
  // spawn.
  GameObject* CarTemplate(const std::string& name, Transform* parent) {
    GameObject* car = Make(name, parent, true);
    car->AddComponent<Rigidbody>()->SetMass(1500);
    car->AddComponent<BoxCollider>(Vector3(2, 1, 4));
    auto* parts = car->AddComponent<CarComponents>();
    parts->cameraViewSetting.distance = 6;
    parts->cameraViewSetting.height = 2;
    parts->cameraViewSetting.Angle = 12;
    car->AddComponent<InfoItem>();
    return car;
  }

  void Build() {
    // A reload leaves the pointers of the previous scene stale, so the map is emptied before
    // anything is made.
    found.clear();
    GameObject* templates = Make("Templates");
    GameController* c = Make("Controller", nullptr, true)->AddComponent<GameController>();
    c->playerCar = {CarTemplate("Car0", templates->transform())};
    c->Canvas = Make("Canvas");
    c->camera = Make("CameraRig");
    Text* targetText = Make("TargetText", nullptr, true)->AddComponent<Text>();
    GameUI* ui = Make("HUD", nullptr, true)->AddComponent<GameUI>();
    ui->targetKill = targetText;
    // Assigned by hand so that the shooting set-up's target text can be read back through the
    // static instance.
    GameUI::Instance = ui;
    auto* traffic = Make("Traffic", nullptr, true)->AddComponent<AIContoller>();
    traffic->vehicleCamera = Make("DrivingCamera", nullptr, true)->AddComponent<VehicleCamera>();

    // Two characters; the first carries the guide arrow and is the shooting template.
    GameObject* hero0 = Make("Hero0");
    hero0->AddComponent<ArrowManager>()->arrow = Make("Arrow", hero0->transform(), true);
    c->player = {hero0, Make("Hero1")};

    auto& open = c->openWorldHandler;
    open.enviorment = Make("OpenEnv");
    open.playerPos = Make("OpenStart", nullptr, true, Vector3(10, 1, 20))->transform();
    open.AIControl = Make("AIControl");
    open.firstPoint = Make("FirstPoint", nullptr, false, Vector3(0, 0, 50));
    open.vehicleFirst = {Make("Vehicle0"), Make("Vehicle1")};

    auto& chase = c->chaseModeHandler;
    chase.enviornment = Make("ChaseEnv");
    // The two entries of each per-level list differ, so a test at level 1 can tell which one was
    // read; any level from 2 up is past the end.
    chase.playerCarPos = {Make("ChasePos0", nullptr, true, Vector3(100, 0, 0))->transform(),
                          Make("ChasePos1", nullptr, true, Vector3(110, 0, 0))->transform()};
    chase.player_y = {0, 90};
    chase.finisedPoint = {Make("ChaseFinish0"), Make("ChaseFinish1")};

    auto& ramp = c->megaRampHandler;
    ramp.enviorment = Make("MegaEnv");
    // Like the cars, the ramps are active under an inactive parent, so a copied course appears
    // without being switched on.
    for (const std::string& name : rampNames) ramp.Ramps.push_back(Make(name, templates->transform(), true));
    ramp.envPos = Make("RampPos", nullptr, true, Vector3(-200, 0, 0))->transform();
    ramp.playerCarPos = Make("RampCarPos", nullptr, true, Vector3(-200, 30, -50))->transform();
    ramp.player_y = 180;
    // Each vehicle list holds one template with its own name, so the name of the clone tells which
    // list it came from.
    ramp.monsterTruck = {CarTemplate("Monster0", templates->transform())};
    ramp.funnyVehicle = {CarTemplate("Funny0", templates->transform())};
    GameObject* parked = Make("ParkedCar", nullptr, true, parkedCarAt);
    parked->AddComponent<CarComponents>()->cameraViewSetting.distance = 9;
    // playerObj is filled in advance, so a test can recognise a set-up that spawned nothing: it
    // still holds ParkedCar.
    c->playerObj = parked;

    auto& shooting = c->shootingModeHandler;
    shooting.enviornment = Make("ShootEnv");
    shooting.playerPos = {Make("ShootPos0", nullptr, true, Vector3(0, 0, 300))->transform(),
                          Make("ShootPos1", nullptr, true, Vector3(5, 0, 300))->transform()};
    shooting.player_y = {0, 45};
    shooting.totalTagert = {3, 5};
    shooting.totalBullets = {10, 12};
    shooting.totaltime = {30, 45};
    shooting.shootObject = {Make("ShootTargets0"), Make("ShootTargets1")};

    // Racing has one grid position and one yaw for all levels, unlike the lists of the chase and
    // shooting modes.
    auto& racing = c->racingModeHandler;
    racing.enviornment = Make("RaceEnv");
    racing.playerPos = Make("Grid", nullptr, true, Vector3(0, 0.5f, -300))->transform();
    racing.player_y = 0;
    racing.gamePlayUI = Make("RaceHUD");
    racing.firstCheckPoint = Make("CheckPoint1", nullptr, true, Vector3(0, 0, -200))->transform();
    racing.postionManager = Make("PositionManager");

    auto& stunt = c->stuntModeHandler;
    stunt.enviorment = Make("StuntEnv");
    stunt.levelStunts = {Make("StuntCourse0"), Make("StuntCourse1")};
    GameObject* start1 = Make("StuntStart1", nullptr, true, Vector3(300, 0, 300));
    // Stunt has no yaw list; the heading comes from the start object's own rotation, here 30
    // degrees for level 1 and none for level 0.
    start1->transform()->SetLocalRotation(Quat::Euler(0, 30, 0));
    stunt.playerPos = {Make("StuntStart0", nullptr, true, Vector3(250, 0, 300)), start1};
  }
};

}  // namespace tc::test
