#pragma once
// The car lot of the player's own cars. Every lot car stands for a car number (the catalogue's player cars,
// by number); a car the player owns shows its entry point, so the hero can get in and drive it; any other
// shows its buy marker instead and cannot be entered. The whole lot appears 4 s after the level starts.
//
// Owned means in either list of bought cars: "PurchasedCar" (the showroom stand and the daily rewards add to
// it) or "PurchasedVehicle" (the store's vehicles, by the same numbers; car 0 is everyone's from the start).
// Purchases show when ShowBuyPoint runs again (the tutorial guide's show-room point calls it).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class GameObject;

class CarActivationController : public Behaviour {
  TC_COMPONENT(CarActivationController)

 public:
  static constexpr float kShowDelay = 4;  // s from the start to the lot appearing

  CarActivationController();

  std::vector<Ref<GameObject>> triggerHandler;  // the entry point of each lot car, by car number
  std::vector<Ref<GameObject>> ParticleBuy;     // the buy marker of each lot car, by car number
  std::vector<int> purchasedCarList;            // the owned car numbers, as last read
  std::vector<Ref<GameObject>> AllCars;         // every car of the lot

  void Start() override;
  // Reads the owned cars again and shows each lot car's entry point or buy marker.
  void ShowBuyPoint();
  // Switches every car of the lot on.
  void ActiveAllCar();

  // The owned car numbers: both lists of bought cars, each number once, in the order first bought.
  static std::vector<int> OwnedCars();
};

}  // namespace tc
