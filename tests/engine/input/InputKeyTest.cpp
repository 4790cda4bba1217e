/*
 * Checks when key events become visible, to frames and to fixed steps. Events are queued with
 * OnKey and published by BeginFrame; within BeginFixedStep and EndFixedStep the same queries
 * answer for the step instead. Two parameterised suites replay short event scripts against Space
 * and its button, comparing held, down and up after each frame or step. The remaining tests cover
 * buttons with several keys, warnings for unknown names, the active instance and the screen size.
 */
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/input/ActiveInput.h"

namespace tc::test {
namespace {

// A frame's key events as text: '+' down, '-' up, in order.
void Feed(Input& input, KeyCode key, const std::string& events) {
  // Any character other than '+' counts as a release. An empty string feeds nothing, which leaves
  // the key as it was.
  for (const char c : events) input.OnKey(key, c == '+');
}

struct KeyFrame {
  std::string events;
  bool held, down, up;
};

struct KeySequence {
  const char* name;
  std::vector<KeyFrame> frames;
};

void PrintTo(const KeySequence& sequence, std::ostream* out) { *out << sequence.name; }

class KeySequenceTest : public ActiveInput, public ::testing::WithParamInterface<KeySequence> {};

// Space is also the only key of "Jump", so the button must read exactly like the key.
TEST_P(KeySequenceTest, HeldDownAndUpPerFrame) {
  int frame = 0;
  for (const KeyFrame& expected : GetParam().frames) {
    // The trace adds the frame number to a failure, since the same checks run for each frame of
    // the script.
    SCOPED_TRACE("frame " + std::to_string(frame++));
    Feed(input, KeyCode::Space, expected.events);
    input.BeginFrame(kFrame);
    EXPECT_EQ(Input::GetKey(KeyCode::Space), expected.held);
    EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), expected.down);
    EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), expected.up);
    EXPECT_EQ(Input::GetButton("Jump"), expected.held);
    EXPECT_EQ(Input::GetButtonDown("Jump"), expected.down);
    EXPECT_EQ(Input::GetButtonUp("Jump"), expected.up);
    // Space is the only key fed here, so the any-key queries must agree with it exactly.
    EXPECT_EQ(Input::AnyKey(), expected.held);
    EXPECT_EQ(Input::AnyKeyDown(), expected.down);
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
  }
}

// Down and up report events within the frame, while held reports the state at its end. A tap "+-"
// therefore gives down and up without held, and "-+" on a held key gives all three. A second down
// without a release in between is no new press.
INSTANTIATE_TEST_SUITE_P(
    Input, KeySequenceTest,
    ::testing::Values(
        KeySequence{"PressHoldRelease",
                    {{"+", true, true, false},
                     {"", true, false, false},
                     {"-", false, false, true},
                     {"", false, false, false}}},
        KeySequence{"TapWithinOneFrame", {{"+-", false, true, true}, {"", false, false, false}}},
        KeySequence{"ReleaseAndPressAgainWithinOneFrame",
                    {{"+", true, true, false}, {"-+", true, true, true}, {"", true, false, false}}},
        KeySequence{"RepeatedDownWhileHeldIsNotANewPress",
                    {{"+", true, true, false}, {"+", true, false, false}, {"-", false, false, true}}},
        KeySequence{"UpWithoutDownIsIgnored", {{"-", false, false, false}, {"", false, false, false}}}));

using InputKeyTest = ActiveInput;

TEST_F(InputKeyTest, EventsWaitForTheNextFrame) {
  input.OnKey(KeyCode::W, true);
  // The event has arrived but is not visible yet. All queries within one frame thus see the same
  // state, whenever the platform delivers its events.
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  input.BeginFrame(kFrame);
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
}

TEST_F(InputKeyTest, ButtonWithTwoKeysIsHeldWhileEitherIs) {
  input.OnKey(KeyCode::Mouse0, true);
  input.BeginFrame(kFrame);
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));

  // The new key goes down in the same frame in which the old one comes up. The button stays held
  // throughout and still reports an up, because one of its keys was released.
  input.OnKey(KeyCode::LeftCtrl, true);
  input.OnKey(KeyCode::Mouse0, false);
  input.BeginFrame(kFrame);
  EXPECT_TRUE(Input::GetButton("Fire1"));
  EXPECT_TRUE(Input::GetButtonUp("Fire1"));  // Mouse 0 came up, as documented for any-of buttons
  EXPECT_FALSE(Input::GetButton("Fire2"));

  input.OnKey(KeyCode::LeftCtrl, false);
  input.BeginFrame(kFrame);
  EXPECT_FALSE(Input::GetButton("Fire1"));
}

// Steps per frame and what each step sees: 'D' went down, 'U' went up since the previous step.
struct StepFrame {
  // The number of entries in steps is the number of fixed steps run in that frame. An empty list
  // means a frame without steps, while a list with one empty string means a step that sees no
  // change.
  std::string events;
  std::vector<std::string> steps;
  bool frameDown;  // what the frame reports outside its steps
};

struct StepSequence {
  const char* name;
  std::vector<StepFrame> frames;
};

void PrintTo(const StepSequence& sequence, std::ostream* out) { *out << sequence.name; }

class PressedThisStepTest : public ActiveInput, public ::testing::WithParamInterface<StepSequence> {};

TEST_P(PressedThisStepTest, NextStepSeesEachPressOnce) {
  int frame = 0;
  for (const StepFrame& expected : GetParam().frames) {
    SCOPED_TRACE("frame " + std::to_string(frame++));
    Feed(input, KeyCode::Space, expected.events);
    input.BeginFrame(kFrame);
    int step = 0;
    for (const std::string& seen : expected.steps) {
      SCOPED_TRACE("step " + std::to_string(step++));
      const bool down = seen.find('D') != std::string::npos;
      const bool up = seen.find('U') != std::string::npos;
      // From here to EndFixedStep, down and up mean "since the previous step". Ending the step
      // uses those changes up, so the next step in the same frame sees none of them.
      input.BeginFixedStep();
      EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), down);
      EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), up);
      EXPECT_EQ(Input::GetButtonDown("Jump"), down);
      EXPECT_EQ(Input::GetButtonUp("Jump"), up);
      EXPECT_EQ(Input::AnyKeyDown(), down);
      input.EndFixedStep();
    }
    // Read after the steps have ended: what they used up must not change the frame's own answer.
    EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), expected.frameDown);
  }
}

// A press in a frame without steps is kept for the next step, even if that runs in a later frame
// which reports no press itself. If the release also comes before any step, the next one sees both
// as "DU" and the step after it sees nothing.
INSTANTIATE_TEST_SUITE_P(
    Input, PressedThisStepTest,
    ::testing::Values(
        StepSequence{"OneStepPerFrame", {{"+", {"D"}, true}, {"", {""}, false}, {"-", {"U"}, false}}},
        StepSequence{"PressInAFrameWithoutSteps", {{"+", {}, true}, {"", {"D"}, false}, {"", {""}, false}}},
        StepSequence{"OnlyTheFirstOfThreeSteps", {{"+", {"D", "", ""}, true}, {"-", {"U", "", ""}, false}}},
        StepSequence{"TapReachesTheNextStep", {{"+-", {}, true}, {"", {"DU", ""}, false}}},
        StepSequence{"PressAndReleaseOverStepLessFrames",
                     {{"+", {}, true}, {"-", {}, false}, {"", {"DU"}, false}, {"", {""}, false}}}));

// Strafe is looked up through two functions and Dash through two as well, over three frames. The
// warning is tied to the name and not to the function or frame, so three lines remain in total.
TEST_F(InputKeyTest, UnknownNamesWarnOncePerNameAndReadNothing) {
  LogCapture log;
  for (int frame = 0; frame < 3; ++frame) {
    input.BeginFrame(kFrame);
    EXPECT_EQ(Input::GetAxis("Strafe"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Strafe"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Dash"));
    EXPECT_FALSE(Input::GetButtonDown("Dash"));
    EXPECT_FALSE(Input::GetButtonUp("Roll"));
  }
  EXPECT_EQ(log.Count("unknown axis 'Strafe'"), 1);
  EXPECT_EQ(log.Count("unknown button 'Dash'"), 1);
  EXPECT_EQ(log.Count("unknown button 'Roll'"), 1);
  EXPECT_EQ(log.Lines().size(), 3u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Strafe"));
}

TEST(InputActiveTest, FallsBackToAnIdleInstance) {
  Input::SetActive(nullptr);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(Input::TouchCount(), 0);
  {
    // The block ends without SetActive(nullptr), so destroying the instance must itself end its
    // time as the active one. Otherwise the query after the block would read a dead object.
    Input input;
    Input::SetActive(&input);
    input.OnKey(KeyCode::Space, true);
    input.BeginFrame(1.0f / 60.0f);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(&Input::Active(), &input);
  }
  // The destroyed instance is no longer read.
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(InputKeyTest, RefusesAScreenSizeThatIsNotPositive) {
  LogCapture log;
  // A valid size comes first, so the later checks can tell a refused call from one that fell back
  // to some default.
  input.SetScreenSize(800, 600);
  input.SetScreenSize(0, 600);
  input.SetScreenSize(800, -1);
  EXPECT_EQ(input.ScreenWidth(), 800);
  EXPECT_EQ(input.ScreenHeight(), 600);
  // Each refused call logs its own line, unlike the unknown names, which are reported once.
  EXPECT_EQ(log.Count("ignoring screen size"), 2);
}

}  // namespace
}  // namespace tc::test
