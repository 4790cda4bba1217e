/*
 * Merges the two saved purchase lists into one list of owned numbers and uses each index of
 * triggerHandler as a car number to choose what that car shows, so reordering either array changes
 * which car a purchase opens.
 */
#include "game/vehicles/CarActivationController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/core/Data.h"

namespace tc {
namespace {

void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

CarActivationController::CarActivationController() {
  // Invoke in Start finds the method by this string, so both must match.
  RegisterMethod("ActiveAllCar", &CarActivationController::ActiveAllCar);
}

void CarActivationController::Start() {
  ShowBuyPoint();
  Invoke("ActiveAllCar", kShowDelay);
}

std::vector<int> CarActivationController::OwnedCars() {
  std::vector<int> owned = Data::Instance().GetPurchaseCarList();
  for (int car : Data::Instance().GetPurchaseVehicleList()) {
    if (std::find(owned.begin(), owned.end(), car) == owned.end()) owned.push_back(car);
  }
  return owned;
}

void CarActivationController::ShowBuyPoint() {
  purchasedCarList = OwnedCars();
  for (size_t i = 0; i < triggerHandler.size(); ++i) {
    // With 0 and 2 owned and three lot cars, cars 0 and 2 can be entered and car 1 shows its
    // marker.
    const bool owned = std::find(purchasedCarList.begin(), purchasedCarList.end(), static_cast<int>(i)) !=
                       purchasedCarList.end();
    Show(triggerHandler[i], owned);
    if (i < ParticleBuy.size()) Show(ParticleBuy[i], !owned);
  }
}

void CarActivationController::ActiveAllCar() {
  for (const Ref<GameObject>& car : AllCars) Show(car, true);
}

}  // namespace tc
