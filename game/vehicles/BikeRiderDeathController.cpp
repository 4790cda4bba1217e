#include "game/vehicles/BikeRiderDeathController.h"

#include "engine/core/GameObject.h"
#include "game/npc/AIVehicle.h"
#include "game/npc/StatusInGame.h"
#include "game/vehicles/CarComponents.h"

namespace tc {

void BikeRiderDeathController::Update() {
  StatusInGame* bike = status.Get();
  if (isDead) {
    isDead = false;
    if (bike != nullptr) bike->hp = 0;
  }
  if (!dead_ && bike != nullptr && bike->hp <= 0) Die();
}

void BikeRiderDeathController::Die() {
  dead_ = true;
  GameObject* bike = status->gameObject();
  if (auto* ai = bike->GetComponent<AIVehicle>()) ai->vehicleStatus = VehicleStatus::EmptyOn;
  // Off before the throw, which frees every body and collider under him: the box is no part of him.
  if (hitBox) hitBox->SetActive(false);
  auto* parts = bike->GetComponent<CarComponents>();
  if (parts != nullptr && parts->driver.Get() == gameObject()) parts->driving = false;
}

}  // namespace tc
