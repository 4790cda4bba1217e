#pragma once
// Turns SDL's events into the engine's: keys (by SDL's key name, which our KeyCode names follow), mouse
// buttons as Mouse 0..2, the pointer in drawable px with the origin at the bottom-left, wheel steps,
// fingers (several at once) with small stable ids, game controller sticks and buttons, focus, going to the
// background and back, and quitting.
//
// A click that SDL would report both as a mouse and as a finger counts once: the window turns SDL's
// synthetic events off, and any that still arrive are dropped here.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/WindowGamepad.h"

namespace tc {

class WindowEvents {
 public:
  WindowEvents(Input& input, WindowGamepad& gamepad);

  // Window size in SDL's coordinates and drawable size in px (they differ on high-density screens).
  void SetSurface(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  void Handle(const SDL_Event& event);

  static std::optional<KeyCode> KeyFromSdl(SDL_Keycode key);
  static std::optional<GamepadButton> GamepadButtonFromSdl(int button);
  bool paused() const { return paused_; }

 private:
  Vector2 PointerPx(int x, int y) const;
  Vector2 FingerPx(float x, float y) const;
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void HandleFinger(const SDL_TouchFingerEvent& event);
  void SetPaused(bool paused);
  void SetFocused(bool focused);

  struct Finger {
    SDL_TouchID device;
    SDL_FingerID finger;
    int id;  // what the game sees: the lowest id not in use when the finger went down
  };

  Input& input_;
  WindowGamepad& gamepad_;
  std::vector<Finger> fingers_;
  float scaleX_ = 1, scaleY_ = 1;               // drawable px per window unit
  int drawableWidth_ = 1, drawableHeight_ = 1;  // px
  bool paused_ = false;
  bool focused_ = true;
};

}  // namespace tc
