#pragma once
// The city's traffic cars: the catalogue's car models (all but the police car, which is the chase cars')
// in a range of paints, with the traffic controller's values a designer would set on AIVehicle: the ray
// point just ahead of the front bumper, what the rays see, and the pedal and steering tuning that keeps a
// car in its lane at city speeds (about 40 km/h on a clear lane, slower through junctions).
#include <string>
#include <vector>

#include "engine/math/MathTypes.h"
#include "game/npc/VehicleStatus.h"

namespace tc {

class AIVehicle;
class GameObject;
class Transform;
struct CarModel;

inline constexpr const char* kChaseCarModel = "police";

// The models traffic is drawn from, in the catalogue's order.
std::vector<std::string> TrafficCarModels();

// The designer values of a traffic car's controller for a car of the model.
void SetUpTrafficDriver(AIVehicle& ai, const CarModel& model);

// A car of the model in paint (any number: the model's own paint at 0, taxis and police cars always keep
// theirs) with the given status (AI or ChasePlayer) and its traffic driver, under parent (null: a root of the
// active scene) at the parent's origin, switched off.
GameObject* BuildTrafficCar(const std::string& model, int paint, VehicleStatus status, Transform* parent);

// The spawner's builders: a traffic car of the variant (its model and paint chosen by it), or a chase car
// (the police car), at a point (m) with a rotation, switched off.
GameObject* BuildTrafficCarVariant(int variant, const Vector3& at, const Quaternion& rotation,
                                   Transform* parent);
GameObject* BuildChaseCar(int variant, const Vector3& at, const Quaternion& rotation, Transform* parent);

// A traffic car of the model set down on its lane at the way point node, as the spawner sets its cars
// down (0.5 m over the road under the node, facing along the lane), switched on; null when there is no
// road under the node or node is no way point. Racing and the car lots place theirs with it.
GameObject* BuildTrafficCarAt(const std::string& model, GameObject* node, int paint = 0,
                              VehicleStatus status = VehicleStatus::AI);

}  // namespace tc
