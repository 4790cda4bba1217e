#include "game/core/GameControl.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/GamepadBinding.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "game/core/GameInput.h"
#include "game/core/GlobalConstant.h"
#include "game/npc/AIContoller.h"
#include "game/vehicles/VehicleCamera.h"
#include "kits/touch/CrossPlatformInput.h"

namespace tc {
namespace {

// The player camera turns by look units x 150 x 0.02 degrees each frame.
constexpr float kCameraDegreesPerLookUnit = 150.0f * 0.02f;
constexpr float kPadLookRate = GameControl::kPadLookSpeed / kCameraDegreesPerLookUnit;  // units/s

using B = GamepadButton;
using A = GamepadAxis;
using K = KeyCode;

constexpr GamepadBinding Stick(GamepadAxis axis, std::string_view name) {
  return {GamepadControl::Axis(axis), PadFeed::Stick, {}, name, 0.0f, false, {}, {}};
}
constexpr GamepadBinding Look(GamepadAxis axis, std::string_view name) {
  return {GamepadControl::Axis(axis), PadFeed::Look, {}, name, kPadLookRate, false, {}, {}};
}
// A pad press raises the action's key and holds its touch button; `alsoKey` is one more key it raises.
constexpr GamepadBinding Press(GamepadControl control, GameAction action,
                               std::optional<KeyCode> alsoKey = std::nullopt) {
  const GameActionBinding& a = BindingOf(action);
  return {control, PadFeed::Press, {a.key, alsoKey}, a.touchButton, 0.0f, false, {}, {}};
}
constexpr GamepadBinding Press(GamepadButton button, GameAction action,
                               std::optional<KeyCode> alsoKey = std::nullopt) {
  return Press(GamepadControl::Button(button), action, alsoKey);
}
// One control with two meanings: the chooser picks `alternate` while it answers true.
constexpr GamepadBinding Switch(GamepadButton button, GameAction main, GameAction alternate) {
  const GameActionBinding& a = BindingOf(main);
  const GameActionBinding& b = BindingOf(alternate);
  return {GamepadControl::Button(button),
          PadFeed::Press,
          {a.key},
          a.touchButton,
          0.0f,
          true,
          {b.key},
          b.touchButton};
}

// The game's one pad table. Keys and touch buttons come from the actions (kGameActions): keyboard mode reads
// the keys and engine axes, touch mode the touch names.
// clang-format off
constexpr std::array kPadBindings = {
    //    pad control                            action or axis
    Stick(A::LeftX,                              "Horizontal"),                    // move, both modes
    Stick(A::LeftY,                              "Vertical"),
    Look(A::RightX,                              "Mouse X"),                       // look, both modes
    Look(A::RightY,                              "Mouse Y"),
    Press(B::South,                              GameAction::Jump),
    Press(B::East,                               GameAction::Run),
    Press(B::LeftStick,                          GameAction::Run),
    Press(B::West,                               GameAction::Punch),
    Press(B::North,                              GameAction::Kick),
    // Fire also raises Left Ctrl, the engine's "Fire1".
    Press(GamepadControl::Axis(A::RightTrigger), GameAction::Fire,         K::LeftCtrl),
    Press(B::RightShoulder,                      GameAction::Fire,         K::LeftCtrl),
    // The fight / shoot control switch: shoot control while in fight control, fight control in shoot control.
    Switch(B::LeftShoulder,                      GameAction::ShootControl, GameAction::FightControl),
    Press(B::DpadDown,                           GameAction::Dance),
    Press(B::DpadRight,                          GameAction::SwitchGun),
    Press(B::DpadUp,                             GameAction::ExerciseExit),
    Press(B::DpadLeft,                           GameAction::Vehicle),      // in / out: PadDrive
    Press(B::RightStick,                         GameAction::Crouch),
    Press(B::Start,                              GameAction::Pause),
};
// clang-format on

}  // namespace

std::span<const GamepadBinding> GameControl::PadBindings() { return kPadBindings; }

float GameControl::PadPedal() {
  const GamepadState& pad = InputSystem::Get().gamepad();
  const float triggers = pad.Axis(GamepadAxis::RightTrigger) - pad.Axis(GamepadAxis::LeftTrigger);
  return std::clamp(triggers != 0 ? triggers : Input::GetAxis("Vertical"), -1.0f, 1.0f);
}

void GameControl::InstallGamepad() {
  GamepadMapper& mapper = InputSystem::Get().gamepadMapper();
  mapper.SetBindings(kPadBindings);
  mapper.SetAlternateChooser([](const GamepadBinding&) { return GlobalConstant::isShootControlOn; });
}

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
  horn = false;
  accelFwd = 0;
  accelBack = 0;
  driving = false;
  controlMode = startControlMode;
  manager = this;
  InstallGamepad();
}

// The traffic manager is made with its cameras; by the first frame every manager of the scene is awake.
void GameControl::Start() {
  if (const AIContoller* traffic = AIContoller::manager.Get()) vehicleCamera = traffic->vehicleCamera;
}

void GameControl::Update() {
  drivingTimer = Mathf::MoveTowards(drivingTimer, 0, Time::deltaTime());
  FollowTheControlsInUse();
  if (controlMode == ControlMode::touch) PadDrive();
}

// On a desktop the mouse is a finger on the on-screen stick and look area as well as the keyboard's partner:
// whichever of the two the player last moved with is the live source, so both work without a settings
// visit. The choice is this scene's only; the start mode (command line, settings) stays as chosen.
void GameControl::FollowTheControlsInUse() {
  if (controlMode == ControlMode::simple) {
    for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"}) {
      if (CrossPlatformInput::GetAxis(axis) != 0 && Input::LastDevice() != InputDevice::Gamepad) {
        controlMode = ControlMode::touch;
        return;
      }
    }
    return;
  }
  for (KeyCode key : {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D, KeyCode::Up, KeyCode::Down,
                      KeyCode::Left, KeyCode::Right}) {
    if (Input::GetKeyDown(key) && Input::LastDevice() == InputDevice::KeyboardMouse) {
      controlMode = ControlMode::simple;
      return;
    }
  }
}

void GameControl::PadDrive() {
  if (GameInput::Pressed(GameAction::Vehicle)) {
    const GameObject* button = getInVehicle.Get();
    if (driving) {
      GetOutVehicle();
    } else if (button != nullptr && button->activeInHierarchy()) {
      GetInVehicle();
    }
  }
  if (driving && Input::LastDevice() == InputDevice::Gamepad) {
    const float pedal = PadPedal();
    accelFwd = std::max(pedal, 0.0f);
    accelBack = std::min(pedal, 0.0f);
    steerAmount = Input::GetAxis("Horizontal");
    brake = Input::GetKey(KeyCode::Space);
    shift = Input::GetKey(KeyCode::LeftShift);
    padDrove_ = true;
  } else if (padDrove_) {
    // The HUD's buttons take over from here; none of them is held, as the pad was in use.
    accelFwd = accelBack = steerAmount = 0;
    brake = shift = false;
    padDrove_ = false;
  }
}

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
