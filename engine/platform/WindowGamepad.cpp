#include "engine/platform/WindowGamepad.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace tc {
namespace {

const WindowGamepad* gActive = nullptr;

const WindowGamepad& Idle() {
  static const WindowGamepad idle;
  return idle;
}

size_t Index(GamepadButton b) {
  return static_cast<size_t>(b);
}

}  // namespace

WindowGamepad::~WindowGamepad() {
  if (gActive == this) gActive = nullptr;
}

const WindowGamepad& WindowGamepad::Active() {
  return gActive ? *gActive : Idle();
}
void WindowGamepad::SetActive(const WindowGamepad* pad) {
  gActive = pad;
}

void WindowGamepad::BeginFrame() {
  down_.fill(false);
  up_.fill(false);
}

void WindowGamepad::OnAxis(GamepadAxis axis, int16_t value) {
  float v = std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
  if (axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY) v = -v;
  if (axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger) v = std::max(v, 0.0f);
  raw_[static_cast<size_t>(axis)] = v;
}

void WindowGamepad::OnButton(GamepadButton button, bool down) {
  const size_t i = Index(button);
  if (held_[i] == down) return;
  held_[i] = down;
  (down ? down_ : up_)[i] = true;
}

void WindowGamepad::OnConnected(bool connected) {
  connected_ = connected;
  if (connected) return;
  raw_.fill(0);
  for (int b = 0; b < kGamepadButtonCount; ++b) OnButton(static_cast<GamepadButton>(b), false);
}

Vector2 WindowGamepad::Stick(GamepadAxis x, GamepadAxis y) const {
  const Vector2 raw(Raw(x), Raw(y));
  const float length = glm::length(raw);
  if (length <= kStickDeadZone) return Vector2(0.0f);
  // Past the dead zone the reading rises from 0 again, so small tilts still steer gently.
  const float scaled = std::min((length - kStickDeadZone) / (1 - kStickDeadZone), 1.0f);
  return raw * (scaled / length);
}

bool WindowGamepad::IsConnected() {
  return Active().connected_;
}

float WindowGamepad::GetAxis(GamepadAxis axis) {
  const WindowGamepad& pad = Active();
  switch (axis) {
    case GamepadAxis::LeftX:
      return pad.Stick(GamepadAxis::LeftX, GamepadAxis::LeftY).x;
    case GamepadAxis::LeftY:
      return pad.Stick(GamepadAxis::LeftX, GamepadAxis::LeftY).y;
    case GamepadAxis::RightX:
      return pad.Stick(GamepadAxis::RightX, GamepadAxis::RightY).x;
    case GamepadAxis::RightY:
      return pad.Stick(GamepadAxis::RightX, GamepadAxis::RightY).y;
    case GamepadAxis::LeftTrigger:
    case GamepadAxis::RightTrigger:
      return pad.Raw(axis);
  }
  return 0;
}

Vector2 WindowGamepad::LeftStick() {
  return Active().Stick(GamepadAxis::LeftX, GamepadAxis::LeftY);
}
Vector2 WindowGamepad::RightStick() {
  return Active().Stick(GamepadAxis::RightX, GamepadAxis::RightY);
}
bool WindowGamepad::GetButton(GamepadButton b) {
  return Active().held_[Index(b)];
}
bool WindowGamepad::GetButtonDown(GamepadButton b) {
  return Active().down_[Index(b)];
}
bool WindowGamepad::GetButtonUp(GamepadButton b) {
  return Active().up_[Index(b)];
}

}  // namespace tc
