#pragma once
// The game controller the window has open (the first one plugged in), read through static queries in the
// familiar style. The state itself (sticks with +y up and a round dead zone, triggers, buttons by their
// place on the pad) is a GamepadState; the window also hands it to the input system, whose gamepad mapper
// turns it into the game's keys, axes and touch buttons (see engine/input/GamepadMapper.h).
//
// Queries read the open window's pad; without a window or pad they read 0 and false.
#include "engine/input/GamepadState.h"
#include "engine/math/MathTypes.h"

namespace tc {

class WindowGamepad : public GamepadState {
 public:
  WindowGamepad() = default;
  ~WindowGamepad();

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
};

}  // namespace tc
