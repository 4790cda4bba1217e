// A car burning, going up and left burnt, drawn offscreen and checked where the answer is known. With
// TC_FIRE_SCREENSHOT=PATH, TC_EXPLOSION_SCREENSHOT=PATH and TC_BURNT_SCREENSHOT=PATH the frames are also
// written as PNGs.
#include <gtest/gtest.h>

#include "content/vehicles/CarPrefab.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/npc/AIVehicle.h"
#include "game/npc/StatusInGame.h"
#include "tests/engine/render/OffscreenRenderTest.h"

namespace tc::test {
namespace {

constexpr Color kRoad{0.42f, 0.42f, 0.44f, 1};

class CarWreckScreenshotTest : public OffscreenRenderTest {
 protected:
  std::pair<int, int> FrameSize() const override { return {640, 360}; }
  void SetUp() override {
    OffscreenRenderTest::SetUp();
    if (IsSkipped()) return;
    GlobalConstant::RestoreInitialValues();
    MakeSun(40, 30);
    MakeMesh(MeshFactory::Plane(400, 400, 4), kRoad, {0, -0.01f, 0});
    GameObject* ground = GameObject::Create("Street");
    ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>(Vector3(400, 1, 400));
    car = BuildCar("saloon", nullptr, VehicleStatus::AI);
    ai = car->GetComponent<AIVehicle>();
    Frames(30);
  }

  GameObject* car = nullptr;
  AIVehicle* ai = nullptr;
};

TEST_F(CarWreckScreenshotTest, FlamesRiseFromTheBonnetThenTheBlastAndTheBurntCarThatStays) {
  const Vector3 bonnet = ai->fire->transform()->position();
  const Vector3 middle = car->transform()->position() + Vector3(0, 0.9f, 0);
  // From the front and to the left, a little above, as a passer-by would see it.
  Camera& camera = MakeCamera(middle + Vector3(-5, 1.8f, 6.5f), middle);
  const Vector3 door = middle + Vector3(-0.95f, -0.1f, -0.5f);  // the side facing the camera
  const Color32 paint = AtWorld(Shoot(), camera, door);

  ai->status->hp = 15;
  Frames(60);
  Image burning = Shoot();
  Save(burning, "TC_FIRE_SCREENSHOT");
  const Color32 flame = AtWorld(burning, camera, bonnet + Vector3(0, 0.5f, 0));
  EXPECT_GT(flame.r, 200) << "bright flames over the bonnet";
  EXPECT_GT(flame.r, flame.b + 70) << "orange, not white";

  ai->status->hp = 0;
  Frames(12);
  Image blast = Shoot();
  Save(blast, "TC_EXPLOSION_SCREENSHOT");
  const Color32 fireball = AtWorld(blast, camera, middle + Vector3(0, 1.5f, 0));
  EXPECT_GT(fireball.r, 230) << "the fireball over the car";
  EXPECT_GT(fireball.r, fireball.b + 100);

  Frames(60 * 4);
  Image after = Shoot();
  Save(after, "TC_BURNT_SCREENSHOT");
  const Color32 shell = AtWorld(after, camera, door);
  EXPECT_GT(Distance(paint, shell), 120) << "the paint is gone";
  EXPECT_LT(Brightness(shell), 120) << "black where it was";
}

}  // namespace
}  // namespace tc::test
