#pragma once
// The volume beside a car's passenger door ("passengerSitPoint") where the tutorial's passenger stops
// walking and starts getting in (AIPassenger). It covers the passenger-side entry point with room to spare,
// so a passenger walking up to that point from any side steps into it first.
namespace tc {

class CarComponents;
class GameObject;

// Adds the volume under the car, around its handleTrigger2; null when the car has none.
GameObject* AddPassengerSitPoint(CarComponents& car);

}  // namespace tc
