#pragma once
// A computer driver at a car's wheel: a humanoid sitting on the driver's seat in the steering pose, with a
// ragdoll ready for the moment the hero pulls him out (CarComponents throws him) and a voice that cries
// out as he goes.
#include "engine/math/MathTypes.h"

namespace tc {

class CarComponents;
class GameObject;

// What the driver wears (linear RGBA).
struct DriverLook {
  Vector4 skin{0.80f, 0.62f, 0.50f, 1};
  Vector4 shirt{0.85f, 0.75f, 0.2f, 1};
  Vector4 trousers{0.2f, 0.2f, 0.22f, 1};
};

// Seats a driver named "Driver" on the car's seat and makes him its driver (driving true).
GameObject* SeatDriver(CarComponents& car, const DriverLook& look = {});

}  // namespace tc
