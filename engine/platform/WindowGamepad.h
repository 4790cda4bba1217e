#pragma once
// The game controller the window has open (the first one plugged in), in engine terms: two sticks with +y
// up, two triggers, and buttons named by their place on the pad rather than their labels. Sticks have a
// round dead zone (kStickDeadZone of full tilt) so a pad at rest reads 0. Went-down and went-up mean "this
// frame".
//
// Queries are static and read the open window's pad; without a window or pad they read 0 and false.
#include <array>
#include <cstdint>

#include "engine/math/MathTypes.h"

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

class WindowGamepad {
 public:
  static constexpr float kStickDeadZone = 0.2f;  // fraction of full tilt

  WindowGamepad() = default;
  ~WindowGamepad();
  WindowGamepad(const WindowGamepad&) = delete;
  WindowGamepad& operator=(const WindowGamepad&) = delete;

  // --- fed by the window's events ---
  void BeginFrame();  // forgets last frame's went-down and went-up
  // A raw reading in SDL's range: sticks -32768..32767 with +y down, triggers 0..32767.
  void OnAxis(GamepadAxis axis, int16_t value);
  void OnButton(GamepadButton button, bool down);
  void OnConnected(bool connected);  // a lost pad releases everything

  // --- read by the game ---
  static bool IsConnected();
  // Sticks -1..1 (+x right, +y up) after the dead zone; triggers 0..1.
  static float GetAxis(GamepadAxis axis);
  static Vector2 LeftStick();
  static Vector2 RightStick();
  static bool GetButton(GamepadButton button);
  static bool GetButtonDown(GamepadButton button);
  static bool GetButtonUp(GamepadButton button);

  // The instance the static queries read: the window's, or an idle one (nullptr goes back to it).
  static const WindowGamepad& Active();
  static void SetActive(const WindowGamepad* pad);

 private:
  Vector2 Stick(GamepadAxis x, GamepadAxis y) const;
  float Raw(GamepadAxis axis) const { return raw_[static_cast<size_t>(axis)]; }

  std::array<float, kGamepadAxisCount> raw_{};  // -1..1 / 0..1 before the dead zone, +y up
  std::array<bool, kGamepadButtonCount> held_{};
  std::array<bool, kGamepadButtonCount> down_{};
  std::array<bool, kGamepadButtonCount> up_{};
  bool connected_ = false;
};

}  // namespace tc
