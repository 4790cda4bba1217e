/*
 * Checks how an InputTimelinePlayer turns parsed script text into input as time advances. A test
 * parses a small script with ParseOrFail, builds a player on the fixture's router and calls
 * Advance with the time since the start, not with a step length. Key and touch events go to the
 * fixture's input and are read back through the static Input queries after BeginFrame; axis,
 * button and click events go to the router's handlers, and pad events to the GamepadState handed
 * to Advance. Warnings are counted by a LogCapture that has to exist before the Advance call that
 * causes them.
 */
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputTimelinePlayer.h"
#include "tests/engine/input/ActiveInput.h"

namespace tc::test {
namespace {

// Uses EXPECT because gtest's ASSERT macros need a function that returns void. A bad script
// therefore fails the test but still yields an empty timeline, so no empty optional is
// dereferenced.
InputTimeline ParseOrFail(std::string_view text) {
  std::string error;
  auto timeline = InputTimeline::Parse(text, error);
  EXPECT_TRUE(timeline) << error;
  return timeline.value_or(InputTimeline{});
}

class InputTimelinePlayerTest : public ActiveInput {
 protected:
  // Advance to t, then run the frame that makes the events visible.
  void FrameAt(InputTimelinePlayer& player, double seconds) {
    // Advance has to come first: with the calls swapped, the events would wait for the following
    // frame and the checks after FrameAt would see the state before them.
    player.Advance(seconds, input);
    input.BeginFrame(kFrame);
  }

  // gtest builds a new fixture for each test, so handlers set in one test are gone in the next.
  ScriptedInputRouter router;
};

TEST_F(InputTimelinePlayerTest, AppliesEventsWhenTheirTimeComes) {
  InputTimelinePlayer player(ParseOrFail("0 key down A\n"
                                         "0.5 key up A\n"
                                         "1 key down Space\n"
                                         "1 key up Space\n"),
                             router);
  // The press at 0 s is already late here and is still applied, not skipped.
  FrameAt(player, 0.25);
  EXPECT_TRUE(Input::GetKey(KeyCode::A));
  // 0.49 falls just short of the release at 0.5, and the next call hits it exactly: an event is
  // due once its time is less than or equal to the time passed in.
  FrameAt(player, 0.49);
  EXPECT_TRUE(Input::GetKey(KeyCode::A));
  FrameAt(player, 0.5);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
  EXPECT_FALSE(player.Finished());
  FrameAt(player, 0.2);  // time going back replays nothing
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  FrameAt(player, 1.0);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));  // both events of the tap reach the same frame
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_TRUE(player.Finished());
}

TEST_F(InputTimelinePlayerTest, RoutesNamedEventsAndWarnsOncePerUnknownName) {
  std::vector<std::string> calls;
  // The handler's return value says whether it knows the name; false is what makes the player
  // warn. The call is recorded before that, so refused names show up in the list too.
  router.SetAxisHandler([&calls](std::string_view name, float value) {
    calls.push_back("axis " + std::string(name) + " " + std::to_string(value));
    return name == "Horizontal";
  });
  router.SetButtonHandler([&calls](std::string_view name, bool down) {
    calls.push_back("button " + std::string(name) + (down ? " down" : " up"));
    return name == "Jump";
  });
  // No click handler: every click is unknown.
  InputTimelinePlayer player(ParseOrFail("0 axis Horizontal 1\n"
                                         "0 button down Jump\n"
                                         "0 axis Sideways 1\n"
                                         "0 button down Dash\n"
                                         "1 axis Horizontal -0.5\n"
                                         "1 axis Sideways 0\n"
                                         "1 button up Jump\n"
                                         "1 button up Dash\n"
                                         "1 click Play\n"
                                         "2 click Play\n"),
                             router);
  LogCapture log;
  // Steps of 0.25 are exact in binary, so t lands on 1.0 and 2.0 without drift. The twelve calls
  // run from 0 to 2.75.
  for (double t = 0.0; t < 3.0; t += 0.25) player.Advance(t, input);

  // Events with the same time arrive in script order. Sideways and Dash appear twice although they
  // are warned about once: the warning is limited, the delivery is not. std::to_string gives the
  // six decimals.
  const std::vector<std::string> expected = {
      "axis Horizontal 1.000000",  "button Jump down",       "axis Sideways 1.000000", "button Dash down",
      "axis Horizontal -0.500000", "axis Sideways 0.000000", "button Jump up",         "button Dash up",
  };
  EXPECT_EQ(calls, expected);  // once per event, not once per Advance
  EXPECT_EQ(log.Count("input timeline: unknown axis 'Sideways'"), 1);
  EXPECT_EQ(log.Count("input timeline: unknown button 'Dash'"), 1);
  EXPECT_EQ(log.Count("input timeline: unknown UI button 'Play'"), 1);
  EXPECT_EQ(log.Lines().size(), 3u);
}

TEST_F(InputTimelinePlayerTest, UnknownNamesAreWarnedAboutShortAndEscaped) {
  // No handler is set, so both names are unknown: one carries terminal control bytes, the other is
  // 5000 bytes long.
  InputTimelinePlayer player(ParseOrFail("0 click \x1b]0;title\x07\n0 button down " + std::string(5000, 'Z')),
                             router);
  LogCapture log;
  player.Advance(0.0, input);
  ASSERT_EQ(log.Lines().size(), 2u);
  // Control bytes are written as \x and two hex digits, so a name from a script cannot drive the
  // terminal that shows the log.
  EXPECT_EQ(log.Lines()[0].text, "input timeline: unknown UI button '\\x1B]0;title\\x07'");
  // The quote stops after 80 bytes and the full length follows, which keeps the log line short.
  EXPECT_EQ(log.Lines()[1].text,
            "input timeline: unknown button '" + std::string(80, 'Z') + "'... (5000 bytes)");
}

TEST_F(InputTimelinePlayerTest, TouchIsScaledToTheScreenAndDrivesThePointer) {
  // Script coordinates are fractions of this size: (0.5, 0.25) becomes (400, 150) pixels.
  input.SetScreenSize(800, 600);
  InputTimelinePlayer player(ParseOrFail("0 touch down 0.5 0.25\n"
                                         "0.1 touch move 0.75 0.5\n"
                                         "0.2 touch up 0.75 0.5\n"),
                             router);
  FrameAt(player, 0.0);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(400.0f, 150.0f));
  EXPECT_EQ(Input::MousePosition(), Vector3(400.0f, 150.0f, 0.0f));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse0));
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));

  FrameAt(player, 0.1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // (0.75, 0.5) is (600, 300) in pixels, less the earlier (400, 150) leaves (200, 150).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(200.0f, 150.0f));
  EXPECT_EQ(Input::MouseDelta(), Vector2(200.0f, 150.0f));
  // 200 pixels read as 20, so the mouse axis moves 0.1 per pixel.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 20.0f);
  EXPECT_TRUE(Input::GetKey(KeyCode::Mouse0));

  FrameAt(player, 0.2);
  // An ended finger is still listed in the frame of its end and drops out of the count in the next
  // one.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Mouse0));
  FrameAt(player, 0.3);
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(Input::GetKey(KeyCode::Mouse0));
}

TEST_F(InputTimelinePlayerTest, PadEventsReachThePadOrAreWarnedAboutOnceWithoutOne) {
  const char* script = "0 pad down East\n0 pad axis RightTrigger 0.5\n1 pad up East\n";
  {
    LogCapture log;
    InputTimelinePlayer player(ParseOrFail(script), router);
    // Without a pad argument all three events are due and none can be delivered, yet one warning
    // stands for them all.
    player.Advance(2, input);
    EXPECT_EQ(log.Count("input timeline: no gamepad to take the pad events"), 1);
  }
  GamepadState pad;
  // A second player runs the same script again from its start.
  InputTimelinePlayer player(ParseOrFail(script), router);
  player.Advance(0, input, &pad);
  EXPECT_TRUE(pad.connected());
  EXPECT_TRUE(pad.Held(GamepadButton::East));
  EXPECT_FLOAT_EQ(pad.Axis(GamepadAxis::RightTrigger), 0.5f);
  player.Advance(1, input, &pad);
  EXPECT_FALSE(pad.Held(GamepadButton::East));
  // Both edges fall between two pad frames, so Held is already false while WentDown still reports
  // the press.
  EXPECT_TRUE(pad.WentDown(GamepadButton::East)) << "down and up since the pad's last frame";
}

}  // namespace
}  // namespace tc::test
