/*
 * Checks how a gamepad and the touch controls share the same virtual buttons and axes. The tests
 * change the pad's state directly, run frames so that a small binding table feeds the named
 * controls, and read the CPI getters or whether the control canvas is active. Using the pad hides
 * the controls and ends touches they held; a finger or the mouse brings them back.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "kits/touch/TouchButtonZone.h"
#include "kits/touch/TouchStick.h"
#include "tests/kits/touch/TouchFixture.h"

namespace tc::test {
namespace {

using CPI = CrossPlatformInput;
using B = GamepadButton;
using A = GamepadAxis;

// "Horizontal" and "Jump" are also driven by the touch stick and a zone, so pad and finger meet on
// them.
const GamepadBinding kTable[] = {
    {GamepadControl::Axis(A::LeftX), PadFeed::Stick, {}, "Horizontal"},
    {GamepadControl::Button(B::South), PadFeed::Press, {KeyCode::Space}, "Jump"},
    {GamepadControl::Button(B::East), PadFeed::Press, {KeyCode::LeftShift}, "Run"},
};

// The touch fixture with the input system's own pad plugged in and mapped by a small table.
class TouchGamepadTest : public TouchFixture {
 protected:
  // The base constructor has already loaded the layout, so the names in the table exist by the
  // time the pad is connected.
  TouchGamepadTest() {
    InputSystem::Get().gamepadMapper().SetBindings(kTable);
    pad().OnConnected(true);
  }
  GamepadState& pad() { return InputSystem::Get().gamepad(); }
  bool ControlsShown() { return controls->canvas()->gameObject()->activeInHierarchy(); }
};

TEST_F(TouchGamepadTest, APadButtonHoldsItsVirtualButtonAlongsideAFingerOnTheZone) {
  pad().OnButton(B::East, true);  // "Run" has no zone: only code and the pad hold it
  pad().OnButton(B::South, true);
  Frames(1);
  EXPECT_TRUE(CPI::GetButtonDown("Jump"));
  EXPECT_TRUE(CPI::GetButton("Run"));
  pad().OnButton(B::East, false);
  Frames(1);
  EXPECT_TRUE(CPI::GetButtonUp("Run"));

  Finger(1, TouchPhase::Began, kJump);  // the finger brings the zone back and holds it too
  Frames(2);
  // South has been down since the start, so pad and finger both hold "Jump" here. Letting go of
  // one must leave the other's hold in place.
  pad().OnButton(B::South, false);
  Frames(1);
  EXPECT_TRUE(CPI::GetButton("Jump")) << "the finger still holds it";
  Finger(1, TouchPhase::Ended, kJump);
  Frames(1);
  EXPECT_FALSE(CPI::GetButton("Jump"));
}

TEST_F(TouchGamepadTest, ThePadHidesTheControlsAndAFingerOrTheMouseBringsThemBackAsTheGameLeftThem) {
  for (const bool byFinger : {true, false}) {
    SCOPED_TRACE(byFinger ? "finger" : "mouse");
    ASSERT_TRUE(ControlsShown());
    pad().SetAxis(A::LeftX, 1.0f);
    Frames(1);
    EXPECT_FALSE(ControlsShown()) << "hidden while the pad is in use";
    EXPECT_TRUE(TouchInputSystem::Get().padHidden());

    // The game changes its zones while they are hidden; that is what comes back.
    controls->HideZone(1);
    controls->ShowZone(2);
    Frames(3);
    // ShowZone and HideZone change which zones will be seen later; they do not bring the hidden
    // canvas back.
    EXPECT_FALSE(ControlsShown()) << "a stick held still is no new use, but nothing else was used";
    if (byFinger) {
      Tap({640, 360});
    } else {
      MouseMove({600, 300});
      Frames(1);
    }
    EXPECT_TRUE(ControlsShown());
    EXPECT_TRUE(controls->zone(0)->shown());
    EXPECT_FALSE(controls->zone(1)->shown());
    EXPECT_TRUE(controls->zone(2)->shown());
    // Puts zones 1 and 2 and the pad stick back as the pass found them, so the mouse pass starts
    // from the same state. The stick's return to rest must not count as pad use, because the next
    // pass begins by asserting that the controls are shown.
    controls->ShowZone(1);
    controls->HideZone(2);
    pad().SetAxis(A::LeftX, 0.0f);
    Frames(1);
  }
}

TEST_F(TouchGamepadTest, AZoneHeldWhenThePadTakesOverIsLetGoNotLeftStuck) {
  Finger(1, TouchPhase::Began, kFire);
  Frames(1);
  ASSERT_TRUE(CPI::GetButton("Fire1"));
  // The finger on the Fire zone is never lifted, so hiding the controls is what has to release
  // "Fire1".
  pad().OnButton(B::South, true);
  Frames(1);
  EXPECT_FALSE(CPI::GetButton("Fire1")) << "no zone stays held behind hidden controls";
  EXPECT_TRUE(CPI::GetButton("Jump"));
}

TEST_F(TouchGamepadTest, APadAtRestNeverOverwritesTheTouchStick) {
  pad().SetAxis(A::LeftX, -1.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(CPI::GetAxis("Horizontal"), -1.0f);
  pad().SetAxis(A::LeftX, 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(CPI::GetAxis("Horizontal"), 0.0f) << "a released pad stick centres the axis once";

  Finger(1, TouchPhase::Began, kStick);
  // The pad has hidden the controls by now, so this touch both brings them back and takes hold of
  // the stick.
  Frames(1);
  Finger(1, TouchPhase::Moved, kStick + Vector2(60, 0));
  // Three frames give the resting pad several chances to write its 0 over the finger's value; 60
  // units still read (0.6 - 0.2) / 0.8 = 0.5.
  Frames(3);
  EXPECT_NEAR(CPI::GetAxis("Horizontal"), 0.5f, 1e-4f) << "the finger's stick, untouched by the resting pad";
}

}  // namespace
}  // namespace tc::test
