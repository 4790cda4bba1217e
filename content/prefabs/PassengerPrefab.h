#pragma once
// The tutorial's passenger: a person of the city (the pedestrian prefab's look, rig, capsule, agent and
// ragdoll) who makes no decisions of his own. He waits where he is built, on the "passenger" animator, his
// AIPassenger switched off until the guide sends him to the hero's car (AIPassenger::SendTo).
#include "engine/math/MathTypes.h"

namespace tc {

class AIPassenger;
class Transform;

class PassengerPrefab {
 public:
  static constexpr float kWalkSpeed = 1.3f;  // m/s with the agent, as his walking clip strides

  // The passenger standing at position (m) facing yaw (degrees about +Y), dressed in the city's look
  // numbered look.
  static AIPassenger* Build(const Vector3& position, float yaw = 0, int look = 0,
                            Transform* parent = nullptr);
};

}  // namespace tc
