/*
 * Opens an SDL window with a GL context, routes its events into the engine's input and releases
 * everything on destruction. Create builds the window step by step and shares the address of its
 * pad with the input system and the static pad queries; Adopt then gives ownership to the engine
 * and installs Poll as the input system's poller. Poll drains SDL's queue, dealing with size
 * changes and pad plugging itself before passing events on to WindowEvents. Because others hold
 * pointers into the window, the destructor withdraws them before it frees any SDL resource.
 */
#include "engine/platform/Window.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"

namespace tc {

Window::Window() = default;

std::unique_ptr<Window> Window::Create(const WindowSettings& settings) {
  std::unique_ptr<Window> w(new Window());
  if (settings.offscreen) {
    // Override priority lets this win over an SDL_VIDEODRIVER set in the environment, which a
    // plain SDL_SetHint would not do.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  } else {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // an earlier offscreen window's choice is not this one's
  }
  // Each click is one mouse event and each touch one finger event: no copies of one as the other.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error("window: no display to open a window on (", SDL_GetError(),
               "); run with --headless, or set SDL_VIDEODRIVER=offscreen for GL without a display");
    return nullptr;
  }
  // These flags and the handles below record how far setup got, so an early return can leave the
  // cleanup to the destructor, which undoes just those steps.
  w->videoStarted_ = true;
  // Without controller support the game still runs; the pad then simply reads as unplugged.
  w->controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;

  // SDL reads these attributes while creating the window and the context, so they have to be set
  // before both. The sizes are requests: the stencil bits really obtained are read back for the
  // log line at the end.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // the ground shadows shade each pixel once
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(settings.width, 1), std::max(settings.height, 1), flags);
  if (!w->window_) {
    Log::Error("window: cannot open a ", settings.width, "x", settings.height, " OpenGL window (",
               SDL_GetError(), ")");
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    Log::Error("window: this machine offers no OpenGL 3.3 core context (", SDL_GetError(), ")");
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // epoxy reports ten times the major version plus the minor, so 3.3 is 33, and 21 is logged as
  // 2.1. It asks the current context, hence the MakeCurrent first.
  if (epoxy_gl_version() < 33) {
    Log::Error("window: OpenGL ", epoxy_gl_version() / 10, ".", epoxy_gl_version() % 10,
               " is too old; the renderer needs 3.3");
    return nullptr;
  }
  if (SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0) != 0 && settings.vsync) {
    Log::Info("window: no vertical sync on this display; frames are paced by the frame cap alone");
  }

  // Has to exist before ReadSurface, which hands the sizes to it.
  w->events_ = std::make_unique<WindowEvents>(InputSystem::Get().input(), w->gamepad_);
  // These pointers outlast the move of the unique_ptr into the engine, since the window object
  // itself stays where it was allocated.
  WindowGamepad::SetActive(&w->gamepad_);
  InputSystem::Get().SetGamepad(&w->gamepad_);
  w->ReadSurface();
  if (w->controllersStarted_) {
    // OpenController leaves controller_ null for a joystick that is no game controller or fails to
    // open, so the loop goes on to the next device.
    for (int i = 0; i < SDL_NumJoysticks() && !w->controller_; ++i) w->OpenController(i);
  }
  int stencilBits = 0;
  SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencilBits);
  Log::Info("window: ", w->drawableWidth_, "x", w->drawableHeight_, " px, ", glGetString(GL_RENDERER), ", ",
            glGetString(GL_VERSION), ", stencil ", stencilBits);
  return w;
}

Window* Window::Open(Engine& engine, const WindowSettings& settings) {
  std::unique_ptr<Window> w = Create(settings);
  return w ? Adopt(engine, std::move(w)) : nullptr;
}

Window* Window::Adopt(Engine& engine, std::unique_ptr<Window> window) {
  Window* raw = engine.AdoptSystem(std::move(window));
  // Events polled here must be queued before the input system applies them in the same frame.
  InputSystem::Get().SetPoller([raw] { raw->Poll(); });
  return raw;
}

Window::~Window() {
  if (closing_) {
    // Another context may have become current since, and the listener's GL deletions act on
    // whichever one is current.
    if (context_) SDL_GL_MakeCurrent(window_, context_);
    closing_();
  }
  if (&WindowGamepad::Active() == &gamepad_) WindowGamepad::SetActive(nullptr);
  if (Engine::HasCurrent()) {
    InputSystem* input = Engine::Current().FindSystem<InputSystem>();
    // Withdraw the pad and the poller only while the input system still uses this window's pad; a
    // window opened later may have put its own in place.
    if (input != nullptr && &input->gamepad() == &gamepad_) {
      input->SetGamepad(nullptr);
      input->SetPoller({});
    }
  }
  if (controller_) SDL_GameControllerClose(controller_);
  // The context goes before its window, and both before the video subsystem they depend on.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (screenSaverOff_) SDL_EnableScreenSaver();
  if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Window units and drawable pixels are read together so the pointer scale matches the surface: a
// 1280x720 window on a double-density screen may have a 2560x1440 drawable.
void Window::ReadSurface() {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  events_->SetSurface(ww, wh, drawableWidth_, drawableHeight_);
  // An empty drawable is not reported, so the input system keeps the last usable screen size.
  if (drawableWidth_ > 0 && drawableHeight_ > 0)
    InputSystem::Get().input().SetScreenSize(drawableWidth_, drawableHeight_);
}

void Window::OpenController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  controller_ = SDL_GameControllerOpen(deviceIndex);
  if (!controller_) return;
  // Device indices shift as pads come and go, so the instance id is kept: removal, axis and button
  // events carry it.
  controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
  gamepad_.OnConnected(true);
  Log::Info("window: game controller '", SDL_GameControllerName(controller_), "'");
}

bool Window::minimized() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

void Window::BeginFrame(float /*unscaledDeltaTime*/) {
  // screenSaverOff_ remembers what was last applied, so SDL is called only when the wish changes.
  if (Screen::neverSleep() != screenSaverOff_) {
    screenSaverOff_ = Screen::neverSleep();
    if (screenSaverOff_) {
      SDL_DisableScreenSaver();
    } else {
      SDL_EnableScreenSaver();
    }
  }
}

void Window::Poll() {
  // Starts the pad's new frame before any event of this poll reaches it.
  gamepad_.BeginFrame();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) ReadSurface();
        break;
      case SDL_CONTROLLERDEVICEADDED:
        // Here `which` is a device index, unlike the instance id in the other pad events. SDL also
        // announces pads that were plugged in at startup, and the check skips them once one is
        // open.
        if (!controller_) OpenController(event.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (controller_ && event.cdevice.which == controllerId_) {
          SDL_GameControllerClose(controller_);
          // Has to be null before the loop below, whose condition ends the search once a pad is
          // open.
          controller_ = nullptr;
          gamepad_.OnConnected(false);
          // Another pad still plugged in takes over.
          for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) OpenController(i);
        }
        break;
      default:
        break;
    }
    // Only the open pad's readings count.
    const bool otherPad = (event.type == SDL_CONTROLLERAXISMOTION && event.caxis.which != controllerId_) ||
                          ((event.type == SDL_CONTROLLERBUTTONDOWN || event.type == SDL_CONTROLLERBUTTONUP) &&
                           event.cbutton.which != controllerId_);
    if (!otherPad) events_->Handle(event);
  }
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace tc
