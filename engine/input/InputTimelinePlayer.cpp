/*
 * Feeds timeline events to the Input, the router or the pad once their time has come. Advance
 * moves next_ through the sorted events and Apply sends each one to its target. Two pieces of
 * state link one touch event to the next: fingerDown_ decides which touch phase is sent, and
 * pointerPx_ is the point from which the next move's delta is measured.
 */
#include "engine/input/InputTimelinePlayer.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/QuotedText.h"

namespace tc {

InputTimelinePlayer::InputTimelinePlayer(InputTimeline timeline, const ScriptedInputRouter& router)
    : timeline_(std::move(timeline)), router_(router) {}

void InputTimelinePlayer::Advance(double unscaledSecondsSinceStart, Input& input, GamepadState* pad) {
  const auto& events = timeline_.Events();
  // A long frame catches up: with events at 0.5, 0.6 and 1.0, a call at 0.7 applies the first two
  // and leaves next_ at 2. The index never goes back, so no event is applied twice.
  while (next_ < events.size() && events[next_].time <= unscaledSecondsSinceStart) {
    Apply(events[next_], input, pad);
    ++next_;
  }
}

void InputTimelinePlayer::Apply(const InputTimeline::Event& event, Input& input, GamepadState* pad) {
  using Action = InputTimeline::Action;
  // Scaled when the event plays, so it follows the screen size of that moment: (0.5, 0.25) on 1280
  // x 720 is (640, 180).
  const Vector2 positionPx = event.position * Vector2(static_cast<float>(input.ScreenWidth()),
                                                      static_cast<float>(input.ScreenHeight()));
  switch (event.action) {
    case Action::KeyDown:
    case Action::KeyUp:
      input.OnKey(event.key, event.action == Action::KeyDown);
      break;
    case Action::Axis:
      if (!router_.RouteAxis(event.name, event.value)) WarnUnknown("axis", event.name);
      break;
    case Action::ButtonDown:
    case Action::ButtonUp:
      if (!router_.RouteButton(event.name, event.action == Action::ButtonDown)) {
        WarnUnknown("button", event.name);
      }
      break;
    case Action::Click:
      if (!router_.RouteClick(event.name)) WarnUnknown("UI button", event.name);
      break;
    case Action::TouchDown:
      // A second down without an up moves the finger that is already down.
      input.OnTouch(0, fingerDown_ ? TouchPhase::Moved : TouchPhase::Began, positionPx);
      // The move is sent before the press, so that Mouse 0 goes down at the new position.
      input.OnMouseMove(positionPx);
      input.OnKey(KeyCode::Mouse0, true);
      fingerDown_ = true;
      pointerPx_ = positionPx;
      break;
    case Action::TouchMove:
      if (fingerDown_) input.OnTouch(0, TouchPhase::Moved, positionPx);
      input.OnMouseMove(positionPx);
      // Needs the old pointerPx_, so it comes before the update: from (640, 180) to (700, 180) the
      // delta is (60, 0).
      input.OnMouseDelta(positionPx - pointerPx_);
      pointerPx_ = positionPx;
      break;
    case Action::PadDown:
    case Action::PadUp:
    case Action::PadAxis:
      if (pad == nullptr) {
        const std::string message = "input timeline: no gamepad to take the pad events";
        // insert reports true only for a message not yet in the set, which limits the warning to
        // once per player.
        if (warned_.insert(message).second) Log::Warning(message);
        break;
      }
      // Done before the reading is passed on, so that the pad is already connected when it
      // arrives.
      if (!pad->connected()) pad->OnConnected(true);
      if (event.action == Action::PadAxis) {
        pad->SetAxis(event.padAxis, event.value);
      } else {
        pad->OnButton(event.padButton, event.action == Action::PadDown);
      }
      break;
    case Action::TouchUp:
      // An up without a finger down ends no touch, but still moves the pointer and releases Mouse
      // 0.
      if (fingerDown_) input.OnTouch(0, TouchPhase::Ended, positionPx);
      input.OnMouseMove(positionPx);
      input.OnKey(KeyCode::Mouse0, false);
      fingerDown_ = false;
      pointerPx_ = positionPx;
      break;
  }
}

// The whole message is the key, so the same name unknown as an axis and as a button warns once for
// each.
void InputTimelinePlayer::WarnUnknown(std::string_view what, std::string_view name) {
  const std::string message = "input timeline: unknown " + std::string(what) + " " + QuotedText(name);
  if (warned_.insert(message).second) Log::Warning(message);
}

}  // namespace tc
