#pragma once
// A scripted input timeline: what a player would do, as text, for headless runs and tests.
//
//   # comment (also after an event)
//   0.5  key down Left Shift        key names as the keyboard labels them; checked here
//   0.5  axis Horizontal -1         a virtual axis of the touch-input layer, held until its next event:
//                                   -1..1, or -100..100 for the look axes "Mouse X" and "Mouse Y"
//   1    button down Jump           a touch-input button
//   2    click PlayButton           press and release of the UI button with that name
//   3    touch down 0.5 0.25        one finger at normalised screen coordinates, origin bottom-left
//   4    pad down South             a gamepad button by its place (GamepadButtonName), down or up
//   4    pad axis LeftX -1          a gamepad axis (GamepadAxisName): sticks -1..1 with +y up, triggers 0..1
//
// Times are seconds of unscaled time since the run started; lines may come in any order and are sorted
// stably, so events at the same time keep the order they were written in. Axis, button and click names are
// not checked here: they belong to layers above the engine (see ScriptedInputRouter). Error lines quote the
// file's words through QuotedText, so a binary or huge file still gives one short line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/GamepadTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/input/KeyCode.h"

namespace tc {

class InputTimeline {
 public:
  enum class Action : std::uint8_t {
    KeyDown,
    KeyUp,
    Axis,
    ButtonDown,
    ButtonUp,
    Click,
    TouchDown,
    TouchMove,
    TouchUp,
    PadDown,
    PadUp,
    PadAxis
  };

  struct Event {
    double time = 0.0;  // s of unscaled time since start
    Action action = Action::KeyDown;
    KeyCode key = KeyCode::A;                        // key events
    std::string name;                                // axis, button and click events
    float value = 0.0f;                              // axis events, in that axis's units
    Vector2 position{0.0f};                          // touch events; normalised 0..1, origin bottom-left
    GamepadButton padButton = GamepadButton::South;  // pad down and up
    GamepadAxis padAxis = GamepadAxis::LeftX;        // pad axis; value holds the reading
  };

  // On the first bad line: nullopt and error = "input timeline line N: <reason>".
  static std::optional<InputTimeline> Parse(std::string_view text, std::string& error);
  // As Parse, with the path in front of the message; a file that cannot be read is one error line too.
  static std::optional<InputTimeline> Load(const std::string& path, std::string& error);

  // Sorted by time.
  const std::vector<Event>& Events() const { return events_; }

 private:
  std::vector<Event> events_;
};

}  // namespace tc
