#pragma once
// One per game-play scene: the live input source, and the on-screen vehicle inputs that the HUD's vehicle
// buttons set and the car and bike physics read. Each operation is bound to one on-screen control.
//
// The gamepad needs no set-up and works in either control mode: PadBindings() is the game's one pad
// table, its presses built from the actions' keys and touch buttons (GameInput.h), installed into the input
// system's GamepadMapper by InstallGamepad() (the app calls it at start, every manager again on creation). A
// pad press raises the very key the keyboard mode reads (Left Shift, V, K, C, B, T, X, Z, ...) as a second
// source of that key's state, and holds the touch button of the same meaning the touch mode reads; the sticks
// feed "Horizontal" / "Vertical" and the look axes "Mouse X" / "Mouse Y" on both sides. The game's input code
// therefore reads a pad exactly as it reads its keyboard or its touch controls. The left shoulder switches
// between fight and shoot control: it raises the switch to fight control while shoot control is on, and the
// switch to shoot control otherwise.
//
// Vehicles in the touch mode read this class's on-screen inputs rather than names, so the manager works
// them for the pad: while the pad is the last device and the hero drives, each frame it copies the engine's
// pedal (PadPedal: the triggers or "Vertical"; forward into accelFwd, reverse as a negative accelBack),
// "Horizontal" (steerAmount), Space
// (brake) and Left Shift (shift), and clears them once the pad stops leading. Key F, which the pad's
// D-pad left raises, gets in (only while the get-in button is shown) and out, as the HUD's buttons do.
#include <span>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/ControlMode.h"

namespace tc {

class GameObject;
struct GamepadBinding;
class Skidmarks;
class VehicleCamera;

class GameControl : public Behaviour {
  TC_COMPONENT(GameControl)

 public:
  GameControl();

  static inline Ref<GameControl> manager;  // the scene's instance

  // On-screen vehicle inputs.
  static inline float accelFwd = 0;  // forward pedal, 0..1
  // The back pedal, -1..0: a car takes accelFwd when it is not 0 and accelBack otherwise, so the back
  // pedal must be negative to brake and reverse (the HUD's BRAKE sends -1, the pad its negative pedal).
  static inline float accelBack = 0;
  static inline float steerAmount = 0;  // -1..1
  static inline bool shift = false;     // boost held
  static inline bool brake = false;     // hand brake held
  static inline bool horn = false;      // the horn was pressed; the hero's car takes it
  static inline bool driving = false;   // true after get-in, false after get-out
  static inline bool jump = false;
  static inline bool isShooting = false;

  Ref<Skidmarks> skidmark;  // the scene's skid-mark renderer (designer)
  // The source each new scene's manager starts with: the command line sets it, the in-game settings
  // choice changes it for the rest of the session.
  static inline ControlMode startControlMode = ControlMode::simple;
  ControlMode controlMode = ControlMode::simple;
  Ref<GameObject> getInVehicle;  // the get-in button (designer)
  bool isvehiclecontrolclick = false;
  Ref<VehicleCamera> vehicleCamera;  // taken from the traffic manager at start
  float drivingTimer = 0;            // s, cooldown of the get-in / get-out buttons

  void VehicleAccelForward(float value) { accelFwd = value; }
  void VehicleAccelBack(float value) { accelBack = value; }
  void VehicleSteer(float value) { steerAmount = value; }
  void VehicleHandBrake(bool pressed) { brake = pressed; }
  void VehicleShift(bool pressed) { shift = pressed; }
  void VehicleHorn() { horn = true; }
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

  static constexpr float kPadLookSpeed = 180;  // degrees/s of camera turn at full right-stick tilt
  static std::span<const GamepadBinding> PadBindings();
  // The pad's pedal, -1..1: the right trigger drives, the left brakes and reverses, and without either
  // the left stick's forward and back does.
  static float PadPedal();
  // Needs a current engine.
  static void InstallGamepad();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void PadDrive();
  void FollowTheControlsInUse();
  bool padDrove_ = false;  // the vehicle inputs hold the pad's values and must be cleared when it stops
};

}  // namespace tc
