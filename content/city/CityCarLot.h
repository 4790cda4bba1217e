#pragma once
// The car lot on the city's lot spots: the catalogue's player cars (bikes aside), by car number in the
// catalogue's order, one per spot while spots last, each parked and switched off until the lot's
// CarActivationController switches the lot on (4 s after the start). A lot car has its two entry zones
// under one "EntryPoints" object, shown only for a car the player owns, and a gold buy marker (a ring on
// the ground and rising sparkles) shown for the others.
#include <vector>

namespace tc {

class CarActivationController;
class GameObject;

struct CityCarLot {
  std::vector<GameObject*> cars;  // in spot order
  CarActivationController* controller = nullptr;
};

class CityCarLotBuilder {
 public:
  static constexpr float kDropHeight = 0.05f;  // m above the spot, so the wheels settle onto the ground

  // The lot on spots (lot spot markers); no spots, no lot.
  static CityCarLot Place(const std::vector<GameObject*>& spots);
};

}  // namespace tc
