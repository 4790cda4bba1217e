/*
 * Translates one SDL event at a time into calls on Input, the gamepad state and Application.
 * SetSurface must keep the sizes current, because pointer and finger positions are converted with
 * them. Fingers are tracked from down to up so each keeps one id, and focus and pause are
 * remembered so that only real changes are announced.
 */
#include "engine/platform/WindowEvents.h"

#include <algorithm>

#include "engine/platform/Application.h"

namespace tc {

WindowEvents::WindowEvents(Input& input, WindowGamepad& gamepad) : input_(input), gamepad_(gamepad) {}

void WindowEvents::SetSurface(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  // Kept at 1 or more, so a minimised window's zero size gives no zero scale.
  drawableWidth_ = std::max(drawableWidth, 1);
  drawableHeight_ = std::max(drawableHeight, 1);
  // A 1280-wide window with 2560 drawable pixels gives a scale of 2; a window without width falls
  // back to 1.
  scaleX_ = windowWidth > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth) : 1.0f;
  scaleY_ = windowHeight > 0 ? static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight) : 1.0f;
}

std::optional<KeyCode> WindowEvents::KeyFromSdl(SDL_Keycode key) {
  const char* name = SDL_GetKeyName(key);
  // SDL returns an empty name, not null, for a key it has no name for; such keys are dropped.
  if (!name || !*name) return std::nullopt;
  return KeyFromName(name);
}

// Maps by place and not by label: SDL's A is the bottom face button, whatever is printed on it.
// Buttons without a counterpart give nullopt, and Handle ignores them.
std::optional<GamepadButton> WindowEvents::GamepadButtonFromSdl(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return GamepadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
      return GamepadButton::East;
    case SDL_CONTROLLER_BUTTON_X:
      return GamepadButton::West;
    case SDL_CONTROLLER_BUTTON_Y:
      return GamepadButton::North;
    case SDL_CONTROLLER_BUTTON_BACK:
      return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START:
      return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return GamepadButton::DpadRight;
    default:
      return std::nullopt;
  }
}

// With a scale of 2 and a drawable height of 1440, window point (10, 0) becomes (20, 1439), the
// top row.
Vector2 WindowEvents::PointerPx(int x, int y) const {
  // SDL counts rows from the top; the engine's pointer origin is the bottom-left pixel.
  return {static_cast<float>(x) * scaleX_,
          static_cast<float>(drawableHeight_ - 1) - static_cast<float>(y) * scaleY_};
}

// SDL gives finger positions as fractions of the window from the top-left, so the drawable size
// alone converts them: y 0.25 on a height of 1440 becomes 1080.
Vector2 WindowEvents::FingerPx(float x, float y) const {
  return {x * static_cast<float>(drawableWidth_), (1.0f - y) * static_cast<float>(drawableHeight_)};
}

void WindowEvents::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      Application::Quit();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (event.key.repeat) break;  // a held key is held, not pressed again
      if (auto key = KeyFromSdl(event.key.keysym.sym)) input_.OnKey(*key, event.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      input_.OnMouseMove(PointerPx(event.motion.x, event.motion.y));
      // A delta is a distance, so it is scaled and its y negated, with no origin offset: 3 units
      // down at scale 2 is -6.
      input_.OnMouseDelta({static_cast<float>(event.motion.xrel) * scaleX_,
                           -static_cast<float>(event.motion.yrel) * scaleY_});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // The position goes first, so the button change applies where the click happened even if no
      // motion event came before it.
      input_.OnMouseMove(PointerPx(event.button.x, event.button.y));
      if (event.button.button == SDL_BUTTON_LEFT) input_.OnKey(KeyCode::Mouse0, down);
      if (event.button.button == SDL_BUTTON_RIGHT) input_.OnKey(KeyCode::Mouse1, down);
      if (event.button.button == SDL_BUTTON_MIDDLE) input_.OnKey(KeyCode::Mouse2, down);
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      // With natural scrolling SDL reports the wheel reversed and marks it flipped; negating it
      // gives the same sign for both settings.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input_.OnMouseWheel(event.wheel.preciseY * flip);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(event.tfinger);
      break;
    case SDL_CONTROLLERAXISMOTION:
      // Checked before the cast, so an axis number beyond the known ones never becomes a
      // GamepadAxis value.
      if (event.caxis.axis < kGamepadAxisCount) {
        // SDL's axis order is ours: left x, left y, right x, right y, left trigger, right trigger.
        gamepad_.OnAxis(static_cast<GamepadAxis>(event.caxis.axis), event.caxis.value);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (auto button = GamepadButtonFromSdl(event.cbutton.button)) {
        gamepad_.OnButton(*button, event.type == SDL_CONTROLLERBUTTONDOWN);
      }
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      break;
    // Mobile systems send these two; they end in the same pause state as minimising and restoring
    // a desktop window.
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false);
      break;
    default:
      break;
  }
}

void WindowEvents::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      SetFocused(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      SetFocused(false);
      break;
    // On a desktop, a minimised window is the game gone to the background.
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      SetPaused(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      SetPaused(false);
      break;
    default:
      break;
  }
}

void WindowEvents::HandleFinger(const SDL_TouchFingerEvent& event) {
  if (event.touchId == SDL_MOUSE_TOUCHID) return;
  // Matched by device and finger together, as finger ids from two touch devices could coincide.
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) {
    return f.device == event.touchId && f.finger == event.fingerId;
  });
  const Vector2 at = FingerPx(event.x, event.y);
  if (event.type == SDL_FINGERDOWN) {
    if (it != fingers_.end()) return;  // a second down without an up: keep the first
    // Takes the lowest free id: with 0 and 1 down, lifting 0 and touching again gives 0 to the new
    // finger, while the other keeps 1.
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; })) ++id;
    fingers_.push_back({event.touchId, event.fingerId, id});
    input_.OnTouch(id, TouchPhase::Began, at);
    return;
  }
  if (it == fingers_.end()) return;  // moved or lifted without a down we saw
  if (event.type == SDL_FINGERMOTION) {
    input_.OnTouch(it->id, TouchPhase::Moved, at);
    return;
  }
  input_.OnTouch(it->id, TouchPhase::Ended, at);
  // Erased only after Ended is sent, because the id is read from this entry; from then on the id
  // can be used again.
  fingers_.erase(it);
}

void WindowEvents::SetPaused(bool paused) {
  // Minimising may bring both a minimised and a hidden event; only the first is announced, so
  // behaviours get one pause and the preferences one flush.
  if (paused == paused_) return;
  paused_ = paused;
  Application::NotifyPause(paused);
}

void WindowEvents::SetFocused(bool focused) {
  // Starts out as focused, so a focus gain right after opening announces nothing.
  if (focused == focused_) return;
  focused_ = focused;
  Application::NotifyFocus(focused);
}

}  // namespace tc
