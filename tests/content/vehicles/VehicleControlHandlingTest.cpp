// Measured handling of the catalogue's cars on a flat street, with generous bounds: how a car feels is
// tuned by hand, these catch a drive train that no longer drives, brakes, stops or stays on its wheels.
#include <cstdio>

#include "tests/content/vehicles/CarFixture.h"

namespace tc::test {
namespace {

// Drives catalogue cars through the fixture's pedals and measures times, distances, speeds and
// tilt against wide limits. Each test spawns a car, sets the pedals, which stay as set until
// changed, and then steps frames while it records the worst or best value seen. The printed
// figures show how the handling moves even while the limits still hold.
class VehicleControlHandlingTest : public CarFixture {};

TEST_F(VehicleControlHandlingTest, TheDefaultCarReachesAHundredInSixToNineSeconds) {
  Spawn();
  Pedals(1);
  const float t = TimeTo(100, 20);
  std::printf("hatchback 0-100: %.2f s, gear %d, rpm %.0f\n", t, control->currentGear, control->motorRPM);
  EXPECT_GT(t, 5.0f);
  EXPECT_LT(t, 10.0f);
}

TEST_F(VehicleControlHandlingTest, TheSportsCarTopsOutNearItsLimit) {
  Spawn("sports");
  Pedals(1);
  float top = 0;
  for (int i = 0; i < 60 * 22; ++i) {  // 22 s: the street ends 2 km out
    Frames(1);
    // Keeping the peak of each frame means a dip at the end of the run cannot hide the speed
    // reached.
    top = std::max(top, control->speed);
  }
  std::printf("sports top: %.1f speed units, gear %d, rpm %.0f\n", top, control->currentGear,
              control->motorRPM);
  EXPECT_GT(top, 190.0f);
  EXPECT_LT(top, 235.0f);
  EXPECT_LT(Tilt(), 10.0f) << "stable at speed";
}

TEST_F(VehicleControlHandlingTest, BrakesFromAHundredWithinFiftyMetres) {
  Spawn();
  Pedals(1);
  ASSERT_GT(TimeTo(100, 20), 0);
  const Vector3 from = Position();
  Pedals(-1);
  float t = 0;
  // The pedal stays back, and the gearbox takes reverse under 5, so measuring ends at 1 before the
  // car can gather speed backwards. The 15 s cap ends the loop if it never slows.
  while (control->speed > 1 && t < 15) {
    Frames(1);
    t += kStep;
  }
  const float distance = Vec3::Distance(from, Position());
  std::printf("hatchback 100-0: %.1f m in %.2f s\n", distance, t);
  EXPECT_LT(distance, 50.0f);
  EXPECT_GT(distance, 10.0f);
}

TEST_F(VehicleControlHandlingTest, StaysOnItsWheelsInAFullLockTurnAtSixty) {
  for (const char* model : {"hatchback", "van", "sports", "monster"}) {
    SCOPED_TRACE(model);
    Spawn(model);
    Pedals(1);
    ASSERT_GT(TimeTo(60, 20), 0);
    Pedals(0.3f, 1);
    float worst = 0;
    for (int i = 0; i < 60 * 4; ++i) {
      Frames(1);
      worst = std::max(worst, Tilt());
    }
    std::printf("%s turn at 60: worst tilt %.1f degrees\n", model, worst);
    EXPECT_LT(worst, 30.0f);
    // Clears this model off the street before the next one is spawned in the same scene.
    car->SetActive(false);
  }
}

TEST_F(VehicleControlHandlingTest, SlidesOnTheHandBrakeAndRecovers) {
  Spawn();
  Pedals(1);
  ASSERT_GT(TimeTo(70, 20), 0);
  Pedals(0, 1, true);
  float yawRate = 0;
  float slideSpeed = 0;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    yawRate = std::max(yawRate, std::fabs(Body().angularVelocity().y));
    const Vector3 v = Body().velocity();
    // Projecting the velocity on the car's right axis leaves only the sideways part: 10 m/s with
    // the nose 30 degrees off the path gives 5 m/s.
    slideSpeed = std::max(slideSpeed, std::fabs(Vec3::Dot(v, car->transform()->right())));
  }
  Pedals(0.5f, 0);
  Frames(180);
  std::printf("hand brake: yaw rate %.2f rad/s, sideways %.1f m/s, after: tilt %.1f, speed %.1f\n", yawRate,
              slideSpeed, Tilt(), control->speed);
  EXPECT_GT(slideSpeed, 2.0f) << "the back steps out";
  EXPECT_LT(Tilt(), 10.0f) << "back on its wheels";
  EXPECT_LT(std::fabs(Body().angularVelocity().y), 0.5f) << "straightened out";
}

}  // namespace
}  // namespace tc::test
