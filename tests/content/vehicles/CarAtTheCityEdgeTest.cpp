// The city's edge holds a car: the hero drives flat out at the south fence and stays inside the city, on
// the ground.
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/physics/BoxCollider.h"
#include "tests/content/vehicles/DriveVehicleFixture.h"

namespace tc::test {
namespace {

using CarAtTheCityEdgeTest = DriveVehicleFixture;

TEST_F(CarAtTheCityEdgeTest, DrivingAtTheFenceFlatOutKeepsTheCarInsideTheCity) {
  GameObject* car = PlaceCar("Car", "sports");
  Frames(3);
  TapF();
  ASSERT_LT(RunUntil([&] { return Seated(); }, 600), 600);
  const auto bounds = [](const char* name) {
    return GameObject::Find(name)->GetComponent<BoxCollider>()->bounds();
  };
  const float minZ = bounds("FlyingStopper_0").max().z;
  const float midX = (bounds("FlyingStopper_2").max().x + bounds("FlyingStopper_3").min().x) * 0.5f;
  // 60 m short of the edge, facing it.
  car->transform()->SetPositionAndRotation(Vector3(midX, 0.3f, minZ + 60), Quat::Euler(0, 180, 0));
  Frames(30);
  Play("0.0 key down W\n8.0 key up W\n");
  float fastest = 0;
  for (int i = 0; i < 60 * 9; ++i) {
    Frames(1);
    fastest = std::max(fastest, DriveVehicle::SpeedOf(*car));
  }
  EXPECT_GT(fastest, 60.0f) << "it hit the fence at speed";
  const Vector3 at = car->transform()->position();
  EXPECT_GT(at.z, minZ - 0.5f) << "still inside the city";
  EXPECT_GT(at.y, -1.0f) << "not through the ground";
  EXPECT_TRUE(GlobalConstant::isOnVehicle);
}

}  // namespace
}  // namespace tc::test
