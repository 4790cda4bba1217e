#pragma once
// The touch layer for game code, in the familiar static style:
//   CrossPlatformInput::GetAxis("Horizontal"), GetButton("Fire1"), GetButtonDown("Jump") ...
// A name the touch layout does not declare reads 0 / false, and setting it changes nothing; either way a
// warning is logged once per name.
#include <string_view>

namespace tc {

class CrossPlatformInput {
 public:
  static float GetAxis(std::string_view name);
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);  // this frame, or since the last physics step in one
  static bool GetButtonUp(std::string_view name);

  static void SetAxis(std::string_view name, float value);
  static void SetAxisPositive(std::string_view name) { SetAxis(name, 1); }
  static void SetAxisNegative(std::string_view name) { SetAxis(name, -1); }
  static void SetAxisZero(std::string_view name) { SetAxis(name, 0); }
  static void SetButtonDown(std::string_view name);
  static void SetButtonUp(std::string_view name);

  static bool AxisExists(std::string_view name);
  static bool ButtonExists(std::string_view name);
};

}  // namespace tc
