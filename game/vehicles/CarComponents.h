#pragma once
// The parts of a car that the hero and the mode set-up need by name: its entry points, doors, seats, the
// driver sitting in it and the views of the driving camera.
//
// Only the data lives here for now. Throwing the driver out when the hero takes the car, and keeping the
// designed camera distance, arrive with getting in and out of vehicles; the mode set-up already reads
// cameraViewSetting to place the driving camera behind a spawned car.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/vehicles/VehicleCamera.h"

namespace tc {

class GameObject;

class CarComponents : public Behaviour {
  TC_COMPONENT(CarComponents)

 public:
  // How the driving camera follows this car.
  struct CameraViewSetting {
    std::vector<CameraView> cameraViews;  // the views the camera switch steps through
    float distance = 5;                   // m behind the car
    float height = 1;                     // m above it
    float Angle = 20;                     // degrees of downward tilt
  };

  Ref<GameObject> handleTrigger;   // entry point, driver's side
  Ref<GameObject> handleTrigger2;  // entry point, passenger's side
  Ref<GameObject> door;
  Ref<GameObject> door2nd;  // passenger door
  Ref<GameObject> sitPoint;
  Ref<GameObject> sitPoint2;    // passenger seat
  Ref<GameObject> driver;       // the computer driver at the wheel; may be empty
  Ref<GameObject> weaponBoxes;  // shown by the tutorial guide
  std::vector<std::shared_ptr<AudioClip>> deathSoundClips;
  CameraViewSetting cameraViewSetting;
  bool taxi = false;
  bool van = false;
  bool driving = true;   // the computer driver is still at the wheel
  float temDistnce = 0;  // m, the camera distance as designed
};

}  // namespace tc
