/*
 * Parks the catalogue's cars on the lot's spots and gives the CarActivationController what it
 * needs to show either the entry zones or the buy marker of each. Two numberings run side by side:
 * spots and lot.cars count the cars placed, while triggerHandler and ParticleBuy go by catalogue
 * number.
 */
#include "content/city/CityCarLot.h"

#include <string>

#include "content/Catalogue.h"
#include "content/vehicles/CarModel.h"
#include "content/vehicles/CarPrefab.h"
#include "content/vehicles/PlayerCar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicles/CarActivationController.h"
#include "game/vehicles/CarComponents.h"

namespace tc {
namespace {

const Color kGold{1.0f, 0.78f, 0.15f, 1};
constexpr float kMarkerRadius = 2.8f;  // m, the ring around the car: its ends stick out past nose and tail

// Both entry zones under one object, so that hiding it closes the car from either side.
GameObject* EntryPoints(GameObject& car) {
  GameObject* group = GameObject::Create("EntryPoints", car.transform());
  auto* parts = car.GetComponent<CarComponents>();
  // A trigger the car lacks is skipped, but the CarComponents itself has to be there.
  for (const Ref<GameObject>& entry : {parts->handleTrigger, parts->handleTrigger2}) {
    if (entry) entry->transform()->SetParent(group->transform(), true);
  }
  return group;
}

GameObject* BuyMarker(GameObject& car) {
  GameObject* marker = GameObject::Create("BuyMarker", car.transform());
  GameObject* ring = GameObject::Create("Ring", marker->transform());
  ring->transform()->SetLocalPosition(Vector3(0, 0.02f, 0));
  // Lit from within, so that it reads as gold in the car's shadow too.
  std::shared_ptr<Material> glow = Material::Create(kGold);
  glow->emission = Color(0.6f, 0.42f, 0.05f);
  ring->AddComponent<MeshRenderer>(MeshFactory::Cylinder(kMarkerRadius, 0.02f, 48), glow);
  GameObject* sparkles = GameObject::Create("Sparkles", marker->transform());
  sparkles->transform()->SetLocalRotation(Quat::Euler(-90, 0, 0));  // the cone's axis up
  auto* p = sparkles->AddComponent<ParticleSystem>();
  p->startColor = Color(1.0f, 0.85f, 0.3f, 0.9f);
  p->emissionRate = 40;
  p->startLifetime = 1.6f;
  p->startSpeed = 1.4f;
  p->startSize = 0.18f;
  p->endSizeFactor = 0.4f;
  p->endAlpha = 0;
  p->shapeAngle = 4;
  p->shapeRadius = kMarkerRadius * 0.8f;
  // 40 a second living 1.6 s would make 64, so this cap is what limits the count; raising the rate
  // alone adds no more at once.
  p->maxParticles = 60;
  p->material().emission = Color(1.0f, 0.7f, 0.2f);
  return marker;
}

}  // namespace

CityCarLot CityCarLotBuilder::Place(const std::vector<GameObject*>& spots) {
  CityCarLot lot;
  // The controller stays null in this case, so callers have to check it.
  if (spots.empty()) return lot;
  GameObject* owner = GameObject::Create("CarLot");
  auto* controller = owner->AddComponent<CarActivationController>();
  lot.controller = controller;
  const std::vector<CatalogueVehicle>& catalogue = Catalogue::Get().playerCars;
  for (size_t number = 0; number < catalogue.size() && lot.cars.size() < spots.size(); ++number) {
    const CatalogueVehicle& entry = catalogue[number];
    if (entry.bike) continue;
    // The next free spot, as a skipped bike uses none. With a car, a bike and a car in the
    // catalogue, the last is number 2 but takes spot 1 and the name LotCar_1.
    const Transform* spot = spots[lot.cars.size()]->transform();
    GameObject* car =
        BuildCar(PlayerCarModel(entry.name, entry.shape), nullptr, VehicleStatus::EmptyOff, false);
    car->SetName("LotCar_" + std::to_string(lot.cars.size()));
    car->transform()->SetPositionAndRotation(spot->position() + Vector3(0, kDropHeight, 0), spot->rotation());
    // Grows both lists to reach this catalogue number, leaving empty entries for the bikes passed
    // over. They end at the last car placed, so they can be shorter than the catalogue.
    controller->triggerHandler.resize(number + 1);
    controller->ParticleBuy.resize(number + 1);
    controller->triggerHandler[number] = EntryPoints(*car);
    controller->ParticleBuy[number] = BuyMarker(*car);
    controller->AllCars.push_back(car);
    lot.cars.push_back(car);
  }
  return lot;
}

}  // namespace tc
