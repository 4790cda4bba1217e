/*
 * Collects device events in a queue and turns them into one steady state per frame. BeginFrame
 * first clears what belonged to the last frame, then applies the queued events in arrival order,
 * and moves the smoothed key axes last, so they follow keys pressed in this very frame. The static
 * queries go through Active(), look names up in the binding tables and pick between pad, keys and
 * pointer. Key edges are kept twice, for the frame and for the physics step, and inFixedStep_
 * chooses which pair a query sees.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace tc {
namespace {

// Not owned. The destructor of the active instance clears it, so later queries fall back to
// Idle().
Input* gActive = nullptr;

Input& Idle() {
  static Input idle;
  return idle;
}

bool HasEnded(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

}  // namespace

// Both vectors have one slot per table entry, so an index from AxisIndex fits either. The pointer
// slots of axisValues_ stay 0, because AdvanceAxes skips them.
Input::Input()
    : axisValues_(DefaultAxisBindings().size(), 0.0f), padAxes_(DefaultAxisBindings().size(), 0.0f) {}

Input::~Input() {
  if (gActive == this) gActive = nullptr;
}

void Input::SetActive(Input* input) { gActive = input; }

Input& Input::Active() { return gActive != nullptr ? *gActive : Idle(); }

void Input::OnKey(KeyCode key, bool down) { Queue(KeyEvent{key, down}); }
void Input::OnMouseMove(Vector2 positionPx) { Queue(MouseMoveEvent{positionPx}); }
void Input::OnMouseDelta(Vector2 deltaPx) { Queue(MouseDeltaEvent{deltaPx}); }
void Input::OnMouseWheel(float steps) { Queue(WheelEvent{steps}); }
void Input::OnTouch(int fingerId, TouchPhase phase, Vector2 positionPx) {
  Queue(TouchEvent{fingerId, phase, positionPx});
}
void Input::OnPadKey(KeyCode key, bool down) { Queue(KeyEvent{key, down, true}); }
void Input::OnPadAxis(std::string_view axis, float value) {
  // The name is resolved now and the event carries an index, so the caller's string need not live
  // until the next BeginFrame.
  if (const AxisBinding* binding = FindAxis(axis)) Queue(PadAxisEvent{AxisIndex(*binding), value});
}
void Input::OnPadUsed() { Queue(PadUsedEvent{}); }

// The idle instance never runs a frame, so whatever is fed to it would pile up unread.
void Input::Queue(const Event& event) {
  if (this != &Idle()) pending_.push_back(event);
}

void Input::SetScreenSize(int widthPx, int heightPx) {
  if (widthPx <= 0 || heightPx <= 0) {
    Log::Warning("input: ignoring screen size ", widthPx, "x", heightPx, " (both must be positive)");
    return;
  }
  screenWidth_ = widthPx;
  screenHeight_ = heightPx;
}

void Input::BeginFrame(float unscaledDeltaTime) {
  // Only the frame edges are cleared here. The step edges last until EndFixedStep, however many
  // frames pass before a step runs.
  for (KeyState& key : keys_) key.frameDown = key.frameUp = false;
  mouseDeltaPx_ = Vector2(0.0f);
  wheelSteps_ = 0.0f;
  // The gamepad mapper sends every reading every frame: a stick no table row feeds any more reads 0.
  std::ranges::fill(padAxes_, 0.0f);
  const auto axes = DefaultAxisBindings();
  // Ended touches have been visible for their one frame. They must go before the events apply, or
  // a waiting new start of the same finger would find the old entry and be held back again.
  std::erase_if(touches_, [](const Touch& touch) { return HasEnded(touch.phase); });
  for (Touch& touch : touches_) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = Vector2(0.0f);
  }

  // Emptying pending_ first lets the loop push held-back events into it while it walks the old
  // batch. They then sit ahead of anything fed later, which keeps each finger's order.
  std::vector<Event> events = std::exchange(pending_, {});
  std::vector<int> heldBackFingers;
  for (const Event& event : events) {
    if (const auto* key = std::get_if<KeyEvent>(&event)) {
      ApplyKey(*key);
    } else if (const auto* move = std::get_if<MouseMoveEvent>(&event)) {
      // A report of an unchanged position does not take the last-device role away from the pad or
      // a finger.
      if (move->positionPx != mousePositionPx_) lastDevice_ = InputDevice::KeyboardMouse;
      mousePositionPx_ = move->positionPx;
    } else if (const auto* delta = std::get_if<MouseDeltaEvent>(&event)) {
      if (delta->deltaPx != Vector2(0.0f)) lastDevice_ = InputDevice::KeyboardMouse;
      mouseDeltaPx_ += delta->deltaPx;
    } else if (const auto* wheel = std::get_if<WheelEvent>(&event)) {
      if (wheel->steps != 0.0f) lastDevice_ = InputDevice::KeyboardMouse;
      wheelSteps_ += wheel->steps;
    } else if (const auto* pad = std::get_if<PadAxisEvent>(&event)) {
      // A key axis takes the latest stick reading, as it is a position. Pointer axes are motion
      // and add up: readings of 0.2 and 0.3 in one frame give 0.5.
      if (axes[pad->axis].source == AxisSource::Keys) {
        padAxes_[pad->axis] = pad->value;
      } else {
        padAxes_[pad->axis] += pad->value;
      }
    } else if (std::holds_alternative<PadUsedEvent>(event)) {
      lastDevice_ = InputDevice::Gamepad;
    } else if (const auto* touch = std::get_if<TouchEvent>(&event)) {
      lastDevice_ = InputDevice::Touch;
      // Once one of a finger's events waits, the rest of its events wait behind it to keep their order.
      const bool waiting = std::ranges::find(heldBackFingers, touch->fingerId) != heldBackFingers.end();
      // Began, Ended, Began of one finger in a single batch spread over three frames: the first
      // start shows now, the end in the next frame, and the second start in the one after, once
      // the ended touch has been erased.
      if (waiting || !ApplyTouch(*touch)) {
        if (!waiting) heldBackFingers.push_back(touch->fingerId);
        pending_.push_back(event);
      }
    }
  }

  AdvanceAxes(std::max(unscaledDeltaTime, 0.0f));
}

void Input::BeginFixedStep() { inFixedStep_ = true; }

void Input::EndFixedStep() {
  inFixedStep_ = false;
  for (KeyState& key : keys_) key.stepDown = key.stepUp = false;
}

void Input::ApplyKey(const KeyEvent& event) {
  KeyState& key = keys_[static_cast<std::size_t>(event.key)];
  // Repeated downs from a held key and ups of a key never seen down change nothing.
  bool& bySource = event.fromPad ? key.byPad : key.byKeyboard;
  if (event.down == bySource) return;
  bySource = event.down;
  // Only a real change gets this far, so key repeat does not make the keyboard the last device,
  // and neither does a release. The pad claims the role through OnPadUsed instead.
  if (event.down && !event.fromPad) lastDevice_ = InputDevice::KeyboardMouse;
  const bool held = key.byKeyboard || key.byPad;
  // Edges follow the combined state. If the keyboard holds W and the pad presses it too, no second
  // down is raised, and the up comes only when both have let go.
  if (held == key.held) return;
  key.held = held;
  if (held) {
    key.frameDown = key.stepDown = true;
  } else {
    key.frameUp = key.stepUp = true;
  }
}

// A finger shows one phase per frame. So that a finger that starts and stops within one frame is still seen
// to begin and then to end, its end waits for the next frame; likewise a new start after an end this frame.
bool Input::ApplyTouch(const TouchEvent& event) {
  auto it = std::ranges::find(touches_, event.fingerId, &Touch::fingerId);
  if (it == touches_.end()) {
    // A move of a finger we never saw begin (its start was lost) starts it; a stray end is dropped.
    if (!HasEnded(event.phase)) {
      touches_.push_back({event.fingerId, event.positionPx, Vector2(0.0f), TouchPhase::Began});
    }
    return true;
  }
  Touch& touch = *it;
  if (HasEnded(touch.phase)) return HasEnded(event.phase);  // a repeated end is dropped, a new start waits
  if (HasEnded(event.phase) && touch.phase == TouchPhase::Began) return false;

  // Moves within a frame add up: from x = 10 to 14 and then 20 gives a delta of 4 + 6 = 10. A
  // touch that began this frame gathers a delta too, while its phase stays Began.
  touch.deltaPosition += event.positionPx - touch.position;
  touch.position = event.positionPx;
  if (HasEnded(event.phase)) {
    touch.phase = event.phase;
  } else if (touch.phase != TouchPhase::Began && event.phase != TouchPhase::Stationary) {
    // Began and Moved both stand for a frame; a Stationary report never hides either.
    touch.phase = TouchPhase::Moved;
  }
  return true;
}

// Moves each key axis towards -1, 0 or 1 at a limited rate. With a sensitivity of 3 and frames of
// 0.1 s, a held key reads 0.3, 0.6, 0.9 and then 1.
void Input::AdvanceAxes(float deltaTime) {
  const auto axes = DefaultAxisBindings();
  for (std::size_t i = 0; i < axes.size(); ++i) {
    const AxisBinding& axis = axes[i];
    if (axis.source != AxisSource::Keys) continue;
    const float target = KeyAxisRaw(axis);
    float& value = axisValues_[i];
    if (target == 0.0f) {
      value = Mathf::MoveTowards(value, 0.0f, axis.gravity * deltaTime);
    } else {
      // Reversing starts from the centre: at 0.9 with target -1, the value drops to 0 and ends
      // this 0.1 s frame at -0.3 instead of 0.6.
      if (axis.snap && value * target < 0.0f) value = 0.0f;
      value = Mathf::MoveTowards(value, target, axis.sensitivity * deltaTime);
    }
  }
}

bool Input::WentDown(KeyCode key) const { return inFixedStep_ ? Key(key).stepDown : Key(key).frameDown; }
bool Input::WentUp(KeyCode key) const { return inFixedStep_ ? Key(key).stepUp : Key(key).frameUp; }

// The result points into the static table itself, which AxisIndex relies on. It is null for an
// unknown name, so callers must check.
const AxisBinding* Input::FindAxis(std::string_view name) {
  for (const AxisBinding& axis : DefaultAxisBindings()) {
    if (axis.name == name) return &axis;
  }
  WarnOnce("input: unknown axis '" + std::string(name) + "'");
  return nullptr;
}

const ButtonBinding* Input::FindButton(std::string_view name) {
  for (const ButtonBinding& button : DefaultButtonBindings()) {
    if (button.name == name) return &button;
  }
  WarnOnce("input: unknown button '" + std::string(name) + "'");
  return nullptr;
}

// Two keys of one side count once, and opposite sides cancel to 0, which makes AdvanceAxes return
// the axis to rest by its gravity.
float Input::KeyAxisRaw(const AxisBinding& axis) const {
  const auto anyHeld = [this](const std::array<KeyCode, 2>& keys) {
    return std::ranges::any_of(keys, [this](KeyCode key) { return Held(key); });
  };
  return (anyHeld(axis.positive) ? 1.0f : 0.0f) - (anyHeld(axis.negative) ? 1.0f : 0.0f);
}

std::size_t Input::AxisIndex(const AxisBinding& axis) {
  // Pointer subtraction: the argument must be an element of the table, not a copy of one.
  return static_cast<std::size_t>(&axis - DefaultAxisBindings().data());
}

// A centred stick reads 0 and leaves the axis to the keys, even while the pad is the last device.
bool Input::PadSteers(std::size_t axisIndex) const {
  return lastDevice_ == InputDevice::Gamepad && padAxes_[axisIndex] != 0.0f;
}

float Input::PointerAxis(const AxisBinding& axis) const {
  // The pad's share is added whichever device was last: 20 px at sensitivity 0.1 plus 0.5 from the
  // pad reads 2.5.
  const float pad = padAxes_[AxisIndex(axis)];
  switch (axis.source) {
    case AxisSource::PointerX:
      return mouseDeltaPx_.x * axis.sensitivity + pad;
    case AxisSource::PointerY:
      return mouseDeltaPx_.y * axis.sensitivity + pad;
    case AxisSource::Wheel:
      return wheelSteps_ * axis.sensitivity + pad;
    case AxisSource::Keys:
      break;
  }
  return 0.0f;
}

void Input::WarnOnce(const std::string& message) {
  // insert reports true only for a message not yet in the set, so a bad name queried every frame
  // logs once per instance.
  if (warned_.insert(message).second) Log::Warning(message);
}

bool Input::GetKey(KeyCode key) { return Active().Held(key); }
bool Input::GetKeyDown(KeyCode key) { return Active().WentDown(key); }
bool Input::GetKeyUp(KeyCode key) { return Active().WentUp(key); }

bool Input::AnyButtonKey(std::string_view name, bool (Input::*test)(KeyCode) const) {
  const ButtonBinding* button = FindButton(name);
  return button != nullptr &&
         std::ranges::any_of(button->keys, [&](KeyCode key) { return (this->*test)(key); });
}

bool Input::GetButton(std::string_view name) { return Active().AnyButtonKey(name, &Input::Held); }
bool Input::GetButtonDown(std::string_view name) { return Active().AnyButtonKey(name, &Input::WentDown); }
bool Input::GetButtonUp(std::string_view name) { return Active().AnyButtonKey(name, &Input::WentUp); }

float Input::GetAxis(std::string_view name) {
  Input& input = Active();
  const AxisBinding* axis = input.FindAxis(name);
  if (axis == nullptr) return 0.0f;
  if (axis->source != AxisSource::Keys) return input.PointerAxis(*axis);
  const std::size_t index = AxisIndex(*axis);
  // The stick's reading skips both the smoothing and the axis's dead zone. The key value keeps
  // advancing underneath, ready for when the keys steer again.
  if (input.PadSteers(index)) return input.padAxes_[index];
  const float value = input.axisValues_[index];
  return std::abs(value) < axis->deadZone ? 0.0f : value;
}

// Differs from GetAxis only for key axes steered by keys, which jump straight to -1, 0 or 1.
float Input::GetAxisRaw(std::string_view name) {
  Input& input = Active();
  const AxisBinding* axis = input.FindAxis(name);
  if (axis == nullptr) return 0.0f;
  if (axis->source != AxisSource::Keys) return input.PointerAxis(*axis);
  const std::size_t index = AxisIndex(*axis);
  return input.PadSteers(index) ? input.padAxes_[index] : input.KeyAxisRaw(*axis);
}

Vector3 Input::MousePosition() {
  const Vector2 position = Active().mousePositionPx_;
  return {position.x, position.y, 0.0f};
}

Vector2 Input::MouseDelta() { return Active().mouseDeltaPx_; }

int Input::TouchCount() { return static_cast<int>(Active().touches_.size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = Active().touches_;
  if (index < 0 || index >= static_cast<int>(touches.size())) return {};
  return touches[static_cast<std::size_t>(index)];
}

bool Input::AnyKey() {
  const Input& input = Active();
  for (int i = 0; i < kKeyCodeCount; ++i) {
    // Covers the whole key table, so mouse buttons and keys held by the pad count as well.
    if (input.Held(static_cast<KeyCode>(i))) return true;
  }
  return false;
}

InputDevice Input::LastDevice() { return Active().lastDevice_; }

// Shares the step window of GetKeyDown, so "press any key" works from a physics step too.
bool Input::AnyKeyDown() {
  const Input& input = Active();
  for (int i = 0; i < kKeyCodeCount; ++i) {
    if (input.WentDown(static_cast<KeyCode>(i))) return true;
  }
  return false;
}

}  // namespace tc
