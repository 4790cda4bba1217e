#pragma once
// The volume beside a car's passenger door ("passengerSitPoint") where the tutorial's passenger stops
// walking and starts getting in (AIPassenger). It covers the passenger-side entry point with room to spare,
// so a passenger walking up to that point from any side steps into it first.
//
// It is built switched off: a volume on a car's body meets the road under it every step, and only the car a
// passenger is walking to needs one. The passenger switches his car's on and off again.
namespace tc {

class CarComponents;
class GameObject;

// Adds the volume, switched off, under the car around its handleTrigger2; null when the car has none.
GameObject* AddPassengerSitPoint(CarComponents& car);

}  // namespace tc
