/*
 * Keeps the state of one controller, fed by events and read as sticks, triggers and button edges.
 * Axis values are stored raw in engine terms, and the dead zone is applied only on reading,
 * because it needs both axes of a stick. BeginFrame has to run before a frame's button events, or
 * it would wipe their edges.
 */
#include "engine/input/GamepadState.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace tc {
namespace {

// Indexed by enumerator value, so the order must match GamepadButton; the lookup by name relies on
// it too.
constexpr const char* kButtonNames[kGamepadButtonCount] = {
    "South",      "East",         "West",          "North",  "Back",     "Guide",    "Start",    "LeftStick",
    "RightStick", "LeftShoulder", "RightShoulder", "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};
constexpr const char* kAxisNames[kGamepadAxisCount] = {"LeftX",  "LeftY",       "RightX",
                                                       "RightY", "LeftTrigger", "RightTrigger"};

bool IsTrigger(GamepadAxis axis) {
  return axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
}

}  // namespace

const char* GamepadButtonName(GamepadButton button) {
  const auto i = static_cast<size_t>(button);
  // A value outside the enumeration gives an empty string rather than a read past the table.
  return i < std::size(kButtonNames) ? kButtonNames[i] : "";
}

const char* GamepadAxisName(GamepadAxis axis) {
  const auto i = static_cast<size_t>(axis);
  return i < std::size(kAxisNames) ? kAxisNames[i] : "";
}

const char* GamepadControlName(GamepadControl control) {
  return control.isAxis ? GamepadAxisName(control.axis) : GamepadButtonName(control.button);
}

std::optional<GamepadButton> GamepadState::ButtonFromName(std::string_view name) {
  for (int i = 0; i < kGamepadButtonCount; ++i) {
    if (name == kButtonNames[i]) return static_cast<GamepadButton>(i);
  }
  return std::nullopt;
}

std::optional<GamepadAxis> GamepadState::AxisFromName(std::string_view name) {
  for (int i = 0; i < kGamepadAxisCount; ++i) {
    if (name == kAxisNames[i]) return static_cast<GamepadAxis>(i);
  }
  return std::nullopt;
}

void GamepadState::BeginFrame() {
  down_.fill(false);
  up_.fill(false);
}

void GamepadState::OnAxis(GamepadAxis axis, int16_t value) {
  // -32768 gives slightly less than -1 here; the clamp in SetAxis brings it back to -1.
  float v = static_cast<float>(value) / 32767.0f;
  if (axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY) v = -v;
  SetAxis(axis, v);
}

void GamepadState::SetAxis(GamepadAxis axis, float value) {
  const size_t i = static_cast<size_t>(axis);
  if (i >= raw_.size()) return;
  raw_[i] = std::clamp(value, IsTrigger(axis) ? 0.0f : -1.0f, 1.0f);
}

void GamepadState::OnButton(GamepadButton button, bool down) {
  const size_t i = Index(button);
  // Repeats leave no edge. A down and an up within one frame set both edges while held_ ends
  // false, which GamepadMapper reads as a tap.
  if (i >= held_.size() || held_[i] == down) return;
  held_[i] = down;
  (down ? down_ : up_)[i] = true;
}

void GamepadState::OnConnected(bool connected) {
  connected_ = connected;
  if (connected) return;
  raw_.fill(0);
  // Going through OnButton gives the buttons that were held a went-up edge.
  for (int b = 0; b < kGamepadButtonCount; ++b) OnButton(static_cast<GamepadButton>(b), false);
}

Vector2 GamepadState::Stick(GamepadAxis x, GamepadAxis y) const {
  const Vector2 raw(Raw(x), Raw(y));
  const float length = glm::length(raw);
  // Also keeps a zero length out of the division below.
  if (length <= kStickDeadZone) return Vector2(0.0f);
  // Past the dead zone the reading rises from 0 again, so small tilts still steer gently.
  const float scaled = std::min((length - kStickDeadZone) / (1 - kStickDeadZone), 1.0f);
  // Scales the length and keeps the direction. A raw (0.6, 0) gives (0.6 - 0.2) / 0.8 = 0.5, and a
  // raw (1, 1) is cut to length 1, about 0.71 on each axis.
  return raw * (scaled / length);
}

float GamepadState::Axis(GamepadAxis axis) const {
  switch (axis) {
    case GamepadAxis::LeftX:
      // The whole stick decides the dead zone, so x = 0.15 still reads about 0.12 when y is 0.5.
      return Stick(GamepadAxis::LeftX, GamepadAxis::LeftY).x;
    case GamepadAxis::LeftY:
      return Stick(GamepadAxis::LeftX, GamepadAxis::LeftY).y;
    case GamepadAxis::RightX:
      return Stick(GamepadAxis::RightX, GamepadAxis::RightY).x;
    case GamepadAxis::RightY:
      return Stick(GamepadAxis::RightX, GamepadAxis::RightY).y;
    case GamepadAxis::LeftTrigger:
    case GamepadAxis::RightTrigger:
      return Raw(axis);
  }
  return 0;
}

}  // namespace tc
