/*
 * Checks the vector functions against small cases worked by hand, many built on the 3-4-5 triangle
 * so that lengths come out round. One-call tables cover normal and degenerate input, and stepping
 * loops feed results back in to show that movement arrives without passing the target. The
 * SmoothDamp tests share a fixture whose velocity is carried from call to call, as the function
 * both reads and updates it. Exact comparison is used where a caller may rely on equality, such as
 * on arrival; other results get a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vec3.h"
#include "tests/engine/math/MathExpect.h"

namespace tc::test {
namespace {

using test::Vec3Near;

const float kHalfRoot2 = std::sqrt(0.5f);

TEST(Vec3Directions, NormalizedAndPerpendicularNeverGiveNaN) {
  EXPECT_PRED_FORMAT3(Vec3Near, Vec3::Normalized({3.0f, 4.0f, 0.0f}), Vector3(0.6f, 0.8f, 0.0f), 1e-6f);
  // A length of 1e-6 counts as zero while 2e-5 below is still normalised, so the cutoff lies
  // between them.
  EXPECT_EQ(Vec3::Normalized({1e-6f, 0.0f, 0.0f}), Vec3::Zero());
  EXPECT_EQ(Vec3::Normalized(Vec3::Zero()), Vec3::Zero());
  EXPECT_PRED_FORMAT3(Vec3Near, Vec3::Normalized({0.0f, 2e-5f, 0.0f}), Vec3::Up(), 1e-6f);

  struct Case {
    Vector3 v;
    Vector3 expected;
  };
  // The expected result is up with its part along v removed, then normalised: for (1, 1, 0) that
  // is (-0.5, 0.5, 0) before scaling. When v is itself vertical nothing remains and right is used;
  // a zero v leaves up as it is.
  const Case cases[] = {
      {Vec3::Forward(), Vec3::Up()},
      {Vec3::Right() * 3.0f, Vec3::Up()},
      {Vec3::Up(), Vec3::Right()},
      {Vec3::Down() * 0.5f, Vec3::Right()},
      {{1.0f, 1.0f, 0.0f}, {-kHalfRoot2, kHalfRoot2, 0.0f}},
      {Vec3::Zero(), Vec3::Up()},
  };
  for (const Case& c : cases) {
    const Vector3 perpendicular = Vec3::Perpendicular(c.v);
    EXPECT_PRED_FORMAT3(Vec3Near, perpendicular, c.expected, 1e-6f) << "of " << test::Show(c.v);
    EXPECT_NEAR(Vec3::Dot(perpendicular, c.v), 0.0f, 1e-6f);
  }
}

TEST(Vec3Geometry, MovesClampsProjectsAndReflects) {
  const Vector3 start = Vec3::Zero();
  const Vector3 goal(3.0f, 4.0f, 0.0f);
  // The goal is 5 away, so a step of 2 covers two fifths of (3, 4, 0).
  EXPECT_PRED_FORMAT3(Vec3Near, Vec3::MoveTowards(start, goal, 2.0f), Vector3(1.2f, 1.6f, 0.0f), 1e-6f);
  EXPECT_EQ(Vec3::MoveTowards(start, goal, 10.0f), goal);
  Vector3 walker = start;
  // Three steps reach 4.5, the fourth is cut to the remaining 0.5, and the fifth must leave the
  // walker on the goal.
  for (int step = 0; step < 5; ++step) {
    walker = Vec3::MoveTowards(walker, goal, 1.5f);
    ASSERT_LE(Vec3::Magnitude(walker), 5.0f + 1e-6f);
  }
  EXPECT_EQ(walker, goal);

  EXPECT_PRED_FORMAT3(Vec3Near, Vec3::ClampMagnitude(goal, 2.5f), Vector3(1.5f, 2.0f, 0.0f), 1e-6f);
  EXPECT_EQ(Vec3::ClampMagnitude(goal, 6.0f), goal);
  // A negative limit acts as 0; scaling by it would flip the vector.
  EXPECT_EQ(Vec3::ClampMagnitude(goal, -1.0f), Vec3::Zero());

  const Vector3 v(2.0f, 3.0f, 4.0f);
  // The axis has length 2, so the projection has to divide by its squared length: 6 / 4 * 2 = 3.
  EXPECT_PRED_FORMAT3(Vec3Near, Vec3::Project(v, {0.0f, 2.0f, 0.0f}), Vector3(0.0f, 3.0f, 0.0f), 1e-6f);
  EXPECT_PRED_FORMAT3(Vec3Near, Vec3::Project(v, {1.0f, 1.0f, 0.0f}), Vector3(2.5f, 2.5f, 0.0f), 1e-6f);
  // A zero axis has no direction: the projection is zero, and ProjectOnPlane accordingly removes
  // nothing and returns v.
  EXPECT_EQ(Vec3::Project(v, Vec3::Zero()), Vec3::Zero());
  EXPECT_PRED_FORMAT3(Vec3Near, Vec3::ProjectOnPlane(v, {0.0f, 2.0f, 0.0f}), Vector3(2.0f, 0.0f, 4.0f),
                      1e-6f);
  EXPECT_EQ(Vec3::ProjectOnPlane(v, Vec3::Zero()), v);
  EXPECT_PRED_FORMAT3(Vec3Near, Vec3::Reflect({1.0f, -1.0f, 0.0f}, Vec3::Up()), Vector3(1.0f, 1.0f, 0.0f),
                      1e-6f);
}

TEST(Vec3Angles, AngleAndSignedAngle) {
  struct Case {
    Vector3 from;
    Vector3 to;
    float angle;          // degrees
    float signedAboutUp;  // degrees; a turn not about Up counts as positive
  };
  // The sign follows the yaw convention: forward to right is positive about up, right to forward
  // negative. Opposite vectors have no turning axis and count as +180, and a zero vector gives 0.
  // The last row turns about z, at right angles to up, and so falls under the positive rule.
  const Case cases[] = {
      {Vec3::Forward(), Vec3::Right(), 90.0f, 90.0f},
      {Vec3::Right(), Vec3::Forward() * 7.0f, 90.0f, -90.0f},
      {Vec3::Forward(), Vec3::Back(), 180.0f, 180.0f},
      {Vec3::Forward(), Vec3::Forward() * 5.0f, 0.0f, 0.0f},
      {Vec3::Zero(), Vec3::Right(), 0.0f, 0.0f},
      {{1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 1.0f}, 45.0f, -45.0f},
      // atan(1e-4): a dot-product-and-acos angle rounds this to 0.
      {{1.0f, 0.0f, 0.0f}, {1.0f, 1e-4f, 0.0f}, 0.005729578f, 0.005729578f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Vec3::Angle(c.from, c.to), c.angle, 1e-5f)
        << test::Show(c.from) << " to " << test::Show(c.to);
    EXPECT_NEAR(Vec3::SignedAngle(c.from, c.to, Vec3::Up()), c.signedAboutUp, 1e-5f)
        << test::Show(c.from) << " to " << test::Show(c.to);
  }
}

TEST(Vec3RotateTowards, TurnsAndStretchesByAtMostTheLimits) {
  struct Case {
    const char* name;
    Vector3 current;
    Vector3 target;
    float maxRadians;
    float maxMagnitude;
    Vector3 expected;
  };
  // Direction and length have separate limits. Partway turns 45 of the 90 degrees and grows the
  // length from 2 to 3, hence 3 * 0.7071 in x and z. A zero vector has no direction of its own, so
  // the other one supplies it and only the length changes: 0 + 2 = 2, or 5 - 2 = 3. A negative
  // angle turns away from the target and stops once opposite it.
  const Case cases[] = {
      {"partway",
       Vec3::Forward() * 2.0f,
       Vec3::Right() * 4.0f,
       kPi / 4.0f,
       1.0f,
       {3.0f * kHalfRoot2, 0.0f, 3.0f * kHalfRoot2}},
      {"within reach", Vec3::Forward() * 2.0f, Vec3::Right() * 4.0f, kPi, 10.0f, Vec3::Right() * 4.0f},
      {"opposite turns about up", Vec3::Forward(), Vec3::Back(), kPi / 2.0f, 0.0f, Vec3::Right()},
      {"opposite vertical", Vec3::Up(), Vec3::Down(), kPi / 2.0f, 0.0f, Vec3::Forward()},
      {"zero current grows toward target", Vec3::Zero(), {0.0f, 0.0f, 5.0f}, 0.1f, 2.0f, {0.0f, 0.0f, 2.0f}},
      {"zero target shrinks in place", {0.0f, 0.0f, 5.0f}, Vec3::Zero(), 0.1f, 2.0f, {0.0f, 0.0f, 3.0f}},
      {"negative turns away",
       Vec3::Forward(),
       Vec3::Right(),
       -kPi / 4.0f,
       0.0f,
       {-kHalfRoot2, 0.0f, kHalfRoot2}},
      {"turning away stops opposite", Vec3::Forward(), Vec3::Right(), -2.0f * kPi, 0.0f, Vec3::Left()},
  };
  for (const Case& c : cases) {
    EXPECT_PRED_FORMAT3(Vec3Near, Vec3::RotateTowards(c.current, c.target, c.maxRadians, c.maxMagnitude),
                        c.expected, 1e-5f)
        << c.name;
  }
}

TEST(Vec3RotateTowards, SteppingReachesTheTargetWithoutPassingIt) {
  const Vector3 start = Vec3::Forward();
  const Vector3 target(1.3f, 0.7f, -2.1f);
  const float fullTurn = Vec3::Angle(start, target);
  Vector3 v = start;
  float remaining = fullTurn;
  // The turn is about 2.53 radians, or 26 steps of 0.1; the length grows from 1 to about 2.57, or
  // 32 steps of 0.05. Forty steps leave a few to show that it stays there.
  for (int step = 0; step < 40; ++step) {
    v = Vec3::RotateTowards(v, target, 0.1f, 0.05f);
    const float now = Vec3::Angle(v, target);
    ASSERT_LE(now, remaining + 1e-4f) << "step " << step;
    // The gap to the target alone could shrink after jumping across it, so the turn from the start
    // is bounded as well.
    ASSERT_LE(Vec3::Angle(start, v), fullTurn + 1e-4f) << "passed the target at step " << step;
    ASSERT_LE(Vec3::Magnitude(v), Vec3::Magnitude(target) + 1e-5f);
    remaining = now;
  }
  // Bit for bit, so callers can compare for arrival.
  EXPECT_EQ(v, target);
}

TEST(Vec3Slerp, FollowsTheGreatCircleAndLerpsLength) {
  struct Case {
    const char* name;
    Vector3 a;
    Vector3 b;
    float t;
    Vector3 expected;
  };
  const float sin22 = std::sin(kPi / 8.0f);
  const float cos22 = std::cos(kPi / 8.0f);
  // Length is blended apart from direction: the midpoint has length (1 + 3) / 2 = 2 at 45 degrees,
  // so x and z are both the square root of 2. From a zero vector the direction is the other one's
  // and the length is 0.25 * 4 = 1.
  const Case cases[] = {
      {"midpoint", Vec3::Forward(), Vec3::Right() * 3.0f, 0.5f, {std::sqrt(2.0f), 0.0f, std::sqrt(2.0f)}},
      // A normalised straight blend would land at atan(1/3), not 22.5 degrees.
      {"quarter", Vec3::Forward(), Vec3::Right(), 0.25f, {sin22, 0.0f, cos22}},
      {"opposite", Vec3::Forward(), Vec3::Back(), 0.5f, Vec3::Right()},
      {"zero length", Vec3::Zero(), {0.0f, 0.0f, 4.0f}, 0.25f, {0.0f, 0.0f, 1.0f}},
      {"t clamped high", Vec3::Forward(), Vec3::Right() * 3.0f, 2.0f, Vec3::Right() * 3.0f},
      {"t clamped low", Vec3::Forward(), Vec3::Right() * 3.0f, -1.0f, Vec3::Forward()},
  };
  for (const Case& c : cases) {
    EXPECT_PRED_FORMAT3(Vec3Near, Vec3::Slerp(c.a, c.b, c.t), c.expected, 1e-5f) << c.name;
  }
}

class Vec3SmoothDamp : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;  // s
  // GoogleTest builds a new fixture for each test, so this starts at zero there; a second run
  // within one test has to reset it.
  Vector3 velocity = Vec3::Zero();       // m/s
};

TEST_F(Vec3SmoothDamp, OneStepCapsTheChangeByLengthNotPerAxis) {
  // The scalar spring worked by hand, laid along (0.6, 0.8, 0): smoothTime 1 s, a 0.5 s step.
  const Vector3 direction(0.6f, 0.8f, 0.0f);
  // With five arguments the last is the time step. The gap is 1 m, so the position becomes about
  // 0.263 m along the direction and the velocity about 0.737 m/s.
  EXPECT_PRED_FORMAT3(Vec3Near, Vec3::SmoothDamp(Vec3::Zero(), direction, velocity, 1.0f, 0.5f),
                      direction * (1.0f - 2.0f / 2.715f), 1e-6f);
  EXPECT_PRED_FORMAT3(Vec3Near, velocity, direction * (2.0f / 2.715f), 1e-6f);

  velocity = Vec3::Zero();
  // With six arguments the fifth is the maximum speed and the last the step. The cap is 0.5 m/s *
  // 1 s = 0.5 m on the gap's length, which halves the move to about 0.132 m. Capping 0.6 and 0.8
  // separately would make both 0.5 and bend the path.
  EXPECT_PRED_FORMAT3(Vec3Near, Vec3::SmoothDamp(Vec3::Zero(), direction, velocity, 1.0f, 0.5f, 0.5f),
                      direction * (0.5f - 1.0f / 2.715f), 1e-6f);
}

TEST_F(Vec3SmoothDamp, ConvergesWithoutOvershoot) {
  const Vector3 start = Vec3::Zero();
  const Vector3 target(3.0f, -4.0f, 12.0f);
  Vector3 position = start;
  float previousGap = Vec3::Distance(start, target);
  for (int step = 0; step < 250; ++step) {
    position = Vec3::SmoothDamp(position, target, velocity, 0.3f, kStep);
    // The dot product turns positive once the position lies beyond the target, seen from the
    // start.
    ASSERT_LE(Vec3::Dot(target - start, position - target), 0.0f) << "overshot at step " << step;
    const float gap = Vec3::Distance(position, target);
    ASSERT_LE(gap, previousGap + 1e-6f) << "moved away at step " << step;
    previousGap = gap;
  }
  EXPECT_PRED_FORMAT3(Vec3Near, position, target, 1e-3f);
}

TEST_F(Vec3SmoothDamp, RespectsMaxSpeedAndStopsOnTheTarget) {
  constexpr float kMaxSpeed = 5.0f;  // m/s
  const Vector3 far(100.0f, 0.0f, 100.0f);
  Vector3 position = Vec3::Zero();
  float fastest = 0.0f;
  // Ten seconds at 5 m/s cover at most 50 of the 141 m, so the mover is still far from slowing
  // down and has time to reach the cap.
  for (int step = 0; step < 500; ++step) {
    const Vector3 next = Vec3::SmoothDamp(position, far, velocity, 0.5f, kMaxSpeed, kStep);
    fastest = Mathf::Max(fastest, Vec3::Distance(next, position) / kStep);
    position = next;
  }
  EXPECT_LE(fastest, kMaxSpeed * 1.001f);
  // A lower bound too, since a mover that crawled would pass the cap check.
  EXPECT_GT(fastest, kMaxSpeed * 0.95f);

  // At 200 m/s one step would cover 4 m of a 0.5 m gap. The result must be the target itself with
  // the velocity cleared, or the next call would carry on past it.
  velocity = {0.0f, 0.0f, 200.0f};
  EXPECT_EQ(Vec3::SmoothDamp({0.0f, 0.0f, 9.5f}, {0.0f, 0.0f, 10.0f}, velocity, 0.3f, kStep),
            Vector3(0.0f, 0.0f, 10.0f));
  EXPECT_EQ(velocity, Vec3::Zero());
}

TEST_F(Vec3SmoothDamp, ZeroStepChangesNothingAndGivesNoNaN) {
  velocity = {1.0f, 2.0f, 3.0f};
  const Vector3 here(2.0f, 0.0f, -1.0f);
  EXPECT_EQ(Vec3::SmoothDamp(here, {10.0f, 0.0f, 0.0f}, velocity, 0.3f, 0.0f), here);
  EXPECT_EQ(velocity, Vector3(1.0f, 2.0f, 3.0f));

  // Smooth time, speed limit, step and gap are all zero here, so a division by any of them would
  // show up as a failed comparison.
  velocity = Vec3::Zero();
  const Vector3 still = Vec3::SmoothDamp(here, here, velocity, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(still, here);
  EXPECT_EQ(velocity, Vec3::Zero());
}

}  // namespace
}  // namespace tc::test
