#pragma once
// Turns a game controller into what the game reads, by the game's table of GamepadBinding rows: keys and
// axes of the engine's Input (read in the keyboard control mode) and buttons and axes of the touch layer
// (read in the touch control mode), so a pad works in either mode without configuration.
//
// The input system runs it each frame around Input::BeginFrame: FeedInput queues the pad's keys, axes and
// "pad used" on the Input before the frame's events apply; FeedTouch, once the frame's last device is
// known, holds and lets go of the touch buttons and writes the touch axes.
//
// Keys: two rows raising one key hold it while either is held; a press and release that both fell between
// two frames still reaches the game as a press. Touch buttons count holds, so a finger on a zone and the pad
// on its button do not let go of each other. Touch axes are written only while the pad is the last device
// and its stick is off centre, and set back to 0 once when either stops, so a finger on the touch stick
// is never overwritten by a pad at rest.
#include <array>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/input/GamepadBinding.h"
#include "engine/input/GamepadState.h"
#include "engine/input/Input.h"

namespace tc {

class GamepadMapper {
 public:
  static constexpr float kTriggerPress = 0.5f;    // fraction of travel that presses a trigger row
  static constexpr float kTriggerRelease = 0.3f;  // and lets it go again
  static constexpr float kStickUse = 0.05f;       // change in a stick's reading that counts as using the pad

  // name, value: true when the touch layer has the axis.
  using TouchAxisHandler = std::function<bool(std::string_view name, float value)>;
  // name, down: true when the touch layer has the button. Holds count: every down gets its up.
  using TouchButtonHandler = std::function<bool(std::string_view name, bool down)>;
  // Each frame from FeedTouch, before the UI reads the frame's pointers: whether the pad leads (is the
  // last device), so the touch layer can hide its controls while it does.
  using PadLeadHandler = std::function<void(bool padLeads)>;
  // True: an alternate row raises its alternate this press.
  using AlternateChooser = std::function<bool(const GamepadBinding& row)>;

  // The table must outlive the mapper (a static table). Installing the table already in use changes
  // nothing; a new table lets go of what the old one held (keys at the next FeedInput).
  void SetBindings(std::span<const GamepadBinding> bindings);
  std::span<const GamepadBinding> bindings() const { return bindings_; }
  // Without a chooser an alternate row takes its two meanings in turn, first the main one.
  void SetAlternateChooser(AlternateChooser chooser) { chooser_ = std::move(chooser); }
  // Empty handlers unregister (the touch layer going away).
  void SetTouchHandlers(TouchAxisHandler axis, TouchButtonHandler button, PadLeadHandler lead = {});

  void FeedInput(const GamepadState& pad, Input& input, float unscaledDeltaTime);  // s
  void FeedTouch(InputDevice lastDevice);

 private:
  struct Row {
    bool pressed = false;
    bool tapped = false;     // went down and up since the last frame
    bool alternate = false;  // the meaning of the current (or last) press
    bool nextAlternate = false;
    float value = 0.0f;        // Stick: the reading; Look: axis units this frame
    float usedReading = 0.0f;  // the stick reading when the pad last counted as used
    bool touchHeld = false;
    std::string_view touchHeldName;
    bool touchWritten = false;  // the touch axis holds a value of ours that must go back to 0
  };
  bool ReadPress(const GamepadBinding& binding, const GamepadState& pad, Row& row) const;
  bool Choose(const GamepadBinding& binding, Row& row);
  void ReleaseTouch();

  std::span<const GamepadBinding> bindings_;
  std::vector<Row> rows_;
  std::array<bool, kKeyCodeCount> keysHeld_{};
  AlternateChooser chooser_;
  TouchAxisHandler touchAxis_;
  TouchButtonHandler touchButton_;
  PadLeadHandler lead_;
};

}  // namespace tc
