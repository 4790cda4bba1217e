/*
 * Checks how a table of bindings turns gamepad state into keys, axes and touch controls. The
 * fixture's Frame passes the pad through the mapper into Input, starts the input frame, then feeds
 * the touch handlers according to the device used last. The handlers only record what they are
 * told, so tests compare Input's answers with the recorded touch holds and axis values. State
 * carries over from one Frame to the next, which is why the order of events within a test matters.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/input/GamepadMapper.h"
#include "tests/engine/input/ActiveInput.h"

namespace tc::test {
namespace {

using B = GamepadButton;
using A = GamepadAxis;

// With the stick fully over, a frame of 1/60 s yields 1 unit and a frame of 1/30 s yields 2.
constexpr float kLookRate = 60.0f;  // units/s

// A small table of every kind of row: the engine sees no game names, so any names will do.
const GamepadBinding kTable[] = {
    {GamepadControl::Axis(A::LeftX), PadFeed::Stick, {}, "Horizontal"},
    {GamepadControl::Axis(A::RightX), PadFeed::Look, {}, "Mouse X", kLookRate},
    {GamepadControl::Button(B::South), PadFeed::Press, {KeyCode::Space}, "Jump"},
    {GamepadControl::Axis(A::RightTrigger), PadFeed::Press, {KeyCode::V, KeyCode::LeftCtrl}, "Fire1"},
    {GamepadControl::Button(B::RightShoulder), PadFeed::Press, {KeyCode::V, KeyCode::LeftCtrl}, "Fire1"},
    {GamepadControl::Button(B::RightStick), PadFeed::Press, {KeyCode::C}, ""},
    {GamepadControl::Button(B::LeftShoulder),
     PadFeed::Press,
     {KeyCode::B},
     "ToShoot",
     0.0f,
     true,
     {KeyCode::T},
     "ToFight"},
};

// The pad, the mapper and a stand-in touch layer that knows every name and counts holds, run the way
// the input system runs them each frame.
class GamepadMapperTest : public ActiveInput {
 protected:
  GamepadMapperTest() {
    pad.OnConnected(true);
    mapper.SetBindings(kTable);
    // Both handlers return true to say that the name is known. Holds are kept as a balance, so a
    // doubled press would show as 2 and a release without a press as -1.
    mapper.SetTouchHandlers(
        [this](std::string_view name, float value) {
          touchAxes[std::string(name)] = value;
          ++axisWrites;
          return true;
        },
        [this](std::string_view name, bool down) {
          touchHolds[std::string(name)] += down ? 1 : -1;
          if (down) ++touchDowns[std::string(name)];
          return true;
        });
  }
  // The order matters. Input takes up fed events in BeginFrame, so the mapper feeds it first. The
  // touch feed needs the last device, which that same BeginFrame settles. The pad's own frame is
  // closed last, after the mapper has read the presses collected since the previous one.
  void Frame(float dt = kFrame) {
    mapper.FeedInput(pad, input, dt);
    input.BeginFrame(dt);
    mapper.FeedTouch(input.lastDevice());
    pad.BeginFrame();
  }
  // Looking up a name that was not seen before inserts it with 0. Tests that check for a missing
  // name must therefore use contains and not call this with it.
  int Holds(const std::string& name) { return touchHolds[name]; }

  GamepadState pad;
  GamepadMapper mapper;
  std::map<std::string, float> touchAxes;
  std::map<std::string, int> touchHolds;
  std::map<std::string, int> touchDowns;
  // Counts calls and not changes, so that writing the same value again can be noticed too.
  int axisWrites = 0;
};

TEST_F(GamepadMapperTest, PressRowsHoldTheirKeysAndTouchButtonsWhileHeld) {
  struct Case {
    GamepadControl control;
    KeyCode key;
    const char* touch;  // "" for none
  };
  // Each control is tried alone. A row with two keys must raise both of them, yet count as a
  // single hold on its touch button.
  const Case cases[] = {
      {GamepadControl::Button(B::South), KeyCode::Space, "Jump"},
      {GamepadControl::Button(B::RightShoulder), KeyCode::V, "Fire1"},
      {GamepadControl::Button(B::RightShoulder), KeyCode::LeftCtrl, "Fire1"},
      {GamepadControl::Axis(A::RightTrigger), KeyCode::V, "Fire1"},
      {GamepadControl::Button(B::RightStick), KeyCode::C, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(GamepadControlName(c.control)) + " -> " + std::string(KeyName(c.key)));
    const auto press = [&](bool down) {
      if (c.control.isAxis) {
        pad.SetAxis(c.control.axis, down ? 1.0f : 0.0f);
      } else {
        pad.OnButton(c.control.button, down);
      }
    };
    press(true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(c.key));
    EXPECT_TRUE(Input::GetKey(c.key));
    if (*c.touch) {
      EXPECT_EQ(Holds(c.touch), 1);
    }
    Frame();
    EXPECT_TRUE(Input::GetKey(c.key)) << "held while the control is held";
    EXPECT_FALSE(Input::GetKeyDown(c.key));
    press(false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(c.key));
    EXPECT_FALSE(Input::GetKey(c.key));
    if (*c.touch) {
      EXPECT_EQ(Holds(c.touch), 0);
    }
  }
  EXPECT_FALSE(touchHolds.contains("")) << "a row without a touch name holds nothing there";
}

TEST_F(GamepadMapperTest, AKeyIsHeldWhileAnyOfItsSourcesHoldsIt) {
  // Two rows lead to V and to Fire1. Letting go of the shoulder must leave exactly the trigger's
  // hold, with no key-up in between.
  pad.OnButton(B::RightShoulder, true);
  pad.SetAxis(A::RightTrigger, 1.0f);
  Frame();
  pad.OnButton(B::RightShoulder, false);
  Frame();
  EXPECT_TRUE(Input::GetKey(KeyCode::V)) << "the trigger still holds V";
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::V));
  EXPECT_EQ(Holds("Fire1"), 1);

  input.OnKey(KeyCode::V, true);  // the keyboard joins in
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::V)) << "already held by the pad";
  pad.SetAxis(A::RightTrigger, 0.0f);
  Frame();
  EXPECT_TRUE(Input::GetKey(KeyCode::V)) << "the pad letting go leaves the keyboard's hold";
  // The touch hold follows the pad alone, so it ends here even though the keyboard still holds V.
  EXPECT_EQ(Holds("Fire1"), 0);
  input.OnKey(KeyCode::V, false);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::V));
}

TEST_F(GamepadMapperTest, APressAndReleaseBetweenTwoFramesIsStillAPress) {
  pad.OnButton(B::South, true);
  pad.OnButton(B::South, false);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  // The balance is back at 0 after a tap, so the separate count of downs is what proves that the
  // touch button was pressed at all.
  EXPECT_EQ(touchDowns["Jump"], 1);
  EXPECT_EQ(Holds("Jump"), 0);
  EXPECT_EQ(input.lastDevice(), InputDevice::Gamepad);
}

TEST_F(GamepadMapperTest, TriggersPressPastHalfTravelAndLetGoBelowAThird) {
  // The rows run in order on one trigger, and the earlier state decides the answer in between: 0.4
  // is not held on the way up but still held after 0.6. After the release at 0.25, a travel of
  // exactly 0.5 is not enough to press again.
  const std::pair<float, bool> travel[] = {
      {0.4f, false}, {0.6f, true}, {0.4f, true}, {0.25f, false}, {0.5f, false}};
  for (const auto& [t, held] : travel) {
    SCOPED_TRACE(t);
    pad.SetAxis(A::RightTrigger, t);
    Frame();
    EXPECT_EQ(Input::GetKey(KeyCode::V), held);
  }
}

TEST_F(GamepadMapperTest, TheStickSteersWhileThePadIsTheLastDeviceAndTheKeysTakeBack) {
  pad.SetAxis(A::LeftX, -1.0f);
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f) << "no smoothing: the stick is analog";
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
  EXPECT_FLOAT_EQ(touchAxes["Horizontal"], -1.0f);

  // The stick is still at -1 here. A positive axis shows that its reading is dropped entirely and
  // not added to the keys.
  input.OnKey(KeyCode::D, true);  // the keyboard after the pad
  Frame();
  EXPECT_EQ(input.lastDevice(), InputDevice::KeyboardMouse);
  EXPECT_GT(Input::GetAxis("Horizontal"), 0.0f) << "the keys steer again";
  EXPECT_FLOAT_EQ(touchAxes["Horizontal"], 0.0f) << "the pad gave the touch axis back";
  // The axis was set back to 0 once in the frame before. From then on there must be no writes at
  // all, or the pad would overwrite a finger on the touch stick.
  const int writes = axisWrites;
  Frame();
  EXPECT_EQ(axisWrites, writes) << "a pad that does not lead leaves the touch axes alone";

  input.OnKey(KeyCode::D, false);
  pad.SetAxis(A::LeftX, 0.5f);  // moving the stick makes the pad lead again
  Frame();
  EXPECT_EQ(input.lastDevice(), InputDevice::Gamepad);
  // Travel beyond the dead zone of 0.2 is stretched over the full range: 0.5 leaves 0.3 of 0.8,
  // which reads as 0.375.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), (0.5f - 0.2f) / 0.8f, 1e-5f);
}

TEST_F(GamepadMapperTest, LookRowsTurnAtASteadySpeedWhateverTheFrameRateAndAddToTheMouse) {
  pad.SetAxis(A::RightX, 1.0f);
  for (const float dt : {1.0f / 60.0f, 1.0f / 30.0f}) {
    SCOPED_TRACE(dt);
    Frame(dt);
    EXPECT_NEAR(Input::GetAxis("Mouse X"), kLookRate * dt, 1e-5f);
    EXPECT_NEAR(touchAxes["Mouse X"], kLookRate * dt, 1e-5f);
  }
  input.OnMouseDelta({10.0f, 0.0f});
  Frame();
  // The stick gives 60 / 60 = 1 unit and the mouse 10 x 0.1 = 1 unit, so the axis reads 2.
  EXPECT_NEAR(Input::GetAxis("Mouse X"), kLookRate * kFrame + 10.0f * 0.1f, 1e-5f);
  pad.SetAxis(A::RightX, 0.0f);
  Frame();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "a look reading lasts one frame";
  EXPECT_EQ(touchAxes["Mouse X"], 0.0f);
}

TEST_F(GamepadMapperTest, AnAlternateRowRaisesOneMeaningPerPressAndLetsGoOfThatOne) {
  const auto pressAndRelease = [&](KeyCode expected, const char* touch) {
    pad.OnButton(B::LeftShoulder, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(expected));
    EXPECT_EQ(Holds(touch), 1);
    pad.OnButton(B::LeftShoulder, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(expected));
    EXPECT_EQ(Holds(touch), 0);
  };
  {
    SCOPED_TRACE("without a chooser: in turn, main meaning first");
    pressAndRelease(KeyCode::B, "ToShoot");
    pressAndRelease(KeyCode::T, "ToFight");
    pressAndRelease(KeyCode::B, "ToShoot");
  }
  bool shooting = true;
  // The chooser reads the local by reference, so a later change is seen at its next call.
  // Returning true selects the alternate keys, here T.
  mapper.SetAlternateChooser([&](const GamepadBinding&) { return shooting; });
  pad.OnButton(B::LeftShoulder, true);
  Frame();
  EXPECT_TRUE(Input::GetKey(KeyCode::T));
  shooting = false;  // the game switched while the button is still held
  Frame();
  EXPECT_TRUE(Input::GetKey(KeyCode::T)) << "the meaning is kept until release";
  EXPECT_FALSE(Input::GetKey(KeyCode::B));
  pad.OnButton(B::LeftShoulder, false);
  Frame();
  // The release has to go to the meaning that was pressed. Asking the chooser again at this point
  // would leave ToFight at 1 and push ToShoot to -1.
  EXPECT_EQ(Holds("ToFight"), 0);
  EXPECT_EQ(Holds("ToShoot"), 0);
}

TEST_F(GamepadMapperTest, ALostPadLetsGoOfEverything) {
  pad.OnButton(B::South, true);
  pad.SetAxis(A::LeftX, 1.0f);
  Frame();
  // No release event is sent for the button or the stick. The disconnect alone has to end the key,
  // the touch hold and the axis.
  pad.OnConnected(false);
  Frame();
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_EQ(Holds("Jump"), 0);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
  EXPECT_EQ(touchAxes["Horizontal"], 0.0f);
}

TEST_F(GamepadMapperTest, TheLastDeviceFollowsRealUseOnly) {
  EXPECT_EQ(input.lastDevice(), InputDevice::KeyboardMouse) << "a desktop starts with the keyboard";
  pad.OnButton(B::South, true);
  Frame();
  EXPECT_EQ(input.lastDevice(), InputDevice::Gamepad) << "the pad's own keys are no keyboard use";
  // South stays down from here on. If a held button counted as use, the pad would become the last
  // device again in the next frame.
  input.OnTouch(0, TouchPhase::Began, {10, 10});
  Frame();
  EXPECT_EQ(input.lastDevice(), InputDevice::Touch);
  Frame();
  EXPECT_EQ(input.lastDevice(), InputDevice::Touch) << "a button still held is no new use";
  input.OnMouseMove({20, 20});
  Frame();
  EXPECT_EQ(input.lastDevice(), InputDevice::KeyboardMouse);
  // A repeated position is no motion, and 0.1 lies below the stick's dead zone of 0.2.
  input.OnMouseMove({20, 20});
  pad.SetAxis(A::LeftX, 0.1f);  // inside the dead zone: the pad at rest
  Frame();
  EXPECT_EQ(input.lastDevice(), InputDevice::KeyboardMouse)
      << "neither a still mouse nor a resting stick counts";
}

TEST_F(GamepadMapperTest, ANewTableLetsGoOfWhatTheOldOneHeld) {
  pad.OnButton(B::South, true);
  Frame();
  ASSERT_EQ(Holds("Jump"), 1);
  mapper.SetBindings(kTable);  // the same table again: nothing changes
  Frame();
  EXPECT_EQ(Holds("Jump"), 1);
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  pad.SetAxis(A::LeftX, 1.0f);
  Frame();
  mapper.SetBindings({});
  // The touch hold is released inside SetBindings, before any frame runs. The key is checked only
  // after the next Frame, since Input takes up changes there.
  EXPECT_EQ(Holds("Jump"), 0);
  Frame();
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f) << "no stick left steering";
}

}  // namespace
}  // namespace tc::test
