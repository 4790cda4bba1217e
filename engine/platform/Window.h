#pragma once
// The game window: an SDL window with an OpenGL 3.3 core context, polled for events at the start of every
// frame (BeginFrame), which it hands to the engine's Input, the game controller state and the application
// (focus, background, quit). Screen::neverSleep() keeps the screen saver off while it is set.
//
// The window must be polled before the input system applies the frame's events, so Adopt makes the poll
// the first step of the input system's frame (InputSystem::SetPoller): the UI and the touch layer, which
// come after the input system, then see this frame's events. The window also hands its game controller
// to the input system, whose gamepad mapper turns it into the game's keys, axes and touch buttons.
#include <SDL.h>

#include <functional>
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/platform/WindowEvents.h"
#include "engine/platform/WindowGamepad.h"
#include "engine/platform/WindowSettings.h"

namespace tc {

class Engine;

class Window final : public EngineSystem {
 public:
  // Opens the window and its GL context (current on this thread). Null, with one error line, when there is
  // no display or no OpenGL 3.3.
  static std::unique_ptr<Window> Create(const WindowSettings& settings);
  // Create, then Adopt.
  static Window* Open(Engine& engine, const WindowSettings& settings);
  // Hands the window to the engine (which owns it from then on), polled by the input system.
  static Window* Adopt(Engine& engine, std::unique_ptr<Window> window);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void BeginFrame(float unscaledDeltaTime) override;
  // Reads SDL's pending events; run by the input system at the start of its frame.
  void Poll();
  void Swap();

  int drawableWidth() const { return drawableWidth_; }    // px
  int drawableHeight() const { return drawableHeight_; }  // px
  bool minimized() const;
  SDL_Window* sdlWindow() const { return window_; }
  const WindowGamepad& gamepad() const { return gamepad_; }

  // Called once, just before the GL context goes away, while it is still current: whoever made GL objects
  // in it deletes them there. One listener (the renderer); an empty function removes it.
  void SetContextClosingListener(std::function<void()> listener) { closing_ = std::move(listener); }

 private:
  Window();
  void ReadSurface();
  void OpenController(int deviceIndex);

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  SDL_GameController* controller_ = nullptr;
  SDL_JoystickID controllerId_ = -1;
  WindowGamepad gamepad_;
  std::unique_ptr<WindowEvents> events_;
  std::function<void()> closing_;
  int drawableWidth_ = 0, drawableHeight_ = 0;  // px
  bool screenSaverOff_ = false;
  bool videoStarted_ = false;
  bool controllersStarted_ = false;
};

}  // namespace tc
