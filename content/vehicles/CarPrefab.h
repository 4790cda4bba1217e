#pragma once
// The city's cars, built by model name (the catalogue's "carModels", CarModel.h): a drawn body with cabin,
// windows, bumpers and lamps; four wheels that turn and steer; the drive train (VehicleControl) with its
// lights, sounds and smoke; the status record (AIVehicle) with the health record (StatusInGame); and the
// parts getting in and out uses (CarComponents: door entry zones, doors pivoting at their hinges, seats,
// the driver's slot, camera views).
//
// Every car gets its status from the caller: a placed car left at AIVehicle's default would count as the
// hero's. An unknown model name is one error line and builds kDefaultCarModel.
#include <string>
#include <vector>

#include "game/npc/VehicleStatus.h"

namespace tc {

class GameObject;
class Transform;
struct CarModel;

inline constexpr const char* kDefaultCarModel = "hatchback";

// The model names the catalogue lists, in its order.
std::vector<std::string> CarModelNames();

// A car of the named model under parent (null: a root of the active scene) at the parent's origin, with
// the given status. active false builds it switched off, as a template for Instantiate (its copies are
// ready to drive when switched on); true builds it switched on.
GameObject* BuildCar(const std::string& model, Transform* parent, VehicleStatus status, bool active = true);
// The same from a model in hand (tests, the mode set-up's own tunings).
GameObject* BuildCar(const CarModel& model, Transform* parent, VehicleStatus status, bool active = true);

}  // namespace tc
