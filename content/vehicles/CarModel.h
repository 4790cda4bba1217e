#pragma once
// One car model as the catalogue lists it (content/data/catalogue.json, "carModels"): how it looks (its
// body style, size and paint) and how it drives. BuildCar (CarPrefab.h) turns it into a car.
#include <string>

#include "engine/math/MathTypes.h"
#include "engine/render/Color.h"

namespace tc {

enum class CarStyle {
  Hatchback,  // short, tall cabin, no boot
  Saloon,     // long bonnet and boot, low cabin in the middle
  Van,        // a box from front to back
  Sports,     // low, wide, cabin set back
  Monster,    // a pick-up on huge wheels, high off the ground
  Funny,      // a short bubble on small wheels
};

// The mark on the roof: a lit sign, the police bar, or nothing.
enum class CarRoof { None, Taxi, Police };

struct CarModel {
  std::string name;
  CarStyle style = CarStyle::Hatchback;
  CarRoof roof = CarRoof::None;
  Vector3 bodySize{1.8f, 0.7f, 4.1f};  // m: width, height, length of the lower body
  float wheelRadius = 0.34f;           // m
  float mass = 1300;                   // kg of the body
  float wheelMass = 20;                // kg of each wheel
  float comHeight = 0.5f;              // m above the road: the centre of mass
  Color color{0.8f, 0.1f, 0.1f};
  float power = 120;      // N·m of engine torque
  float topSpeed = 220;   // speed units
  float steerLock = 25;   // degrees
  float springs = 35000;  // N/m per wheel
  float dampers = 3000;   // N·s/m per wheel
  float stiffness = 2;    // base tyre grip
  bool frontDrive = true;
  bool backDrive = true;
};

}  // namespace tc
