#pragma once

namespace tc {

// Who drives a car or bike; held in AIVehicle::vehicleStatus.
enum class VehicleStatus {
  EmptyOff = 0,     // parked, engine off
  EmptyOn = 1,      // engine on, nobody driving (left by the hero)
  AI = 2,           // traffic
  Player = 3,       // the hero drives it
  ChasePlayer = 4,  // a chase car
};

}  // namespace tc
