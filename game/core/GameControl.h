#pragma once
// One per game-play scene: the live input source, and the on-screen vehicle inputs that the HUD's vehicle
// buttons set and the car and bike physics read. Each operation is bound to one on-screen control.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/ControlMode.h"

namespace tc {

class GameObject;
class Skidmarks;
class VehicleCamera;

class GameControl : public Behaviour {
  TC_COMPONENT(GameControl)

 public:
  GameControl();

  static inline Ref<GameControl> manager;  // the scene's instance

  // On-screen vehicle inputs.
  static inline float accelFwd = 0;     // forward pedal, 0..1
  static inline float accelBack = 0;    // reverse pedal, 0..1
  static inline float steerAmount = 0;  // -1..1
  static inline bool shift = false;     // boost held
  static inline bool brake = false;     // hand brake held
  static inline bool driving = false;   // true after get-in, false after get-out
  static inline bool jump = false;
  static inline bool isShooting = false;

  Ref<Skidmarks> skidmark;     // the scene's skid-mark renderer (designer)
  // The source each new scene's manager starts with: the command line sets it, the in-game settings
  // choice changes it for the rest of the session.
  static inline ControlMode startControlMode = ControlMode::simple;
  ControlMode controlMode = ControlMode::simple;
  Ref<GameObject> getInVehicle;  // the get-in button (designer)
  bool isvehiclecontrolclick = false;
  Ref<VehicleCamera> vehicleCamera;  // taken from the traffic manager at start
  float drivingTimer = 0;  // s, cooldown of the get-in / get-out buttons

  void VehicleAccelForward(float value) { accelFwd = value; }
  void VehicleAccelBack(float value) { accelBack = value; }
  void VehicleSteer(float value) { steerAmount = value; }
  void VehicleHandBrake(bool pressed) { brake = pressed; }
  void VehicleShift(bool pressed) { shift = pressed; }
  void GetInVehicle();
  void GetOutVehicle();
  void Jumping() { jump = true; }
  void shootBtn() { isShooting = true; }
  void shootStop() { isShooting = false; }
  void CameraSwitch();
  // The settings choice: switches this scene's input source and keeps it for the scenes that follow.
  void SetControlMode(ControlMode mode) {
    controlMode = mode;
    startControlMode = mode;
  }

  void Awake() override;
  void Update() override;
};

}  // namespace tc
