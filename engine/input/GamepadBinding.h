#pragma once
// One row of a gamepad table: what a pad control does in the game. The engine knows no game names; the game
// hands its table to the input system's GamepadMapper.
//
// A Press row holds keys of the engine's Input while its control is held (a trigger counts as held past
// half travel) and holds the touch layer's button of the same meaning, so the game reads the press in
// either control mode. A Stick row feeds an axis with the stick's reading; a Look row feeds a per-frame
// axis ("Mouse X") with the stick's reading times lookRate times the frame time, so a held stick turns at
// a steady speed whatever the frame rate. Stick and Look rows use one name for the engine axis and the
// touch layer's axis.
//
// A row with an alternate (hasAlternate) is one control with two meanings, such as a button that switches
// between two states: at each press the mapper asks its chooser which one to raise, and the release lets
// go of that same one.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/input/GamepadTypes.h"
#include "engine/input/KeyCode.h"

namespace tc {

enum class PadFeed : std::uint8_t { Press, Stick, Look };

struct GamepadBinding {
  GamepadControl control;
  PadFeed feed = PadFeed::Press;
  std::array<std::optional<KeyCode>, 2> keys{};  // Press: held together; none, one or two
  std::string_view name;  // Press: the touch button; Stick, Look: the axis; empty for none
  float lookRate = 0.0f;  // Look: axis units per second at full tilt
  bool hasAlternate = false;
  std::array<std::optional<KeyCode>, 2> alternateKeys{};
  std::string_view alternateName;
};

}  // namespace tc
