/*
 * Drives simulated vehicles through the physics step and checks that they settle, sleep,
 * accelerate, brake, turn and slide as the wheel and tyre values predict. Most car tests call
 * Car(), which lays a road and settles a rig, then bring it to speed with DriveTo() and change
 * torque, brake, steering or friction before stepping again and measuring. Tests that need another
 * surface, height or vehicle build their own local rig instead. Time advances by 0.02 s per step,
 * so counts of steps stand for durations: 50 steps are one second. Expected values are mostly
 * worked out from mass, radius, stiffness and gravity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <ostream>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestKit.h"
#include "tests/engine/physics/WheelRig.h"

namespace tc::test {
namespace {

// Multiply to turn km/h into m/s (60 becomes 16.67) and divide to report a speed in km/h.
constexpr float kKmh = 1 / 3.6f;  // m/s per km/h

// The car rig on a 40 km road, left to settle on its springs.
class WheelTest : public PhysicsTest {
 protected:
  // The longest run lasts 150 s at up to about 67 m/s, close to 10 km, so the road has to be far
  // longer than that.
  void Road() { Floor(0, Vector3(40000, 1, 40000), "Road"); }
  // Runs 2 s so the small drop from the rig's starting height has died out before a test measures
  // anything. The reference points into the fixture's own rig, so a second call would leave the
  // first one dangling.
  CarRig& Car(const CarValues& v = {}) {
    Road();
    car = std::make_unique<CarRig>(v);
    Steps(100);
    return *car;
  }
  // Needs Car() first, because it works on the fixture's rig. Speed is checked after each step, so
  // the overshoot is one step of acceleration at most. It gives up after 2000 steps (40 s) without
  // failing, and it leaves the motor off, so a test that wants drive afterwards must set the
  // torque again.
  void DriveTo(float kmh) {
    car->Torque(2000);
    for (int i = 0; i < 2000 && car->forwardSpeed() < kmh * kKmh; ++i) Steps(1);
    car->Torque(0);
  }
  // The value goes both into the test's recorded properties and onto the console, so handling
  // figures can be compared between runs even when the test passes.
  static void Report(const char* what, float value, const char* unit) {
    ::testing::Test::RecordProperty(what, std::to_string(value));
    std::printf("[ handling ] %s: %.2f %s\n", what, value, unit);
  }
  // Stays null until Car() is called; tests that build a local rig never fill it.
  std::unique_ptr<CarRig> car;
};

TEST_F(WheelTest, CarSettlesWithinItsTravelAndStaysLevel) {
  CarRig& c = Car();
  Steps(100);
  EXPECT_EQ(c.grounded(), 4);
  for (WheelCollider* w : c.wheels) {
    // The expected extension follows from the load: 1500 × 9.81 / 4 = 3679 N on a 25000 N/m spring
    // compresses it 0.147 m, which leaves 0.053 m of the 0.2 m travel.
    EXPECT_GT(w->extension(), 0.01f) << "not hanging at full extension";
    EXPECT_LT(w->extension(), c.values.travel - 0.01f) << "not bottomed out";
    WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(hit));
    EXPECT_NEAR(hit.force, c.values.mass * 9.81f / 4, 30) << "each wheel carries a quarter of the car";
    EXPECT_EQ(hit.collider->gameObject()->name(), "Road");
  }
  EXPECT_NEAR(c.root->transform()->position().y, CarRig::kOriginHeight, 0.01f);
  EXPECT_NEAR(c.roll(), 0, 0.1f);
  EXPECT_NEAR(c.pitch(), 0, 0.1f);
  EXPECT_LT(glm::length(c.body->velocity()), 0.01f);
}

// A street of parked cars must cost nothing: at rest a car sleeps on its wheels, still standing on them,
// and the driver's throttle wakes it.
TEST_F(WheelTest, AParkedCarFallsAsleepOnItsWheelsAndTheMotorWakesIt) {
  CarRig& c = Car();
  Steps(50);
  EXPECT_FALSE(c.body->IsSleeping()) << "settled less than Bullet's 2 s ago";
  // Brings the total to 6 s since the rig was created, well past the resting time the body needs
  // before it may sleep.
  Steps(150);
  ASSERT_TRUE(c.body->IsSleeping());
  const Vector3 parked = c.root->transform()->position();
  Steps(100);
  EXPECT_EQ(c.grounded(), 4) << "asleep, it keeps its contacts";
  // Exact equality is intended: a sleeping body is not integrated, so its position must not change
  // by even a rounding error.
  EXPECT_EQ(c.root->transform()->position(), parked);

  c.Torque(1000);
  Steps(50);
  EXPECT_FALSE(c.body->IsSleeping());
  EXPECT_GT(c.forwardSpeed(), 1.0f) << "the motor woke the body and drove it";
}

TEST_F(WheelTest, ConstantTorqueAcceleratesAndRpmFollowsGroundSpeed) {
  CarRig& c = Car();
  constexpr float kTorque = 1000;  // N·m on each of the four wheels
  c.Torque(kTorque);
  // The -1 means 100 km/h has not been reached; the assertion after the loop turns that into a
  // failure.
  float zeroTo100 = -1, lastSpeed = 0;
  // 7500 steps are 150 s. With a drag of 0.1 per second the speed closes in on its limit with a
  // time constant of at least 10 s, so the run has to be this long for the last speed to count as
  // the top speed.
  for (int step = 1; step <= 7500; ++step) {
    Steps(1);
    const float v = c.forwardSpeed();
    if (zeroTo100 < 0 && v >= 100 * kKmh) zeroTo100 = step * 0.02f;
    if (step % 50 == 0) {
      // The small allowance is for the end of the run, where the speed levels off and rounding may
      // make one sample dip below the last.
      EXPECT_GT(v, lastSpeed - 1e-3f) << "keeps gaining speed at " << step * 0.02f << " s";
      lastSpeed = v;
      for (WheelCollider* w : c.wheels) {
        // Revolutions per minute become rad/s and then rim speed: at 100 km/h a 0.4 m wheel turns
        // at 69.4 rad/s, or about 663 rpm.
        const float surface = w->rpm() * 2 * std::numbers::pi_v<float> / 60 * w->radius;  // m/s
        // A driven tyre must slip a little to push. The tolerance is the slip at which grip peaks,
        // 2 m/s in this rig, so a wheel spinning past its peak fails.
        EXPECT_NEAR(surface, v, w->forwardFriction.extremumSlip) << "wheel speed tracks the road";
      }
    }
  }
  // At the top the drive force balances rolling resistance and the body's drag.
  const float m = c.values.mass, drag = c.values.drag;
  const float drive = 4 * kTorque / c.values.wheelRadius - WheelCollider::kRollingResistance * m * 9.81f;
  // Top speed is where drag, m × drag × v, equals the drive force. The wheels push with 4 × 1000 /
  // 0.4 = 10000 N before rolling resistance is taken off. The bracket corrects for the finite step
  // and adds only 0.1 × 0.02 = 0.2 %.
  const float expectedTop = drive * (1 + drag * 0.02f) / (m * drag);
  const float top = c.forwardSpeed();
  Report("0-100 km/h at 1000 N·m per wheel (s)", zeroTo100, "s");
  Report("top speed at 1000 N·m per wheel (km/h)", top / kKmh, "km/h");
  ASSERT_GT(zeroTo100, 0);
  EXPECT_LT(zeroTo100, 20);
  EXPECT_NEAR(top, expectedTop, 0.02f * expectedTop);
  EXPECT_NEAR(std::fabs(c.heading()), 0, 0.5f) << "drives straight";
}

TEST_F(WheelTest, BrakesStopTheCarStraightAndHoldIt) {
  CarRig& c = Car();
  DriveTo(60);
  const Vector3 start = c.root->transform()->position();
  c.Brake(8000);  // the game's car brake power
  int steps = 0;
  // The step limit ends the loop after 20 s if the brakes never bring the car to rest.
  while (c.speed() > 0.01f && steps < 1000) {
    Steps(1);
    ++steps;
  }
  const Vector3 stop = c.root->transform()->position();
  const float distance = glm::length(stop - start);
  Report("braking distance from 60 km/h (m)", distance, "m");
  Report("braking time from 60 km/h (s)", steps * 0.02f, "s");
  // At the grip limit of 1.33 g the car would need 16.67² / (2 × 13.08) = 10.6 m. Much less would
  // mean more grip than the tyres have, much more would mean brakes that fail to use it.
  EXPECT_GT(distance, 8);
  EXPECT_LT(distance, 25);
  // The car drives along +Z, so a change in x is sideways drift.
  EXPECT_NEAR(stop.x - start.x, 0, 0.05f);
  EXPECT_NEAR(c.heading(), 0, 0.5f);
  Steps(100);
  EXPECT_LT(glm::length(c.root->transform()->position() - stop), 0.02f) << "held still by the brakes";
}

struct GripCase {
  float mass;   // kg
  float brake;  // N·m per wheel
};
// GoogleTest finds this overload through the parameter's namespace and uses it to describe the
// case in failures, instead of dumping its bytes.
void PrintTo(const GripCase& c, std::ostream* os) { *os << c.mass << " kg, brake " << c.brake << " N·m"; }

class GripScalesWithLoad : public WheelTest, public ::testing::WithParamInterface<GripCase> {};

// Locked tyres brake with the grip coefficient times the load: the deceleration does not depend on the
// car's weight (grip rises with load) nor on how hard the brakes clamp once they lock (grip is limited).
TEST_P(GripScalesWithLoad, LockedBrakingDecelerationIsTheGripLimit) {
  CarValues v;
  v.mass = GetParam().mass;
  // Body drag would add to the measured deceleration, about 1.7 m/s² at 60 km/h with the default
  // value, and hide the tyre limit.
  v.drag = 0;
  CarRig& c = Car(v);
  DriveTo(60);
  const float v0 = c.forwardSpeed();
  c.Brake(GetParam().brake);
  Steps(25);  // let the wheels lock
  const float v1 = c.forwardSpeed();
  // The second half second is the measured window. Even at the full 13.08 m/s² the car still rolls
  // at about 3.6 m/s when it ends (16.67 − 13.08), so standstill does not cut the measurement
  // short.
  Steps(25);
  const float decel = (v1 - c.forwardSpeed()) / 0.5f;
  const float limit = c.values.stiffness * 9.81f;  // grip coefficient × g
  EXPECT_NEAR(decel, limit, 0.08f * limit) << "mass " << v.mass << " brake " << GetParam().brake;
  EXPECT_LT(v1, v0);
}

// The first two cases differ only in mass and the last two only in brake torque, so each pair
// isolates one of the two claims.
INSTANTIATE_TEST_SUITE_P(Cases, GripScalesWithLoad,
                         ::testing::Values(GripCase{1000, 8000}, GripCase{1500, 8000},
                                           GripCase{1500, 30000}));

struct SlopeCase {
  const char* name;
  float brake;  // N·m per wheel
  bool holds;
};
void PrintTo(const SlopeCase& c, std::ostream* os) { *os << c.name; }

class ParkedOnASlope : public WheelTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(ParkedOnASlope, BrakesHoldItStillOtherwiseItRollsDown) {
  const SlopeCase& sc = GetParam();
  // A 10° ramp; the car stands on it facing downhill.
  GameObject* ramp = StaticBox(Vector3(0, -0.5f, 0), Vector3(400, 1, 400), "Ramp");
  ramp->transform()->SetRotation(glm::angleAxis(glm::radians(10.0f), Vector3(1, 0, 0)));
  // Built directly, since Car() would lay the flat road and settle the rig there. It must be moved
  // onto the ramp before the first step.
  CarRig c;
  // In the ramp's frame, 0.5 is half the slab's thickness and 1.15 is the rig's resting height of
  // 1.1 m plus its usual 0.05 m drop. Sharing the ramp's rotation lets all four wheels touch down
  // together.
  c.root->transform()->SetPositionAndRotation(ramp->transform()->TransformPoint(Vector3(0, 0.5f + 1.15f, 0)),
                                              ramp->transform()->rotation());
  c.Brake(sc.brake);
  Steps(50);
  const Vector3 parked = c.root->transform()->position();
  // Gravity pulls along the slope with 9.81 × sin 10° = 1.7 m/s², so a free car moves metres in
  // these 3 s while a braked one must stay within a centimetre.
  Steps(150);
  const float moved = glm::length(c.root->transform()->position() - parked);
  if (sc.holds) {
    EXPECT_LT(moved, 0.01f) << "no creep in 3 s";
  } else {
    EXPECT_GT(moved, 1.0f);
  }
  EXPECT_EQ(c.grounded(), 4);
}

// The lambda supplies the suffix of each test's name, which GoogleTest limits to letters, digits
// and underscores; the case names must therefore stay free of spaces and unique.
INSTANTIATE_TEST_SUITE_P(Cases, ParkedOnASlope,
                         ::testing::Values(SlopeCase{"Braked", 8000, true}, SlopeCase{"Free", 0, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(WheelTest, AHardLandingBottomsOutOnTheBumpStopsAndSettles) {
  Road();
  CarRig c;
  c.root->transform()->SetPosition(Vector3(0, CarRig::kOriginHeight + 3, 0));  // 3 m drop
  float lowest = 100, highestAfter = 0;
  bool landed = false;
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    const float y = c.root->transform()->position().y;
    lowest = std::min(lowest, y);
    // Latches once all four wheels touch in the same step. Without it the 3 m starting height
    // would count as the highest bounce.
    landed |= c.grounded() == 4;
    if (landed) highestAfter = std::max(highestAfter, y);
  }
  // The body never reaches the road (its bottom is 0.8 m below the origin) and bounces far less than it fell.
  EXPECT_GT(lowest, 0.8f);
  EXPECT_LT(highestAfter, CarRig::kOriginHeight + 1.0f);
  Steps(100);
  EXPECT_NEAR(c.root->transform()->position().y, CarRig::kOriginHeight, 0.02f);
  EXPECT_LT(glm::length(c.body->velocity()), 0.02f);
}

struct TurnCase {
  const char* name;
  float steer;  // degrees on the front wheels
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class TurnAt60 : public WheelTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnAt60, TurnsWithoutRollingOver) {
  CarRig& c = Car();
  DriveTo(60);
  // DriveTo() left the motor off. This gives 4 × 150 / 0.4 = 1500 N, which offsets part of the
  // 2500 N of body drag at 60 km/h so the car does not slow so much in the bend.
  c.Torque(150);
  c.Steer(GetParam().steer);
  float lowestUp = 1, turned = 0, lastHeading = c.heading(), maxRoll = 0;
  for (int i = 0; i < 200; ++i) {
    Steps(1);
    lowestUp = std::min(lowestUp, c.upright());
    maxRoll = std::max(maxRoll, std::fabs(c.roll()));
    float d = c.heading() - lastHeading;
    // Heading jumps between 180 and -180. Going from 179 to -179 gives -358, which becomes the
    // true 2 degrees, so the sum can also grow beyond half a turn.
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    turned += d;
    lastHeading = c.heading();
  }
  std::printf("[ handling ] %s at 60 km/h: turned %.0f° in 4 s, body roll up to %.1f°, speed now %.0f km/h\n",
              GetParam().name, turned, maxRoll, c.speed() / kKmh);
  // An up component of 0.95 corresponds to a tilt of about 18 degrees.
  EXPECT_GT(lowestUp, 0.95f) << GetParam().name << ": leans, never tips";
  EXPECT_GT(turned, 90) << GetParam().name;
  EXPECT_EQ(c.grounded(), 4);
}

// 14°: the game's car lock at 60 km/h (its lock shrinks with speed); 25°: its full lock at a standstill.
INSTANTIATE_TEST_SUITE_P(Cases, TurnAt60,
                         ::testing::Values(TurnCase{"GameLockAt60", 14}, TurnCase{"FullLock", 25}),
                         [](const auto& p) { return std::string(p.param.name); });

struct SlideCase {
  const char* name;
  float stiffnessDivisor;
  bool slides;
};
void PrintTo(const SlideCase& c, std::ostream* os) { *os << c.name; }

class SidewaysStiffness : public WheelTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SidewaysStiffness, DividedByFiveTheCarSlides) {
  const SlideCase& sc = GetParam();
  CarRig& c = Car();
  DriveTo(60);
  c.Torque(150);
  constexpr float kSteer = 3;  // degrees: a 0.55 g bend at 60 km/h
  // The bend needs 0.55 g. The normal stiffness offers about 1.33 g, a fifth of it only 0.27 g, so
  // the second case cannot hold the line.
  c.SidewaysStiffness(c.values.stiffness / sc.stiffnessDivisor);
  c.Steer(kSteer);
  Steps(50);
  float maxSlip = 0, yaw = 0;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    maxSlip = std::max(maxSlip, c.maxSidewaysSlip());
    // Averages the yaw rate over the 100 steps, after one second for the turn to build up.
    yaw += c.body->angularVelocity().y / 100;
  }
  // Rolling without sliding, the car yaws at v × tan(steer) / wheelbase.
  const float geometric = c.speed() * std::tan(glm::radians(kSteer)) / 2.7f;
  std::printf("[ handling ] %s: largest sideways slip %.2f m/s, yaw %.2f of the rolling rate\n", sc.name,
              maxSlip, yaw / geometric);
  // Steer() puts the sideways grip peak at 0.3 + 3 / 25 = 0.42 m/s, so a slip above 0.5 means the
  // tyre has gone past its peak.
  if (sc.slides) {
    EXPECT_GT(maxSlip, 0.5f);
    EXPECT_LT(yaw, 0.8f * geometric) << "runs wide";
  } else {
    EXPECT_LT(maxSlip, 0.5f);
    EXPECT_NEAR(yaw, geometric, 0.15f * geometric);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SidewaysStiffness,
                         ::testing::Values(SlideCase{"GameStiffness", 1, false},
                                           SlideCase{"FifthOfIt", 5, true}),
                         [](const auto& p) { return std::string(p.param.name); });

struct OffCase {
  const char* name;
  bool deactivateObject;  // otherwise disable the component
};
void PrintTo(const OffCase& c, std::ostream* os) { *os << c.name; }

// Covers both ways of switching a wheel off, through its component and through its object; either
// must remove its force and its contact.
class WheelOff : public WheelTest, public ::testing::WithParamInterface<OffCase> {};

TEST_P(WheelOff, ExertsNothingAndReportsNoContact) {
  CarRig& c = Car();
  WheelCollider* frontRight = c.wheels[0];
  if (GetParam().deactivateObject) {
    frontRight->gameObject()->SetActive(false);
  } else {
    frontRight->SetEnabled(false);
  }
  Steps(100);
  WheelHit hit;
  EXPECT_FALSE(frontRight->isGrounded());
  EXPECT_FALSE(frontRight->GetGroundHit(hit));
  // Without that corner's spring the car sinks onto it.
  const Vector3 corner = c.root->transform()->TransformPoint(Vector3(0.9f, -0.8f, 2.1f));
  EXPECT_LT(corner.y, 0.2f) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cases, WheelOff,
                         ::testing::Values(OffCase{"DisabledComponent", false},
                                           OffCase{"InactiveObject", true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(WheelTest, AWheelInTheAirSpinsUpWithItsDiscInertia) {
  Physics::SetGravity(Vector3(0));
  CarRig c;  // no road: every wheel is in the air
  Steps(1);
  WheelCollider* w = c.wheels[2];
  w->motorTorque = 400;
  Steps(50);
  const float inertia = 0.5f * w->mass * w->radius * w->radius;  // kg·m²
  EXPECT_FALSE(w->isGrounded());
  // A 1000 kg disc of 0.4 m radius has an inertia of 80 kg·m², so 400 N·m for one second gives 5
  // rad/s.
  EXPECT_NEAR(w->angularVelocity(), 400 / inertia * 1.0f, 0.01f);
  EXPECT_NEAR(w->extension(), w->suspensionDistance, 1e-6f);
  w->motorTorque = 0;
  w->brakeTorque = 1000;
  // The brake takes off 1000 / 80 × 0.02 = 0.25 rad/s per step, so the 5 rad/s are used up within
  // these 20 steps.
  Steps(20);
  EXPECT_EQ(w->angularVelocity(), 0) << "the brake stops it and does not spin it backwards";
  EXPECT_LT(glm::length(c.body->velocity()), 1e-4f) << "an airborne wheel pushes nothing";
}

TEST_F(WheelTest, BikeStandsUpWithItsForwardAxisLockedAndRidesStraightAndTurns) {
  Road();
  BikeRig bike;
  Steps(100);
  EXPECT_NEAR(bike.roll(), 0, 0.05f);
  EXPECT_NEAR(bike.pitch(), 0, 0.2f);
  for (WheelCollider* w : bike.wheels) {
    EXPECT_TRUE(w->isGrounded());
    // Each wheel carries 1226 N, which compresses the 35000 N/m spring 0.035 m from its half-way
    // rest point and leaves about 0.065 m of extension.
    EXPECT_GT(w->extension(), 0.01f);
    EXPECT_LT(w->extension(), w->suspensionDistance - 0.01f);
  }
  // Only the back wheel drives. The bike has to be moving before the front wheel is steered, as
  // steering at a standstill would not turn it.
  bike.wheels[1]->motorTorque = 600;
  Steps(150);
  EXPECT_GT(glm::dot(bike.body->velocity(), bike.root->transform()->forward()), 2.0f);
  bike.wheels[0]->steerAngle = 10;
  Steps(100);
  EXPECT_NEAR(bike.roll(), 0, 0.5f) << "the lock holds it up in the turn";
  EXPECT_GT(bike.root->transform()->forward().x, 0.1f) << "turned toward +X";
  EXPECT_TRUE(bike.wheels[0]->isGrounded() && bike.wheels[1]->isGrounded());
}

class BikeSideways : public WheelTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(BikeSideways, DividedByFiveTheBikeSlides) {
  const SlideCase& sc = GetParam();
  Road();
  BikeRig bike;
  Steps(50);
  WheelCollider* front = bike.wheels[0];
  WheelCollider* back = bike.wheels[1];
  back->motorTorque = 3000;
  for (int i = 0; i < 1000 && glm::length(bike.body->velocity()) < 10; ++i) Steps(1);
  back->motorTorque = 200;
  // Divides the rig's stiffness of 1 in place, giving 0.2 in the sliding case. At 10 m/s, 3
  // degrees of steering on a 1.4 m wheelbase asks for about 0.38 g.
  for (WheelCollider* w : bike.wheels) w->sidewaysFriction.stiffness /= sc.stiffnessDivisor;
  front->steerAngle = 3;
  Steps(50);
  float maxSlip = 0;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    for (WheelCollider* w : bike.wheels) {
      WheelHit hit;
      if (w->GetGroundHit(hit)) maxSlip = std::max(maxSlip, std::fabs(hit.sidewaysSlip));
    }
  }
  std::printf("[ handling ] bike, %s: largest sideways slip %.2f m/s\n", sc.name, maxSlip);
  // Comparing the two booleans checks both directions: the weakened tyres must pass 0.5 m/s of
  // slip and the normal ones must not.
  EXPECT_EQ(maxSlip > 0.5f, sc.slides) << sc.name << ": " << maxSlip;
  EXPECT_NEAR(bike.roll(), 0, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BikeSideways,
                         ::testing::Values(SlideCase{"GameStiffness", 1, false},
                                           SlideCase{"FifthOfIt", 5, true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tc::test
