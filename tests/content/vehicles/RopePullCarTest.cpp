// The rope pulling one of the city's cars: its drive train lets go for the pull, the car loses its wheels
// for 1.5 s while it is thrown toward the camera, then drives again on them.
#include <gtest/gtest.h>

#include "content/vehicles/CarPrefab.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/missions/GameController.h"
#include "game/vehicles/VehicleControl.h"
#include "tests/content/scenes/RopeScenarioFixture.h"

namespace tc::test {
namespace {

using RopePullCarTest = RopeScenarioFixture;

TEST_F(RopePullCarTest, APulledCarLetsGoOfItsDriveTrainAndWheelsAndTakesThemBack) {
  const std::optional<WallSpot> spot = FindWall(Vector3(1, 0, 0), 10);
  ASSERT_TRUE(spot);
  StandFacing(*spot, 0);
  GameObject* car = BuildCar(kDefaultCarModel, nullptr, VehicleStatus::EmptyOff, false);
  car->transform()->SetPositionAndRotation(spot->stand - spot->normal * 6.0f - Vector3(0, 1.0f, 0),
                                           Quat::Euler(0, 90, 0));
  car->SetActive(true);
  auto* control = car->GetComponent<VehicleControl>();
  std::vector<WheelCollider*> wheels = car->GetComponentsInChildren<WheelCollider>(true);
  ASSERT_EQ(wheels.size(), 4u);
  Frames(20);
  AimAt(car->GetComponent<Rigidbody>()->worldCenterOfMass());
  Press("E");
  Frames(1);
  ASSERT_EQ(rope->hittedObject.Get(), car);
  ASSERT_LT(RunUntil([&] { return !control->enabled(); }, 120), 120) << "the drive train lets go";
  ASSERT_LT(RunUntil([&] { return !wheels[0]->gameObject()->activeSelf(); }, 200), 200);
  EXPECT_TRUE(control->enabled()) << "and takes the car back as it is thrown";
  const Vector3 v = car->GetComponent<Rigidbody>()->velocity();
  const Vector3 toCamera = glm::normalize(GameController::Instance->camera->transform()->position() -
                                          car->transform()->position());
  EXPECT_GT(glm::length(v), 40.0f);
  EXPECT_GT(glm::dot(glm::normalize(v), toCamera), 0.9f);
  Frames(95);
  for (WheelCollider* w : wheels) EXPECT_TRUE(w->gameObject()->activeSelf()) << "wheels back at 1.5 s";
}

}  // namespace
}  // namespace tc::test
