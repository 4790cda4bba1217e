#pragma once
// A computer driver at a car's wheel: a humanoid sitting on the driver's seat in the steering pose, with a
// ragdoll ready for the moment the hero pulls him out (CarComponents throws him) and a voice that cries
// out as he goes.
namespace tc {

class CarComponents;
class GameObject;

// Seats a driver named "Driver" on the car's seat and makes him its driver (driving true).
GameObject* SeatDriver(CarComponents& car);

}  // namespace tc
