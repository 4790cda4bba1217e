#include "game/core/GameControl.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/GamepadBinding.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "game/core/GlobalConstant.h"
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
constexpr GamepadBinding Press(GamepadControl control, std::array<std::optional<KeyCode>, 2> keys,
                               std::string_view touchButton) {
  return {control, PadFeed::Press, keys, touchButton, 0.0f, false, {}, {}};
}
constexpr GamepadBinding Press(GamepadButton button, std::array<std::optional<KeyCode>, 2> keys,
                               std::string_view touchButton) {
  return Press(GamepadControl::Button(button), keys, touchButton);
}

// The game's one pad table. Keyboard mode reads the keys and engine axes, touch mode the touch names.
// clang-format off
constexpr std::array kPadBindings = {
    //    pad control                     keyboard mode                 touch mode
    Stick(A::LeftX,                       "Horizontal"),                // move, both modes
    Stick(A::LeftY,                       "Vertical"),
    Look(A::RightX,                       "Mouse X"),                   // look, both modes
    Look(A::RightY,                       "Mouse Y"),
    Press(B::South,                       {K::Space},                   "Jump"),
    Press(B::East,                        {K::LeftShift},               "Run"),        // fast run
    Press(B::LeftStick,                   {K::LeftShift},               "Run"),
    Press(B::West,                        {K::X},                       "punch"),
    Press(B::North,                       {K::Z},                       "kick"),
    Press(GamepadControl::Axis(A::RightTrigger), {K::V, K::LeftCtrl},   "Fire1"),      // V, Ctrl ("Fire1")
    Press(B::RightShoulder,               {K::V, K::LeftCtrl},          "Fire1"),
    // Fight / shoot control switch: the main meaning goes to shoot control, the alternate to fight control.
    GamepadBinding{GamepadControl::Button(B::LeftShoulder), PadFeed::Press, {K::B}, "SwichControlShoot", 0.0f,
                   true, {K::T}, "SwichControlFight"},
    Press(B::DpadDown,                    {K::K},                       "Dance"),
    Press(B::DpadRight,                   {K::Q},                       "switchGun"),
    Press(B::DpadUp,                      {K::L},                       "ExerciseExit"),
    Press(B::DpadLeft,                    {K::F},                       ""),           // in / out: PadDrive
    Press(B::RightStick,                  {K::C},                       ""),           // crouch: C, both modes
    Press(B::Start,                       {K::Escape},                  "Cancel"),     // "Cancel": pause
};
// clang-format on

}  // namespace

std::span<const GamepadBinding> GameControl::PadBindings() { return kPadBindings; }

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
  accelFwd = 0;
  accelBack = 0;
  driving = false;
  controlMode = startControlMode;
  manager = this;
  InstallGamepad();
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
  if (Input::GetKeyDown(KeyCode::F)) {
    const GameObject* button = getInVehicle.Get();
    if (driving) {
      GetOutVehicle();
    } else if (button != nullptr && button->activeInHierarchy()) {
      GetInVehicle();
    }
  }
  if (driving && Input::LastDevice() == InputDevice::Gamepad) {
    const float pedal = Input::GetAxis("Vertical");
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
