// The passenger, the police car and the car lot drawn offscreen, checked where the answer is known. With
// TC_PASSENGER_SCREENSHOT=PATH, TC_POLICE_CAR_SCREENSHOT=PATH and TC_CAR_LOT_SCREENSHOT=PATH the frames are
// also written as PNGs.
#include <gtest/gtest.h>

#include <memory>

#include "content/city/CityCarLot.h"
#include "content/modes/ModeProps.h"
#include "content/prefabs/PassengerPrefab.h"
#include "content/vehicles/CarPrefab.h"
#include "content/vehicles/PoliceCar.h"
#include "engine/physics/Rigidbody.h"
#include "engine/save/PlayerPrefs.h"
#include "engine/save/PrefsStore.h"
#include "game/core/GameTags.h"
#include "game/core/GlobalConstant.h"
#include "game/npc/AIPassenger.h"
#include "game/vehicles/CarActivationController.h"
#include "game/vehicles/CarComponents.h"
#include "tests/engine/render/OffscreenRenderTest.h"

namespace tc::test {
namespace {

// Each test builds a small scene on a shared street, runs frames until its subject has settled,
// renders one image and compares colours at known world positions. SetUp installs an in-memory
// preference store, then adds the sun and the tagged ground, so the tests add only their own car,
// passenger or lot. A camera has to be made before Shoot, and AtWorld needs both the image and
// that camera to find the pixel for a position.
constexpr Color kStreet{0.42f, 0.42f, 0.44f, 1};

class LotsScreenshotTest : public OffscreenRenderTest {
 protected:
  std::pair<int, int> FrameSize() const override { return {640, 360}; }
  void SetUp() override {
    OffscreenRenderTest::SetUp();
    // A skip raised inside the base SetUp only returns from that call, so this second check keeps
    // the scene from being built for a skipped test.
    if (IsSkipped()) return;
    GlobalConstant::RestoreInitialValues();
    PlayerPrefs::Use(prefs.get());
    MakeSun(50, 30);
    // The slab is 1 m thick and centred at y = -0.5, so its top is at y = 0 and cars can be placed
    // at ground height.
    GameObject* street = SolidBox("Street", nullptr, Vector3(0, -0.5f, 0), Vector3(400, 1, 400),
                                  Color(kStreet.r, kStreet.g, kStreet.b));
    street->SetTag(kTagStreet);
  }
  void TearDown() override {
    // PlayerPrefs was given a raw pointer to a store this fixture owns, so it must let go before
    // the members are destroyed.
    PlayerPrefs::Use(nullptr);
    OffscreenRenderTest::TearDown();
  }
  GameObject* Car(const char* model, const Vector3& at) {
    GameObject* car = BuildCar(model, nullptr, VehicleStatus::EmptyOn, false);
    car->transform()->SetPosition(at);
    car->SetActive(true);
    return car;
  }

  std::unique_ptr<PrefsStore> prefs = PrefsStore::OpenInMemory();
};

TEST_F(LotsScreenshotTest, APassengerOpensThePassengerDoorAndClimbsIn) {
  GameObject* car = Car("taxi", Vector3(0));
  Frames(20);
  // After 20 frames to settle on its springs the car is frozen, so the door does not shift while
  // the passenger walks to it.
  car->GetComponent<Rigidbody>()->SetKinematic(true);
  auto* parts = car->GetComponent<CarComponents>();
  AIPassenger* passenger = PassengerPrefab::Build(Vector3(4, 0, 1), -90);
  GlobalConstant::passengerInCar = true;
  passenger->SendTo(*parts);
  // The loop ends early on arrival or after 900 frames; the assertion below tells the two apart.
  for (int i = 0; i < 900 && passenger->playerCarStatus != PlayerCarStatus::inCar; ++i) Frames(1);
  ASSERT_EQ(passenger->playerCarStatus, PlayerCarStatus::inCar);
  Frames(20);  // half in
  const Vector3 door = parts->door2nd->transform()->position();
  Camera& camera = MakeCamera(door + Vector3(3.2f, 1.4f, 2.4f), door + Vector3(0, 0.6f, 0));
  Image frame = Shoot();
  Save(frame, "TC_PASSENGER_SCREENSHOT");
  const Transform* hips = passenger->transform()->Find("Hips");
  ASSERT_NE(hips, nullptr);
  const Color32 person = AtWorld(frame, camera, hips->position() + Vector3(0, 0.3f, 0));
  // Subtracting door.y puts the sample at y = 0, on the road itself. Taking it from the same frame
  // compares both colours under the same light.
  const Color32 road = AtWorld(frame, camera, door + Vector3(2.5f, -door.y, 1.5f));
  EXPECT_GT(Distance(person, road), 60) << "he is in the doorway, not the street behind it";
}

TEST_F(LotsScreenshotTest, ThePoliceCarCarriesItsPolicemanAtTheWheel) {
  GameObject* car = Car(kPoliceCarModel, Vector3(0));
  GameObject* man = SeatPoliceMan(*car);
  ASSERT_NE(man, nullptr);
  Frames(30);
  const Transform* seat = car->GetComponent<CarComponents>()->sitPoint->transform();
  // From the driver's side, ahead of the door, a little above.
  Camera& camera =
      MakeCamera(seat->position() + Vector3(-3.0f, 0.9f, 2.2f), seat->position() + Vector3(0, 0.4f, 0));
  Image frame = Shoot();
  Save(frame, "TC_POLICE_CAR_SCREENSHOT");
  const Transform* hips = man->transform()->Find("Hips");
  ASSERT_NE(hips, nullptr);
  const Color32 shirt = AtWorld(frame, camera, hips->position() + Vector3(0, 0.35f, 0));
  EXPECT_GT(shirt.b, shirt.r + 15) << "the light blue uniform behind the window";
}

TEST_F(LotsScreenshotTest, TheLotShowsBuyMarkersOnlyAtTheCarsForSale) {
  std::vector<GameObject*> spots;
  for (int k = 0; k < 4; ++k) {
    // The spots stand at x = -9, -3, 3 and 9, turned so the noses point toward negative z, where
    // the camera is.
    GameObject* spot = Marker("LotSpot", nullptr, Vector3(-9.0f + 6.0f * static_cast<float>(k), 0, 0), 180);
    spots.push_back(spot);
  }
  const CityCarLot lot = CityCarLotBuilder::Place(spots);
  ASSERT_EQ(lot.cars.size(), 4u);
  Frames(static_cast<int>(CarActivationController::kShowDelay * 60) + 60);
  // From the front, above the lot's lane.
  Camera& camera = MakeCamera(Vector3(0, 8, -16), Vector3(0, 0, 0));
  Image frame = Shoot();
  Save(frame, "TC_CAR_LOT_SCREENSHOT");
  // The ring in front of each car's nose: gold where the car is for sale (all but car 0).
  for (size_t k = 0; k < lot.cars.size(); ++k) {
    SCOPED_TRACE(lot.cars[k]->name());
    const Vector3 ring = lot.cars[k]->transform()->position() + Vector3(0, 0.03f, -2.65f);
    const Color32 c = AtWorld(frame, camera, ring);
    // Gold needs red and green well above blue. The plain street colour, about 107, 107, 112,
    // fails both comparisons, while 230, 180, 60 would pass.
    const bool gold = c.r > c.b + 60 && c.g > c.b + 30;
    EXPECT_EQ(gold, k != 0);
  }
}

}  // namespace
}  // namespace tc::test
