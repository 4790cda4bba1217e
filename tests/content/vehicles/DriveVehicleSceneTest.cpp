// Getting in and out of the city's vehicles with the hero of the real game-play scene: the walk to the
// door, the hand-over of the car and the cameras, the driver thrown out, getting out again.
#include <gtest/gtest.h>

#include "content/vehicles/TrafficCar.h"
#include "engine/anim/Ragdoll.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/camera/PlayerCamera.h"
#include "game/core/Data.h"
#include "game/core/GlobalConstant.h"
#include "game/core/SoundManger.h"
#include "game/economy/AchievementNames.h"
#include "game/npc/AIContoller.h"
#include "game/npc/PoliceManHandlerInCar.h"
#include "game/player/ThirdPersonUserControl.h"
#include "game/ui/GameUI.h"
#include "game/vehicles/VehicleCamera.h"
#include "tests/content/vehicles/DriveVehicleFixture.h"

namespace tc::test {
namespace {

using DriveVehicleSceneTest = DriveVehicleFixture;

// Follows the hero from the entry zone to the seat and back to the street, by key and by on-screen
// button, and checks what changes hands on the way. Taking a car moves its tag and status, the
// live camera, the HUD panel and the hero's own physics and controls together, and leaving gives
// them back. Getting in takes time, so the tests tap, run frames until the fixture reports the new
// state, and often add a frame or two before reading the rest. Other tests cover thrown drivers,
// the view button and the radio.
TEST_F(DriveVehicleSceneTest, AParkedCarIsEnteredDrivenAwayFromAndLeftAgain) {
  GameObject* car = PlaceCar("Parked");
  GameObject* button = GameControl::manager->getInVehicle.Get();
  ASSERT_NE(button, nullptr);
  // The car has only just been switched on around him; these frames let its entry zone notice him
  // before the button is checked or F is tapped.
  Frames(3);
  EXPECT_TRUE(button->activeSelf()) << "standing in the entry zone shows the get-in button";
  EXPECT_FALSE(drive->gettingOnCar) << "and nothing more";

  TapF();
  ASSERT_LT(RunUntil([&] { return Seated(); }, 600), 600);
  Frames(2);
  AIContoller* traffic = AIContoller::manager.Get();
  EXPECT_TRUE(GlobalConstant::isOnVehicle);
  EXPECT_TRUE(GlobalConstant::inCar);
  EXPECT_EQ(car->tag(), "P_Vehicle");
  EXPECT_EQ(car->GetComponent<AIVehicle>()->vehicleStatus, VehicleStatus::Player);
  EXPECT_TRUE(traffic->vehicleCamera->isActiveAndEnabled());
  EXPECT_FALSE(traffic->playerCamera->enabled());
  EXPECT_EQ(traffic->vehicleCamera->target.Get(), car->transform());
  EXPECT_EQ(hero->transform()->parent(), car->GetComponent<CarComponents>()->sitPoint->transform());
  // Seated, he is carried by his parent. A live body, collider or walking control would work
  // against the car he sits in.
  EXPECT_TRUE(hero->GetComponent<Rigidbody>()->isKinematic());
  EXPECT_FALSE(hero->GetComponent<Collider>()->enabled());
  EXPECT_FALSE(hero->GetComponent<ThirdPersonUserControl>()->enabled());
  EXPECT_FALSE(button->activeSelf());
  GameUI* hud = GameUI::Instance.Get();
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(hud->panels.vehicleControl->activeSelf()) << "the HUD follows the live camera";
  EXPECT_FALSE(hud->panels.playerControl->activeSelf());

  // Taking the on-screen controls while driving keeps him at the wheel.
  GameControl::manager->controlMode = ControlMode::touch;
  Frames(10);
  EXPECT_TRUE(Seated());
  GameControl::manager->controlMode = ControlMode::simple;

  // The car moves off with him in it.
  car->transform()->SetPosition(car->transform()->position() + car->transform()->forward() * 20.0f);
  Frames(2);
  // Read after the car has jumped 20 m, so it is the seat's new place. A hero left behind would be
  // some 20 m off, far over the 5 cm allowed.
  const Vector3 seat = car->GetComponent<CarComponents>()->sitPoint->transform()->position();
  EXPECT_LT(glm::length(hero->transform()->position() - seat), 0.05f);

  TapF();
  ASSERT_LT(RunUntil([&] { return OnFoot(); }, 600), 600);
  EXPECT_FALSE(GlobalConstant::isOnVehicle);
  EXPECT_EQ(car->tag(), "Vehicle");
  EXPECT_EQ(car->GetComponent<AIVehicle>()->vehicleStatus, VehicleStatus::EmptyOn);
  EXPECT_FALSE(traffic->vehicleCamera->enabled());
  EXPECT_TRUE(traffic->playerCamera->enabled());
  EXPECT_EQ(hero->transform()->parent(), nullptr);
  EXPECT_FALSE(hero->GetComponent<Rigidbody>()->isKinematic());
  EXPECT_TRUE(hero->GetComponent<Collider>()->enabled());
  EXPECT_TRUE(hero->GetComponent<ThirdPersonUserControl>()->enabled());
  const Vector3 up = hero->transform()->up();
  EXPECT_GT(up.y, 0.999f) << "he stands upright";
  // The seat position dates from after the move, so being put back where he first got in would
  // fail this check.
  EXPECT_LT(glm::length(hero->transform()->position() - seat), 2.5f) << "beside the car where it now stands";
  Frames(30);
  EXPECT_TRUE(hud->panels.playerControl->activeSelf());
}

TEST_F(DriveVehicleSceneTest, OnTheTouchScreenTheGetInAndExitButtonsDoTheSame) {
  // SetUp has already loaded the scene with the default controls. Loading it again brings a new
  // hero, so the drive pointer has to be fetched again before the fixture's helpers use it.
  LoadGamePlay(ControlMode::touch);
  drive = hero->GetComponent<DriveVehicle>();
  GameObject* car = PlaceCar("Parked");
  Frames(3);
  ASSERT_TRUE(GameControl::manager->getInVehicle->activeInHierarchy()) << "GET IN shows at the door";
  Play("0.0 click GetIn\n");
  ASSERT_LT(RunUntil([&] { return Seated(); }, 600), 600);
  Frames(2);
  EXPECT_EQ(car->tag(), "P_Vehicle");
  EXPECT_TRUE(GameUI::Instance->panels.vehicleControl->activeInHierarchy());
  Play("0.0 click GetOut\n");
  ASSERT_LT(RunUntil([&] { return OnFoot(); }, 600), 600);
  EXPECT_EQ(car->tag(), "Vehicle");
  EXPECT_FALSE(GlobalConstant::isOnVehicle);
}

struct StealCase {
  const char* name;
  bool taxi;
  bool driver;
  // A float because it is compared directly with the stored achievement progress: 1 for a counted
  // theft, 0 for none.
  float counted;  // "STEAL VEHICLE" progress after taking it
};

class DriveVehicleStealTest : public DriveVehicleFixture, public ::testing::WithParamInterface<StealCase> {};

TEST_P(DriveVehicleStealTest, TakingTheCarCountsOnlyATaxiOrVanTakenFromItsDriver) {
  const StealCase& c = GetParam();
  GameObject* car = PlaceCar("Car");
  auto* parts = car->GetComponent<CarComponents>();
  parts->taxi = c.taxi;
  GameObject* driver = c.driver ? PlaceDriver(car) : nullptr;
  Frames(3);
  TapF();
  // Waits for the seat to lose its driver. With no driver the condition holds at once and the
  // result is 0, which is why it is checked only in the cases that have one.
  const int thrown = RunUntil([&] { return !parts->driver; }, 600);
  if (c.driver) {
    ASSERT_LT(thrown, 600);
    EXPECT_EQ(driver->transform()->parent(), nullptr);
    EXPECT_TRUE(driver->GetComponent<Ragdoll>()->isRagdoll());
  }
  ASSERT_LT(RunUntil([&] { return Seated(); }, 600), 600);
  // Two more seconds at the wheel: if the theft were counted per frame, the progress would be far
  // above 1 by now.
  Frames(120);  // sitting on: the driver is thrown out once, not every frame
  EXPECT_EQ(Data::Instance().GetAchievementProgressData(kAchievementStealVehicle), c.counted);
  if (!c.driver) return;
  // The ragdoll's first body is used as the place where he lies, since the physics moves the
  // bodies once he is limp.
  const Vector3 hips = driver->GetComponent<Ragdoll>()->body(0)->position();
  EXPECT_LT(hips.y - car->transform()->position().y, 0.5f) << "he lies on the road";
  EXPECT_GT(glm::length(hips - car->transform()->position()), 1.0f) << "beside the car, not in it";
}

// The street's traffic comes with drivers: stealing a traffic car throws its driver out and the car is
// the hero's from then on.
TEST_F(DriveVehicleSceneTest, AStolenTrafficCarLosesItsDriverAndBecomesTheHeros) {
  GameObject* car = BuildTrafficCarVariant(0, Vector3(0), Quat::Identity(), nullptr);
  // StandAtEntry expects a vehicle that is switched off, so that it is placed before it runs; this
  // builder is not asked for an inactive one as BuildCar is.
  car->SetActive(false);
  StandAtEntry(car);
  auto* parts = car->GetComponent<CarComponents>();
  ASSERT_TRUE(parts->driver) << "the traffic builder seats a driver";
  // The car lets go of its driver when he is thrown out, so a reference of our own is needed to
  // look at him afterwards.
  const Ref<GameObject> driver = parts->driver;
  Frames(3);
  TapF();
  ASSERT_LT(RunUntil([&] { return !parts->driver; }, 600), 600);
  EXPECT_TRUE(driver->GetComponent<Ragdoll>()->isRagdoll());
  ASSERT_LT(RunUntil([&] { return Seated(); }, 600), 600);
  Frames(2);
  EXPECT_EQ(car->GetComponent<AIVehicle>()->vehicleStatus, VehicleStatus::Player);
}

TEST_F(DriveVehicleSceneTest, AChaseCarCarriesAPolicemanAtTheWheel) {
  GameObject* car = BuildChaseCar(0, Vector3(0, 0, 30), Quat::Identity(), nullptr);
  EXPECT_NE(car->GetComponentInChildren<PoliceManHandlerInCar>(true), nullptr);
}

TEST_F(DriveVehicleSceneTest, TheThrownDriverIsRemovedTenSecondsLater) {
  GameObject* car = PlaceCar("Taxi", "taxi");
  auto* parts = car->GetComponent<CarComponents>();
  const Ref<GameObject> driver = PlaceDriver(car);
  Frames(3);
  TapF();
  ASSERT_LT(RunUntil([&] { return !parts->driver; }, 600), 600);
  // The clock starts when he leaves the seat: 570 frames are 9.5 s, and 60 more make 10.5 s, so
  // the ten-second removal must fall in between.
  Frames(60 * 10 - 30);
  EXPECT_TRUE(driver) << "still lying there at 9.5 s";
  Frames(60);
  EXPECT_FALSE(driver) << "gone at 10.5 s";
}

// Both the taxi flag and a driver are needed for the count; the second and third cases each take
// one of them away.
INSTANTIATE_TEST_SUITE_P(Cars, DriveVehicleStealTest,
                         ::testing::Values(StealCase{"TaxiWithDriver", true, true, 1},
                                           StealCase{"TaxiWithoutDriver", true, false, 0},
                                           StealCase{"CarWithDriver", false, true, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(DriveVehicleSceneTest, TheSecondCarEnteredIsTheOneTaggedAsTheHeros) {
  GameObject* first = PlaceCar("First");
  Frames(3);
  TapF();
  ASSERT_LT(RunUntil([&] { return Seated(); }, 600), 600);
  TapF();
  ASSERT_LT(RunUntil([&] { return OnFoot(); }, 600), 600);
  // The first car leaves; the second stands where the hero now is.
  first->transform()->SetPosition(first->transform()->position() + Vector3(0, 0, 40));
  GameObject* second = PlaceCar("Second");
  Frames(3);
  TapF();
  ASSERT_LT(RunUntil([&] { return Seated(); }, 600), 600);
  Frames(1);
  EXPECT_EQ(second->tag(), "P_Vehicle");
  EXPECT_EQ(first->tag(), "Vehicle");
  TapF();
  ASSERT_LT(RunUntil([&] { return OnFoot(); }, 600), 600);
  EXPECT_EQ(second->tag(), "Vehicle");
}

TEST_F(DriveVehicleSceneTest, ThePassengerTutorialKeepsTheCarsTag) {
  GameObject* car = PlaceCar("Passenger");
  // Set before he gets in, because the tag is changed on taking the car. With the flag up the car
  // stays "Vehicle" where it would otherwise become "P_Vehicle".
  GlobalConstant::isTagChanged = true;
  Frames(3);
  TapF();
  ASSERT_LT(RunUntil([&] { return Seated(); }, 600), 600);
  Frames(1);
  EXPECT_EQ(car->tag(), "Vehicle");
}

TEST_F(DriveVehicleSceneTest, TheViewButtonStepsTheDrivingCameraFromTheSceneWiring) {
  // Nothing assigned by hand: the scene's controls must find the driving camera themselves.
  VehicleCamera* follow = AIContoller::manager->vehicleCamera.Get();
  ASSERT_NE(follow, nullptr);
  // Makes room for three views, so a step from the first lands on index 1 however many the scene
  // has set up.
  follow->cameraSwitchView.resize(3);
  Button* view = nullptr;
  // The hero is on foot and the driving panel is hidden, so the search has to include inactive
  // buttons.
  for (Button* b : GameUI::Instance->panels.vehicleControl->GetComponentsInChildren<Button>(true)) {
    if (b->gameObject()->name() == "CameraSwitch") view = b;
  }
  ASSERT_NE(view, nullptr);
  // Calls the button's own listeners, so the test fails if the scene has not connected them to the
  // driving camera.
  view->onClick.Invoke();
  EXPECT_EQ(follow->Switch, 1);
}

TEST_F(DriveVehicleSceneTest, TheRadioTrackReachesTheHud) {
  SoundManger* sound = SoundManger::Instance();
  ASSERT_NE(sound, nullptr);
  ASSERT_GE(sound->S_InCar.size(), 2u);
  GameUI* hud = GameUI::Instance.Get();
  ASSERT_NE(hud, nullptr);
  // Repeated so that the HUD has to follow the track number through several changes and not just
  // match it once.
  for (int i = 0; i < 3; ++i) {
    drive->incarSoundPlay();
    EXPECT_EQ(hud->temp, sound->soundCount);
  }
}

}  // namespace
}  // namespace tc::test
