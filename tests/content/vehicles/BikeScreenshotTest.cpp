// The bike drawn offscreen mid-wheelie and the marks its hand-brake slide leaves, checked where the answer is
// known. With TC_BIKE_SCREENSHOT=PATH and TC_SKID_SCREENSHOT=PATH the frames are also written as PNGs.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "content/vehicles/BikePrefab.h"
#include "game/vehicles/CarComponents.h"
#include "tests/content/vehicles/BikeRide.h"
#include "tests/engine/render/OffscreenRenderTest.h"

namespace tc::test {
namespace {

constexpr Color kRoad{0.42f, 0.42f, 0.44f, 1};

class BikeScreenshotTest : public OffscreenRenderTest {
 protected:
  std::pair<int, int> FrameSize() const override { return {640, 360}; }
  void SetUp() override {
    OffscreenRenderTest::SetUp();
    if (IsSkipped()) return;
    MakeSun(50, 30);
    MakeMesh(MeshFactory::Plane(3000, 3000, 4), kRoad, {0, 0, 0});
    ride.emplace();
    Steps(25);
  }
  void Steps(int n) { Frames(n, BikeRide::kStep); }
  void RunUpTo(float kmh) {
    ride->Hold(1);
    for (int i = 0; i < 2000 && ride->Kmh() < kmh; ++i) Steps(1);
  }

  std::optional<BikeRide> ride;
};

TEST_F(BikeScreenshotTest, MidWheelieTheNoseIsUpAndThePaintShows) {
  RunUpTo(80);
  ride->Hold(1, 0, false, true);
  Steps(60);
  Transform* bike = ride->bike->transform();
  // From the rider's left, a little ahead, as the bike passes.
  Camera& camera =
      MakeCamera(bike->position() - bike->right() * 3.2f + bike->forward() * 1.5f + Vector3(0, 1, 0),
                 bike->position() + Vector3(0, 0.7f, 0));
  Image frame = Shoot();
  Save(frame, "TC_BIKE_SCREENSHOT");
  const Transform* front = ride->drive->bikeWheels.wheels.wheelFront.Get();
  const Transform* back = ride->drive->bikeWheels.wheels.wheelBack.Get();
  EXPECT_GT(front->position().y - back->position().y, 0.4f) << "the front wheel is up";
  // The tank sits 0.93 m up, 0.25 m ahead of the bike's middle, in the body's space pivoted at the back
  // axle.
  const Vector3 tank = ride->MainBody()->TransformPoint(Vector3(0, 0.93f, 0.25f + 0.7f));
  const Color32 paint = AtWorld(frame, camera, tank);
  EXPECT_GT(paint.r, paint.g + 40) << "the red tank is where the bike is";
  EXPECT_LT(Distance(AtWorld(frame, camera, front->position()), paint), 600);
}

TEST_F(BikeScreenshotTest, AHandBrakeSlideDrawsDarkMarksOnTheRoad) {
  RunUpTo(60);
  ride->Hold(0.3f, 1, true);
  Steps(60);
  ASSERT_GT(ride->marks->numMarks, 10);
  const Vector3 mark = ride->marks->Section(ride->marks->numMarks - 20).pos;
  Camera& camera = MakeCamera(mark + Vector3(0, 6, -3), mark);
  Image frame = Shoot();
  Save(frame, "TC_SKID_SCREENSHOT");
  const Color32 onMark = AtWorld(frame, camera, mark);
  const Color32 road = AtWorld(frame, camera, mark + Vector3(0, 0, 2.5f));
  EXPECT_LT(Brightness(onMark) + 60, Brightness(road)) << "the mark is darker than the road beside it";
}

TEST_F(BikeScreenshotTest, FromTheDrivingCameraTheFrontWheelTurnsWithTheBars) {
  RunUpTo(25);
  ride->Hold(0.3f, -1);
  Steps(25);
  Transform* bike = ride->bike->transform();
  const Transform* front = ride->drive->bikeWheels.wheels.wheelFront.Get();
  const Transform* bars = ride->drive->bikeSetting.bikeSteer.Get();
  // The wheel's axle in the bike's space: a turn by a about the vertical takes (1, 0, 0) to (cos a, 0, -sin
  // a).
  const Vector3 axle = bike->InverseTransformDirection(front->right());
  const float wheelTurn = glm::degrees(std::atan2(-axle.z, axle.x));
  EXPECT_LT(wheelTurn, -8) << "turned left with the bars";
  EXPECT_NEAR(glm::dot(front->right(), bars->right()), 1, 1e-3f) << "wheel and bars turn as one";
  // Where the driving camera sits: behind and above the rider.
  Camera& camera = MakeCamera(bike->position() - bike->forward() * 4.5f + Vector3(0, 1.8f, 0),
                              bike->position() + bike->forward() * 2.0f + Vector3(0, 0.6f, 0));
  Image frame = Shoot();
  Save(frame, "TC_BIKE_BEHIND_SCREENSHOT");
  // The red tail: 0.88 m up, 0.62 m behind the bike's middle, in the body's space.
  const Color32 tail =
      AtWorld(frame, camera, ride->MainBody()->TransformPoint(Vector3(0, 0.88f, -0.62f + 0.7f)));
  EXPECT_GT(tail.r, tail.g + 40) << "the red tail in the middle of the view";
}

TEST_F(BikeScreenshotTest, ATrafficRiderSitsOnTheSeat) {
  GameObject* bike = BuildBike("police", nullptr, {.status = VehicleStatus::EmptyOn, .rider = true});
  bike->transform()->SetPositionAndRotation(Vector3(10, 0, 0), Quat::Euler(0, 90, 0));
  Steps(30);
  auto* parts = bike->GetComponent<CarComponents>();
  ASSERT_TRUE(parts->driver);
  Camera& camera = MakeCamera(Vector3(10.5f, 1.2f, -3.2f), Vector3(10, 0.8f, 0));
  Image frame = Shoot();
  Save(frame, "TC_RIDER_SCREENSHOT");
  const Transform* seat = parts->sitPoint->transform();
  const Transform* hips = parts->driver->transform()->Find("Hips");
  ASSERT_NE(hips, nullptr);
  EXPECT_NEAR(hips->position().y, seat->position().y + 0.12f, 0.1f) << "seated on the cushion";
  EXPECT_LT(glm::length(hips->position() - seat->position()), 0.3f);
  const Color32 shirt = AtWorld(frame, camera, hips->position() + Vector3(0, 0.35f, 0));
  EXPECT_GT(shirt.b, shirt.r + 20) << "the rider's blue jacket above his seat";
}

}  // namespace
}  // namespace tc::test
