/*
 * Checks the quaternion functions by turning known vectors and comparing the resulting rotations
 * with values worked by hand. The expected vectors fix the convention: x is right, y is up, z is
 * forward, and a positive yaw carries forward to right. Several tests walk a table of named cases,
 * so a failure prints the case it came from. Rotations are mostly compared through SameRotation
 * within a tolerance, while arrival at a target is compared with EXPECT_EQ because it has to be
 * exact. Degenerate input, such as zero axes, zero quaternions and opposite vectors, has a
 * definite expected answer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "tests/engine/math/MathExpect.h"

namespace tc::test {
namespace {

using test::SameRotation;
using test::Vec3Near;

// Sine and cosine of 45 degrees, about 0.7071: the components of a unit vector halfway between two
// axes.
const float kHalfRoot2 = std::sqrt(0.5f);

Quaternion Yaw(float degrees) { return Quat::AngleAxis(degrees, Vec3::Up()); }

TEST(QuatEuler, FollowsTheWorldAxesAndTheRollPitchYawOrder) {
  struct Case {
    const char* name;
    Vector3 euler;  // degrees
    Vector3 input;
    Vector3 expected;
  };
  // The combined rows tell the orders apart. With pitch 90 and yaw 90, right lies on the pitch
  // axis and stays put, then yaw takes it to back; yaw first would take it to back and pitch would
  // then lift it to up.
  const Case cases[] = {
      {"yaw turns forward to right", {0.0f, 90.0f, 0.0f}, Vec3::Forward(), Vec3::Right()},
      {"pitch tips forward down", {90.0f, 0.0f, 0.0f}, Vec3::Forward(), Vec3::Down()},
      {"pitch 30", {30.0f, 0.0f, 0.0f}, Vec3::Forward(), {0.0f, -0.5f, std::sqrt(0.75f)}},
      {"roll turns right to up", {0.0f, 0.0f, 90.0f}, Vec3::Right(), Vec3::Up()},
      // Yaw last: the pitched frame is then turned about the world's up.
      {"pitch before yaw", {90.0f, 90.0f, 0.0f}, Vec3::Right(), Vec3::Back()},
      {"pitch before yaw, forward", {90.0f, 90.0f, 0.0f}, Vec3::Forward(), Vec3::Down()},
      {"roll before yaw", {0.0f, 90.0f, 90.0f}, Vec3::Right(), Vec3::Up()},
      {"roll before pitch", {90.0f, 0.0f, 90.0f}, Vec3::Right(), Vec3::Forward()},
  };
  for (const Case& c : cases) {
    EXPECT_PRED_FORMAT3(Vec3Near, Quat::Rotate(Quat::Euler(c.euler), c.input), c.expected, 1e-6f) << c.name;
  }
}

// Pitch stays within 85 degrees of level because at 90 yaw and roll stop being separate, and no
// unique triple could come back.
TEST(QuatEuler, AnglesRoundTripAcrossAGrid) {
  const float pitches[] = {-85.0f, -45.0f, -10.0f, 0.0f, 10.0f, 45.0f, 85.0f};
  const float yaws[] = {0.0f, 30.0f, 90.0f, 179.0f, 180.0f, 181.0f, 270.0f, 359.5f};
  const float rolls[] = {-170.0f, -90.0f, 0.0f, 45.0f, 135.0f, 180.0f};
  for (const float pitch : pitches) {
    for (const float yaw : yaws) {
      for (const float roll : rolls) {
        const Quaternion q = Quat::Euler(pitch, yaw, roll);
        const Vector3 angles = Quat::EulerAngles(q);
        // Same order as the components of the angles: x is pitch, y is yaw, z is roll.
        const float given[] = {pitch, yaw, roll};
        for (int i = 0; i < 3; ++i) {
          // Angles come back in [0, 360), so a pitch of -85 is returned as 275 and a roll of -170
          // as 190.
          EXPECT_GE(angles[i], 0.0f);
          EXPECT_LT(angles[i], 360.0f);
          // DeltaAngle compares around the circle: 275 against -85 gives 0, and a yaw of 0 that
          // comes back just under 360 still passes.
          EXPECT_NEAR(Mathf::DeltaAngle(angles[i], given[i]), 0.0f, 1e-3f)
              << "axis " << i << " of (" << pitch << ", " << yaw << ", " << roll << ") came back as "
              << test::Show(angles);
        }
      }
    }
  }
}

TEST(QuatEuler, PolesPutTheWholeTurnIntoYaw) {
  struct Case {
    Vector3 euler;     // degrees
    Vector3 expected;  // degrees
  };
  // At a pole only one combination of yaw and roll matters, and roll is reported as 0. Straight
  // down keeps yaw minus roll: 30 - 20 = 10, and 0 - 45 = -45, which wraps to 315. Straight up
  // keeps yaw plus roll: 30 + 20 = 50, with the pitch of -90 reported as 270.
  const Case cases[] = {
      {{90.0f, 30.0f, 0.0f}, {90.0f, 30.0f, 0.0f}},
      // Looking straight down, roll turns the other way about the same axis as yaw.
      {{90.0f, 30.0f, 20.0f}, {90.0f, 10.0f, 0.0f}},
      {{90.0f, 0.0f, 45.0f}, {90.0f, 315.0f, 0.0f}},
      // Looking straight up, roll adds to yaw.
      {{-90.0f, 30.0f, 20.0f}, {270.0f, 50.0f, 0.0f}},
      {{-90.0f, 0.0f, 0.0f}, {270.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    const Quaternion q = Quat::Euler(c.euler);
    const Vector3 angles = Quat::EulerAngles(q);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(Mathf::DeltaAngle(angles[i], c.expected[i]), 0.0f, 1e-3f)
          << "axis " << i << " of " << test::Show(c.euler) << " came back as " << test::Show(angles);
    }
    // The angles differ from the ones put in, so this confirms that folding roll into yaw loses
    // nothing of the rotation.
    EXPECT_PRED_FORMAT3(SameRotation, Quat::Euler(angles), q, 1e-5f);
  }
}

// Only the rotation is compared, since so close to a pole yaw and roll may be shared out
// differently. The sine of 89.99 degrees is about 1 - 1.5e-8, which already rounds to 1 in a
// float, so the sine alone cannot tell these pitches from 90.
TEST(QuatEuler, NearThePolesTheAnglesStillGiveTheSameRotation) {
  const Vector3 cases[] = {
      {89.99f, 30.0f, 20.0f}, {89.9999f, 30.0f, 20.0f}, {-89.9999f, 200.0f, -70.0f}, {-89.99f, 10.0f, 5.0f}};
  for (const Vector3& euler : cases) {
    const Quaternion q = Quat::Euler(euler);
    EXPECT_PRED_FORMAT3(SameRotation, Quat::Euler(Quat::EulerAngles(q)), q, 1e-4f) << test::Show(euler);
  }
}

TEST(QuatBasics, AngleAxisAngleAndInverse) {
  // The axis has length 5: only its direction may count.
  EXPECT_PRED_FORMAT3(Vec3Near, Quat::Rotate(Quat::AngleAxis(90.0f, {0.0f, 5.0f, 0.0f}), Vec3::Forward()),
                      Vec3::Right(), 1e-6f);
  // A zero axis gives no direction to turn about, so the result is no turn at all, whatever the
  // angle.
  EXPECT_PRED_FORMAT3(SameRotation, Quat::AngleAxis(90.0f, Vec3::Zero()), Quat::Identity(), 0.0f);

  struct Case {
    const char* name;
    Quaternion a;
    Quaternion b;
    float degrees;
  };
  const Quaternion q = Quat::Euler(10.0f, 20.0f, 30.0f);
  // Angle reports the smaller turn between two rotations, at most 180 degrees: 270 counts as 90
  // the other way, and 10 to 350 is 20, not 340. For the different axes the dot product is cos 45
  // * cos 45 = 0.5, and twice its arc cosine is 120.
  const Case cases[] = {
      {"quarter turn", Quat::Identity(), Yaw(90.0f), 90.0f},
      {"the short way", Quat::Identity(), Yaw(270.0f), 90.0f},
      {"across zero", Yaw(10.0f), Yaw(350.0f), 20.0f},
      {"q and -q are one rotation", q, -q, 0.0f},
      // acos of the dot product rounds this to 0 in floats.
      {"tiny", Quat::Identity(), Yaw(0.01f), 0.01f},
      {"different axes", Quat::Euler(90.0f, 0.0f, 0.0f), Quat::Euler(0.0f, 90.0f, 0.0f), 120.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Quat::Angle(c.a, c.b), c.degrees, 1e-4f) << c.name;
  }

  // Length 2 instead of 1. The conjugate alone times this would have length 4, so a true inverse
  // has to divide by the squared length.
  const Quaternion scaled = q * 2.0f;
  EXPECT_PRED_FORMAT3(SameRotation, Quat::Inverse(scaled) * scaled, Quat::Identity(), 1e-6f);
  EXPECT_PRED_FORMAT3(SameRotation, Quat::Normalize(scaled), q, 1e-6f);
  // There is no length to divide by here; both functions fall back to the identity.
  const Quaternion zero(0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_PRED_FORMAT3(SameRotation, Quat::Inverse(zero), Quat::Identity(), 0.0f);
  EXPECT_PRED_FORMAT3(SameRotation, Quat::Normalize(zero), Quat::Identity(), 0.0f);
}

TEST(QuatLookRotation, ForwardIsExactAndUpIsAsCloseAsPossible) {
  struct Case {
    const char* name;
    Vector3 forward;
    Vector3 up;
    Vector3 expectedForward;
    Vector3 expectedUp;
  };
  // The resulting up is the hint with its part along forward removed, then normalised. For forward
  // (1, 1, 0) and hint (0, 1, 0), that leaves (-0.5, 0.5, 0), which scales to (-0.7071, 0.7071,
  // 0). When the hint is parallel to forward nothing is left, so the vertical rows keep the right
  // axis where it was: looking straight up, the top of the head points back.
  const Case cases[] = {
      {"identity", Vec3::Forward(), Vec3::Up(), Vec3::Forward(), Vec3::Up()},
      {"turned right", Vec3::Right() * 2.0f, Vec3::Up(), Vec3::Right(), Vec3::Up()},
      {"looking up and right",
       {1.0f, 1.0f, 0.0f},
       Vec3::Up(),
       {kHalfRoot2, kHalfRoot2, 0.0f},
       {-kHalfRoot2, kHalfRoot2, 0.0f}},
      {"slanted up hint", Vec3::Forward(), {0.0f, 1.0f, 1.0f}, Vec3::Forward(), Vec3::Up()},
      {"upside down", Vec3::Forward(), Vec3::Down(), Vec3::Forward(), Vec3::Down()},
      {"straight up keeps right", Vec3::Up(), Vec3::Up(), Vec3::Up(), Vec3::Back()},
      {"straight down keeps right", Vec3::Down(), Vec3::Up(), Vec3::Down(), Vec3::Forward()},
      {"forward along a custom up", Vec3::Right(), Vec3::Right(), Vec3::Right(), Vec3::Up()},
      {"zero up", Vec3::Forward(), Vec3::Zero(), Vec3::Forward(), Vec3::Up()},
      {"zero forward", Vec3::Zero(), Vec3::Up(), Vec3::Forward(), Vec3::Up()},
  };
  for (const Case& c : cases) {
    const Quaternion q = Quat::LookRotation(c.forward, c.up);
    // This is the squared length, so scaled or zero input must still give a unit quaternion.
    EXPECT_NEAR(Quat::Dot(q, q), 1.0f, 1e-6f) << c.name;
    EXPECT_PRED_FORMAT3(Vec3Near, Quat::Forward(q), c.expectedForward, 1e-6f) << c.name;
    EXPECT_PRED_FORMAT3(Vec3Near, Quat::Up(q), c.expectedUp, 1e-6f) << c.name;
  }
}

TEST(QuatFromToRotation, ShortestTurnEvenForOppositeVectors) {
  struct Case {
    const char* name;
    Vector3 from;
    Vector3 to;
  };
  // Exactly opposite vectors have a zero cross product and so give no turning axis; one has to be
  // chosen. The nearly opposite and nearly equal rows sit 1e-4 off those limits, where the cross
  // product is tiny but not zero.
  const Case cases[] = {
      {"quarter turn", Vec3::Forward(), Vec3::Right()},
      {"opposite horizontal", Vec3::Forward(), Vec3::Back()},
      {"opposite vertical", Vec3::Up(), Vec3::Down()},
      {"opposite, different lengths", Vec3::Right() * 3.0f, Vec3::Left() * 0.1f},
      {"nearly opposite", Vec3::Forward(), {0.0f, 1e-4f, -1.0f}},
      {"nearly equal", Vec3::Forward(), {0.0f, 1e-4f, 1.0f}},
      {"general", {1.0f, 2.0f, 3.0f}, {-2.0f, 0.5f, 1.0f}},
  };
  for (const Case& c : cases) {
    const Quaternion q = Quat::FromToRotation(c.from, c.to);
    EXPECT_NEAR(Quat::Dot(q, q), 1.0f, 1e-6f) << c.name;
    EXPECT_PRED_FORMAT3(Vec3Near, Quat::Rotate(q, Vec3::Normalized(c.from)), Vec3::Normalized(c.to), 1e-5f)
        << c.name;
    // Any rotation about `to` after this one also carries from onto to; only the shortest turns this little.
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), q), Vec3::Angle(c.from, c.to), 1e-2f) << c.name;
  }
  // A horizontal about-face turns about the up axis, leaving up where it was.
  EXPECT_PRED_FORMAT3(Vec3Near, Quat::Rotate(Quat::FromToRotation(Vec3::Forward(), Vec3::Back()), Vec3::Up()),
                      Vec3::Up(), 1e-6f);
  // A zero vector has no direction to turn from, so the answer is the identity, compared with no
  // tolerance.
  EXPECT_PRED_FORMAT3(SameRotation, Quat::FromToRotation(Vec3::Zero(), Vec3::Right()), Quat::Identity(),
                      0.0f);
}

TEST(QuatRotateTowards, StepsReachWithoutOvershoot) {
  const Quaternion target = Yaw(95.0f);
  Quaternion q = Quat::Identity();
  // Each result is fed back in. Steps 1 to 9 turn 10 to 90 degrees, step 10 covers the last 5, and
  // steps 11 and 12 check that an arrived rotation stays put.
  for (int step = 1; step <= 12; ++step) {
    q = Quat::RotateTowards(q, target, 10.0f);
    const float turned = Quat::Angle(Quat::Identity(), q);
    ASSERT_NEAR(turned, Mathf::Min(10.0f * static_cast<float>(step), 95.0f), 1e-3f) << "step " << step;
    ASSERT_LE(Quat::Angle(q, target), 95.0f) << "step " << step;
  }
  // Within reach the target itself comes back, so callers can compare for arrival.
  EXPECT_EQ(q, target);
  // The gap is 95 - 40 = 55 degrees, inside the limit of 60, so a single call lands exactly on the
  // target.
  EXPECT_EQ(Quat::RotateTowards(Yaw(40.0f), target, 60.0f), target);
}

TEST(QuatRotateTowards, NegativeDeltaTurnsAwayUpToHalfATurn) {
  const Quaternion target = Yaw(30.0f);
  EXPECT_PRED_FORMAT3(SameRotation, Quat::RotateTowards(Quat::Identity(), target, -20.0f), Yaw(-20.0f),
                      1e-5f);
  // The target is 30 degrees away, so turning away can go on for 150 degrees before it is
  // opposite. The remaining 350 are dropped; carrying on would bring it nearer again.
  EXPECT_NEAR(Quat::Angle(Quat::RotateTowards(Quat::Identity(), target, -500.0f), target), 180.0f, 1e-3f);
}

TEST(QuatSlerp, MidpointsTakeTheShortWay) {
  struct Case {
    const char* name;
    Quaternion a;
    Quaternion b;
    float t;
    // Slerp and Lerp clamp t to [0, 1], SlerpUnclamped does not, so the columns part when t is 2
    // or -1.
    Quaternion slerp;
    Quaternion slerpUnclamped;
    Quaternion lerp;
  };
  // In the quarter row, Lerp mixes half angles of 0 and 45 degrees: the tangent is 0.25 * 0.7071 /
  // (0.75 + 0.25 * 0.7071), about 0.1908, which gives 10.8 degrees, doubled to 21.6. At t = 0.5
  // both inputs weigh the same, so all three functions agree on the normalised sum.
  const Case cases[] = {
      {"midpoint", Quat::Identity(), Yaw(90.0f), 0.5f, Yaw(45.0f), Yaw(45.0f), Yaw(45.0f)},
      {"across zero", Yaw(10.0f), Yaw(350.0f), 0.5f, Yaw(0.0f), Yaw(0.0f), Yaw(0.0f)},
      // A normalised straight blend lands at about 21.6 degrees here.
      {"quarter", Quat::Identity(), Yaw(90.0f), 0.25f, Yaw(22.5f), Yaw(22.5f), Yaw(21.598161f)},
      {"past the end", Quat::Identity(), Yaw(30.0f), 2.0f, Yaw(30.0f), Yaw(60.0f), Yaw(30.0f)},
      {"before the start", Quat::Identity(), Yaw(30.0f), -1.0f, Quat::Identity(), Yaw(-30.0f),
       Quat::Identity()},
      // No angle to divide by: must not come back as NaN.
      {"equal", Yaw(40.0f), Yaw(40.0f), 0.3f, Yaw(40.0f), Yaw(40.0f), Yaw(40.0f)},
      {"pitch to yaw", Quat::Euler(90.0f, 0.0f, 0.0f), Quat::Euler(0.0f, 90.0f, 0.0f), 0.5f,
       Quat::Normalize(Quat::Euler(90.0f, 0.0f, 0.0f) + Quat::Euler(0.0f, 90.0f, 0.0f)),
       Quat::Normalize(Quat::Euler(90.0f, 0.0f, 0.0f) + Quat::Euler(0.0f, 90.0f, 0.0f)),
       Quat::Normalize(Quat::Euler(90.0f, 0.0f, 0.0f) + Quat::Euler(0.0f, 90.0f, 0.0f))},
  };
  for (const Case& c : cases) {
    EXPECT_PRED_FORMAT3(SameRotation, Quat::Slerp(c.a, c.b, c.t), c.slerp, 1e-5f) << c.name;
    EXPECT_PRED_FORMAT3(SameRotation, Quat::SlerpUnclamped(c.a, c.b, c.t), c.slerpUnclamped, 1e-5f) << c.name;
    EXPECT_PRED_FORMAT3(SameRotation, Quat::Lerp(c.a, c.b, c.t), c.lerp, 1e-4f) << c.name;
  }
}

}  // namespace
}  // namespace tc::test
