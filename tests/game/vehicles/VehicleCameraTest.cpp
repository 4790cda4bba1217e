// The driving camera: it eases in behind a turning car, never looks through a wall, and the VIEW button
// steps it through the car's views and back.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GameControl.h"
#include "game/core/GameLayers.h"
#include "game/core/GlobalConstant.h"
#include "game/vehicles/VehicleCamera.h"
#include "tests/support/EngineTest.h"

namespace tc::test {
namespace {

class VehicleCameraTest : public EngineTest {
 public:
  ~VehicleCameraTest() override { GlobalConstant::RestoreInitialValues(); }

 protected:
  VehicleCameraTest() {
    GlobalConstant::RestoreInitialValues();
    car = GameObject::Create("Car")->transform();
    camera = GameObject::Create("Camera")->AddComponent<VehicleCamera>();
    camera->distance = 6;
    camera->height = 2;
    camera->lineOfSightMask = kLineOfSightMask;
    camera->cameraSwitchView = {{10, 4, 20}, {3, 1, 5}};
    camera->Follow(car);
  }
  Vector3 At() const { return camera->transform()->position(); }
  // Degrees round the car from straight behind it (0) to where the camera stands.
  float YawFromBehind() const {
    const Vector3 offset = At() - car->position();
    const Vector3 behind = -car->forward();
    const float cross = behind.z * offset.x - behind.x * offset.z;
    return std::atan2(cross, Vec3::Dot(Vector3(behind.x, 0, behind.z), Vector3(offset.x, 0, offset.z))) *
           57.2958f;
  }

  Transform* car = nullptr;
  VehicleCamera* camera = nullptr;
};

TEST_F(VehicleCameraTest, EasesInBehindACarThatTurnsAndClimbs) {
  Frames(1);
  EXPECT_NEAR(Vec3::Distance(At(), Vector3(0, 2, -6)), 0, 0.01f) << "placed behind at once";
  car->SetRotation(Quat::Euler(0, 90, 0));
  car->SetPosition(Vector3(0, 5, 0));
  Frames(6);  // 0.1 s
  const float lag = std::fabs(YawFromBehind());
  EXPECT_GT(lag, 30) << "it swings round, it does not jump";
  EXPECT_LT(lag, 89);
  EXPECT_LT(At().y, 6.5f) << "and rises behind the car with a delay";
  Frames(180);
  EXPECT_NEAR(YawFromBehind(), 0, 1);
  EXPECT_NEAR(At().y, 7, 0.05f);
  EXPECT_NEAR(Vec3::Dot(camera->transform()->forward(), Vec3::Normalized(car->position() - At())), 1, 1e-3f)
      << "looking at the car";
}

TEST_F(VehicleCameraTest, AWallBehindTheCarPullsTheCameraInFrontOfIt) {
  GameObject* wall = GameObject::Create("Wall");
  wall->SetLayer(kLayerBuilding);
  wall->transform()->SetPosition(Vector3(0, 2, -4));
  wall->AddComponent<BoxCollider>(Vector3(20, 10, 0.5f));
  Frames(2);
  EXPECT_GT(At().z, -3.75f) << "in front of the wall's face";
  EXPECT_LT(At().z, -3.0f);
  wall->SetLayer(kLayerVehicles);  // a layer outside the mask: seen through
  Frames(2);
  EXPECT_NEAR(At().z, -6, 0.01f);
}

TEST_F(VehicleCameraTest, TheViewButtonStepsThroughEveryViewAndBack) {
  GameObject* holder = GameObject::Create("GameControl");
  auto* control = holder->AddComponent<GameControl>();
  control->vehicleCamera = camera;
  const float distances[] = {10, 3, 6, 10};  // after each press: the two views, then the car's own again
  for (float expected : distances) {
    control->CameraSwitch();
    Frames(1);
    const Vector3 flat(At().x, 0, At().z);
    EXPECT_NEAR(Vec3::Magnitude(flat), expected, 0.01f) << "switch " << camera->Switch;
  }
}

}  // namespace
}  // namespace tc::test
