#pragma once
// The moves a person makes getting into and out of a car, shared by the hero's sequence (DriveVehicle) and
// the tutorial's passenger (AIPassenger): a walk that ends exactly on a pose, the floor of an entry zone,
// and the door's swing. Each is one frame's worth of motion.
#include "engine/math/MathTypes.h"

namespace tc {

class GameObject;
class Transform;

class CarEntryMoves {
 public:
  static constexpr float kWalkSpeed = 3;    // m/s toward the door or the seat
  static constexpr float kTurnSpeed = 250;  // degrees/s while walking

  // Moves who toward the pose by at most kWalkSpeed and kTurnSpeed over dt (s); true once he is there.
  static bool WalkTo(Transform& who, const Vector3& position, const Quaternion& rotation, float dt);
  // Where a person stands to open the door: the floor of the entry zone (its volume is centred above it),
  // facing as the zone faces.
  static Vector3 EntryFloor(const GameObject& entry);
  // Turns the door's local rotation toward degrees about the vertical by at most speed (degrees/s) over dt.
  static void TurnDoor(GameObject* door, float degrees, float speed, float dt);
};

}  // namespace tc
