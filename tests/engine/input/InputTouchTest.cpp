/*
 * Checks how finger events sent through OnTouch become the single phase per finger and frame that
 * Input::GetTouch reports. Events wait until BeginFrame, which merges moves but spreads a begin
 * and an end, or an end and a new begin, over separate frames so game code can see both.
 */
#include <string>
#include <vector>

#include "tests/engine/input/ActiveInput.h"

namespace tc::test {
namespace {

using InputTouchTest = ActiveInput;

TEST_F(InputTouchTest, FingerGoesThroughItsPhases) {
  struct Frame {
    // Sent before BeginFrame; an empty list means the finger stays down without news and must read
    // Stationary.
    std::vector<std::pair<TouchPhase, Vector2>> events;
    int count;
    TouchPhase phase;
    Vector2 position, delta;
  };
  // The delta spans the whole frame: from (10, 20) through (15, 20) to (18, 24) gives (8, 4), not
  // the last move's (3, 4). An end may move too, here by (2, 0).
  const std::vector<Frame> frames = {
      {{{TouchPhase::Began, {10, 20}}}, 1, TouchPhase::Began, {10, 20}, {0, 0}},
      {{}, 1, TouchPhase::Stationary, {10, 20}, {0, 0}},
      {{{TouchPhase::Moved, {15, 20}}, {TouchPhase::Moved, {18, 24}}},
       1,
       TouchPhase::Moved,
       {18, 24},
       {8, 4}},
      {{{TouchPhase::Stationary, {18, 24}}}, 1, TouchPhase::Stationary, {18, 24}, {0, 0}},
      {{{TouchPhase::Ended, {20, 24}}}, 1, TouchPhase::Ended, {20, 24}, {2, 0}},
      {{}, 0, TouchPhase::Canceled, {0, 0}, {0, 0}},
  };
  int index = 0;
  for (const Frame& frame : frames) {
    SCOPED_TRACE("frame " + std::to_string(index++));
    for (const auto& [phase, position] : frame.events) input.OnTouch(7, phase, position);
    input.BeginFrame(kFrame);
    ASSERT_EQ(Input::TouchCount(), frame.count);
    // The last row has no finger to read, so its phase and vectors are filler.
    if (frame.count == 0) continue;
    const Touch touch = Input::GetTouch(0);
    EXPECT_EQ(touch.fingerId, 7);
    EXPECT_EQ(touch.phase, frame.phase);
    EXPECT_EQ(touch.position, frame.position);
    EXPECT_EQ(touch.deltaPosition, frame.delta);
  }
}

TEST_F(InputTouchTest, TapWithinOneFrameBeginsThenEnds) {
  input.OnTouch(0, TouchPhase::Began, {5, 5});
  input.OnTouch(0, TouchPhase::Ended, {5, 5});
  input.BeginFrame(kFrame);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // No new event is sent here; the end was held back from the first frame, where it would have
  // hidden the begin.
  input.BeginFrame(kFrame);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  input.BeginFrame(kFrame);
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTouchTest, NewTouchAfterAnEndWaitsOneFrame) {
  input.OnTouch(0, TouchPhase::Began, {1, 1});
  input.BeginFrame(kFrame);
  input.OnTouch(0, TouchPhase::Canceled, {1, 1});
  // The finger id is reused before the cancel has been shown, so this touch waits a frame. The
  // move after it folds into the waiting begin, which then starts at (9, 12).
  input.OnTouch(0, TouchPhase::Began, {9, 9});
  input.OnTouch(0, TouchPhase::Moved, {9, 12});
  input.BeginFrame(kFrame);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  input.BeginFrame(kFrame);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(9, 12));
}

TEST_F(InputTouchTest, FingersAreIndependentAndOutOfRangeIsEmpty) {
  input.OnTouch(1, TouchPhase::Began, {1, 1});
  input.OnTouch(2, TouchPhase::Began, {2, 2});
  input.BeginFrame(kFrame);
  input.OnTouch(1, TouchPhase::Ended, {1, 1});
  input.OnTouch(2, TouchPhase::Moved, {3, 2});
  input.BeginFrame(kFrame);
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  // An index equal to the count or below zero gives a touch with finger id -1.
  EXPECT_EQ(Input::GetTouch(2).fingerId, -1);
  EXPECT_EQ(Input::GetTouch(-1).fingerId, -1);
  input.BeginFrame(kFrame);
  ASSERT_EQ(Input::TouchCount(), 1);
  // Once finger 1 is gone, finger 2 slides from index 1 to 0, so code that follows a finger must
  // go by fingerId.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

}  // namespace
}  // namespace tc::test
