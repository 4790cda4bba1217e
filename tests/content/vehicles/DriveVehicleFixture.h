#pragma once
// The game-play scene with a vehicle placed so that the hero stands in its entry zone, and the key taps
// and frame loops that get him in and out.
#include <functional>
#include <string>

#include "content/vehicles/BikePrefab.h"
#include "content/vehicles/CarPrefab.h"
#include "content/vehicles/SeatedDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "game/npc/AIVehicle.h"
#include "game/npc/StatusInGame.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/DriveVehicle.h"
#include "tests/content/scenes/GamePlaySceneTest.h"

namespace tc::test {

class DriveVehicleFixture : public GamePlaySceneTest {
 protected:
  void SetUp() override {
    LoadGamePlay();
    drive = hero->GetComponent<DriveVehicle>();
    ASSERT_NE(drive, nullptr);
  }

  // A car of the model beside the hero, its driver's entry zone where he stands.
  GameObject* PlaceCar(const std::string& name, const std::string& model = kDefaultCarModel) {
    GameObject* car = BuildCar(model, nullptr, VehicleStatus::EmptyOff, false);
    car->SetName(name);
    StandAtEntry(car);
    return car;
  }

  // Places a switched-off vehicle facing the hero's way with its entry zone on him, and switches it on.
  void StandAtEntry(GameObject* vehicle) {
    auto* parts = vehicle->GetComponent<CarComponents>();
    const Vector3 entry = parts->handleTrigger->transform()->localPosition();
    const Quaternion facing = hero->transform()->rotation();
    vehicle->transform()->SetPositionAndRotation(
        hero->transform()->position() - facing * Vector3(entry.x, 0, entry.z), facing);
    vehicle->SetActive(true);
  }

  // A parked bike beside the hero, its entry zone where he stands.
  GameObject* PlaceBike(const std::string& name) {
    BikeBuild build;
    build.active = false;
    GameObject* bike = BuildBike(BikeModels()[0], nullptr, build);
    bike->SetName(name);
    StandAtEntry(bike);
    return bike;
  }

  GameObject* PlaceDriver(GameObject* car) { return SeatDriver(*car->GetComponent<CarComponents>()); }

  void TapF(double hold = 0.1) { Play("0.0 key down F\n" + std::to_string(hold) + " key up F\n"); }

  // Runs frames until done() or the limit; returns the frames it took.
  int RunUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return i;
      Frames(1);
    }
    return limit;
  }

  bool Seated() const { return drive->gettingOnCar && drive->playerCarStatus == PlayerCarStatus::Sit; }
  bool OnBike() const { return drive->gettingOnBike && drive->playerBikeStatus == PlayerBikeStatus::Sit; }
  bool OnFoot() const { return !drive->gettingOnCar && !drive->gettingOnBike; }

  DriveVehicle* drive = nullptr;
};

}  // namespace tc::test
