/*
 * Lets game code read the open window's pad through static queries, which forward to the active
 * instance or, when there is none, to an idle pad, so callers need no null check.
 */
#include "engine/platform/WindowGamepad.h"

namespace tc {
namespace {

const WindowGamepad* gActive = nullptr;

const WindowGamepad& Idle() {
  // Built on first use and never fed events, so it keeps its initial state.
  static const WindowGamepad idle;
  return idle;
}

}  // namespace

WindowGamepad::~WindowGamepad() {
  // Keeps the static queries from reading a destroyed pad; one registered since is left alone.
  if (gActive == this) gActive = nullptr;
}

const WindowGamepad& WindowGamepad::Active() { return gActive ? *gActive : Idle(); }
void WindowGamepad::SetActive(const WindowGamepad* pad) { gActive = pad; }

bool WindowGamepad::IsConnected() { return Active().connected(); }
float WindowGamepad::GetAxis(GamepadAxis axis) { return Active().Axis(axis); }
Vector2 WindowGamepad::LeftStick() { return Active().Stick(GamepadAxis::LeftX, GamepadAxis::LeftY); }
Vector2 WindowGamepad::RightStick() { return Active().Stick(GamepadAxis::RightX, GamepadAxis::RightY); }
bool WindowGamepad::GetButton(GamepadButton b) { return Active().Held(b); }
bool WindowGamepad::GetButtonDown(GamepadButton b) { return Active().WentDown(b); }
bool WindowGamepad::GetButtonUp(GamepadButton b) { return Active().WentUp(b); }

}  // namespace tc
