#pragma once
// The policeman at the wheel of a police car: the city's police uniform, a pistol in his right hand and the
// handler that turns him toward the hero and fires within 10 m (PoliceManHandlerInCar). The same step seats
// him in a traffic police car, a chase car or a placed one; the car itself is built as any other, of the
// police model (the light bar on the roof).
namespace tc {

class GameObject;

inline constexpr const char* kPoliceCarModel = "police";

// Seats the policeman in the built car as its driver (CarComponents::driver, so the hero taking the car
// pulls him out) and returns him; null when the object is not a car.
GameObject* SeatPoliceMan(GameObject& car);

}  // namespace tc
