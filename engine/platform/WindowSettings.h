#pragma once
// How the game window opens.
#include <string>

namespace tc {

struct WindowSettings {
  std::string title = "Titan City";
  int width = 1280;         // px
  int height = 720;         // px
  bool fullscreen = false;  // the desktop's resolution
  bool resizable = true;
  bool vsync = true;  // where the driver offers it
  // GL without a display (SDL's offscreen driver, EGL): nothing is shown; for screenshots and tests.
  bool offscreen = false;
};

}  // namespace tc
