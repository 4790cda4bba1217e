#include "game/core/GameControl.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/vehicles/VehicleCamera.h"

namespace tc {

GameControl::GameControl() {
  RegisterMethod("GetInVehicle", &GameControl::GetInVehicle);
  RegisterMethod("GetOutVehicle", &GameControl::GetOutVehicle);
  RegisterMethod("Jumping", &GameControl::Jumping);
  RegisterMethod("shootBtn", &GameControl::shootBtn);
  RegisterMethod("shootStop", &GameControl::shootStop);
  RegisterMethod("CameraSwitch", &GameControl::CameraSwitch);
}

void GameControl::Awake() {
  shift = false;
  accelFwd = 0;
  accelBack = 0;
  driving = false;
  controlMode = startControlMode;
  manager = this;
}

void GameControl::Update() { drivingTimer = Mathf::MoveTowards(drivingTimer, 0, Time::deltaTime()); }

void GameControl::GetInVehicle() {
  if (drivingTimer != 0) return;
  driving = true;
  drivingTimer = 3;
  isvehiclecontrolclick = true;
}

void GameControl::GetOutVehicle() {
  if (drivingTimer != 0) return;
  driving = false;
  drivingTimer = 3;
  isvehiclecontrolclick = false;
}

void GameControl::CameraSwitch() {
  VehicleCamera* camera = vehicleCamera.Get();
  if (!camera) return;
  camera->Switch += 1;
  if (camera->Switch > static_cast<int>(camera->cameraSwitchView.size())) camera->Switch = 0;
}

}  // namespace tc
