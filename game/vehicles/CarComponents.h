#pragma once
// The parts of a car (or bike) that the hero and the mode set-up need by name: its entry points, doors,
// seats, the driver sitting in it and the views of the driving camera.
//
// Each frame it keeps the camera distance: backing off while the hero boosts, easing back to the designed
// one after. Once the hero takes the wheel (driving false) the computer driver is thrown out at the entry
// point as a ragdoll, with a cry, and removed 10 s later; a taxi or a van taken from its driver counts once
// toward "STEAL VEHICLE".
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

  static constexpr float kBoostBackOff = 0.3f;   // m the camera backs off while boosting
  static constexpr float kBoostEase = 3;         // 1/s toward the backed-off distance
  static constexpr float kDistanceReturn = 5;    // m/s back to the designed distance
  static constexpr float kDriverRemoval = 10;    // s the thrown driver lies before he goes
  static constexpr float kDriverThrowSpeed = 3;  // m/s the driver tumbles away from the car

  void Start() override;
  void Update() override;

 private:
  void ThrowDriverOut();
};

}  // namespace tc
