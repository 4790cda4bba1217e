#pragma once
// The cars already driving the city's lanes when the level starts (AutoRunCar): one in the middle of every
// so many lanes, none within kCalmRadius of the player's start, in the traffic models and paints, every
// second a police car with its policeman at the wheel. They are never cleared for their distance.
#include <vector>

namespace tc {

class GameObject;
struct CityObjects;

class CityAutoRunCars {
 public:
  static constexpr int kCars = 4;
  static constexpr int kPoliceEvery = 3;    // every so many is a police car
  static constexpr float kCalmRadius = 60;  // m round the player's start without one

  static std::vector<GameObject*> Place(const CityObjects& city);
};

}  // namespace tc
