/*
 * Turns a player car's entry into a switched-off template in two steps. The catalogue model is
 * copied and overridden with the entry's shape, then the car built from it gets its camera
 * settings and race record. Spawned copies inherit both.
 */
#include "content/vehicles/PlayerCar.h"

#include "content/Catalogue.h"
#include "content/vehicles/CarModel.h"
#include "content/vehicles/CarPrefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/missions/InfoItem.h"
#include "game/vehicles/CarComponents.h"

namespace tc {
namespace {

// The driving camera behind the car, and two more views for the camera switch.
constexpr float kCameraDistance = 6;  // m
constexpr float kCameraHeight = 2;    // m
constexpr float kCameraAngle = 12;    // degrees

}  // namespace

CarModel PlayerCarModel(const std::string& name, const PlayerCarShape& shape) {
  CarModel model;
  if (const CarModel* base = Catalogue::Get().FindCarModel(shape.model)) {
    // The whole model is copied before the overrides, so whatever the shape does not name, such as
    // the roof or the style, stays the catalogue's.
    model = *base;
  } else {
    Log::Error("player car " + name + ": car model \"" + shape.model + "\" is not in the catalogue");
  }
  model.name = name;
  model.bodySize = shape.bodySize;
  model.mass = shape.mass;
  model.wheelRadius = shape.wheelRadius;
  model.color = shape.color;
  return model;
}

GameObject* BuildPlayerCarTemplate(const std::string& name, Transform* parent, const PlayerCarShape& shape) {
  GameObject* car = BuildCar(PlayerCarModel(name, shape), parent, VehicleStatus::Player, false);

  auto* parts = car->GetComponent<CarComponents>();
  parts->cameraViewSetting.distance = kCameraDistance;
  parts->cameraViewSetting.height = kCameraHeight;
  parts->cameraViewSetting.Angle = kCameraAngle;
  // Each view is distance, height, angle. The first repeats the driving camera above, so change
  // them together through the constants; the others are a farther, steeper view and a close, low
  // one.
  parts->cameraViewSetting.cameraViews = {
      {kCameraDistance, kCameraHeight, kCameraAngle}, {9, 3.5f, 18}, {3, 1.2f, 5}};
  parts->temDistnce = kCameraDistance;
  auto* record = car->AddComponent<InfoItem>();
  record->isPlayer = true;
  record->nextNode = car->transform();  // set: the record follows the checkpoints' chain
  return car;
}

}  // namespace tc
