#pragma once
// The hero's actions, read in the live control mode. Every input-reading behaviour asks GameInput rather than
// choosing between the keyboard and the touch layer itself, so a new controller (rope, fists, guns, driving)
// reads an action the same way the walking controller does.
//
// kGameActions pairs each action's keyboard key with its touch button. The `simple` mode reads the key
// through the engine's input, the `touch` mode the touch layer's button; an action with no touch button
// (crouch, get in and out) reads its key in both modes. The other source is not read: in the touch mode a
// key of an action that has a touch button does nothing. The gamepad table (GameControl::PadBindings) is
// built from the same rows: a pad press raises the action's key as a second source of that key and holds
// its touch button, so every query here sees a pad exactly as it sees the keyboard or a finger.
//
// Pressed and Released are the engine's and the touch layer's own edges (this frame, or since the last
// physics step when asked from one). Some rules read a held key but a tapped touch button (leaving fight
// control, punching): HeldKeyOrTap says so at the call, rather than the table hiding it.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/input/KeyCode.h"

namespace tc {

enum class GameAction : std::uint8_t {
  Jump,
  Run,  // fast run
  Punch,
  Kick,
  Fire,
  ShootControl,  // switch to shoot control
  FightControl,  // switch to fight control
  Dance,
  SwitchGun,
  ExerciseExit,  // leave a gym exercise
  Vehicle,       // get into or out of a vehicle
  Crouch,
  Pause,
  Rope,        // throw the rope at the screen centre
  Fly,         // start free flight
  Land,        // land: ends the rope, the wall and the flight
  AreaMagic,   // cast an area attack
  LaserMagic,  // cast a thrown attack: a ball or a laser
};

struct GameActionBinding {
  GameAction action;
  KeyCode key;                   // what the simple mode reads
  std::string_view touchButton;  // what the touch mode reads; empty: the key, in both modes
};

// One row per action, in the enumeration's order.
// clang-format off
inline constexpr std::array kGameActions = {
    //                action                      key                  touch button
    GameActionBinding{GameAction::Jump,          KeyCode::Space,     "Jump"},  // the engine's "Jump"
    GameActionBinding{GameAction::Run,           KeyCode::LeftShift, "Run"},
    GameActionBinding{GameAction::Punch,         KeyCode::X,         "punch"},
    GameActionBinding{GameAction::Kick,          KeyCode::Z,         "kick"},
    GameActionBinding{GameAction::Fire,          KeyCode::V,         "Fire1"},
    GameActionBinding{GameAction::ShootControl,  KeyCode::B,         "SwichControlShoot"},
    GameActionBinding{GameAction::FightControl,  KeyCode::T,         "SwichControlFight"},
    GameActionBinding{GameAction::Dance,         KeyCode::K,         "Dance"},
    GameActionBinding{GameAction::SwitchGun,     KeyCode::G,         "switchGun"},  // Q flies
    GameActionBinding{GameAction::ExerciseExit,  KeyCode::L,         "ExerciseExit"},
    GameActionBinding{GameAction::Vehicle,       KeyCode::F,         ""},
    GameActionBinding{GameAction::Crouch,        KeyCode::C,         ""},
    GameActionBinding{GameAction::Pause,         KeyCode::Escape,    "Cancel"},  // the engine's "Cancel"
    GameActionBinding{GameAction::Rope,          KeyCode::E,         "Rope"},
    GameActionBinding{GameAction::Fly,           KeyCode::Q,         "Fly"},
    GameActionBinding{GameAction::Land,          KeyCode::J,         "Land"},
    GameActionBinding{GameAction::AreaMagic,     KeyCode::P,         "AreaMagic"},
    GameActionBinding{GameAction::LaserMagic,    KeyCode::O,         "LaserMagic"},
};
// clang-format on

constexpr const GameActionBinding& BindingOf(GameAction action) {
  return kGameActions[static_cast<std::size_t>(action)];
}

class GameInput {
 public:
  // True when the scene's GameControl reads the touch layer; false without a GameControl.
  static bool TouchMode();

  static bool Held(GameAction action);
  static bool Pressed(GameAction action);
  static bool Released(GameAction action);
  // The key held on the keyboard (again every step while it stays down), the touch button pressed on the
  // touch layer (once per tap).
  static bool HeldKeyOrTap(GameAction action);

  // "Horizontal", "Vertical", "Mouse X", "Mouse Y": the engine's axis or the touch layer's, by the mode.
  static float Axis(std::string_view name);
};

}  // namespace tc
