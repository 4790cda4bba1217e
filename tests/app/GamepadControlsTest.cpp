// The game's pad table against what the game reads: the keyboard mode's keys and engine axes, and the touch
// mode's buttons and axes, on a fixture scene with a touch layout that declares the game's touch names.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "game/core/GameControl.h"
#include "game/core/GlobalConstant.h"
#include "kits/touch/CrossPlatformInput.h"
#include "kits/touch/TouchControls.h"
#include "tests/support/UiFixture.h"

namespace tc::test {
namespace {

using CPI = CrossPlatformInput;
using B = GamepadButton;
using A = GamepadAxis;

// Touch names are matched by string, so each touch name the tests query has to be declared here
// with exactly this spelling, "Swich" included.
constexpr const char* kGameLayout = R"({
  "look": {"anchorMin": [0.5, 0], "anchorMax": [1, 1]},
  "sticks": [{"name": "Move", "anchor": [0, 0], "position": [200, 200], "size": [300, 300]}],
  "buttons": ["Jump", "Run", "punch", "kick", "Fire1", "SwichControlShoot", "SwichControlFight", "Dance",
              "switchGun", "ExerciseExit", "Cancel"]
})";

// Holds a connected pad and a loaded touch layout, so a single pad event can be read back both
// through Input (keys and axes) and through CPI (touch names). Tests feed the pad, run a frame,
// then read; the reads belong to the frame just run.
class GamepadControlsTest : public UiFixture {
 protected:
  GamepadControlsTest() {
    GlobalConstant::RestoreInitialValues();
    GameControl::InstallGamepad();
    auto* controls = GameObject::Create("TouchControls")->AddComponent<TouchControls>();
    std::string error;
    EXPECT_TRUE(controls->LoadLayoutText(kGameLayout, error)) << error;
    pad().OnConnected(true);
    Frames(1);
  }
  // The globals are static and outlive the fixture, so a flag a test changes, such as
  // isShootControlOn, would otherwise carry over into the next test.
  ~GamepadControlsTest() override { GlobalConstant::RestoreInitialValues(); }
  GamepadState& pad() { return InputSystem::Get().gamepad(); }
  // Lets one table mix buttons and triggers: an axis control counts as pressed at 1 and released
  // at 0.
  void Press(GamepadControl c, bool down) {
    if (c.isAxis) {
      pad().SetAxis(c.axis, down ? 1.0f : 0.0f);
    } else {
      pad().OnButton(c.button, down);
    }
  }
};

TEST_F(GamepadControlsTest, EachPadButtonRaisesWhatBothControlModesRead) {
  struct Case {
    GamepadControl control;
    KeyCode key;        // what the keyboard mode reads
    const char* touch;  // what the touch mode reads; "" when it reads the key too
  };
  // Some controls share a target: East and LeftStick both give LeftShift and "Run", RightTrigger
  // and RightShoulder both give V and "Fire1".
  const Case cases[] = {
      {GamepadControl::Button(B::South), KeyCode::Space, "Jump"},
      {GamepadControl::Button(B::East), KeyCode::LeftShift, "Run"},
      {GamepadControl::Button(B::LeftStick), KeyCode::LeftShift, "Run"},
      {GamepadControl::Button(B::West), KeyCode::X, "punch"},
      {GamepadControl::Button(B::North), KeyCode::Z, "kick"},
      {GamepadControl::Axis(A::RightTrigger), KeyCode::V, "Fire1"},
      {GamepadControl::Button(B::RightShoulder), KeyCode::V, "Fire1"},
      {GamepadControl::Button(B::DpadDown), KeyCode::K, "Dance"},
      {GamepadControl::Button(B::DpadRight), KeyCode::G, "switchGun"},
      {GamepadControl::Button(B::DpadUp), KeyCode::L, "ExerciseExit"},
      {GamepadControl::Button(B::DpadLeft), KeyCode::F, ""},
      {GamepadControl::Button(B::RightStick), KeyCode::C, ""},
      {GamepadControl::Button(B::Start), KeyCode::Escape, "Cancel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(GamepadControlName(c.control));
    Press(c.control, true);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(c.key)) << KeyName(c.key);
    if (*c.touch) {
      EXPECT_TRUE(CPI::GetButtonDown(c.touch)) << c.touch;
    }
    // The release and its own frame come before the next row, because GetKeyDown needs a fresh
    // press when two neighbouring rows share a key.
    Press(c.control, false);
    Frames(1);
    EXPECT_FALSE(Input::GetKey(c.key));
    if (*c.touch) {
      EXPECT_FALSE(CPI::GetButton(c.touch));
    }
  }
  // The engine's own button names ride on those keys.
  Press(GamepadControl::Button(B::Start), true);
  Press(GamepadControl::Axis(A::RightTrigger), true);
  Frames(1);
  EXPECT_TRUE(Input::GetButtonDown("Cancel"));
  EXPECT_TRUE(Input::GetButton("Fire1"));
  // South is not held, so this catches a mapping that raises button names it should not.
  EXPECT_FALSE(Input::GetButton("Jump"));
}

// One button has two meanings, picked by isShootControlOn: while it is false the shoulder gives B
// and "SwichControlShoot", while it is true T and "SwichControlFight".
TEST_F(GamepadControlsTest, TheLeftShoulderSwitchesToTheOtherControl) {
  struct Case {
    bool shootControlOn;
    KeyCode key;
    const char* touch;
  };
  const Case cases[] = {{false, KeyCode::B, "SwichControlShoot"}, {true, KeyCode::T, "SwichControlFight"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.touch);
    GlobalConstant::isShootControlOn = c.shootControlOn;
    pad().OnButton(B::LeftShoulder, true);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(c.key));
    EXPECT_TRUE(CPI::GetButtonDown(c.touch));
    // Checks the opposite key of the pair, so raising both B and T at once would fail.
    EXPECT_FALSE(Input::GetKey(c.key == KeyCode::B ? KeyCode::T : KeyCode::B));
    pad().OnButton(B::LeftShoulder, false);
    Frames(1);
  }
}

TEST_F(GamepadControlsTest, SticksMoveAndLookInBothModes) {
  pad().SetAxis(A::LeftX, 1.0f);
  pad().SetAxis(A::LeftY, -1.0f);
  pad().SetAxis(A::RightX, 1.0f);
  pad().SetAxis(A::RightY, 1.0f);
  // The frame step is fixed here because the turn rate below is worked out by dividing by the same
  // dt.
  const float dt = 1.0f / 60.0f;
  Frames(1, dt);
  // The raw stick (1, -1) has length 1.414; brought back to length 1, each axis reads about 0.707
  // instead of 1.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f / std::sqrt(2.0f)) << "the round dead zone keeps the "
                                                                           "diagonal's length";
  EXPECT_FLOAT_EQ(CPI::GetAxis("Horizontal"), Input::GetAxis("Horizontal"));
  EXPECT_LT(Input::GetAxis("Vertical"), 0.0f);
  EXPECT_FLOAT_EQ(CPI::GetAxis("Vertical"), Input::GetAxis("Vertical"));

  // The player camera turns by look units x 150 x 0.02 degrees per frame.
  const float degreesPerSecond = Input::GetAxis("Mouse X") * 150.0f * 0.02f / dt;
  // With dt at 1/60, a Mouse X of 1 turns 3 degrees a frame, or 180 a second. The stick is on the
  // diagonal, so its X share of the full look speed is 1/√2.
  EXPECT_NEAR(degreesPerSecond, GameControl::kPadLookSpeed / std::sqrt(2.0f), 0.01f);
  EXPECT_FLOAT_EQ(CPI::GetAxis("Mouse X"), Input::GetAxis("Mouse X"));
  EXPECT_GT(Input::GetAxis("Mouse Y"), 0.0f) << "stick up looks up, as the mouse moved up does";
  EXPECT_GT(GameControl::kPadLookSpeed, 90.0f);
  EXPECT_LT(GameControl::kPadLookSpeed, 360.0f) << "about as fast as a brisk mouse";
}

// The touch mode's vehicles read GameControl's on-screen inputs; the manager works them for the pad.
class GamepadDrivingTest : public GamepadControlsTest {
 protected:
  // The base constructor has already connected the pad. The static start mode is set before the
  // GameControl component is added, and getInVehicle is assigned before the first frame runs. The
  // get-in object starts hidden, as if no vehicle were near.
  GamepadDrivingTest() {
    GameControl::startControlMode = ControlMode::touch;
    getIn = GameObject::Create("GetIn");
    getIn->SetActive(false);
    control = GameObject::Create("GameControl")->AddComponent<GameControl>();
    control->getInVehicle = getIn;
    Frames(1);
  }
  // These inputs are static too; a leftover driving or touch mode would change what later tests
  // see.
  ~GamepadDrivingTest() override {
    GameControl::startControlMode = ControlMode::simple;
    GameControl::driving = GameControl::brake = GameControl::shift = false;
    GameControl::accelFwd = GameControl::accelBack = GameControl::steerAmount = 0;
  }
  // Press and release each get a frame, so the press is seen and the next tap counts as a new one.
  void TapDpadLeft() {
    pad().OnButton(B::DpadLeft, true);
    Frames(1);
    pad().OnButton(B::DpadLeft, false);
    Frames(1);
  }
  GameObject* getIn;
  GameControl* control;
};

TEST_F(GamepadDrivingTest, ThePadGetsInDrivesAndGetsOutInTheTouchMode) {
  TapDpadLeft();
  EXPECT_FALSE(GameControl::driving) << "no get-in button shown: no vehicle to get into";
  getIn->SetActive(true);
  TapDpadLeft();
  ASSERT_TRUE(GameControl::driving);

  pad().SetAxis(A::LeftY, 1.0f);
  pad().SetAxis(A::LeftX, -1.0f);
  pad().OnButton(B::South, true);
  Frames(1);
  // Up and left together come through as about 0.707 each, hence limits of 0.5 rather than 1.
  EXPECT_GT(GameControl::accelFwd, 0.5f);
  EXPECT_EQ(GameControl::accelBack, 0.0f);
  EXPECT_LT(GameControl::steerAmount, -0.5f);
  EXPECT_TRUE(GameControl::brake);
  EXPECT_FALSE(GameControl::shift);
  // Only the stick's Y flips; X and South stay held from the step before, so accelBack is again a
  // diagonal's share, about -0.707.
  pad().SetAxis(A::LeftY, -1.0f);
  pad().OnButton(B::East, true);
  Frames(1);
  EXPECT_EQ(GameControl::accelFwd, 0.0f);
  EXPECT_LT(GameControl::accelBack, -0.5f) << "reverse, as the Vertical axis reads it";
  EXPECT_TRUE(GameControl::shift);

  // Nothing on the pad has been released, so the zeros below can only come from the touch taking
  // over.
  Tap({640, 360});  // a finger: the HUD's buttons take over
  EXPECT_EQ(GameControl::accelBack, 0.0f);
  EXPECT_EQ(GameControl::steerAmount, 0.0f);
  EXPECT_FALSE(GameControl::brake);
  EXPECT_FALSE(GameControl::shift);

  Frames(180);  // the get-in / get-out cooldown
  // The same button toggles: with driving true, the tap gets out instead of in.
  TapDpadLeft();
  EXPECT_FALSE(GameControl::driving);
}

TEST_F(GamepadDrivingTest, TheKeyboardModeLeavesTheVehicleInputsToTheKeysAndAxes) {
  control->SetControlMode(ControlMode::simple);
  // The get-in object is shown, so the control mode alone explains why the tap does not start
  // driving.
  getIn->SetActive(true);
  TapDpadLeft();
  EXPECT_FALSE(GameControl::driving) << "the simple mode's vehicle code reads key F itself";
  // Set by hand, since the pad does not do it in this mode. Even while driving, accelFwd stays 0
  // and the stick arrives through the Vertical axis, at the full 1 because a straight push already
  // has length 1.
  GameControl::driving = true;
  pad().SetAxis(A::LeftY, 1.0f);
  Frames(1);
  EXPECT_EQ(GameControl::accelFwd, 0.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
}

}  // namespace
}  // namespace tc::test
