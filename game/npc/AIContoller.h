#pragma once
// The scene's traffic manager: the two cameras the vehicle logic swaps, the placement every near-the-hero
// distance of traffic and spawning is measured to (the player camera's), the caps and live counts of
// spawned cars and pedestrians, and a diagnostic overlay with the frame rate.
//
// Key R reloads the scene at once, in either control mode: the quickest way out of any stuck state.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class GameObject;
class PlayerCamera;
class Transform;
class VehicleCamera;

class AIContoller : public Behaviour {
  TC_COMPONENT(AIContoller)

 public:
  static inline Ref<AIContoller> manager;  // the scene's manager

  bool showStatus = true;  // draw the overlay and measure the frame rate
  int maxChaseVehicles = 8;
  int maxVehicles = 8;
  int maxHumans = 8;
  Ref<VehicleCamera> vehicleCamera;  // the driving camera (designer)
  Ref<PlayerCamera> playerCamera;    // the on-foot camera (designer)
  std::vector<Ref<GameObject>> vehiclesTemplates;
  std::vector<Ref<GameObject>> vehiclesChaseTemplates;
  std::vector<Ref<GameObject>> humansTemplates;
  int currentVehicles = 0;
  int currentCahseVehicles = 0;
  int currentHumans = 0;
  Ref<Transform> player;  // the player camera's placement, taken on creation
  int frameCount = 0;     // frames since the last rate sample
  float dt = 0;           // s since the last rate sample
  float fps = 0;          // frames per second
  float updateRate = 10;  // rate samples per second

  void Awake() override;
  void Update() override;
  void OnGUI() override;
  void OnDestroy() override;
};

}  // namespace tc
