/*
 * Turns hand-made SDL events into engine state and checks what a game would read back. Key, mouse
 * and touch events go through Feed into the translator, and the checks read them through the
 * active Input after Apply has begun a new frame. Pad, focus and quit events are read without that
 * step, since they take effect as soon as they are handled. The last test leaves the translator
 * out and puts raw stick values straight into a pad of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/WindowEvents.h"
#include "engine/platform/WindowGamepad.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

// SDL events built by hand and fed to the translator; the engine's Input then reads them as the game would.
class WindowEventsTest : public test::EngineTest {
 protected:
  // The static queries on Input and WindowGamepad answer from whichever object is active, so both
  // are pointed at this fixture's own before any event is fed. Input is given the same 640 x 360
  // px as the surface, as flipping y depends on the height. The surface's two sizes give a scale
  // of 2 from SDL's units to pixels.
  WindowEventsTest() : events(input, pad) {
    Input::SetActive(&input);
    WindowGamepad::SetActive(&pad);
    input.SetScreenSize(640, 360);
    // A high-density screen: the window is 320 x 180 in SDL's units, 640 x 360 px.
    events.SetSurface(320, 180, 640, 360);
  }
  // The active pointers are cleared here because this body runs before the members are destroyed;
  // otherwise they would be left dangling for the next test.
  ~WindowEventsTest() override {
    Input::SetActive(nullptr);
    WindowGamepad::SetActive(nullptr);
  }
  // Calls the translator directly instead of going through SDL's queue, so the order of events is
  // exactly the order of the calls.
  void Feed(const SDL_Event& e) { events.Handle(e); }
  // Begins one input frame of 1/60 s. Events fed since the last call show up together, and the
  // pressed and released edges of the frame before end. The pad is not stepped here; it has its
  // own BeginFrame.
  void Apply() { input.BeginFrame(1.0f / 60); }

  static SDL_Event Key(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  // x and y are fractions of the window from its top left corner, as SDL reports touches, not
  // pixels. The device matters too: SDL_MOUSE_TOUCHID marks a finger that SDL made from a mouse
  // click.
  static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }

  // Declaration order matters: events is built from input and pad, so they must come before it,
  // and they also outlive it on destruction.
  Input input;
  WindowGamepad pad;
  WindowEvents events;
};

TEST_F(WindowEventsTest, KeysArriveByTheirNames) {
  struct Case {
    SDL_Keycode sdl;
    KeyCode key;
  };
  const Case cases[] = {{SDLK_a, KeyCode::A},
                        {SDLK_z, KeyCode::Z},
                        {SDLK_5, KeyCode::Digit5},
                        {SDLK_SPACE, KeyCode::Space},
                        {SDLK_RETURN, KeyCode::Return},
                        {SDLK_LSHIFT, KeyCode::LeftShift},
                        {SDLK_RCTRL, KeyCode::RightCtrl},
                        {SDLK_F11, KeyCode::F11},
                        {SDLK_COMMA, KeyCode::Comma},
                        {SDLK_PAGEDOWN, KeyCode::PageDown},
                        {SDLK_UP, KeyCode::Up},
                        {SDLK_ESCAPE, KeyCode::Escape}};
  for (const Case& c : cases) EXPECT_EQ(WindowEvents::KeyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
  EXPECT_EQ(WindowEvents::KeyFromSdl(SDLK_KP_1), std::nullopt) << "keys the game has no name for are dropped";

  // One event per frame, so each edge can be seen alone: down in the first, held without a new
  // press in the second, up in the third.
  Feed(Key(SDLK_w, true));
  Apply();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  Feed(Key(SDLK_w, true, true));  // the keyboard's auto-repeat
  Apply();
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::W)) << "a held key is not pressed again";
  Feed(Key(SDLK_w, false));
  Apply();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
}

TEST_F(WindowEventsTest, ThePointerIsInPixelsFromTheBottomLeft) {
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 10;
  move.motion.y = 20;
  move.motion.xrel = 3;
  move.motion.yrel = 4;
  Feed(move);
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_RIGHT;
  press.button.x = 10;
  press.button.y = 20;
  Feed(press);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 1.5f;
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  Feed(wheel);
  Apply();
  // The point (10, 20) doubles to (20, 40) px, and y is then counted from the bottom row: 359 - 40
  // = 319. The movement (3, 4) doubles as well but only changes the sign of y, giving (6, -8).
  EXPECT_EQ(Input::MousePosition(), Vector3(20, 359 - 40, 0));
  EXPECT_EQ(Input::MouseDelta(), Vector2(6, -8)) << "up is positive";
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse1));
  EXPECT_FALSE(Input::GetKey(KeyCode::Mouse0));
}

// SDL's copies of touches as mouse events (and of clicks as fingers) are dropped, so one press counts once.
TEST_F(WindowEventsTest, SyntheticCopiesOfTouchesAndClicksAreDropped) {
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.which = SDL_TOUCH_MOUSEID;
  press.button.button = SDL_BUTTON_LEFT;
  Feed(press);
  Feed(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  Apply();
  EXPECT_FALSE(Input::GetKey(KeyCode::Mouse0));
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(WindowEventsTest, FingersGetSmallIdsThatFreeUpWhenLifted) {
  // SDL's finger ids can be any number, and these two fingers are also on different devices. The
  // engine's ids are handed out from 0 in the order the fingers land.
  Feed(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.75f));
  Feed(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f, 2));
  Apply();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  // 0.25 * 640 = 160 across, and (1 - 0.75) * 360 = 90 up from the bottom.
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(160, 90)) << "px, origin bottom-left";
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  Feed(Finger(SDL_FINGERUP, 9001, 0.25f, 0.75f));
  Feed(Finger(SDL_FINGERMOTION, 42, 0.6f, 0.5f, 2));
  Feed(Finger(SDL_FINGERMOTION, 77, 0.1f, 0.1f));  // never went down: ignored
  // Two frames pass before the count, so the test does not depend on whether a lifted finger is
  // still listed in the frame it ends.
  Apply();
  Apply();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(0).position.x, 384);
  Feed(Finger(SDL_FINGERDOWN, 5, 0.9f, 0.9f));
  Apply();
  ASSERT_EQ(Input::TouchCount(), 2);
  // The index is a place in the list, not an id: the finger that stayed down keeps index 0 with id
  // 1, and the newcomer follows it with the freed id 0.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0) << "the lowest free id again";
}

// Writes down each focus and pause callback in the order it comes, so a repeated or missing call
// shows up in the comparison.
class LifecycleProbe : public Behaviour {
  TC_COMPONENT(LifecycleProbe)

 public:
  std::vector<std::string> heard;
  void OnApplicationFocus(bool focus) override { heard.push_back(focus ? "focus" : "blur"); }
  void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
};

// Six events give four callbacks. The second loss of focus changes nothing, and neither does going
// to the background while already minimized. Focus and pause are tracked apart, so restoring
// resumes before focus returns.
TEST_F(WindowEventsTest, FocusAndTheBackgroundReachTheBehavioursOncePerChange) {
  auto* probe = GameObject::Create("Probe")->AddComponent<LifecycleProbe>();
  Feed(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  Feed(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  Feed(Window(SDL_WINDOWEVENT_MINIMIZED));
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  Feed(background);
  Feed(Window(SDL_WINDOWEVENT_RESTORED));
  Feed(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_EQ(probe->heard, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  EXPECT_FALSE(events.paused());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(engine.quitRequested());
  Feed(quit);
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(WindowEventsTest, GamepadSticksAndButtonsReadInEngineTerms) {
  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  // SDL's stick y grows downwards, so the sign is turned. The raw range reaches one step further
  // on the negative side, and the result must still be 1, not slightly more.
  axis.caxis.value = -32768;  // pushed away: up
  Feed(axis);
  axis.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  axis.caxis.value = 32767;
  Feed(axis);
  SDL_Event button{};
  button.type = SDL_CONTROLLERBUTTONDOWN;
  button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  Feed(button);
  EXPECT_FLOAT_EQ(WindowGamepad::GetAxis(GamepadAxis::LeftY), 1);
  EXPECT_FLOAT_EQ(WindowGamepad::GetAxis(GamepadAxis::RightTrigger), 1);
  EXPECT_TRUE(WindowGamepad::GetButtonDown(GamepadButton::South));
  // A new pad frame ends the down edge but keeps the button held. The disconnect that follows must
  // then produce an up edge, or game code waiting for the release would never get it.
  pad.BeginFrame();
  EXPECT_TRUE(WindowGamepad::GetButton(GamepadButton::South));
  EXPECT_FALSE(WindowGamepad::GetButtonDown(GamepadButton::South)) << "went down last frame";
  pad.OnConnected(false);
  EXPECT_TRUE(WindowGamepad::GetButtonUp(GamepadButton::South)) << "a lost pad lets go of everything";
  EXPECT_EQ(WindowGamepad::GetAxis(GamepadAxis::LeftY), 0);
}

// The dead zone is taken from the length of the stick vector, not from each axis. For (23170,
// -23170) both parts are 0.7071 and the length is 1, so nothing is lost; cutting each axis alone
// would give (0.7071 - 0.2) / 0.8 = 0.634.
TEST(WindowGamepadTest, SticksHaveARoundDeadZoneAndRiseSmoothlyPastIt) {
  WindowGamepad pad;
  WindowGamepad::SetActive(&pad);
  struct Case {
    int16_t x, y;  // raw, +y down
    Vector2 stick;
  };
  const Case cases[] = {
      {3000, -3000, {0, 0}},    // resting noise
      {6000, 0, {0, 0}},        // 0.18 of full tilt
      {16384, 0, {0.375f, 0}},  // half tilt: (0.5 - 0.2) / 0.8
      {32767, 0, {1, 0}},
      {0, 32767, {0, -1}},                  // pulled back
      {23170, -23170, {0.7071f, 0.7071f}},  // full diagonal stays full
  };
  for (const Case& c : cases) {
    // Both axes are set for every case, as the pad keeps the last value of each and a leftover
    // would change the length.
    pad.OnAxis(GamepadAxis::LeftX, c.x);
    pad.OnAxis(GamepadAxis::LeftY, c.y);
    const Vector2 s = WindowGamepad::LeftStick();
    EXPECT_NEAR(s.x, c.stick.x, 1e-3f) << c.x << "," << c.y;
    EXPECT_NEAR(s.y, c.stick.y, 1e-3f) << c.x << "," << c.y;
  }
  // The pad is a local variable, so it must stop being the active one before the test returns. The
  // checks after this also cover reading with no pad at all.
  WindowGamepad::SetActive(nullptr);
  EXPECT_EQ(WindowGamepad::LeftStick(), Vector2(0.0f)) << "no pad: rest";
  EXPECT_FALSE(WindowGamepad::IsConnected());
}

}  // namespace
}  // namespace tc::test
