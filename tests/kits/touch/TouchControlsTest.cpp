/*
 * Tests the on-screen sticks, button zones and look area through the named axes and buttons that
 * game code reads. Finger and mouse events are given at points of the fixture's layout, a frame
 * lets the controls take them in, and the CPI getters show the outcome. Hiding a control or
 * setting a button from code shows in the getters at once, without a frame. Other tests drive the
 * same names from a scripted timeline, or replace the layout with one given as JSON text.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "kits/touch/TouchButtonZone.h"
#include "kits/touch/TouchStick.h"
#include "tests/kits/touch/TouchFixture.h"

namespace tc::test {
namespace {

using CPI = CrossPlatformInput;

struct ReadingCase {
  Vector2 offset;  // canvas units from the centre
  Vector2 reading;
};

TEST(TouchStickReading, DeadZoneAndRadiusShapeTheAxes) {
  const ReadingCase cases[] = {
      {{0, 0}, {0, 0}},           {{15, 0}, {0, 0}},       // inside the dead zone (20)
      {{60, 0}, {0.5f, 0}},       {{0, -60}, {0, -0.5f}},  // (0.6 - 0.2) / 0.8
      {{100, 0}, {1, 0}},         {{300, 0}, {1, 0}},      // clamped at the radius
      {{-80, 60}, {-0.8f, 0.6f}},                          // full length keeps the direction
  };
  for (const ReadingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
    // The dead zone is a fraction of the radius, here 0.2 × 100 = 20 units. What lies beyond it is
    // stretched back to the range 0 to 1, so the reading grows from 0 at its edge instead of
    // jumping to 0.2. The shaping works on the length of the offset: (-80, 60) is 100 long and
    // reads as full deflection in its own direction.
    const Vector2 r = TouchStick::Reading(c.offset, 100, 0.2f);
    EXPECT_NEAR(r.x, c.reading.x, 1e-5f);
    EXPECT_NEAR(r.y, c.reading.y, 1e-5f);
  }
}

using TouchControlsTest = TouchFixture;

TEST_F(TouchControlsTest, TheStickFingerDrivesTheMoveAxesAndLettingGoCentresThem) {
  Finger(1, TouchPhase::Began, kStick);
  Frames(1);
  // The finger lands on the stick's centre, so the axis stays at 0 until it moves.
  EXPECT_EQ(CPI::GetAxis("Horizontal"), 0);
  Finger(1, TouchPhase::Moved, kStick + Vector2(60, 0));
  Frames(1);
  EXPECT_NEAR(CPI::GetAxis("Horizontal"), 0.5f, 1e-4f);
  Finger(1, TouchPhase::Moved, kStick + Vector2(0, 400));  // far outside the stick's area: still its finger
  Frames(1);
  EXPECT_NEAR(CPI::GetAxis("Vertical"), 1, 1e-4f);
  EXPECT_NEAR(CPI::GetAxis("Horizontal"), 0, 1e-4f);
  EXPECT_NEAR(controls->stick(0)->knob->anchoredPosition.y, 100, 1e-3f) << "the knob stops at the radius";
  // The finger lifts far away from the stick, and the axis has to centre all the same.
  Finger(1, TouchPhase::Ended, kStick + Vector2(0, 400));
  Frames(1);
  EXPECT_EQ(CPI::GetAxis("Vertical"), 0);
}

// Counts what a behaviour sees of the Jump zone in frames and in physics steps.
struct JumpReader : Behaviour {
  TC_COMPONENT(JumpReader)
 public:
  int frameDowns = 0, frameUps = 0, stepDowns = 0, stepUps = 0, heldFrames = 0;
  void Update() override {
    // Each getter adds 1 when it is true, so the fields count the frames or physics steps in which
    // the state was seen.
    frameDowns += CPI::GetButtonDown("Jump");
    frameUps += CPI::GetButtonUp("Jump");
    heldFrames += CPI::GetButton("Jump");
  }
  void FixedUpdate() override {
    stepDowns += CPI::GetButtonDown("Jump");
    stepUps += CPI::GetButtonUp("Jump");
  }
};

TEST_F(TouchControlsTest, AZoneButtonGoesDownOncePerFrameAndOncePerStep) {
  auto* reader = GameObject::Create("Reader")->AddComponent<JumpReader>();
  Finger(1, TouchPhase::Began, kJump);
  engine.Frame(0.001f);  // too short for a physics step
  EXPECT_EQ(reader->frameDowns, 1);
  // The press falls in a frame without a physics step. It has to be kept for the next step that
  // runs, or gameplay in FixedUpdate would miss short presses.
  EXPECT_EQ(reader->stepDowns, 0);
  engine.Frame(0.05f);  // several steps: only the first sees the press
  EXPECT_EQ(reader->frameDowns, 1);
  EXPECT_EQ(reader->stepDowns, 1);
  EXPECT_EQ(reader->heldFrames, 2);
  Finger(1, TouchPhase::Ended, kJump);
  // The short frames deliver the release to Update first; the 0.03 s frame then gives the physics
  // steps their turn. Each side must count it once, and heldFrames stays at 2 because the button
  // is already up in the release frame.
  engine.Frame(0.001f);
  engine.Frame(0.001f);
  engine.Frame(0.03f);
  EXPECT_EQ(reader->frameUps, 1);
  EXPECT_EQ(reader->stepUps, 1);
  EXPECT_EQ(reader->heldFrames, 2);
}

TEST_F(TouchControlsTest, HiddenZonesAndSticksNeitherDrawNorReport) {
  Tap(kDance);
  EXPECT_FALSE(CPI::GetButtonUp("Dance")) << "zone 2 starts hidden";
  controls->ShowZone(2);
  Finger(1, TouchPhase::Began, kDance);
  Frames(1);
  EXPECT_TRUE(CPI::GetButton("Dance"));
  Finger(1, TouchPhase::Ended, kDance);
  Frames(1);

  Finger(2, TouchPhase::Began, kFire);
  Frames(1);
  ASSERT_TRUE(CPI::GetButton("Fire1"));
  // No frame runs before the checks, and the finger is lifted only further down, so the release
  // they see comes from hiding the zone itself.
  controls->HideZone(0);  // hidden while held: the hold ends at once
  EXPECT_FALSE(CPI::GetButton("Fire1"));
  EXPECT_TRUE(CPI::GetButtonUp("Fire1"));
  EXPECT_FALSE(controls->zone(0)->GetComponent<Graphic>()->enabled());
  Finger(2, TouchPhase::Ended, kFire);
  Frames(1);
  Tap(kFire);
  EXPECT_FALSE(CPI::GetButton("Fire1"));

  Finger(3, TouchPhase::Began, kStick);
  Finger(3, TouchPhase::Moved, kStick + Vector2(100, 0));
  Frames(2);
  // The finger is still down here. Its later move to the left must not reach the axis while the
  // stick is hidden.
  controls->HideStick(0);
  EXPECT_EQ(CPI::GetAxis("Horizontal"), 0);
  Finger(3, TouchPhase::Moved, kStick + Vector2(-100, 0));
  Frames(1);
  EXPECT_EQ(CPI::GetAxis("Horizontal"), 0);

  LogCapture log;
  controls->ShowZone(11);
  // The layout has three zones, so 11 is out of range; repeating the call must not repeat the
  // warning.
  controls->ShowZone(11);
  EXPECT_EQ(log.Count("no zone 11"), 1);
}

TEST_F(TouchControlsTest, TwoFingersMoveAndLookAtOnce) {
  Finger(1, TouchPhase::Began, kStick);
  // The look area begins at x = 640, the middle of the screen, so this finger looks while the
  // first one, at x = 200, holds the stick.
  Finger(2, TouchPhase::Began, {900, 400});
  Frames(1);
  Finger(1, TouchPhase::Moved, kStick + Vector2(0, -100));
  Finger(2, TouchPhase::Moved, {950, 420});
  Frames(1);
  EXPECT_NEAR(CPI::GetAxis("Vertical"), -1, 1e-4f);
  EXPECT_NEAR(CPI::GetAxis("Mouse X"), 5, 1e-4f);  // 50 units x 0.1
  EXPECT_NEAR(CPI::GetAxis("Mouse Y"), 2, 1e-4f);
  Frames(1);  // the look finger rests: no delta this frame, the stick still held
  EXPECT_EQ(CPI::GetAxis("Mouse X"), 0);
  EXPECT_NEAR(CPI::GetAxis("Vertical"), -1, 1e-4f);
}

TEST_F(TouchControlsTest, APressOnAUiButtonIsNotALookDrag) {
  Canvas* hud = UiFactory::CreateCanvas("Hud");
  Button* pause = UiFactory::CreateButton("btnPause", hud->transform());
  // Puts the button over (900, 400), a point inside the look area, so that both could claim the
  // press.
  pause->GetComponent<RectTransform>()->Place({0, 0}, {900, 400}, {100, 100});
  Finger(1, TouchPhase::Began, {900, 400});
  Frames(1);
  Finger(1, TouchPhase::Moved, {1000, 500});
  Frames(1);
  // The finger has slid 100 units off the button on both axes, yet the press remains the button's
  // and turns nothing.
  EXPECT_EQ(CPI::GetAxis("Mouse X"), 0);
  EXPECT_EQ(controls->lookPointer(), -1000);
  Finger(1, TouchPhase::Ended, {1000, 500});
  // A fresh finger on an open part of the area can look straight away: 20 units × 0.1 gives 2.
  Finger(2, TouchPhase::Began, {700, 300});
  Frames(1);
  Finger(2, TouchPhase::Moved, {720, 300});
  Frames(1);
  EXPECT_NEAR(CPI::GetAxis("Mouse X"), 2, 1e-4f);
}

TEST_F(TouchControlsTest, TheMouseIsOneFingerAndATwinnedTouchCountsOnce) {
  auto* reader = GameObject::Create("Reader")->AddComponent<JumpReader>();
  MouseDown(kFire);
  Frames(1);
  EXPECT_TRUE(CPI::GetButton("Fire1"));
  MouseUp(kFire);
  Frames(1);
  EXPECT_FALSE(CPI::GetButton("Fire1"));

  // A scripted touch drives finger 0 and the mouse together.
  std::string error;
  // The script gives positions as fractions of the screen: 0.765625 × 1280 = 980 and 0.138889 ×
  // 720 = 100, the centre of the Jump zone.
  auto timeline = InputTimeline::Parse(R"(
    0.05 touch down 0.765625 0.138889
    0.20 touch up 0.765625 0.138889
  )",
                                       error);
  ASSERT_TRUE(timeline) << error;
  InputSystem::Get().PlayTimeline(*timeline);
  // These frames have to reach past the press at 0.05 s and stop short of the release at 0.20 s;
  // the 26 that follow run past the release.
  Frames(4);
  ASSERT_TRUE(CPI::GetButton("Jump"));
  EXPECT_EQ(ui.pointers().size(), 1u) << "the mouse half of the scripted touch is not a second finger";
  Frames(26);
  EXPECT_EQ(reader->frameDowns, 1);
  EXPECT_EQ(reader->frameUps, 1);
  EXPECT_FALSE(CPI::GetButton("Jump"));
}

TEST_F(TouchControlsTest, TheTimelineDrivesAxesAndButtonsByName) {
  std::string error;
  auto timeline =
      InputTimeline::Parse("0 axis Horizontal -1\n0 button down Run\n0 button down Nope\n", error);
  // Parsing accepts "Nope" although the layout has no such button. Names are checked when the
  // event plays, so the warning appears in a log opened after parsing.
  ASSERT_TRUE(timeline) << error;
  LogCapture log;
  InputSystem::Get().PlayTimeline(*timeline);
  Frames(2);
  EXPECT_EQ(CPI::GetAxis("Horizontal"), -1) << "held until the next event";
  EXPECT_TRUE(CPI::GetButton("Run"));
  EXPECT_TRUE(log.Contains("unknown button 'Nope'"));
}

TEST_F(TouchControlsTest, NamesTheLayoutLacksReadZeroWithOneWarningEach) {
  LogCapture log;
  // The three button calls share one warning for "Boost": nine calls over the loop log a single
  // line. A missing name reads as zero or false, and setting it does not create it.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(CPI::GetAxis("Steer"), 0);
    EXPECT_FALSE(CPI::GetButtonDown("Boost"));
    CPI::SetButtonDown("Boost");
    EXPECT_FALSE(CPI::GetButton("Boost"));
  }
  EXPECT_EQ(log.Count("no axis 'Steer'"), 1);
  EXPECT_EQ(log.Count("no button 'Boost'"), 1);
  // "Run" has no zone; it exists because the layout lists it under its plain buttons, so code can
  // press it.
  CPI::SetButtonDown("Run");
  EXPECT_TRUE(CPI::GetButton("Run"));
  EXPECT_TRUE(CPI::GetButtonDown("Run"));
  CPI::SetButtonDown("Run");
  CPI::SetButtonUp("Run");
  EXPECT_FALSE(CPI::GetButton("Run")) << "down twice is still one hold";
}

struct BadLayout {
  const char* json;
  // A fragment the message must contain, not the whole message.
  const char* error;
};

TEST_F(TouchControlsTest, ABadLayoutIsRefusedWithOneLineAndTheControlsStay) {
  const BadLayout cases[] = {
      {"{\"zones\": [", "not valid JSON"},
      {"[1, 2]", "expected an object"},
      {R"({"zones": [{"anchor": [1, 0], "size": [10, 10]}]})", "zones[0].button: missing"},
      {R"({"zones": [{"button": "A", "size": [10]}]})", "zones[0].size: expected 2 numbers"},
      {R"({"zones": [{"button": "A"}]})", "zones[0].size: a pinned rectangle needs a positive size"},
      {R"({"sticks": [{"size": [10, 10], "deadZone": 2}]})", "sticks[0].deadZone: must lie in 0..0.95"},
      {R"({"sticks": {}})", "sticks: expected a list"},
      {R"({"look": {"anchorMin": [0.8, 0], "anchorMax": [0.2, 1]}})", "look.anchor"},
  };
  for (const BadLayout& c : cases) {
    SCOPED_TRACE(c.json);
    // A new capture for each case makes the line count belong to that layout alone.
    LogCapture log;
    std::string error;
    EXPECT_FALSE(controls->LoadLayoutText(c.json, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(log.Lines().size(), 1u);
    // The fixture's three zones and their names must survive, so a layout that fails must not have
    // replaced anything.
    EXPECT_EQ(controls->zoneCount(), 3);
    EXPECT_TRUE(CPI::ButtonExists("Fire1"));
  }
}

TEST_F(TouchControlsTest, ANewLayoutReplacesTheOldNames) {
  std::string error;
  ASSERT_TRUE(controls->LoadLayoutText(
      R"({"zones": [{"button": "Horn", "anchor": [0.5, 0.5], "size": [50, 50]}]})", error));
  EXPECT_EQ(controls->zoneCount(), 1);
  EXPECT_TRUE(CPI::ButtonExists("Horn"));
  EXPECT_FALSE(CPI::ButtonExists("Fire1"));
  EXPECT_FALSE(CPI::AxisExists("Horizontal"));
  Frames(1);
  // The new zone is anchored at (0.5, 0.5) with no position given, which puts its centre at (640,
  // 360) on the 1280 × 720 screen.
  Tap({640, 360});
  EXPECT_TRUE(CPI::GetButtonUp("Horn"));
}

}  // namespace
}  // namespace tc::test
