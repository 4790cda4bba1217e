#pragma once
// The controls of a game controller, named by their place on the pad rather than their labels (the bottom
// face button is South whatever it is printed with).
#include <cstdint>

namespace tc {

enum class GamepadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr int kGamepadAxisCount = 6;

enum class GamepadButton : uint8_t {
  South,  // the bottom face button
  East,
  West,
  North,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
};
inline constexpr int kGamepadButtonCount = 15;

// One control of the pad: a button, or an axis (a stick direction or a trigger).
struct GamepadControl {
  bool isAxis = false;
  GamepadButton button = GamepadButton::South;
  GamepadAxis axis = GamepadAxis::LeftX;

  static constexpr GamepadControl Button(GamepadButton b) { return {false, b, GamepadAxis::LeftX}; }
  static constexpr GamepadControl Axis(GamepadAxis a) { return {true, GamepadButton::South, a}; }
};

// Script and log names: the enumerators' own spelling ("South", "LeftShoulder", "RightTrigger").
const char* GamepadButtonName(GamepadButton button);
const char* GamepadAxisName(GamepadAxis axis);
const char* GamepadControlName(GamepadControl control);

}  // namespace tc
