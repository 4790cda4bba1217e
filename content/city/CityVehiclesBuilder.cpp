/*
 * Puts a vehicle on each parking spot, then hands over to the car lot and the moving cars and
 * gathers everything in one struct. The spots are first sorted by distance from the player's
 * start, and a spot's rank then decides what stands there. Parked vehicles are built switched off,
 * moved into place and only then switched on.
 */
#include "content/city/CityVehiclesBuilder.h"

#include <algorithm>
#include <array>
#include <string>

#include "content/city/CityAutoRunCars.h"
#include "content/city/CityBuilder.h"
#include "content/city/CityCarLot.h"
#include "content/vehicles/BikePrefab.h"
#include "content/vehicles/CarPrefab.h"
#include "content/vehicles/SeatedDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/vehicles/CarComponents.h"

namespace tc {
namespace {

// The street's mix; the taxi, the police car and the ramp vehicles are placed for their own reasons.
constexpr std::array kStreetModels = {"hatchback", "saloon", "hatchback", "van", "sports", "saloon"};
constexpr std::array kBikeModels = {"street", "sport"};

// The vehicle is moved before it is switched on, so it does not come alive at the place where it
// was built.
void PlaceOn(GameObject* vehicle, const Transform& spot) {
  vehicle->transform()->SetPositionAndRotation(
      spot.position() + Vector3(0, CityVehiclesBuilder::kDropHeight, 0), spot.rotation());
  vehicle->SetActive(true);
}

GameObject* Car(const char* model, const std::string& name, VehicleStatus status, const Transform& spot) {
  GameObject* car = BuildCar(model, nullptr, status, false);
  car->SetName(name);
  PlaceOn(car, spot);
  return car;
}

}  // namespace

CityVehicles CityVehiclesBuilder::Place(const CityObjects& city) {
  CityVehicles out;
  std::vector<GameObject*> spots = city.parkedCars;
  if (city.playerStart != nullptr) {
    const Vector3 start = city.playerStart->position();
    const auto far = [&](const GameObject* o) { return glm::length(o->transform()->position() - start); };
    // A stable sort keeps spots at equal distance in the generator's order, so the same city gives
    // the same vehicles. Without a player start the generator's order is used as it is.
    std::stable_sort(spots.begin(), spots.end(),
                     [&](const GameObject* a, const GameObject* b) { return far(a) < far(b); });
  }
  for (size_t k = 0; k < spots.size(); ++k) {
    const Transform& spot = *spots[k]->transform();
    // Tested before the bike rule, so rank 1 is the taxi's whatever kBikeEvery is. With fewer than
    // two spots there is no taxi and the pointer stays null.
    if (k == 1) {
      out.taxi = Car("taxi", "Taxi", VehicleStatus::EmptyOn, spot);
      SeatDriver(*out.taxi->GetComponent<CarComponents>());
      out.parked.push_back(out.taxi);
    } else if (k % kBikeEvery == kBikeEvery - 1) {
      BikeBuild build;
      build.status = VehicleStatus::EmptyOff;
      build.active = false;
      // Ranks 5, 11, 17 and so on hold bikes; the models alternate by the number of bikes made so
      // far.
      GameObject* bike = BuildBike(kBikeModels[out.bikes.size() % kBikeModels.size()], nullptr, build);
      bike->SetName("Bike_" + std::to_string(out.bikes.size()));
      PlaceOn(bike, spot);
      out.bikes.push_back(bike);
      out.parked.push_back(bike);
    } else {
      // The rank picks both model and name: rank 7 gives 7 % 6 = 1, a saloon called "ParkedCar_7".
      // Ranks taken by the taxi and bikes leave gaps in the numbering.
      out.parked.push_back(Car(kStreetModels[k % kStreetModels.size()], "ParkedCar_" + std::to_string(k),
                               VehicleStatus::EmptyOff, spot));
    }
  }
  const CityCarLot lot = CityCarLotBuilder::Place(city.lotCars);
  out.lot = lot.cars;
  out.lotController = lot.controller;
  out.autoRun = CityAutoRunCars::Place(city);
  return out;
}

}  // namespace tc
