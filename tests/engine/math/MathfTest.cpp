/*
 * Checks the scalar helpers of Mathf against tables of worked values: rounding, wrapping, angles,
 * stepping, interpolation, approximate equality and spring damping. Most tests loop over a local
 * Case table and print the arguments of a failing row. Others run a helper step by step and check
 * the path as well as its end, since overshoot or a stall would not show in a single call.
 * SmoothDamp keeps its motion in a velocity passed by reference, which the fixture at the end
 * holds from one call to the next.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

namespace tc::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Ties go to the even side, so 2.5 gives 2 and 3.5 gives 4. For 8388609, adding 0.5 would itself
// round to the even 8388610, which is why that odd value is in the table. The sign of zero is not
// tested: -0 equals 0 under EXPECT_EQ.
TEST(MathfRound, HalvesGoToTheEvenNeighbour) {
  struct Case {
    float value;
    float expected;
  };
  const Case cases[] = {
      {2.5f, 2.0f},
      {3.5f, 4.0f},
      {-2.5f, -2.0f},
      {-3.5f, -4.0f},
      {0.5f, 0.0f},
      {1.5f, 2.0f},
      {-0.5f, 0.0f},
      {2.4f, 2.0f},
      {2.6f, 3.0f},
      {-2.6f, -3.0f},
      // The largest float below 0.5: adding 0.5 and flooring rounds it up to 1.
      {0.49999997f, 0.0f},
      // Past 2^23 every float is whole; halving tricks must not disturb them.
      {8388609.0f, 8388609.0f},
      {16777216.0f, 16777216.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::Round(c.value), c.expected) << "Round(" << c.value << ")";
    EXPECT_EQ(Mathf::RoundToInt(c.value), static_cast<int>(c.expected)) << "RoundToInt(" << c.value << ")";
  }
}

// Casting a float outside the int range is undefined in C++, so the limits have to be applied
// before the cast. 2147483648 is 2^31, one past INT_MAX and the float that INT_MAX itself rounds
// to; -2^31 is exactly INT_MIN. NaN gives 0.
TEST(MathfRound, IntConversionsFloorCeilAndSaturate) {
  struct Case {
    float value;
    int round;
    int floor;
    int ceil;
  };
  const Case cases[] = {
      {-0.5f, 0, -1, 0},
      {-1.2f, -1, -2, -1},
      {1.7f, 2, 1, 2},
      {3.0f, 3, 3, 3},
      {1e10f, INT_MAX, INT_MAX, INT_MAX},
      {-1e10f, INT_MIN, INT_MIN, INT_MIN},
      {2147483648.0f, INT_MAX, INT_MAX, INT_MAX},
      {-2147483648.0f, INT_MIN, INT_MIN, INT_MIN},
      {kInfinity, INT_MAX, INT_MAX, INT_MAX},
      {kNaN, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.value), c.round) << c.value;
    EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor) << c.value;
    EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil) << c.value;
  }
}

// Repeat takes off whole lengths by floor: for -7.5 and 2, floor(-3.75) is -4, and -7.5 + 8 is
// 0.5. PingPong folds a period of twice the length: -1 with length 3 wraps to 5 in 0..6, and 6 - 5
// is 1. At t equal to the length Repeat is back at 0 while PingPong is at its peak. A zero or
// negative length gives 0, not NaN.
TEST(MathfWrap, RepeatAndPingPongHandleNegativeInputs) {
  struct Case {
    float t;
    float length;
    float repeat;
    float pingPong;
  };
  const Case cases[] = {
      {5.5f, 2.0f, 1.5f, 1.5f},  {-1.0f, 3.0f, 2.0f, 1.0f}, {-4.0f, 3.0f, 2.0f, 2.0f},
      {6.0f, 3.0f, 0.0f, 0.0f},  {3.0f, 3.0f, 0.0f, 3.0f},  {-360.0f, 360.0f, 0.0f, 360.0f},
      {-7.5f, 2.0f, 0.5f, 0.5f}, {7.0f, 0.0f, 0.0f, 0.0f},  {7.0f, -2.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f) << "Repeat(" << c.t << ", " << c.length << ")";
    EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f)
        << "PingPong(" << c.t << ", " << c.length << ")";
  }
}

// The range is half open, so a sum that rounds up to the length itself has to be brought back
// below it.
TEST(MathfWrap, RepeatStaysBelowLengthForTinyNegatives) {
  // -1e-8 + 360 rounds to exactly 360 in floats.
  const float wrapped = Mathf::Repeat(-1e-8f, 360.0f);
  EXPECT_GE(wrapped, 0.0f);
  EXPECT_LT(wrapped, 360.0f);
}

// The difference is wrapped to 0..360 and lowered by 360 when above 180: 0 to 190 gives -170, and
// -725 to 725 is 1450 - 1440 = 10. A half turn comes out as +180 in either direction, so -180 is
// not returned.
TEST(MathfAngles, DeltaAngleIsShortestSignedTurn) {
  struct Case {
    float current;
    float target;
    float expected;
  };
  const Case cases[] = {
      {350.0f, 10.0f, 20.0f},  {10.0f, 350.0f, -20.0f}, {0.0f, 180.0f, 180.0f},
      {180.0f, 0.0f, 180.0f},  {0.0f, -180.0f, 180.0f}, {720.0f, 0.0f, 0.0f},
      {-10.0f, 370.0f, 20.0f}, {0.0f, 190.0f, -170.0f}, {-725.0f, 725.0f, 10.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f)
        << "DeltaAngle(" << c.current << ", " << c.target << ")";
  }
}

// The result is a plus the short turn times t, with t held to 0..1, and it is not wrapped: 350 to
// 10 with t = 2 gives 350 + 20 = 370. From 0 to 270 the short turn is -90, so halfway is -45.
TEST(MathfAngles, LerpAngleCrossesZeroTheShortWay) {
  struct Case {
    float a;
    float b;
    float t;
    float expected;
  };
  const Case cases[] = {
      {350.0f, 10.0f, 0.5f, 360.0f}, {10.0f, 350.0f, 0.5f, 0.0f},   {350.0f, 10.0f, 2.0f, 370.0f},
      {0.0f, 270.0f, 0.5f, -45.0f},  {10.0f, 350.0f, -1.0f, 10.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Mathf::LerpAngle(c.a, c.b, c.t), c.expected, 1e-4f)
        << "LerpAngle(" << c.a << ", " << c.b << ", " << c.t << ")";
  }
}

// A negative delta moves away from the target: from 0 toward 10 with -2 gives -2.
TEST(MathfMoveTowards, StepsByAtMostTheDeltaAndLandsOnTheTarget) {
  struct Case {
    float current;
    float target;
    float maxDelta;
    float expected;
  };
  const Case cases[] = {
      {0.0f, 10.0f, 3.0f, 3.0f}, {0.0f, 10.0f, 12.0f, 10.0f}, {10.0f, 0.0f, 3.0f, 7.0f},
      {5.0f, 5.0f, 1.0f, 5.0f},  {0.0f, 10.0f, -2.0f, -2.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected)
        << "MoveTowards(" << c.current << ", " << c.target << ", " << c.maxDelta << ")";
  }
  // Three steps reach about 0.9; the gap is then under 0.3, so the target itself is returned and
  // the remaining steps stay there. That is why exact equality can be asked for below, despite
  // rounding in the sums.
  float value = 0.0f;
  for (int step = 0; step < 10; ++step) {
    value = Mathf::MoveTowards(value, 1.0f, 0.3f);
    ASSERT_LE(value, 1.0f);
  }
  EXPECT_EQ(value, 1.0f);
}

TEST(MathfMoveTowards, AnglesTurnTheShortWayAndLandExactly) {
  struct Case {
    float current;
    float target;
    float maxDelta;
    float expected;
  };
  const Case cases[] = {
      {350.0f, 10.0f, 5.0f, 355.0f},
      {350.0f, 10.0f, 30.0f, 10.0f},
      {10.0f, 350.0f, 5.0f, 5.0f},
      // Within reach the caller's own target comes back, not a wrapped copy of it.
      {0.0f, 370.0f, 20.0f, 370.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(c.current, c.target, c.maxDelta), c.expected)
        << "MoveTowardsAngle(" << c.current << ", " << c.target << ", " << c.maxDelta << ")";
  }
  // The angle runs 350, 357, 364 and then jumps to 10, as the last 6 degrees are within reach of
  // 7. The raw number falls there, so progress is measured by DeltaAngle: 20, 13, 6, 0.
  float angle = 350.0f;
  float remaining = Mathf::DeltaAngle(angle, 10.0f);
  for (int step = 0; step < 10; ++step) {
    angle = Mathf::MoveTowardsAngle(angle, 10.0f, 7.0f);
    const float now = Mathf::DeltaAngle(angle, 10.0f);
    ASSERT_GE(now, 0.0f) << "passed the target at step " << step;
    ASSERT_LE(now, remaining);
    remaining = now;
  }
  EXPECT_EQ(angle, 10.0f);
}

// Equal ends give 0 where the plain formula would be 0 / 0, and reversed ends work: (12.5 - 20) /
// (10 - 20) is 0.75. SmoothStep weighs by t * t * (3 - 2t): at 0.25 that is 0.15625, so 0 to 10
// gives 1.5625. Values of t outside 0..1 stop at the ends.
TEST(MathfInterpolation, InverseLerpAndSmoothStep) {
  EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 12.5f), 0.75f);

  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(2.0f, -2.0f, 0.75f), -1.375f);
  EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
  EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, -1.0f), 0.0f);
}

// At one million a gap of 0.5 passes and 2 does not, while near zero 2e-5 is already too much.
// Equal infinities need care because their difference is NaN. Both argument orders are checked, so
// the tolerance may not depend on one side alone.
TEST(MathfApproximately, RelativeFarFromZeroAbsoluteNearIt) {
  struct Case {
    float a;
    float b;
    bool expected;
  };
  const Case cases[] = {
      {1.0f, 1.0000001f, true},     {0.0f, 1e-6f, true},
      {0.0f, 2e-5f, false},         {1e6f, 1e6f + 0.5f, true},
      {1e6f, 1e6f + 2.0f, false},   {-0.0f, 0.0f, true},
      {kInfinity, kInfinity, true}, {kInfinity, -kInfinity, false},
      {kNaN, kNaN, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << "Approximately(" << c.a << ", " << c.b << ")";
    EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected) << "Approximately(" << c.b << ", " << c.a << ")";
  }
}

// Frames of 0.02 s, as the game steps them.
class MathfSmoothDamp : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;  // s
  // SmoothDamp reads and writes this on each call, so a test that starts a second motion resets it
  // first.
  float velocity = 0.0f;                 // units/s
};

TEST_F(MathfSmoothDamp, OneStepMatchesTheSpringWorkedByHand) {
  // smoothTime 1 s and a 0.5 s step: omega = 2, x = 1, decay = 1 / 2.715.
  struct Case {
    float maxSpeed;
    float expectedOutput;
    float expectedVelocity;
  };
  const Case cases[] = {
      {kInfinity, 1.0f - 2.0f / 2.715f, 2.0f / 2.715f},
      // The pull is capped at 0.5 * 1 s, so the spring chases a point 0.5 away.
      {0.5f, 0.5f - 1.0f / 2.715f, 1.0f / 2.715f},
  };
  for (const Case& c : cases) {
    velocity = 0.0f;
    EXPECT_NEAR(Mathf::SmoothDamp(0.0f, 1.0f, velocity, 1.0f, c.maxSpeed, 0.5f), c.expectedOutput, 1e-6f);
    EXPECT_NEAR(velocity, c.expectedVelocity, 1e-6f);
  }
}

TEST_F(MathfSmoothDamp, ConvergesWithoutOvershootFromEitherSide) {
  for (const float target : {10.0f, -10.0f}) {
    float value = 0.0f;
    velocity = 0.0f;
    float previousGap = std::abs(target);
    for (int step = 0; step < 250; ++step) {
      value = Mathf::SmoothDamp(value, target, velocity, 0.3f, kStep);
      // Multiplying by the target's sign makes the gap positive on the near side for both
      // directions, so a negative gap means overshoot.
      const float gap = (target - value) * Mathf::Sign(target);
      ASSERT_GE(gap, 0.0f) << "overshot at step " << step;
      ASSERT_LE(gap, previousGap) << "moved away at step " << step;
      previousGap = gap;
    }
    EXPECT_NEAR(value, target, 1e-3f);
  }
}

// At 200 units/s a 0.02 s step could cover 4 units with 0.5 left to go. The result must be the
// target itself, with the velocity cleared so that the next step does not carry on past it.
TEST_F(MathfSmoothDamp, FastApproachStopsOnTheTarget) {
  velocity = 200.0f;
  const float value = Mathf::SmoothDamp(9.5f, 10.0f, velocity, 0.3f, kStep);
  EXPECT_EQ(value, 10.0f);
  EXPECT_EQ(velocity, 0.0f);
}

TEST_F(MathfSmoothDamp, SpeedStaysUnderMaxSpeedButReachesIt) {
  constexpr float kMaxSpeed = 5.0f;  // units/s
  float value = 0.0f;
  float fastest = 0.0f;
  // 500 steps are 10 s, in which 5 units/s covers at most 50 of the 100 units, so the motion stays
  // far from the target and has time to reach the cap.
  for (int step = 0; step < 500; ++step) {
    const float next = Mathf::SmoothDamp(value, 100.0f, velocity, 0.5f, kMaxSpeed, kStep);
    // Speed is taken from the positions, not from velocity, as this is what a player would see
    // move. The small margin below allows for rounding in the difference.
    fastest = Mathf::Max(fastest, (next - value) / kStep);
    value = next;
  }
  EXPECT_LE(fastest, kMaxSpeed * 1.001f);
  // The cap limits the pull, it must not stall the motion far below the cap.
  EXPECT_GT(fastest, kMaxSpeed * 0.95f);
}

// A paused frame must keep the motion for later, so velocity stays 3. Dividing a change of
// position by the step would give 0 / 0 here.
TEST_F(MathfSmoothDamp, ZeroStepChangesNothingAndGivesNoNaN) {
  velocity = 3.0f;
  EXPECT_EQ(Mathf::SmoothDamp(2.0f, 10.0f, velocity, 0.3f, 0.0f), 2.0f);
  EXPECT_EQ(velocity, 3.0f);

  velocity = 0.0f;
  // Smooth time, speed cap and step are all zero: an unguarded 2 / smoothTime would be infinite,
  // and infinity times the zero step is NaN.
  const float value = Mathf::SmoothDamp(2.0f, 2.0f, velocity, 0.0f, 0.0f, 0.0f);
  EXPECT_FALSE(std::isnan(value));
  EXPECT_FALSE(std::isnan(velocity));
}

TEST_F(MathfSmoothDamp, AngleTakesTheShortWayAcrossZero) {
  float angle = 350.0f;
  for (int step = 0; step < 250; ++step) {
    // The short way is +20, so the angle climbs from 350 toward 370 without wrapping at 360.
    // DeltaAngle below treats 370 and 10 as the same direction.
    angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.3f, kStep);
    ASSERT_GE(angle, 350.0f) << "turned the long way at step " << step;
    ASSERT_LE(angle, 370.0f) << "overshot at step " << step;
  }
  EXPECT_NEAR(Mathf::DeltaAngle(angle, 10.0f), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace tc::test
