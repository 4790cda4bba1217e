#pragma once
// The scene's traffic manager: the two cameras the vehicle logic swaps, and the placement every
// near-the-hero distance of traffic and spawning is measured to (the player camera's).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tc {

class PlayerCamera;
class Transform;
class VehicleCamera;

class AIContoller : public Behaviour {
  TC_COMPONENT(AIContoller)

 public:
  static inline Ref<AIContoller> manager;  // the scene's manager

  Ref<VehicleCamera> vehicleCamera;  // the driving camera (designer)
  Ref<PlayerCamera> playerCamera;    // the on-foot camera (designer)
  Ref<Transform> player;             // the player camera's placement, taken on creation
};

}  // namespace tc
