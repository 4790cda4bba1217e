#pragma once
// A motorbike of one of the models in BikeModels(): a frame with tank, seat, engine, exhaust and swing arm
// on a visible body that leans and lifts (BikeControl's MainBody), a raked fork with the handlebar and the
// front wheel that steers with it, two wheels that roll, a headlight and a brake light, and the sounds of
// its engine, boost, horn, crash and tyres. On the root: a Rigidbody, BikeControl, AIVehicle (isBike),
// StatusInGame and CarComponents (the entry zone "HandleTrigger" on the bike's left, the seat "SitPoint"
// where a rider's origin goes, the driving camera's views, and the rider as driver when there is one).
//
// The bike stands with its origin on the ground between the wheels, facing +Z.
#include <span>
#include <string>

#include "game/npc/VehicleStatus.h"

namespace tc {

class GameObject;
class Transform;

struct BikeBuild {
  VehicleStatus status = VehicleStatus::EmptyOff;  // every placed bike says who rides it
  bool rider = false;                              // a computer rider sits on it (traffic bikes)
  bool active = true;  // false: a switched-off template, for spawning copies with Instantiate
};

// The model names BuildBike knows, the default first.
std::span<const char* const> BikeModels();

// A bike of model under parent (null: the scene's root). An unknown model logs one error line and builds
// the default model.
GameObject* BuildBike(const std::string& model, Transform* parent, const BikeBuild& build = {});

}  // namespace tc
