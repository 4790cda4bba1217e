#pragma once
// The engine's input state. The window (or a scripted timeline) feeds events at any time; they queue up and
// take effect together at the next BeginFrame, so everything the game reads is constant for a frame.
//
// Queries are static and read the active instance, so gameplay code needs no handle to the engine.
// With no active instance they read an idle one that never sees input: calls never crash.
//
// Went-down / went-up have two windows. Outside a physics step they mean "this frame". Between
// BeginFixedStep and EndFixedStep they mean "since the previous physics step", so a press in a frame
// that ran no step still reaches the next step, and a frame that runs several steps hands it to the first
// only. A tap that goes down and up inside one frame is seen as both, by the frame and by the next step.
//
// Buttons are any-of sets of keys: a button went down when any of its keys went down, so a second key
// pressed while the first is held reports the button down again.
//
// The gamepad mapper feeds keys and axes of its own (OnPadKey, OnPadAxis): a key is held while the keyboard
// or the pad holds it, so the game reads one key state whichever device pressed it. The last device used
// (keyboard and mouse, a finger, or the pad) is kept for the frame: a stick steers a key axis while the pad
// is the last device, and the keys steer it again once they are used after it.
#include <array>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/input/InputBindings.h"
#include "engine/input/InputTypes.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace tc {

enum class InputDevice : std::uint8_t { KeyboardMouse, Touch, Gamepad };

class Input {
 public:
  static constexpr int kDefaultScreenWidth = 1280;  // px
  static constexpr int kDefaultScreenHeight = 720;  // px

  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // nullptr goes back to the idle instance. An instance that is destroyed while active does the same.
  static void SetActive(Input* input);
  static Input& Active();

  // Feeding. Positions in px, origin bottom-left, y up.
  void OnKey(KeyCode key, bool down);
  void OnMouseMove(Vector2 positionPx);
  void OnMouseDelta(Vector2 deltaPx);  // relative motion, y up; also reported while the pointer is captured
  void OnMouseWheel(float steps);      // wheel steps, positive away from the user
  void OnTouch(int fingerId, TouchPhase phase, Vector2 positionPx);
  // From the gamepad mapper. A key the pad holds stays held while the keyboard lets go of it, and back.
  void OnPadKey(KeyCode key, bool down);
  // For this frame only. A key axis ("Horizontal"): the stick's reading, -1..1. A pointer axis ("Mouse X"):
  // axis units added to the frame's reading. An unknown name is warned about once.
  void OnPadAxis(std::string_view axis, float value);
  void OnPadUsed();  // the pad was used this frame: it becomes the last device
  // Takes effect at once; a size that is not positive is refused with a warning.
  void SetScreenSize(int widthPx, int heightPx);
  int ScreenWidth() const { return screenWidth_; }    // px
  int ScreenHeight() const { return screenHeight_; }  // px

  // Frame life cycle, called by the engine.
  void BeginFrame(float unscaledDeltaTime);  // s; negative counts as 0
  void BeginFixedStep();
  void EndFixedStep();

  // Queries on the active instance.
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);
  static Vector3 MousePosition();  // px, z = 0
  static Vector2 MouseDelta();     // px moved this frame
  static int TouchCount();
  // Out of range gives a Touch with fingerId -1.
  static Touch GetTouch(int index);
  static bool AnyKey();
  static bool AnyKeyDown();
  // The device of the most recent press, move or touch, as of this frame's start.
  static InputDevice LastDevice();
  InputDevice lastDevice() const { return lastDevice_; }

 private:
  struct KeyState {
    bool held = false;  // by the keyboard (or mouse) or the pad
    bool byKeyboard = false;
    bool byPad = false;
    bool frameDown = false;
    bool frameUp = false;
    bool stepDown = false;  // since the previous physics step
    bool stepUp = false;
  };
  struct KeyEvent {
    KeyCode key;
    bool down;
    bool fromPad = false;
  };
  struct PadAxisEvent {
    std::size_t axis;  // index into DefaultAxisBindings()
    float value;
  };
  struct PadUsedEvent {};
  struct MouseMoveEvent {
    Vector2 positionPx;
  };
  struct MouseDeltaEvent {
    Vector2 deltaPx;
  };
  struct WheelEvent {
    float steps;
  };
  struct TouchEvent {
    int fingerId;
    TouchPhase phase;
    Vector2 positionPx;
  };
  using Event = std::variant<KeyEvent, MouseMoveEvent, MouseDeltaEvent, WheelEvent, TouchEvent, PadAxisEvent,
                             PadUsedEvent>;

  void Queue(const Event& event);
  void ApplyKey(const KeyEvent& event);
  // False when the event must wait for the next frame (see Input.cpp).
  bool ApplyTouch(const TouchEvent& event);
  void AdvanceAxes(float deltaTime);

  const KeyState& Key(KeyCode key) const { return keys_[static_cast<std::size_t>(key)]; }
  bool Held(KeyCode key) const { return Key(key).held; }
  bool WentDown(KeyCode key) const;
  bool WentUp(KeyCode key) const;
  // Whether test holds for any key of the named button; false (with a warning) for an unknown name.
  bool AnyButtonKey(std::string_view name, bool (Input::*test)(KeyCode) const);
  const AxisBinding* FindAxis(std::string_view name);
  const ButtonBinding* FindButton(std::string_view name);
  float KeyAxisRaw(const AxisBinding& axis) const;
  float PointerAxis(const AxisBinding& axis) const;
  static std::size_t AxisIndex(const AxisBinding& axis);
  bool PadSteers(std::size_t axisIndex) const;
  void WarnOnce(const std::string& message);

  std::array<KeyState, kKeyCodeCount> keys_{};
  std::vector<float> axisValues_;  // units, smoothed, one per DefaultAxisBindings() entry
  std::vector<float> padAxes_;     // units from the pad this frame, one per entry (see OnPadAxis)
  std::vector<Event> pending_;
  std::vector<Touch> touches_;
  Vector2 mousePositionPx_{0.0f};
  Vector2 mouseDeltaPx_{0.0f};
  float wheelSteps_ = 0.0f;
  bool inFixedStep_ = false;
  InputDevice lastDevice_ = InputDevice::KeyboardMouse;
  int screenWidth_ = kDefaultScreenWidth;
  int screenHeight_ = kDefaultScreenHeight;
  std::set<std::string, std::less<>> warned_;
};

}  // namespace tc
