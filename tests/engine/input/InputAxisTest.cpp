/*
 * Checks how Input turns held keys and pointer motion into axis values. Key events are queued
 * first and take effect in BeginFrame, which also moves the smoothed value by its rate times the
 * frame time. GetAxis then returns the smoothed value and GetAxisRaw the plain direction of the
 * held keys. Mouse axes skip the smoothing and report the motion gathered for one frame.
 */
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/input/ActiveInput.h"

namespace tc::test {
namespace {

// 0.1 s frames make the 3 units/s of gravity and sensitivity move 0.3 per frame.
constexpr float kStep = 0.1f;  // s
constexpr float kTolerance = 1e-5f;

class InputAxisTest : public ActiveInput {
 protected:
  void Frames(int count, float deltaTime = kStep) {
    for (int i = 0; i < count; ++i) input.BeginFrame(deltaTime);
  }
};

TEST_F(InputAxisTest, RisesAtSensitivityAndFallsAtGravity) {
  input.OnKey(KeyCode::D, true);
  // The fourth frame would reach 1.2 and is clamped to 1. On the way down, the step from 0.1
  // likewise stops at 0 and does not run on to -0.2.
  for (const float expected : {0.3f, 0.6f, 0.9f, 1.0f, 1.0f}) {
    Frames(1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), expected, kTolerance);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
  }
  input.OnKey(KeyCode::D, false);
  for (const float expected : {0.7f, 0.4f, 0.1f, 0.0f, 0.0f}) {
    Frames(1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), expected, kTolerance);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
  }
}

TEST_F(InputAxisTest, ReversingSnapsToZeroFirst) {
  input.OnKey(KeyCode::W, true);
  Frames(2);
  ASSERT_NEAR(Input::GetAxis("Vertical"), 0.6f, kTolerance);
  input.OnKey(KeyCode::W, false);
  // The old 0.6 is dropped before the new direction is applied, so one frame gives -0.3. Without
  // the snap it would still read 0.3.
  input.OnKey(KeyCode::Down, true);
  Frames(1);
  EXPECT_NEAR(Input::GetAxis("Vertical"), -0.3f, kTolerance);
}

TEST_F(InputAxisTest, BothDirectionsHeldFallsBackAtGravity) {
  input.OnKey(KeyCode::D, true);
  Frames(2);
  // Opposite keys cancel to no direction, so the value sinks as if both were released: 0.6 - 0.3 =
  // 0.3. There is no snap to zero in this case.
  input.OnKey(KeyCode::A, true);
  Frames(1);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, kTolerance);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(InputAxisTest, DeadZoneHidesTinyValues) {
  input.OnKey(KeyCode::D, true);
  Frames(1, 0.0002f);  // 0.0006 units
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  // The hidden 0.0006 was kept and only reported as 0. The second frame adds to it, which is why
  // 0.0012 appears and not 0.0006.
  Frames(1, 0.0002f);  // 0.0012 units
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.0012f, kTolerance);
}

TEST_F(InputAxisTest, NegativeFrameTimeDoesNotMoveTheAxis) {
  input.OnKey(KeyCode::D, true);
  // At 3 units/s, a frame time of -1 s would otherwise drive the axis the wrong way.
  Frames(1, -1.0f);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

struct RawCase {
  std::vector<KeyCode> held;
  float horizontal;
  float vertical;
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of RawCase. It names
// the held keys in the test's parameter text.
void PrintTo(const RawCase& rawCase, std::ostream* out) {
  *out << "held";
  for (const KeyCode key : rawCase.held) *out << " '" << KeyName(key) << "'";
}

class AxisRawTest : public ActiveInput, public ::testing::WithParamInterface<RawCase> {};

TEST_P(AxisRawTest, ReadsHeldKeysWithoutSmoothing) {
  for (const KeyCode key : GetParam().held) input.OnKey(key, true);
  // One short frame is enough for the raw value, while the smoothed one would only be at 3 / 60 =
  // 0.05.
  input.BeginFrame(kFrame);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), GetParam().horizontal);
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), GetParam().vertical);
}

// Two keys for the same direction still give -1 and not -2, and opposite keys cancel even when
// they come from different pairs, such as Left and D.
INSTANTIATE_TEST_SUITE_P(
    Input, AxisRawTest,
    ::testing::Values(RawCase{{}, 0, 0}, RawCase{{KeyCode::D}, 1, 0}, RawCase{{KeyCode::Right}, 1, 0},
                      RawCase{{KeyCode::A}, -1, 0}, RawCase{{KeyCode::Left}, -1, 0},
                      RawCase{{KeyCode::A, KeyCode::Left}, -1, 0}, RawCase{{KeyCode::A, KeyCode::D}, 0, 0},
                      RawCase{{KeyCode::Left, KeyCode::D}, 0, 0}, RawCase{{KeyCode::W}, 0, 1},
                      RawCase{{KeyCode::Up}, 0, 1}, RawCase{{KeyCode::S}, 0, -1},
                      RawCase{{KeyCode::Down}, 0, -1}, RawCase{{KeyCode::W, KeyCode::Down}, 0, 0},
                      RawCase{{KeyCode::D, KeyCode::S}, 1, -1}));

TEST_F(InputAxisTest, MouseAxesReadThisFramesPointerMotion) {
  input.OnMouseMove({100.0f, 50.0f});
  // Deltas within a frame add up to (50, 30) and are scaled by 0.1 to 5 and 3. The wheel's 2 + 1
  // becomes 0.3 in the same way. The absolute move above sets the position and adds nothing to the
  // delta.
  input.OnMouseDelta({30.0f, -10.0f});
  input.OnMouseDelta({20.0f, 40.0f});
  input.OnMouseWheel(2.0f);
  input.OnMouseWheel(1.0f);
  input.BeginFrame(kFrame);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 5.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 3.0f);  // y up, as fed
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), 3.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.3f);
  EXPECT_EQ(Input::MouseDelta(), Vector2(50.0f, 30.0f));
  EXPECT_EQ(Input::MousePosition(), Vector3(100.0f, 50.0f, 0.0f));

  input.BeginFrame(kFrame);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
  EXPECT_EQ(Input::MousePosition(), Vector3(100.0f, 50.0f, 0.0f));  // the pointer stays where it was
}

}  // namespace
}  // namespace tc::test
