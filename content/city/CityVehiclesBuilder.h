#pragma once
// The city's own vehicles, on the spawns the generator lays down: a car on every parking place along the
// kerbs (a bike on every sixth), a taxi with its driver waiting at the taxi stand (the second parking place
// from the player's start, so the nearest one holds an ordinary car for the first walk), and the car lot's
// rows of the player's own cars (CityCarLot.h: they appear 4 s after the start), and the few cars already
// driving the lanes at the start (CityAutoRunCars.h, police cars among them). Every one says who drives it:
// parked cars and bikes are EmptyOff, the waiting taxi EmptyOn, the driving cars AI.
//
// They stand at the top of the scene, not under the city: a vehicle is its own root, which is what the
// crash and tag rules look at.
#include <vector>

namespace tc {

class CarActivationController;
class GameObject;
struct CityObjects;

struct CityVehicles {
  std::vector<GameObject*> parked;  // parking places, nearest to the player's start first (bikes included)
  std::vector<GameObject*> bikes;
  std::vector<GameObject*> lot;                      // switched on 4 s after the start
  CarActivationController* lotController = nullptr;  // the lot's: the guide's show-room point shows it again
  std::vector<GameObject*> autoRun;                  // driving their lanes from the start
  GameObject* taxi = nullptr;
};

class CityVehiclesBuilder {
 public:
  static constexpr int kBikeEvery = 6;         // every so many parking places holds a bike instead of a car
  static constexpr float kDropHeight = 0.05f;  // m above the spawn, so the wheels settle onto the road

  static CityVehicles Place(const CityObjects& city);
};

}  // namespace tc
