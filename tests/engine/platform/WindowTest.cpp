#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

class KeyWatcher : public Behaviour {
  TC_COMPONENT(KeyWatcher)

 public:
  int pressedInFrame = -1;
  int frame = 0;
  void Update() override {
    ++frame;
    if (Input::GetKeyDown(KeyCode::Space)) pressedInFrame = frame;
  }
};

class WindowTest : public test::EngineTest {
 protected:
  void SetUp() override {
    WindowSettings settings;
    settings.offscreen = true;
    settings.width = 200;
    settings.height = 100;
    window = Window::Open(engine, settings);
    if (!window) GTEST_SKIP() << "no offscreen OpenGL 3.3 on this machine (SDL offscreen driver, EGL)";
  }
  void TearDown() override { Screen::SetNeverSleep(false); }
  Window* window = nullptr;
};

// The window polls at the start of the frame, before the input system applies what came in: a key pressed
// before a frame is seen in that frame, not the next.
TEST_F(WindowTest, EventsReachTheGameInTheFrameTheyArrive) {
  EXPECT_EQ(Input::Active().ScreenWidth(), 200);
  EXPECT_EQ(Input::Active().ScreenHeight(), 100);
  auto* watcher = GameObject::Create("Watcher")->AddComponent<KeyWatcher>();
  Frames(2);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_SPACE;
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  Frames(1);
  EXPECT_EQ(watcher->pressedInFrame, 3);
}

TEST_F(WindowTest, AResizedWindowTellsTheInputItsNewSize) {
  SDL_SetWindowSize(window->sdlWindow(), 300, 150);
  Frames(1);
  EXPECT_EQ(window->drawableWidth(), 300);
  EXPECT_EQ(Input::Active().ScreenWidth(), 300);
  EXPECT_EQ(Input::Active().ScreenHeight(), 150);
}

TEST_F(WindowTest, NeverSleepKeepsTheScreenSaverOff) {
  Screen::SetNeverSleep(true);
  Frames(1);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  Screen::SetNeverSleep(false);
  Frames(1);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

// SDL's dummy driver has no OpenGL: the window says so in one line and nothing is left half made.
TEST(WindowOpenTest, WithoutOpenGlThereIsOneErrorLineAndNoWindow) {
  Engine engine;
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  LogCapture log;
  WindowSettings settings;
  Window* window = Window::Open(engine, settings);
  unsetenv("SDL_VIDEODRIVER");
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(engine.FindSystem<Window>(), nullptr);
  int errors = 0;
  for (const LogLine& line : log.Lines()) errors += line.level == LogLevel::Error;
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "window:"));
}

}  // namespace
}  // namespace tc::test
