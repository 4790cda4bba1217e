#pragma once
// What one game controller reads this frame, in engine terms: two sticks with +y up, two triggers and the
// buttons. Sticks have a round dead zone (kStickDeadZone of full tilt) so a pad at rest reads 0.
// Went-down and went-up mean "this frame" (since the last BeginFrame).
//
// The window's pad (WindowGamepad) is one; the input system keeps another that the scripted timeline
// drives when no window is open.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/input/GamepadTypes.h"
#include "engine/math/MathTypes.h"

namespace tc {

class GamepadState {
 public:
  static constexpr float kStickDeadZone = 0.2f;  // fraction of full tilt

  GamepadState() = default;
  GamepadState(const GamepadState&) = delete;
  GamepadState& operator=(const GamepadState&) = delete;

  // --- feeding ---
  void BeginFrame();  // forgets last frame's went-down and went-up
  // A raw reading in SDL's range: sticks -32768..32767 with +y down, triggers 0..32767.
  void OnAxis(GamepadAxis axis, int16_t value);
  // A reading already in engine terms: sticks -1..1 with +y up, triggers 0..1 (clamped).
  void SetAxis(GamepadAxis axis, float value);
  void OnButton(GamepadButton button, bool down);
  void OnConnected(bool connected);  // a lost pad releases everything

  // --- reading ---
  bool connected() const { return connected_; }
  // Sticks -1..1 (+x right, +y up) after the dead zone; triggers 0..1.
  float Axis(GamepadAxis axis) const;
  Vector2 Stick(GamepadAxis x, GamepadAxis y) const;
  bool Held(GamepadButton button) const { return held_[Index(button)]; }
  bool WentDown(GamepadButton button) const { return down_[Index(button)]; }
  bool WentUp(GamepadButton button) const { return up_[Index(button)]; }

  // Case-sensitive enumerator names, as GamepadButtonName / GamepadAxisName spell them.
  static std::optional<GamepadButton> ButtonFromName(std::string_view name);
  static std::optional<GamepadAxis> AxisFromName(std::string_view name);

 private:
  static size_t Index(GamepadButton b) { return static_cast<size_t>(b); }
  float Raw(GamepadAxis axis) const { return raw_[static_cast<size_t>(axis)]; }

  std::array<float, kGamepadAxisCount> raw_{};  // -1..1 / 0..1 before the dead zone, +y up
  std::array<bool, kGamepadButtonCount> held_{};
  std::array<bool, kGamepadButtonCount> down_{};
  std::array<bool, kGamepadButtonCount> up_{};
  bool connected_ = false;
};

}  // namespace tc
