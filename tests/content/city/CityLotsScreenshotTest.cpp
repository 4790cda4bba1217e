// The real city drawn offscreen where this cars stand: the car lot from across its street and a
// police car driving its lane with the policeman at the wheel. With TC_CITY_LOT_SCREENSHOT=PATH and
// TC_CITY_POLICE_SCREENSHOT=PATH the frames are also written as PNGs.
#include <gtest/gtest.h>

#include <memory>

#include "content/scenes/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/save/PrefsStore.h"
#include "engine/ui/Canvas.h"
#include "game/core/GlobalConstant.h"
#include "game/npc/AutoRunCar.h"
#include "game/npc/PoliceManHandlerInCar.h"
#include "game/vehicles/CarActivationController.h"
#include "tests/engine/render/OffscreenRenderTest.h"

namespace tc::test {
namespace {

class CityLotsScreenshotTest : public OffscreenRenderTest {
 protected:
  std::pair<int, int> FrameSize() const override { return {640, 360}; }
  void SetUp() override {
    OffscreenRenderTest::SetUp();
    if (IsSkipped()) return;
    PlayerPrefs::Use(prefs.get());
    GlobalConstant::RestoreInitialValues();
    RegisterGameScenes(engine);
    ASSERT_TRUE(engine.LoadSceneNow("GamePlay"));
    Frames(300);  // past the lot's 4 s
    // Only our camera draws, and no panel covers the street.
    for (Camera* c : Engine::Current().FindObjectsOfType<Camera>()) c->SetEnabled(false);
    for (Canvas* c : Engine::Current().FindObjectsOfType<Canvas>()) c->gameObject()->SetActive(false);
  }
  void TearDown() override {
    PlayerPrefs::Use(nullptr);
    OffscreenRenderTest::TearDown();
  }
  std::unique_ptr<PrefsStore> prefs = PrefsStore::OpenInMemory();
};

TEST_F(CityLotsScreenshotTest, TheLotFromAcrossItsStreet) {
  auto* lot = Engine::Current().FindObjectOfType<CarActivationController>();
  ASSERT_NE(lot, nullptr);
  ASSERT_GE(lot->AllCars.size(), 2u);
  const Vector3 first = lot->AllCars[0]->transform()->position();
  const Vector3 second = lot->AllCars[1]->transform()->position();
  // The cars face the street: the camera stands out there, above it, looking back at the front row.
  const Vector3 out = lot->AllCars[0]->transform()->forward();
  Camera& camera = MakeCamera(first + out * 14.0f + Vector3(3, 6, 0), (first + second) * 0.5f);
  Image frame = Shoot();
  Save(frame, "TC_CITY_LOT_SCREENSHOT");
  const Color32 ring = AtWorld(frame, camera, second + lot->AllCars[1]->transform()->forward() * 2.65f);
  EXPECT_GT(ring.r, ring.b + 60) << "gold before the car for sale";
}

TEST_F(CityLotsScreenshotTest, APoliceCarOnItsLane) {
  GameObject* police = nullptr;
  for (PoliceManHandlerInCar* man : Engine::Current().FindObjectsOfType<PoliceManHandlerInCar>()) {
    if (man->transform()->root()->gameObject()->GetComponent<AutoRunCar>()) {
      police = man->transform()->root()->gameObject();
    }
  }
  ASSERT_NE(police, nullptr);
  const Transform* car = police->transform();
  Camera& camera =
      MakeCamera(car->position() + car->forward() * 7.0f - car->right() * 3.0f + Vector3(0, 2.2f, 0),
                 car->position() + Vector3(0, 0.8f, 0));
  Image frame = Shoot();
  Save(frame, "TC_CITY_POLICE_SCREENSHOT");
  const Color32 body = AtWorld(frame, camera, car->position() + Vector3(0, 0.7f, 0));
  EXPECT_LT(Brightness(body), 300) << "the dark police car in the middle of the view";
}

}  // namespace
}  // namespace tc::test
